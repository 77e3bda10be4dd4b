// Compass: a needle points at a hidden container for power seconds of the player's time,
// which the view counts; the rules only choose the container.

#include "rules/entity_kind.hpp"
#include "rules/skills/skills.hpp"

namespace quon::skills {

void InitCompass(MissionState& state, const SkillArgs& args, TurnEvents& events) {
    // The last active hidden container in table order that is not under the hero.
    std::int32_t target = -1;
    for (const EntityState& entity : state.entities) {
        const DroidValues& v = entity.values;
        if (KindOf(entity).rules.Search != nullptr && v.isActive && (v.XPos != state.heroX || v.YPos != state.heroY)) {
            target = entity.index;
        }
    }
    // Without one the needle shows for a frame at most.
    events.push_back({.kind = TurnEvent::Kind::compassShown, .entity = target, .value = target < 0 ? 0 : args.power});
}

}  // namespace quon::skills
