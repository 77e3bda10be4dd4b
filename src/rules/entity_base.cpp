// The entity base's shared answers over an entity's state.

#include <algorithm>

#include "rules/entity_kind.hpp"

namespace quon {

void EntityTurn::Emit(TurnEvent::Kind kind, std::int32_t value, bool flag) const {
    events.push_back({.kind = kind, .entity = self.index, .value = value, .flag = flag});
}

void KillSelf(EntityTurn& turn) {
    if (!KindOf(turn.self).killable) {
        return;
    }
    turn.self.values.isActive = false;
    turn.Emit(TurnEvent::Kind::entityKilled);
}

void FreezeSelf(EntityTurn& turn, std::int32_t ft) {
    DroidValues& v = turn.self.values;
    v.frozen = true;
    v.freezeTime = ft;
    v.sawEnemy = 0;
    turn.Emit(TurnEvent::Kind::entityFrozen, ft);
}

void UnfreezeSelf(EntityTurn& turn) {
    if (turn.self.values.frozen) {
        turn.self.values.frozen = false;
        turn.Emit(TurnEvent::Kind::entityUnfrozen);
    }
}

void AddAlarm(EntityTurn& turn, std::int32_t a) {
    turn.state.ninjaValues.alarms += a;
    turn.Emit(TurnEvent::Kind::alarmRaised, turn.state.ninjaValues.alarms);
}

void ShowHelpOnce(EntityTurn& turn, bool heroInReach) {
    const std::optional<std::int32_t> help = turn.spec().help;
    if (!help || !heroInReach) {
        return;
    }
    std::vector<std::int32_t>& seen = turn.state.droidHelpSeen;
    if (std::find(seen.begin(), seen.end(), *help) != seen.end()) {
        return;
    }
    seen.push_back(*help);
    turn.Emit(TurnEvent::Kind::helpWanted, *help);
}

}  // namespace quon
