/*
 * Copies text byte by byte, swapping control characters for visible escapes built from two hex
 * digits.
 */
#include "engine/printable.hpp"

namespace quon::engine {

std::string Printable(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7f) {
            // The high and low four bits each pick a digit: byte 0x1b comes out as \x1b.
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xf];
        } else if (c == 0xc2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(text[i + 1]) <= 0x9f) {
            const auto unit = static_cast<unsigned char>(text[++i]);
            out += "\\u00";
            out += kHex[unit >> 4];
            out += kHex[unit & 0xf];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

}  // namespace quon::engine
