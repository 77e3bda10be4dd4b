/*
 * Turns anchors, pivot, size and offset into a rect.
 */
#include "engine/rect_transform.hpp"

namespace quon::engine {

// In a parent at (0, 0) of 800 by 600, anchors and pivot (1, 1), size (100, 50) and position (-10,
// -10) put the pivot at (790, 590), giving the rect (690, 540, 100, 50).
Rect RectTransform::Resolve(const Rect& parent) const {
    Vec2 boxMin{parent.x + anchorMin.x * parent.width, parent.y + anchorMin.y * parent.height};
    Vec2 boxMax{parent.x + anchorMax.x * parent.width, parent.y + anchorMax.y * parent.height};
    Vec2 box = boxMax - boxMin;
    Vec2 full{box.x + size.x, box.y + size.y};
    Vec2 pivotAt{boxMin.x + box.x * pivot.x + position.x, boxMin.y + box.y * pivot.y + position.y};
    return {pivotAt.x - full.x * pivot.x, pivotAt.y - full.y * pivot.y, full.x, full.y};
}

}  // namespace quon::engine
