#pragma once

#include <cstdint>

namespace quon {

// What one accepted release of the player's input means.
enum class NinjaAction : std::int32_t {
    none = 0,
    step = 1,
    skip = 2,
    freeze = 3,
    target = 4,
    teleport = 5,
    massFreeze = 6,
    scrolling = 7,
    exitDialog = 8,
    rewind = 9,
};

}  // namespace quon
