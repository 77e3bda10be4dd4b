// Freeze: the player picks a droid in the hero's row; it sits out the skill's turns.

#include <cstdlib>

#include "rules/entity_kind.hpp"
#include "rules/mission_rules.hpp"
#include "rules/skills/skills.hpp"

namespace quon::skills {

namespace {

constexpr std::string_view kChooseDroidMessage = "Choose droid";

}  // namespace

void InitFreeze(MissionState& state, const SkillArgs& args, TurnEvents& events) {
    NinjaValues& nv = state.ninjaValues;
    nv.freezeDuration = args.power;
    nv.freezeLinesCount = args.boolArg ? 2 : 1;
    state.target_mode = SkillType::freeze;
    events.push_back({.kind = TurnEvent::Kind::targetsMarked, .x = state.xLen - 1, .y = state.heroY,
                      .fromX = 0, .fromY = state.heroY});
    SayToHero(state, events, kChooseDroidMessage);
}

NinjaAction TapFreezeTarget(MissionState& state, std::int32_t x, std::int32_t y, TurnEvents& events) {
    NinjaValues& nv = state.ninjaValues;
    const EntityState* found = rules::FindEnemyOnTile(state, x, y);
    if (found == nullptr || !KindOf(*found).canBeFrozen) {
        nv.targetedDroid.reset();
        MissedTarget(state, x, y, false, events);
        GiveUpAfterMisses(state, events);
        return NinjaAction::none;
    }
    nv.targetedDroid = found->index;
    nv.waitForTarget = false;
    nv.targetAttempts = 0;
    events.push_back({.kind = TurnEvent::Kind::targetChosen, .x = x, .y = y});
    return NinjaAction::target;
}

// The chosen droid freezes when it stands within the skill's rows; otherwise nothing happens
// and the skill keeps waiting for another pick.
void FreezeTarget(MissionState& state, TurnEvents& events) {
    NinjaValues& nv = state.ninjaValues;
    EntityState* target = nv.targetedDroid ? state.Find(*nv.targetedDroid) : nullptr;
    if (target == nullptr || std::abs(target->values.YPos - nv.oldY) >= nv.freezeLinesCount) {
        return;
    }
    EntityTurn turn{state, *target, events};
    FreezeSelf(turn, nv.freezeDuration + 1);
    nv.currentX = state.heroX;
    nv.currentY = state.heroY;
    if (state.skill_skip_step) {
        rules::UpdateDroids(state, nv.currentX, nv.currentY, nv.oldX, nv.oldY, events);
    }
    nv.freezeDuration = 0;
    nv.freezeLinesCount = 1;
    nv.targetedDroid.reset();
    EndTargetMode(state, events);
}

}  // namespace quon::skills
