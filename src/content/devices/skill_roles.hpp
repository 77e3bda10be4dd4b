#pragma once

#include <string_view>

#include "content/devices/ninja_device.hpp"

namespace quon {

// Which upgrade fields give a skill type an effect: a button skill needs a button handler,
// a passive skill a passive handler, a mission-start skill a mission-start handler.
struct SkillRoles {
    bool button = false;
    bool passive = false;
    bool missionStart = false;
};

// What a type reads its numbers as; empty for a number the type does not read.
struct SkillParams {
    std::string_view power;
    std::string_view boolArg1;
    std::string_view intArg1;
};

struct SkillShape {
    SkillRoles roles;
    SkillParams params;
};

// The loader's question about a skill type. The rules answer it from their skill table, which
// holds the handlers the roles stand for (rules/skill_table.hpp).
using SkillShapeOf = SkillShape (*)(SkillType type);

}  // namespace quon
