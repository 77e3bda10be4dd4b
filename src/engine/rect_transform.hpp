#pragma once
// Layout of an interface widget inside its parent's rect, in canvas reference units (y up).
#include "engine/geometry.hpp"

namespace quon::engine {

// The anchor box is [anchorMin, anchorMax] of the parent rect (0..1 each way, (0,0) bottom-left).
// The widget is the anchor box grown by `size`, with its pivot placed `position` away from the
// anchor box's pivot point. With anchorMin == anchorMax, `size` is simply the widget's size.
struct RectTransform {
    Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 size{100, 100};
    Vec2 position{0, 0};
    bool raycastTarget = false;  // blocks the pointer even without a button or listeners
    bool passThrough = false;    // neither it nor anything under it takes the pointer (a dialog hiding)

    static constexpr RectTransform At(Vec2 anchor, Vec2 size, Vec2 position = {}, Vec2 pivot = {0.5f, 0.5f}) {
        return {anchor, anchor, pivot, size, position, false, false};
    }
    static constexpr RectTransform Stretch() { return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, false, false}; }

    // This widget's rect given its parent's rect (both canvas units).
    Rect Resolve(const Rect& parent) const;
};

}  // namespace quon::engine
