#pragma once

// Where a hub's tiles go: the cross-section of the craft, three rows of rooms between two
// decoration rows above and one below. Positions are in layout units, local to the hub, x to
// the right and y up; every tile is scaled by `scale`, and the cell steps with it.

#include <cstdint>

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
};

}  // namespace quon::screens
