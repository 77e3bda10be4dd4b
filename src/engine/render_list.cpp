/*
 * Walks the scene tree and gathers flat draw lists, one for the world and one for canvases. World
 * looks are collected in tree order with their sort keys, then sorted; canvas looks keep tree
 * order, and only the canvases themselves are sorted. Both sorts are stable, because tree order
 * decides between equal keys.
 */
#include "engine/render_list.hpp"

#include <algorithm>

#include "engine/engine.hpp"

namespace quon::engine {

namespace {

// A draw item with its sort keys, which are dropped once the order is settled.
struct Keyed {
    WorldDrawItem item;
    int order;
    float depth;
};

void CollectWorld(const SceneObject& o, std::vector<Keyed>& out) {
    // Returning here skips the whole subtree, so nothing under a canvas or an inactive object
    // enters the world list. Checking activeSelf is enough, since the caller has checked the root
    // and the walk never passes an inactive object.
    if (!o.activeSelf() || o.GetComponent<Canvas>()) return;
    const float z = o.position().z;
    if (o.sprite && o.sprite->visible && !o.sprite->name.empty()) out.push_back({{&o, LookKind::Sprite}, o.sprite->sortingOrder, z});
    if (o.text && o.text->visible && !o.text->text.empty()) out.push_back({{&o, LookKind::Text}, o.text->sortingOrder, z});
    if (o.line && o.line->visible && o.line->points.size() >= 2) out.push_back({{&o, LookKind::Line}, o.line->sortingOrder, z});
    if (o.particles && o.particles->playing) out.push_back({{&o, LookKind::Particles}, o.particles->sortingOrder, z});
    for (auto& c : o.children()) CollectWorld(*c, out);
}

Color Times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Adds the looks of everything below o, each parent before its children so that children are drawn
// over it. The sortingOrder of a widget's look plays no part here, and the looks of the canvas
// object itself are not collected.
void CollectCanvas(const Canvas& canvas, const SceneObject& o, std::vector<CanvasDrawItem>& out) {
    for (auto& child : o.children()) {
        const SceneObject& w = *child;
        if (!w.activeSelf()) continue;
        if (w.sprite && w.sprite->visible && !w.sprite->name.empty()) {
            Color tint = w.sprite->tint;
            // Only an enabled button tints its sprite; the widget's text keeps its own colour.
            if (auto* b = w.GetComponent<Button>(); b && b->enabled()) tint = Times(tint, b->currentTint());
            out.push_back({&w, LookKind::Sprite, canvas.ScreenRect(w), tint});
        }
        if (w.text && w.text->visible && !w.text->text.empty())
            out.push_back({&w, LookKind::Text, canvas.ScreenRect(w), w.text->color});
        CollectCanvas(canvas, w, out);
    }
}

}  // namespace

std::vector<WorldDrawItem> CollectWorldDrawList(const SceneObject& root) {
    std::vector<Keyed> keyed;
    if (root.activeInHierarchy()) CollectWorld(root, keyed);
    // Order 0 at depth 5 comes before order 0 at depth 1, and both come before order 1 at any
    // depth.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.order != b.order) return a.order < b.order;
        return a.depth > b.depth;
    });
    std::vector<WorldDrawItem> out;
    out.reserve(keyed.size());
    for (auto& k : keyed) out.push_back(k.item);
    return out;
}

std::vector<CanvasDrawItem> CollectCanvasDrawList(const Engine& engine) {
    // Sorts a copy, leaving the engine's own list in its order.
    std::vector<Canvas*> order = engine.canvases();
    std::stable_sort(order.begin(), order.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    std::vector<CanvasDrawItem> out;
    for (Canvas* c : order)
        if (c->isActiveAndEnabled()) CollectCanvas(*c, c->object(), out);
    return out;
}

}  // namespace quon::engine
