// The trap: a pressure cell. While the hero stands on it, a gun at the end of its row fires
// along the row, at the hero or at the droid that stands between them nearest the gun.

#include "rules/kinds/kinds.hpp"

namespace quon::kinds {

namespace {

bool HeroDetected(EntityTurn& turn, std::int32_t xh, std::int32_t yh, bool) {
    DroidValues& v = turn.self.values;
    if (xh != v.XPos || yh != v.YPos) {
        v.sawEnemy = 0;
        return false;
    }
    ++v.sawEnemy;
    return true;
}

// The droid between the trap and its gun nearest the gun; none when the row is clear. The
// trap's own column is the reference: the hero stands there whenever it fires.
EntityState* ChooseTarget(EntityTurn& turn) {
    const DroidValues& v = turn.self.values;
    EntityState* target = nullptr;
    for (EntityState& e : turn.state.entities) {
        const DroidValues& o = e.values;
        if (&e == &turn.self || !o.isActive || o.YPos != v.YPos || !KindOf(e).takesVolleys) {
            continue;
        }
        const bool between = v.lookRight ? o.XPos > v.XPos : o.XPos < v.XPos;
        const bool nearer = target == nullptr ||
                            (v.lookRight ? o.XPos > target->values.XPos : o.XPos < target->values.XPos);
        if (between && nearer) {
            target = &e;
        }
    }
    return target;
}

bool KillDetected(EntityTurn& turn, bool) {
    if (turn.self.values.sawEnemy <= 0) {
        return false;
    }
    MissionState& state = turn.state;
    EntityState* target = ChooseTarget(turn);
    TurnEvent volley{.kind = TurnEvent::Kind::trapVolley, .entity = turn.self.index, .x = state.heroX,
                     .y = state.heroY, .value = -1};
    if (target != nullptr) {
        volley.x = target->values.XPos;
        volley.y = target->values.YPos;
        volley.value = target->index;
        // The volley lands on the droid after this turn: it leaves before the next action.
        state.deferredKills.push_back({target->index, state.stepStorage.steps + 1});
    }
    turn.events.push_back(volley);
    return target == nullptr;
}

}  // namespace

KindRules Trap() {
    KindRules rules;
    rules.HeroDetected = HeroDetected;
    rules.KillDetected = KillDetected;
    return rules;
}

}  // namespace quon::kinds
