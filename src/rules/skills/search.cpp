// Search: the hero's cell is searched for a hidden container. A terminal's cell and the exit
// cannot be searched; a cell searched in vain keeps its mark until the board is built again.

#include "rules/entity_kind.hpp"
#include "rules/mission_rules.hpp"
#include "rules/skills/skills.hpp"

namespace quon::skills {

namespace {

constexpr std::string_view kSecretFoundMessage = "secret found";
constexpr std::string_view kNothingFoundMessage = "nothing found";
constexpr std::string_view kCannotSearchMessage = "you cannot search here";

bool SearchBarred(const MissionState& state, std::int32_t x, std::int32_t y) {
    const MapDescription& md = state.setup->map;
    if (x == md.ExitX && y == md.ExitY) {
        return true;
    }
    for (const EntityState& e : state.entities) {
        if (KindOf(e).barsSearch && e.values.XPos == x && e.values.YPos == y) {
            return true;
        }
    }
    return false;
}

}  // namespace

void InitSearchSecrets(MissionState& state, const SkillArgs&, TurnEvents& events) {
    const std::int32_t x = state.heroX;
    const std::int32_t y = state.heroY;
    const bool found = rules::Search(state, x, y, events);
    if (found) {
        SayToHero(state, events, kSecretFoundMessage);
    }
    if (SearchBarred(state, x, y)) {
        SayToHero(state, events, kCannotSearchMessage);
    } else if (!found) {
        state.noSecrets.push_back({x, y});
        events.push_back({.kind = TurnEvent::Kind::nothingFound, .x = x, .y = y});
        SayToHero(state, events, kNothingFoundMessage);
    }
}

}  // namespace quon::skills
