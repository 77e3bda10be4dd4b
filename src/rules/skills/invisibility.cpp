// Invisibility: no entity sees, meets, crosses or shoots the hero for power actions; the
// input step counts them down.

#include "rules/skills/skills.hpp"

namespace quon::skills {

void InitInvisibility(MissionState& state, const SkillArgs& args, TurnEvents&) {
    state.ninjaValues.invisible = true;
    state.ninjaValues.invisibleLimit = args.power;
}

}  // namespace quon::skills
