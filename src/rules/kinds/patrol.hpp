#pragma once

// What the droids that walk their row share: the walk, the sight along the row, collision
// and the count of consecutive sightings that makes them shoot. The hunter walks so too, and
// the turret watches and counts so.

#include <cstdint>

#include "rules/entity_kind.hpp"

namespace quon::patrol {

// One cell along the row; at an edge the droid turns and steps away in the same move.
void PatrolStep(EntityTurn& turn);
// `cells` steps along the row, told as one move (eased, or a dash).
void Walk(EntityTurn& turn, int cells, bool easing);
// The hero is in the droid's row, in front of it, and visible: counts the sighting and
// raises an alarm. Otherwise the count starts again.
bool HeroDetected(EntityTurn& turn, std::int32_t xh, std::int32_t yh, bool hInvisible);
// Opens the kind's help when the hero enters the droid's row (the fast droid's never does).
bool CollideShowingHelp(EntityTurn& turn, std::int32_t x, std::int32_t y, bool hInvisible);
bool Collide(EntityTurn& turn, std::int32_t x, std::int32_t y, bool hInvisible);
// The robot's and the turret's aim: not at a hero it cannot see, nor while switched off.
bool AimAtVisibleHero(EntityTurn& turn, bool hInvisible);
// The droid shoots once it has seen the hero `threshold` turns running.
bool KillDetected(EntityTurn& turn, bool hInvisible, std::int32_t threshold);
template <std::int32_t threshold>
bool KillDetectedAfter(EntityTurn& turn, bool hInvisible) {
    return KillDetected(turn, hInvisible, threshold);
}
// The hero and the droid swapped cells along the row.
bool SwapCross(EntityTurn& turn, std::int32_t xh, std::int32_t yh, std::int32_t oldxh, std::int32_t oldyh,
               bool hInvisible);
void EmitMove(EntityTurn& turn, std::int32_t fromX, std::int32_t fromY, bool easing);

}  // namespace quon::patrol
