/*
 * Writes a colour as hex text: each channel is clamped, scaled to 0..255 and rounded, so 0.5
 * becomes 128, "80"; alpha is left out.
 */
#include "screens/colour_text.hpp"

#include <algorithm>

namespace quon::screens {

std::string HexText(engine::Color colour) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text = "#";
    for (float channel : {colour.r, colour.g, colour.b}) {
        const int value = static_cast<int>(std::clamp(channel, 0.0f, 1.0f) * 255 + 0.5f);
        text += kDigits[value / 16];
        text += kDigits[value % 16];
    }
    return text;
}

}  // namespace quon::screens
