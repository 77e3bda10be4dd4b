// Shield: absorbs the next hits; a reflecting shield fires each absorbed shot back. The hits
// themselves are taken in the turn (mission_rules.cpp).

#include "rules/skills/skills.hpp"

namespace quon::skills {

void InitShield(MissionState& state, const SkillArgs& args, TurnEvents& events) {
    NinjaValues& nv = state.ninjaValues;
    nv.shotsSurvive = args.power;
    nv.reflectShotBack = args.boolArg;
    events.push_back({.kind = TurnEvent::Kind::shieldRaised, .value = nv.shotsSurvive});
}

}  // namespace quon::skills
