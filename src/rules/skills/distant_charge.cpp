// From mission start a battery terminal recharges the suit from power cells away (the
// terminal's own rule reads the reach).

#include "rules/skills/skills.hpp"

namespace quon::skills {

void EnterDistantCharge(MissionState& state, const SkillArgs& args, TurnEvents&) {
    state.ninjaValues.DistantCharge = args.power;
}

}  // namespace quon::skills
