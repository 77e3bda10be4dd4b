// Diagonal steps: a tap on a diagonal neighbour moves the hero there. The button gives power
// of them; the passive skill switches them on again every turn, so they never run out.

#include <algorithm>

#include "rules/skill_bar.hpp"
#include "rules/skills/skills.hpp"

namespace quon::skills {

void InitDiagonalSteps(MissionState& state, const SkillArgs& args, TurnEvents&) {
    state.ninjaValues.diagonalStepActive = true;
    state.ninjaValues.diagonalStepLimit = args.power;
}

void PassiveDiagonalSteps(MissionState& state, const SkillArgs&, TurnEvents&) {
    state.ninjaValues.diagonalStepActive = true;
}

bool DiagonalStepsPassive(const MissionState& state) {
    return std::ranges::any_of(state.setup->skillBar.passiveSkills,
                               [](const NinjaSkillLauncher& l) { return l.type == SkillType::diagonalStep; });
}

}  // namespace quon::skills
