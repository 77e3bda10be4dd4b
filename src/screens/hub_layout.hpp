#pragma once

// Where a hub's tiles go: the cross-section of the craft, three rows of rooms between two
// decoration rows above and one below. Positions are in layout units, local to the hub, x to
// the right and y up; every tile is scaled by `scale`, and the cell steps with it.
//
// In a portrait window the cross-section is cut in two between rooms: each row's first rooms
// lie in the upper half, under the two upper decoration rows, and its other rooms in the lower
// half, over the lower decoration row, at the hull's right end as they are in the whole.

#include <array>
#include <cstdint>
#include <utility>

#include "content/hub_description.hpp"

#include "engine/geometry.hpp"

namespace quon::screens {

struct HubLayout {
    std::int32_t xRel = 353;    // one room cell's width
    std::int32_t yRel = 370;    // and height
    std::int32_t yShift = 90;   // the whole layout's downward shift, not scaled
    float scale = 0.6f;
    static constexpr std::int32_t kColumns = 9;
    static constexpr std::int32_t kRows = 6;  // two decoration rows, three of rooms, one below

    enum class Decoration { upUpper, upper, down };

    // Cuts the cross-section of `hub` in two halves, each row where the wider half is narrowest.
    void CutInTwo(const HubDescription& hub);
    bool Cut() const { return halfColumns_ < kColumns; }
    // Columns of the cross-section, or of its wider half once cut.
    std::int32_t Columns() const { return halfColumns_; }
    // The tiles i of a decoration row: [first, second).
    std::pair<std::int32_t, std::int32_t> DecorationSpan(Decoration row) const;

    // Tile i (0..8) of a decoration row.
    engine::Vec2 DecorationPosition(Decoration row, std::int32_t i) const;
    // A room `width` cells wide after `cellsBefore` cells of its row (line 0..2 top down).
    engine::Vec2 RoomPosition(std::int32_t line, std::int32_t cellsBefore, std::int32_t width) const;
    // A placed tile `width` cells wide, scaled.
    engine::Vec2 TileSize(std::int32_t width) const;
    // The general display's place, above the rooms.
    engine::Vec2 GeneralDisplayPosition() const;

    // The box every tile lies in, scaled: its centre and size.
    engine::Vec2 ExtentCentre() const;
    engine::Vec2 ExtentSize() const;
    // Canvas units per layout unit that fit the whole cross-section into `area`.
    float FitInto(engine::Vec2 area) const;

private:
    // Layout x of a tile `width` cells wide at column `column` of a half `halfColumns_` wide.
    float HalfX(std::int32_t column, std::int32_t width) const;
    // Rows up from row 1 of rooms, in the lower half.
    float LowerRows(float rows) const;
    // The top of the upper half's first row and the foot of the lower half's last, once cut.
    std::pair<float, float> CutTopAndBottom() const;

    std::int32_t halfColumns_ = kColumns;
    std::array<std::int32_t, HubDescription::kRowCount> cutAt_{};  // cells of each row in the upper half
};

}  // namespace quon::screens
