/*
 * Decodes and encodes UTF-8 one code point at a time, and breaks text into lines by a width
 * measured through a callback. WrapText steps through the text with NextCodePoint and records each
 * line as byte offsets into the caller's text, so nothing is copied. A sequence the decoder
 * rejects yields U+FFFD and moves on one byte, which keeps such loops advancing.
 */
#include "engine/text_wrap.hpp"

namespace quon::engine {

// `at` must be inside the text, as the lead byte is read without a check; it is left at the start
// of the next code point.
char32_t NextCodePoint(std::string_view text, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 1;
    char32_t code = lead;
    if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07u;
    } else if (lead >= 0xE0) {
        length = 3;
        code = lead & 0x0Fu;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1Fu;
    } else if (lead >= 0x80) {
        ++at;
        return U'\uFFFD';
    }
    if (at + length > text.size()) {
        ++at;
        return U'\uFFFD';
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0u) != 0x80u) {
            // Only the lead is skipped, so a good character after a broken one survives: E2 41
            // gives U+FFFD, then 'A'.
            ++at;
            return U'\uFFFD';
        }
        // Each following byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        code = (code << 6) | (byte(at + i) & 0x3Fu);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    const char32_t least = length == 3 ? 0x800 : length == 4 ? 0x10000 : 0;
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        ++at;
        return U'\uFFFD';
    }
    at += length;
    return code;
}

void AppendCodePoint(std::string& out, char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = U'\uFFFD';
    auto put = [&out](char32_t bits) { out.push_back(static_cast<char>(bits)); };
    if (c < 0x80) {
        put(c);
    } else if (c < 0x800) {
        put(0xC0 | (c >> 6));
        put(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        put(0xE0 | (c >> 12));
        put(0x80 | ((c >> 6) & 0x3F));
        put(0x80 | (c & 0x3F));
    } else {
        put(0xF0 | (c >> 18));
        put(0x80 | ((c >> 12) & 0x3F));
        put(0x80 | ((c >> 6) & 0x3F));
        put(0x80 | (c & 0x3F));
    }
}

// Removes the trailing continuation bytes, then the lead byte or ASCII character before them.
void DropLastCodePoint(std::string& text) {
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0u) == 0x80u) text.pop_back();
    if (!text.empty()) text.pop_back();
}

// A width of 0 or less breaks at newlines only. Empty text gives no lines, and a newline at the
// very end does not add an empty one.
std::vector<TextLine> WrapText(std::string_view text, int width, const std::function<int(char32_t)>& advance,
                               std::size_t maxLines) {
    std::vector<TextLine> lines;
    constexpr std::size_t kNone = std::string_view::npos;
    std::size_t at = 0;
    while (at < text.size() && lines.size() < maxLines) {
        TextLine line{at, at, 0};
        // The last run of spaces after a word on this line: where it starts, the line's width
        // there, and where the next word starts.
        std::size_t spaceStart = kNone, wordStart = kNone;
        int spaceWidth = 0;
        bool inSpaces = false;
        std::size_t i = at;
        for (;;) {
            if (i == text.size()) {
                line.end = i;
                at = i;
                break;
            }
            std::size_t next = i;
            const char32_t c = NextCodePoint(text, next);
            if (c == U'\n') {
                line.end = i;
                at = next;
                break;
            }
            const int w = advance(c);
            // The check against line.begin lets the first character stay even when it is wider
            // than the line; otherwise `at` would not advance and the loop would not end.
            if (width > 0 && i > line.begin && line.width + w > width) {
                if (c == U' ') {  // the line ends at the spaces before this one
                    line.end = inSpaces ? spaceStart : i;
                    if (inSpaces) line.width = spaceWidth;
                    at = i;
                    while (at < text.size() && text[at] == ' ') ++at;
                } else if (spaceStart != kNone) {  // the word goes on the next line
                    // With width 4 and advances of 1, "ab cde" overflows at 'd': the line goes
                    // back to "ab", width 2, and the next one starts at 'c'.
                    line.end = spaceStart;
                    line.width = spaceWidth;
                    at = wordStart;
                } else {  // a word as wide as the line: broken here
                    line.end = i;
                    at = i;
                }
                break;
            }
            if (c == U' ') {
                if (!inSpaces && i > line.begin) {
                    spaceStart = i;
                    spaceWidth = line.width;
                }
                inSpaces = spaceStart != kNone;
                // Moves forward with each space, so it ends up just after the last one of the run.
                wordStart = next;
            } else {
                inSpaces = false;
            }
            line.width += w;
            i = next;
        }
        lines.push_back(line);
    }
    return lines;
}

}  // namespace quon::engine
