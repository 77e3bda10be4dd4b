// Scanner: hidden containers within reach mark cells around them.

#include "rules/mission_rules.hpp"
#include "rules/skills/skills.hpp"

namespace quon::skills {

void InitRevealSecrets(MissionState& state, const SkillArgs& args, TurnEvents& events) {
    rules::Reveal(state, state.heroX, state.heroY, args.intArg, args.power, events);
}

}  // namespace quon::skills
