#pragma once

#include "devices/ninja_device.hpp"

namespace quon {

// Which upgrade fields give a skill type an effect: a button skill needs a button handler,
// a passive skill a passive handler, a mission-start skill a mission-start handler.
struct SkillRoles {
    bool button = false;
    bool passive = false;
    bool missionStart = false;
};

constexpr SkillRoles RolesOf(SkillType type) {
    switch (type) {
        case SkillType::steal:
        case SkillType::freeze:
        case SkillType::massfreeze:
        case SkillType::shield:
        case SkillType::alarmSupress:
        case SkillType::teleport:
        case SkillType::scanner:
        case SkillType::search:
        case SkillType::phaseDoor:
        case SkillType::mineDetonation:
        case SkillType::compass: return {true, false, false};
        case SkillType::mineDetector:
        case SkillType::diagonalStep:
        case SkillType::invisibility: return {true, true, false};
        case SkillType::addEnergyAndLimit:
        case SkillType::distantCharge: return {false, false, true};
        case SkillType::none:
        case SkillType::stealkill:
        case SkillType::phaseDoorJump:
        case SkillType::addEnergyLimit: break;
    }
    return {};
}

}  // namespace quon
