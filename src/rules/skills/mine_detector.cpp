// Mine detection: every mine within the skill's reach of the hero is spotted, once by the
// button, around every cell the hero reaches by the passive skill.

#include "rules/entity_kind.hpp"
#include "rules/skills/skills.hpp"

namespace quon::skills {

void InitMineDetection(MissionState& state, const SkillArgs& args, TurnEvents& events) {
    for (EntityState& entity : state.entities) {
        if (const auto detected = KindOf(entity).rules.TrapDetected) {
            EntityTurn turn{state, entity, events};
            detected(turn, state.heroX, state.heroY, args.power);
        }
    }
}

void PassiveMineDetection(MissionState& state, const SkillArgs& args, TurnEvents& events) {
    InitMineDetection(state, args, events);
}

}  // namespace quon::skills
