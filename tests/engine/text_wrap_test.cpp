#include "engine/text_wrap.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quon::engine {
namespace {

// Every character 1 wide but 'W', which is 3.
int Advance(char32_t c) { return c == U'W' ? 3 : 1; }

std::vector<std::string> Lines(std::string_view text, int width, std::size_t maxLines = 100) {
    std::vector<std::string> out;
    for (const TextLine& line : WrapText(text, width, Advance, maxLines)) out.emplace_back(text.substr(line.begin, line.end - line.begin));
    return out;
}

TEST(WrapText, BreaksAtSpacesBeforeAWordThatWouldNotFit) {
    struct Case {
        const char* text;
        int width;
        std::vector<std::string> lines;
    } cases[] = {
        {"", 10, {}},
        {"one two three", 0, {"one two three"}},
        {"one two three", 7, {"one two", "three"}},
        {"one two three", 6, {"one", "two", "three"}},
        {"one two", 7, {"one two"}},                         // exactly the width fits
        {"one   two three", 9, {"one   two", "three"}},       // inner spaces kept, spaces at a break dropped
        {"one    two", 5, {"one", "two"}},
        {"  lead", 10, {"  lead"}},                           // a paragraph's own indent kept
        {"ab\n\ncd\n", 10, {"ab", "", "cd"}},                 // every '\n' breaks, none past the end
        {"abcdefghij", 4, {"abcd", "efgh", "ij"}},            // a word wider than a line
        {"ab abcdefghij", 4, {"ab", "abcd", "efgh", "ij"}},
        {"WWW", 5, {"W", "W", "W"}},                          // widths, not characters
        {"WaW", 1, {"W", "a", "W"}},                          // a character wider than the line still goes
        {"\xc3\xa9\xc3\xa9\xc3\xa9", 2, {"\xc3\xa9\xc3\xa9", "\xc3\xa9"}},  // characters, not bytes
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Lines(c.text, c.width), c.lines) << '"' << c.text << "\" at " << c.width;
    }
}

TEST(WrapText, GivesEachLineItsWidthAndStopsAtTheLineCap) {
    const std::string text = "aa WW b";
    EXPECT_EQ(WrapText(text, 11, Advance, 100), (std::vector<TextLine>{{0, 7, 11}}));
    EXPECT_EQ(WrapText(text, 8, Advance, 100), (std::vector<TextLine>{{0, 2, 2}, {3, 7, 8}}));
    EXPECT_EQ(WrapText(text, 6, Advance, 100), (std::vector<TextLine>{{0, 2, 2}, {3, 5, 6}, {6, 7, 1}}));
    EXPECT_EQ(Lines("a b c d e", 1, 3), (std::vector<std::string>{"a", "b", "c"}));
    // A huge text with few lines shown is looked at only as far as those lines.
    std::size_t measured = 0;
    const std::string huge(1'000'000, 'x');
    WrapText(huge, 10, [&](char32_t) { return ++measured, 1; }, 2);
    EXPECT_LE(measured, 22u);
}

// Every character is measured at most twice, whatever the words' lengths.
TEST(WrapText, MeasuresEachCharacterAtMostTwice) {
    std::string text;
    for (int word = 1; word < 200; ++word) text += std::string(static_cast<std::size_t>(word % 37 + 1), 'y') + ' ';
    for (int width : {1, 5, 36, 80}) {
        std::size_t measured = 0;
        WrapText(text, width, [&](char32_t) { return ++measured, 1; }, 1'000'000);
        EXPECT_LE(measured, 2 * text.size()) << width;
    }
}

TEST(NextCodePoint, ReadsUtf8AndTakesOneByteForWhatIsNot) {
    struct Case {
        std::string text;
        char32_t code;
        std::size_t length;
    } cases[] = {
        {"a", U'a', 1},
        {"\xc3\xa9", U'\u00e9', 2},
        {"\xe2\x97\x8f", U'\u25cf', 3},
        {"\xf0\x9f\x98\x80", U'\U0001F600', 4},
        {"\xc3", U'\uFFFD', 1},              // cut short
        {"\xc0\xaf", U'\uFFFD', 1},          // overlong
        {"\xed\xa0\x80", U'\uFFFD', 1},      // a surrogate
        {"\x80z", U'\uFFFD', 1},             // a stray continuation byte
        {"\xe2\x28\xa1", U'\uFFFD', 1},      // a broken sequence
    };
    for (const Case& c : cases) {
        std::size_t at = 0;
        EXPECT_EQ(NextCodePoint(c.text, at), c.code) << c.text;
        EXPECT_EQ(at, c.length) << c.text;
    }
}

TEST(AppendCodePoint, WritesWhatNextCodePointReadsAndDropLastCodePointTakesItBack) {
    for (const char32_t code : {U'a', U'\u00e9', U'\u25cf', U'\U0001F600'}) {
        std::string text = "x";
        AppendCodePoint(text, code);
        std::size_t at = 1;
        EXPECT_EQ(NextCodePoint(text, at), code);
        EXPECT_EQ(at, text.size());
        DropLastCodePoint(text);
        EXPECT_EQ(text, "x");
    }
    std::string surrogate;
    AppendCodePoint(surrogate, 0xD800);
    EXPECT_EQ(surrogate, "\xef\xbf\xbd");
    std::string empty;
    DropLastCodePoint(empty);
    EXPECT_EQ(empty, "");
}

}  // namespace
}  // namespace quon::engine
