#pragma once

// What the mine answers beyond its turn: the detection and detonation skills ask it too.

#include <cstdint>

#include "rules/entity_kind.hpp"

namespace quon::mine {

// Spots a hidden mine within `radius` of (x, y); true when this call spotted it.
bool TrapDetected(EntityTurn& turn, std::int32_t x, std::int32_t y, std::int32_t radius);
// The mine goes off: everything else on its cell gives up its key and leaves the board.
void Detonate(EntityTurn& turn);

}  // namespace quon::mine
