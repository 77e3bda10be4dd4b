#pragma once

#include <cstdint>

#include "content/devices/ninja_device.hpp"
#include "content/note.hpp"

namespace quon {

// One launcher: the skill type whose handlers it calls (its row of the skill table holds the
// chain) and the arguments they are called with. Buttons carry a primary and maybe a
// secondary launcher; passive and mission-start launchers are kept by the mission in lists.
struct NinjaSkillLauncher {
    SkillType type = SkillType::none;
    std::int32_t power = 0;
    std::int32_t power2 = 0;  // carried with the record, read by no handler
    bool boolArg = false;
    std::int32_t consumption = 0;
    std::int32_t intArg1 = 0;
    bool isInstant = false;
    std::int32_t index = 0;  // 1 primary, 2 secondary launcher of a button, 0 none
    NoteRef deviceHelp;

    bool operator==(const NinjaSkillLauncher&) const = default;
};

}  // namespace quon
