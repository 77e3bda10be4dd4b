#pragma once
// Breaking text into lines, for labels drawn in a font (widths in pixels) and for panels that
// break by character count (every character 1 wide).
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quon::engine {

// One line of a text: its bytes [begin, end), without the spaces at a break, and its width.
struct TextLine {
    std::size_t begin = 0;
    std::size_t end = 0;
    int width = 0;
    bool operator==(const TextLine&) const = default;
};

// The code point at `at`, moving `at` past it; a byte that does not start well-formed UTF-8
// reads as U+FFFD, one byte long.
char32_t NextCodePoint(std::string_view text, std::size_t& at);
// Appends the code point as UTF-8 (one outside Unicode as U+FFFD).
void AppendCodePoint(std::string& out, char32_t c);
// Removes the last code point of well-formed UTF-8, if any.
void DropLastCodePoint(std::string& text);

// The lines of `text`: a break at each '\n' and, when `width` > 0, before a word that would take
// the line past `width` (at the spaces, which are dropped there); a word wider than a whole line
// is broken between its characters. At most `maxLines` lines, and only the text they hold is
// looked at, so the cost is linear in what is shown: each character is measured (by `advance`)
// at most twice.
std::vector<TextLine> WrapText(std::string_view text, int width, const std::function<int(char32_t)>& advance,
                               std::size_t maxLines);

}  // namespace quon::engine
