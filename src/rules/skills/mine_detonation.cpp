// Mine detonation: the player picks a mine anywhere on the board and it goes off; no turn passes.

#include "rules/entity_kind.hpp"
#include "rules/mission_rules.hpp"
#include "rules/skills/skills.hpp"

namespace quon::skills {

namespace {

constexpr std::string_view kChooseMineMessage = "choose target mine";

}  // namespace

void InitMineDetonation(MissionState& state, const SkillArgs&, TurnEvents& events) {
    // The corner is the board's last cell, not the end of the hero's row as in InitFreeze, because
    // a mine may be picked anywhere.
    events.push_back({.kind = TurnEvent::Kind::targetsMarked, .x = state.xLen - 1, .y = state.yLen - 1});
    SayToHero(state, events, kChooseMineMessage);
    // With a mode set, RunButtonSkill answers none instead of skip, so the press passes no turn.
    state.target_mode = SkillType::mineDetonation;
}

NinjaAction TapMineTarget(MissionState& state, std::int32_t x, std::int32_t y, TurnEvents& events) {
    NinjaValues& nv = state.ninjaValues;
    const EntityState* mine = rules::FindMineOnTile(state, x, y);
    if (mine == nullptr) {
        // Drops an earlier pick, so a miss cannot leave an old mine to be detonated.
        nv.targetedMine.reset();
        MissedTarget(state, x, y, true, events);
        GiveUpAfterMisses(state, events);
        return NinjaAction::none;
    }
    nv.targetedMine = mine->index;
    nv.waitForTarget = false;
    nv.targetAttempts = 0;
    events.push_back({.kind = TurnEvent::Kind::targetChosen, .x = x, .y = y});
    return NinjaAction::target;
}

void DetonateTarget(MissionState& state, TurnEvents& events) {
    NinjaValues& nv = state.ninjaValues;
    // With no pick, or an index Find cannot resolve, nothing goes off, yet targeting still ends;
    // FreezeTarget would keep waiting.
    if (EntityState* mine = nv.targetedMine ? state.Find(*nv.targetedMine) : nullptr) {
        EntityTurn turn{state, *mine, events};
        // Called without a null test, so whatever FindMineOnTile returns must have a Detonate
        // rule.
        KindOf(*mine).rules.Detonate(turn);
    }
    nv.targetedMine.reset();
    EndTargetMode(state, events);
}

}  // namespace quon::skills
