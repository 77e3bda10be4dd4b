// DroneLink: arms the hack that the steal step at the end of each turn carries out.

#include "rules/entity_kind.hpp"
#include "rules/skills/skills.hpp"

namespace quon::skills {

namespace {

constexpr std::string_view kStealArmedMessage = "DroneLink activated - approach target";

}  // namespace

void InitSkillSteal(MissionState& state, const SkillArgs& args, TurnEvents& events) {
    SayToHero(state, events, kStealArmedMessage);
    events.push_back({.kind = TurnEvent::Kind::hackArmed});
    state.ninjaValues.stealSteps = args.power;
    state.ninjaValues.stealKill = args.boolArg;
}

}  // namespace quon::skills
