// Mass freeze: a band of rows around the hero freezes, whatever stands in it.

#include <algorithm>
#include <cstdlib>

#include "rules/entity_kind.hpp"
#include "rules/skills/skills.hpp"

namespace quon::skills {

void MassFreeze(MissionState& state, const SkillArgs& args, TurnEvents& events) {
    // The freeze takes the turns as one byte, and the band's own turn is not added as the
    // targeted freeze adds it.
    const std::int32_t turns = static_cast<std::uint8_t>(args.power);
    for (EntityState& entity : state.entities) {
        if (std::abs(entity.values.YPos - state.heroY) <= args.intArg) {
            EntityTurn turn{state, entity, events};
            FreezeSelf(turn, turns);
        }
    }
    events.push_back({.kind = TurnEvent::Kind::bandFrozen,
                      .x = state.xLen - 1,
                      .y = std::min(state.yLen - 1, state.heroY + args.intArg),
                      .fromX = 0,
                      .fromY = std::max(0, state.heroY - args.intArg)});
}

}  // namespace quon::skills
