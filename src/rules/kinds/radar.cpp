// The radar: fixed, raises an alarm on every turn the hero ends within its square, however
// long he stays. It never kills and keeps no count of sightings.

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "rules/kinds/kinds.hpp"

namespace quon::kinds {

namespace {

bool HeroDetected(EntityTurn& turn, std::int32_t xh, std::int32_t yh, bool hInvisible) {
    const DroidValues& v = turn.self.values;
    const std::int32_t r = turn.spec().description->RadarRadius;
    if (hInvisible || std::abs(xh - v.XPos) > r || std::abs(yh - v.YPos) > r) {
        return false;
    }
    AddAlarm(turn, 1);
    return true;
}

void DumpFields(const MissionState& state, const EntityState& entity, nlohmann::ordered_json& out) {
    out["RadarRadius"] = state.SpecOf(entity).description->RadarRadius;
}

}  // namespace

KindRules Radar() {
    KindRules rules;
    rules.NinjaEnemyCollide = HelpInRowNoCollision;
    rules.HeroDetected = HeroDetected;
    rules.DumpFields = DumpFields;
    return rules;
}

}  // namespace quon::kinds
