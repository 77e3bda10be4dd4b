/*
 * Steps points toward a target through one shared template, and parses hex colour text in
 * ParseHex, to which FromHex adds only a fallback.
 */
#include "engine/geometry.hpp"

namespace quon::engine {

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

namespace {
template <class V>
V StepTowards(V from, V to, float maxStep) {
    const V gap = to - from;
    const float length = gap.Length();
    // Returning `to` itself lands exactly, without rounding, and keeps a zero length out of the
    // division below.
    if (length <= maxStep || length == 0) {
        return to;
    }
    // A gap of (3, 4) with maxStep 1 is scaled by 1/5, a step of (0.6, 0.8).
    return from + gap * (maxStep / length);
}
}  // namespace

Vec2 MoveTowards(Vec2 from, Vec2 to, float maxStep) { return StepTowards(from, to, maxStep); }
Vec3 MoveTowards(Vec3 from, Vec3 to, float maxStep) { return StepTowards(from, to, maxStep); }

std::optional<Color> Color::ParseHex(std::string_view hex) {
    if (hex.empty() || hex[0] != '#' || (hex.size() != 7 && hex.size() != 9)) return std::nullopt;
    std::uint8_t ch[4] = {0, 0, 0, 255};
    // Seven characters run i over 0..2 and leave alpha at 255; nine also fill ch[3].
    for (std::size_t i = 0; i * 2 + 1 < hex.size(); ++i) {
        int hi = HexDigit(hex[1 + 2 * i]), lo = HexDigit(hex[2 + 2 * i]);
        if (hi < 0 || lo < 0) return std::nullopt;
        ch[i] = std::uint8_t(hi * 16 + lo);
    }
    return Rgb8(ch[0], ch[1], ch[2], ch[3]);
}

Color Color::FromHex(std::string_view hex) {
    constexpr Color kBad{1, 0, 1, 1};
    return ParseHex(hex).value_or(kBad);
}

}  // namespace quon::engine
