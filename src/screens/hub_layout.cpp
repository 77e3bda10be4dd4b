/*
 * Computes where hub tiles lie, either as one cross-section or cut into an upper and a lower half.
 * CutInTwo sets the state the other methods branch on through Cut(), so it has to run before
 * positions or the fit are asked for. Positions come from counting cells and rows from the centre,
 * then scaling. The extent is derived from the outer decoration rows, and FitInto from the extent.
 */
#include "screens/hub_layout.hpp"

#include <algorithm>

namespace quon::screens {

namespace {

constexpr float kGeneralDisplayRows = 1.7f;
constexpr float kCentreColumn = 4;  // column 4 of 0..8 is on the hub's centre line
constexpr float kCutGap = 0.3f;     // rows of space between the halves of a cut cross-section
constexpr float kDownRow = -2;      // the lower decoration row, in rows up from row 1 of rooms

}  // namespace

// Tries the cut after every room and keeps the one whose wider side is smallest. Rooms of 2, 3 and
// 4 cells give wider sides of 7, 5 and 9, so the cut falls after 5 cells. On a tie the earlier cut
// stays. A row with a single room of 9 cells keeps halfColumns_ at 9, which leaves the whole hub
// uncut.
void HubLayout::CutInTwo(const HubDescription& hub) {
    halfColumns_ = 0;
    for (std::size_t line = 0; line < hub.rows.size(); ++line) {
        std::int32_t cells = 0, best = kColumns, bestAt = 0;
        for (const HubRoom& room : hub.rows[line]) {
            cells += room.width;
            const std::int32_t wider = std::max(cells, kColumns - cells);
            if (wider < best) {
                best = wider;
                bestAt = cells;
            }
        }
        cutAt_[line] = bestAt;
        halfColumns_ = std::max(halfColumns_, best);
    }
}

std::pair<std::int32_t, std::int32_t> HubLayout::DecorationSpan(Decoration row) const {
    // The upper rows top the upper half, at the hull's left end; the lower row is under the
    // lower half, at its right end.
    if (row == Decoration::down) return {kColumns - halfColumns_, kColumns};
    // With halves of 5 columns the upper rows use tiles 0 to 4 and the lower row tiles 4 to 8.
    // Uncut, both spans are 0 to 8.
    return {0, halfColumns_};
}

float HubLayout::HalfX(std::int32_t column, std::int32_t width) const {
    // The middle column of the half: 2 for 5 columns. A room 2 cells wide at column 0 then sits at
    // 0.5 - 2 = -1.5 cells.
    const float centre = static_cast<float>(halfColumns_ - 1) / 2;
    return scale * static_cast<float>(xRel) * (static_cast<float>(column) + static_cast<float>(width - 1) / 2 - centre);
}

// Moves a row down three rows and the gap: room rows 1, 0, -1 become -2.3, -3.3, -4.3, and the
// decoration row -2 becomes -5.3.
float HubLayout::LowerRows(float rows) const { return rows - 3 - kCutGap; }

std::pair<float, float> HubLayout::CutTopAndBottom() const {
    return {DecorationPosition(Decoration::upUpper, 0).y + TileSize(1).y / 2,
            DecorationPosition(Decoration::down, kColumns - 1).y - TileSize(1).y / 2};
}

engine::Vec2 HubLayout::DecorationPosition(Decoration row, std::int32_t i) const {
    if (Cut()) {
        const float rows = row == Decoration::upUpper ? 3.0f : row == Decoration::upper ? 2.0f : LowerRows(kDownRow);
        const std::int32_t column = row == Decoration::down ? i - (kColumns - halfColumns_) : i;
        return {HalfX(column, 1), scale * rows * static_cast<float>(yRel) - static_cast<float>(yShift)};
    }
    const float x = scale * static_cast<float>(xRel) * (static_cast<float>(i) - kCentreColumn);
    const float rows = row == Decoration::upUpper ? 3.0f : row == Decoration::upper ? 2.0f : -2.0f;
    return {x, scale * rows * static_cast<float>(yRel) - static_cast<float>(yShift)};
}

engine::Vec2 HubLayout::RoomPosition(std::int32_t line, std::int32_t cellsBefore, std::int32_t width) const {
    if (Cut()) {
        // A room starting exactly at the cut belongs to the lower half. With the cut at 5 and
        // halves of 5, it gets column 5 - 4 = 1, so 4 cells end flush right.
        const bool upper = cellsBefore < cutAt_[static_cast<std::size_t>(line)];
        const float rows = static_cast<float>(1 - line);
        return {HalfX(upper ? cellsBefore : cellsBefore - (kColumns - halfColumns_), width),
                scale * (upper ? rows : LowerRows(rows)) * static_cast<float>(yRel) - static_cast<float>(yShift)};
    }
    const float cells = static_cast<float>(cellsBefore) + static_cast<float>(width - 1) / 2 - kCentreColumn;
    const float rows = line == 0 ? 1.0f : line == 1 ? 0.0f : -1.0f;
    return {scale * static_cast<float>(xRel) * cells,
            scale * rows * static_cast<float>(yRel) - static_cast<float>(yShift)};
}

engine::Vec2 HubLayout::TileSize(std::int32_t width) const {
    return {scale * static_cast<float>(xRel * width), scale * static_cast<float>(yRel)};
}

engine::Vec2 HubLayout::GeneralDisplayPosition() const {
    // Unlike the tiles, the display is placed without yShift.
    return {0, scale * static_cast<float>(yRel) * kGeneralDisplayRows};
}

engine::Vec2 HubLayout::ExtentCentre() const {
    if (Cut()) {
        const auto [top, bottom] = CutTopAndBottom();
        return {0, (top + bottom) / 2};
    }
    // Half a tile is added beyond the centres of the outer rows. At the default sizes the box runs
    // from 687 down to -645, so its centre is at 21.
    const float top = DecorationPosition(Decoration::upUpper, 0).y + TileSize(1).y / 2;
    const float bottom = DecorationPosition(Decoration::down, 0).y - TileSize(1).y / 2;
    return {0, (top + bottom) / 2};
}

engine::Vec2 HubLayout::ExtentSize() const {
    if (Cut()) {
        const auto [top, bottom] = CutTopAndBottom();
        return {TileSize(halfColumns_).x, top - bottom};
    }
    return {TileSize(kColumns).x, TileSize(1).y * kRows};
}

float HubLayout::FitInto(engine::Vec2 area) const {
    const engine::Vec2 size = ExtentSize();
    // The smaller ratio wins so that neither side overflows. By default the extent is about 1906
    // by 1332, so an area of 1920 by 1080 gives 0.81, set by the height.
    return std::min(area.x / size.x, area.y / size.y);
}

}  // namespace quon::screens
