#pragma once

#include <cstdint>

namespace quon {

// One hero step. Up is y - 1, down is y + 1.
enum class MoveDir : std::int32_t {
    right = 0,
    left = 1,
    up = 2,
    down = 3,
    rightUp = 4,
    leftUp = 5,
    rightDown = 6,
    leftDown = 7,
    none = 8,
};

}  // namespace quon
