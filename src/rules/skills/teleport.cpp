// Teleport: a countdown of processed inputs that ends by itself; nothing else reads it.

#include "rules/skills/skills.hpp"

namespace quon::skills {

void InitTeleport(MissionState& state, const SkillArgs& args, TurnEvents&) {
    state.ninjaValues.teleportTime = args.power;
    state.ninjaValues.teleportActivated = true;
}

void TeleportCountdown(MissionState& state) {
    NinjaValues& nv = state.ninjaValues;
    if (!nv.teleportActivated) {
        return;
    }
    if (nv.teleportTime <= 0) {
        TeleportOut(state);
    }
    --nv.teleportTime;
}

void TeleportOut(MissionState& state) {
    state.ninjaValues.teleportActivated = false;
    state.ninjaValues.teleportTime = 0;
}

}  // namespace quon::skills
