// The hunter: walks its row like a robot, but turns toward the hero whenever he is in its row
// and walks at him from the next turn on. It raises no alarm and never shoots: it kills only by
// reaching the hero.

#include <nlohmann/json.hpp>

#include "rules/kinds/kinds.hpp"
#include "rules/kinds/patrol.hpp"

namespace quon::kinds {

namespace {

void Move(EntityTurn& turn, std::int32_t, std::int32_t) { patrol::Walk(turn, 1, true); }

// Either side of it counts. It turns after its step, so it walks toward the hero from the next
// turn on, and keeps that way (bouncing at the edges) whether or not it still sees him.
bool HeroDetected(EntityTurn& turn, std::int32_t xh, std::int32_t yh, bool hInvisible) {
    DroidValues& v = turn.self.values;
    if (yh != v.YPos || hInvisible || v.frozen) {
        if (v.followHero) {
            v.followHero = false;
            turn.Emit(TurnEvent::Kind::chaseEnded);
        }
        return false;
    }
    const bool begins = !v.followHero;
    v.followHero = true;
    v.lookRight = v.XPos < xh;
    turn.Emit(TurnEvent::Kind::chasing, 0, begins);
    return true;
}

void DumpFields(const MissionState&, const EntityState& entity, nlohmann::ordered_json& out) {
    out["followHero"] = entity.values.followHero;
}

}  // namespace

KindRules Hunter() {
    KindRules rules;
    rules.NinjaEnemyCollide = patrol::CollideShowingHelp;
    rules.Move = Move;
    rules.Cross = patrol::SwapCross;
    rules.HeroDetected = HeroDetected;
    rules.DumpFields = DumpFields;
    return rules;
}

}  // namespace quon::kinds
