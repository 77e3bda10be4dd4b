// At mission start the suit holds power more energy, and has it.

#include "rules/skills/skills.hpp"

namespace quon::skills {

void EnterAddEnergyAndLimit(MissionState& state, const SkillArgs& args, TurnEvents&) {
    state.ninjaValues.powerToUseLimit += args.power;
    state.ninjaValues.powerToUse += args.power;
}

}  // namespace quon::skills
