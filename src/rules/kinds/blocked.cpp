// The locked door: closes its cell until its key opens it (Hack). It takes no turn.

#include <nlohmann/json.hpp>

#include "rules/kinds/kinds.hpp"

namespace quon::kinds {

namespace {

// Opening is not in the turn record, its effect is: a rewind to a turn before the door
// opened finds it active and closes it again.
void BlockingUpdate(EntityTurn& turn, bool) {
    if (turn.self.values.isActive && turn.self.kind.unblocked) {
        turn.self.kind.unblocked = false;
        turn.Emit(TurnEvent::Kind::doorClosed);
    }
}

void DumpFields(const MissionState&, const EntityState& e, nlohmann::ordered_json& out) {
    out["unblocked"] = e.kind.unblocked;
}

}  // namespace

KindRules Blocked() {
    KindRules rules;
    rules.RefreshAfterRewind = BlockingUpdate;
    rules.DumpFields = DumpFields;
    return rules;
}

}  // namespace quon::kinds
