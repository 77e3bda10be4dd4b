// Phase door: the hero jumps onto a chosen cell within the skill's reach; the jump costs a turn.

#include <algorithm>
#include <cstdlib>

#include "rules/mission_rules.hpp"
#include "rules/skills/skills.hpp"

namespace quon::skills {

void InitPhaseDoor(MissionState& state, const SkillArgs& args, TurnEvents& events) {
    state.target_mode = SkillType::phaseDoor;
    state.targetReach = args.power;
    const std::int32_t r = args.power;
    events.push_back({.kind = TurnEvent::Kind::targetsMarked,
                      .x = std::min(state.xLen - 1, state.heroX + r),
                      .y = std::min(state.yLen - 1, state.heroY + r),
                      .fromX = std::max(0, state.heroX - r),
                      .fromY = std::max(0, state.heroY - r),
                      .flag = true});
}

// Any cell of the board within reach but the hero's own and a closed door's; whoever else stands there.
NinjaAction TapPhaseDoorTarget(MissionState& state, std::int32_t x, std::int32_t y, TurnEvents& events) {
    NinjaValues& nv = state.ninjaValues;
    const std::int32_t reach = state.targetReach;
    const bool fits = rules::OnBoard(state, x, y) && rules::FindBlockedTile(state, x, y) == nullptr &&
                      std::abs(state.heroX - x) <= reach && std::abs(state.heroY - y) <= reach &&
                      (x != state.heroX || y != state.heroY);
    if (!fits) {
        MissedTarget(state, x, y, false, events);
        GiveUpAfterMisses(state, events);
        return NinjaAction::none;
    }
    nv.targetAttempts = 0;
    nv.targetTX = x;
    nv.targetTY = y;
    events.push_back({.kind = TurnEvent::Kind::targetChosen, .x = x, .y = y, .fromX = state.heroX,
                      .fromY = state.heroY, .flag = true});
    return NinjaAction::target;
}

// The entities take their turn with the jump's cells; the mode still reads phaseDoor meanwhile,
// so no droid counts the jump as a crossing.
void PhaseDoorJump(MissionState& state, TurnEvents& events) {
    NinjaValues& nv = state.ninjaValues;
    rules::ChangePosition(state, nv.targetTX, nv.targetTY, events);
    nv.currentX = state.heroX;
    nv.currentY = state.heroY;
    rules::UpdateDroids(state, nv.currentX, nv.currentY, nv.oldX, nv.oldY, events);
    EndTargetMode(state, events);
}

}  // namespace quon::skills
