// The disguised robot: a robot whose body fades out two turns in every four. The fading is
// only a look: in every phase it sees, collides, is crossed and shoots as a robot.

#include <nlohmann/json.hpp>

#include "rules/kinds/kinds.hpp"

namespace quon::kinds {

namespace {

constexpr std::int32_t kPhases = 4;

void SetDisguise(EntityTurn& turn) {
    turn.self.kind.resI = turn.self.values.stepIndex % kPhases;
    turn.Emit(TurnEvent::Kind::disguiseChanged, turn.self.kind.resI);
}

// The rewind winds the cycle back by one turn.
void OnRewound(EntityTurn& turn) {
    --turn.self.values.stepIndex;
    SetDisguise(turn);
}

void DumpFields(const MissionState&, const EntityState& entity, nlohmann::ordered_json& out) {
    out["resI"] = entity.kind.resI;
}

}  // namespace

KindRules Disguise() {
    KindRules rules = Robot();
    rules.BeforeTurn = SetDisguise;
    rules.OnRewound = OnRewound;
    rules.DumpFields = DumpFields;
    return rules;
}

}  // namespace quon::kinds
