#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "level/note.hpp"

namespace quon {

// A skill handler: (power, boolArg, consumption, intArg, isInstant).
using SkillLaunch =
    std::function<void(std::int32_t power, bool boolArg, std::int32_t consumption,
                       std::int32_t intArg, bool isInstant)>;

// One launcher: a chain of handlers and the arguments they are called with. Passive and
// mission-start launchers are kept by the mission as plain records.
struct NinjaSkillLauncher {
    std::vector<SkillLaunch> skillLaunch;
    std::int32_t power = 0;
    std::int32_t power2 = 0;  // carried with the record, read by no handler
    bool boolArg = false;
    std::int32_t consumption = 0;
    std::int32_t intArg1 = 0;
    bool isInstant = false;
    std::int32_t index = 0;  // 1 primary, 2 secondary launcher of a button, 0 none
    NoteRef deviceHelp;

    // Calls every handler in chain order.
    void Launch(std::int32_t intArg, bool instant) const {
        for (const SkillLaunch& handler : skillLaunch) {
            if (handler) {
                handler(power, boolArg, consumption, intArg, instant);
            }
        }
    }
};

}  // namespace quon
