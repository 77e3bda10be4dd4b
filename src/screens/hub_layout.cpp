/*
 * Turns rows and columns into tile centres and sizes on a grid whose middle column lies at x = 0.
 * The extent is worked out from the same position and size functions, so it follows a change of
 * cell size, scale or shift.
 */
#include "screens/hub_layout.hpp"

#include <algorithm>

namespace quon::screens {

namespace {

constexpr float kGeneralDisplayRows = 1.7f;
constexpr float kCentreColumn = 4;  // column 4 of 0..8 is on the hub's centre line

}  // namespace

// With the default fields, tile 0 of upUpper is at x = 0.6 * 353 * -4 = -847.2 and y = 0.6 * 3 *
// 370 - 90 = 576.
engine::Vec2 HubLayout::DecorationPosition(Decoration row, std::int32_t i) const {
    const float x = scale * static_cast<float>(xRel) * (static_cast<float>(i) - kCentreColumn);
    const float rows = row == Decoration::upUpper ? 3.0f : row == Decoration::upper ? 2.0f : -2.0f;
    return {x, scale * rows * static_cast<float>(yRel) - static_cast<float>(yShift)};
}

// The result is the room's centre: a room 3 cells wide after 2 cells is at 2 + 1 - 4 = -1 cells,
// so x = -211.8.
engine::Vec2 HubLayout::RoomPosition(std::int32_t line, std::int32_t cellsBefore, std::int32_t width) const {
    const float cells = static_cast<float>(cellsBefore) + static_cast<float>(width - 1) / 2 - kCentreColumn;
    const float rows = line == 0 ? 1.0f : line == 1 ? 0.0f : -1.0f;
    return {scale * static_cast<float>(xRel) * cells,
            scale * rows * static_cast<float>(yRel) - static_cast<float>(yShift)};
}

engine::Vec2 HubLayout::TileSize(std::int32_t width) const {
    return {scale * static_cast<float>(xRel * width), scale * static_cast<float>(yRel)};
}

// yShift is not applied here: the default height is 0.6 * 370 * 1.7 = 377.4.
engine::Vec2 HubLayout::GeneralDisplayPosition() const {
    return {0, scale * static_cast<float>(yRel) * kGeneralDisplayRows};
}

// By default the edges are 687 and -645, so the centre is at y = 21.
engine::Vec2 HubLayout::ExtentCentre() const {
    const float top = DecorationPosition(Decoration::upUpper, 0).y + TileSize(1).y / 2;
    const float bottom = DecorationPosition(Decoration::down, 0).y - TileSize(1).y / 2;
    return {0, (top + bottom) / 2};
}

engine::Vec2 HubLayout::ExtentSize() const {
    return {TileSize(kColumns).x, TileSize(1).y * kRows};
}

// The smaller ratio wins, so neither side overflows.
float HubLayout::FitInto(engine::Vec2 area) const {
    const engine::Vec2 size = ExtentSize();
    return std::min(area.x / size.x, area.y / size.y);
}

}  // namespace quon::screens
