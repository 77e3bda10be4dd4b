// What the skills that wait for a target share: a miss and the end of the wait.

#include "rules/skills/skills.hpp"

namespace quon::skills {

void MissedTarget(MissionState& state, std::int32_t x, std::int32_t y, bool mine, TurnEvents& events) {
    ++state.ninjaValues.targetAttempts;
    events.push_back({.kind = TurnEvent::Kind::targetMissed, .x = x, .y = y, .flag = mine});
}

void EndTargetMode(MissionState& state, TurnEvents& events) {
    state.target_mode = SkillType::none;
    state.ninjaValues.targetAttempts = 0;
    events.push_back({.kind = TurnEvent::Kind::targetModeEnded});
}

bool GiveUpAfterMisses(MissionState& state, TurnEvents& events) {
    NinjaValues& nv = state.ninjaValues;
    if (nv.targetAttempts < nv.targetAttemptsLimit) {
        return false;
    }
    nv.waitForTarget = false;
    EndTargetMode(state, events);
    return true;
}

}  // namespace quon::skills
