#pragma once

#include <cassert>
#include <cstdint>
#include <vector>

namespace quon {

// A two-dimensional board array indexed [x, y]: x the column from the left, y the row from
// the top.
template <class T>
class BoardArray {
public:
    BoardArray() = default;
    BoardArray(std::int32_t xSize, std::int32_t ySize)
        : xSize_(xSize > 0 ? xSize : 0),
          ySize_(ySize > 0 ? ySize : 0),
          cells_(static_cast<std::size_t>(xSize_) * static_cast<std::size_t>(ySize_), T{}) {}

    std::int32_t XSize() const { return xSize_; }
    std::int32_t YSize() const { return ySize_; }
    bool Contains(std::int32_t x, std::int32_t y) const {
        return x >= 0 && y >= 0 && x < xSize_ && y < ySize_;
    }

    T& operator()(std::int32_t x, std::int32_t y) {
        assert(Contains(x, y));
        return cells_[Offset(x, y)];
    }
    const T& operator()(std::int32_t x, std::int32_t y) const {
        assert(Contains(x, y));
        return cells_[Offset(x, y)];
    }

private:
    std::size_t Offset(std::int32_t x, std::int32_t y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(xSize_) +
               static_cast<std::size_t>(x);
    }

    std::int32_t xSize_ = 0;
    std::int32_t ySize_ = 0;
    std::vector<T> cells_;
};

}  // namespace quon

namespace quon::engine {
class SceneObject;
}

namespace quon {

// The board's tile objects, shared by the controller and every entity.
using TileArray = BoardArray<engine::SceneObject*>;

}  // namespace quon
