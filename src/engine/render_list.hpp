#pragma once
// What to draw and in which order; shared by the renderer and by tests.
#include <vector>

#include "engine/geometry.hpp"

namespace quon::engine {

class Engine;
class SceneObject;

enum class LookKind { Sprite, Text, Line, Particles };

struct WorldDrawItem {
    const SceneObject* object;
    LookKind kind;
};

// Every visible world look (objects outside canvases, active in hierarchy), back to front:
// sortingOrder ascending, then depth (farther, i.e. larger z, first), then tree order.
std::vector<WorldDrawItem> CollectWorldDrawList(const SceneObject& root);

struct CanvasDrawItem {
    const SceneObject* object;
    LookKind kind;    // Sprite or Text
    Rect screenRect;  // pixels, y down
    Color tint;       // the look's colour times the widget's button tint
};

// Every visible widget look of every active canvas, back to front (canvas sortingOrder, then
// tree order, a widget's sprite before its text).
std::vector<CanvasDrawItem> CollectCanvasDrawList(const Engine& engine);

}  // namespace quon::engine
