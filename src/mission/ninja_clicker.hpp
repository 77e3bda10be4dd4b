#pragma once

#include <cstdint>

namespace quon::engine {
class SceneObject;
}

namespace quon {

// Where a press or a release landed: the cell hit and the on-screen control hit (null: none).
// A pointer off the board hits no cell, kNoCell in both coordinates.
struct NClicker {
    static constexpr std::int32_t kNoCell = -1;

    std::int32_t x = kNoCell;
    std::int32_t y = kNoCell;
    engine::SceneObject* ctrlObj = nullptr;

    static bool Match(const NClicker& a, const NClicker& b) {
        return a.x == b.x && a.y == b.y && a.ctrlObj == b.ctrlObj;
    }
};

}  // namespace quon
