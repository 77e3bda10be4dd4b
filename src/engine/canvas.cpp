/*
 * Lays out widgets, finds the topmost one under the pointer, and turns pointer state into presses,
 * drags, slides and clicks. Layout is not cached: each query walks from the widget up to its
 * canvas and applies rects and scales on the way back down. UiInput::Process captures the hit
 * widget on a press and keeps the gesture bound to it until the release, or until the widget is
 * deactivated or destroyed. Handlers are looked up from that widget through its ancestors, so a
 * hit on a nested part can drive an enclosing control.
 */
#include "engine/canvas.hpp"

#include <algorithm>
#include <cmath>

#include "engine/engine.hpp"

namespace quon::engine {

namespace {

// Maps a widget's own layout space to canvas units: x -> offset + x * scale, per axis.
struct Affine {
    Vec2 offset{0, 0}, scale{1, 1};
    Vec2 operator()(Vec2 p) const { return {offset.x + p.x * scale.x, offset.y + p.y * scale.y}; }
    // The inner map runs first. On one axis, outer offset 10 scale 2 and inner offset 3 scale 4
    // combine to offset 16 scale 8, so 1 becomes 24 either way.
    Affine Then(const Affine& inner) const {  // this ∘ inner
        return {(*this)(inner.offset), {scale.x * inner.scale.x, scale.y * inner.scale.y}};
    }
};

struct Layout {
    Rect rect;        // unscaled, in the parent's layout space
    Affine toCanvas;  // from this widget's layout space
};

Layout LayoutOf(const Canvas& canvas, const SceneObject& o) {
    // The recursion ends at the canvas object, whose own rect and scale therefore play no part.
    if (&o == &canvas.object() || !o.parent()) return {canvas.canvasRect(), {}};
    const Layout parent = LayoutOf(canvas, *o.parent());
    Layout out{o.rect ? o.rect->Resolve(parent.rect) : parent.rect, parent.toCanvas};
    const Vec3 s = o.localScale();
    if (s.x != 1 || s.y != 1) {
        const Vec2 pv = o.rect ? o.rect->pivot : Vec2{0.5f, 0.5f};
        const Vec2 p{out.rect.x + out.rect.width * pv.x, out.rect.y + out.rect.height * pv.y};
        // Scales about the pivot by keeping that point fixed: with the pivot at x 100 and scale 2
        // the offset is -100, so 100 stays put and 150 goes to 200. The rect stays unscaled
        // because children resolve against it and inherit the scale through toCanvas.
        out.toCanvas = parent.toCanvas.Then(Affine{{p.x - p.x * s.x, p.y - p.y * s.y}, {s.x, s.y}});
    }
    return out;
}

// A negative scale or the y flip to pixels swaps corners, so they are sorted to keep width and
// height from going negative.
Rect Normalized(Vec2 a, Vec2 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

bool TakesPointer(const SceneObject& o) {
    if (!o.rect) return false;
    if (o.rect->raycastTarget) return true;
    for (auto& c : o.components()) {
        // Only the enabled flag counts here: a button that is not interactable still takes the
        // pointer and shields what lies under it.
        if (!c->enabled()) continue;
        if (dynamic_cast<Button*>(c.get()) || dynamic_cast<Slider*>(c.get()) || dynamic_cast<PointerEvents*>(c.get()))
            return true;
    }
    return false;
}

SceneObject* HitBelow(const Canvas& canvas, SceneObject& o, Vec2 point) {
    // Runs backwards because later siblings draw on top, and tries a child's descendants before
    // the child itself. Descendants are not clipped to their parent's rect, so one that sticks out
    // can still be hit. Skipping a child skips its whole subtree.
    for (auto it = o.children().rbegin(); it != o.children().rend(); ++it) {
        SceneObject& child = **it;
        if (!child.activeSelf() || (child.rect && child.rect->passThrough)) continue;
        if (SceneObject* hit = HitBelow(canvas, child, point)) return hit;
        if (TakesPointer(child) && canvas.WidgetRect(child).Contains(point)) return &child;
    }
    return nullptr;
}

}  // namespace

// ---- Canvas ----

Rect Canvas::Area() const {
    if (wholeScreen && !letterbox) return {0, 0, engine().screenSize().x, engine().screenSize().y};
    if (!letterbox || referenceResolution.x <= 0 || referenceResolution.y <= 0) return engine().viewport();
    const Vec2 screen = engine().screenSize();
    // A 720x1280 reference in a 1920x1080 screen scales by 0.84375, giving a box 607.5 pixels wide
    // that starts at x 656.25.
    const float s = std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
    const Vec2 size{referenceResolution.x * s, referenceResolution.y * s};
    return {(screen.x - size.x) / 2, (screen.y - size.y) / 2, size.x, size.y};
}

float Canvas::scaleFactor() const {
    const Rect vp = Area();
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    // The smaller ratio leaves the spare room on the other axis: a 1440x1280 area with a 720x1280
    // reference has scale 1 and a canvas 1440 units wide.
    const float s = std::min(vp.width / referenceResolution.x, vp.height / referenceResolution.y);
    // Callers divide by this, so an empty area yields 1 rather than 0.
    return s > 0 ? s : 1;
}

Rect Canvas::canvasRect() const {
    const Rect vp = Area();
    const float s = scaleFactor();
    return {0, 0, vp.width / s, vp.height / s};
}

Rect Canvas::WidgetRect(const SceneObject& widget) const {
    const Layout l = LayoutOf(*this, widget);
    return Normalized(l.toCanvas(l.rect.min()), l.toCanvas(l.rect.max()));
}

Rect Canvas::ScreenRect(const SceneObject& widget) const {
    const Rect r = WidgetRect(widget);
    return Normalized(CanvasToScreen(r.min()), CanvasToScreen(r.max()));
}

Vec2 Canvas::ScreenToCanvas(Vec2 pixel) const {
    const Rect vp = Area();
    const float s = scaleFactor();
    return {(pixel.x - vp.x) / s, (vp.y + vp.height - pixel.y) / s};
}

Vec2 Canvas::CanvasToScreen(Vec2 point) const {
    const Rect vp = Area();
    const float s = scaleFactor();
    return {vp.x + point.x * s, vp.y + vp.height - point.y * s};
}

bool Canvas::MayBeHit(const SceneObject& widget) {
    // Same skip rule as HitBelow; the two must change together.
    if (!widget.activeSelf() || (widget.rect && widget.rect->passThrough)) return false;
    if (TakesPointer(widget)) return true;
    return std::ranges::any_of(widget.children(), [](const auto& child) { return MayBeHit(*child); });
}

SceneObject* Canvas::HitTest(Vec2 pixel) const {
    if (!isActiveAndEnabled()) return nullptr;
    return HitBelow(*this, object(), ScreenToCanvas(pixel));
}

void Canvas::OnEnable() { engine().canvases_.push_back(this); }

void Canvas::OnDisable() { std::erase(engine().canvases_, this); }

// ---- widgets ----

Color Button::currentTint() const {
    if (!interactable) return disabledTint;
    return pressed_ ? pressedTint : normalTint;
}

float Slider::Clamp(float v) const {
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // NaN would pass through the clamp and never equal the stored value, so it would notify on
    // each call.
    if (!std::isfinite(v)) v = lo;
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    const float next = Clamp(v);
    // Compared after clamping, so dragging on past an end does not notify again.
    if (next == value_) return;
    value_ = next;
    onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) { value_ = Clamp(v); }

float Slider::normalizedValue() const {
    return maxValue == minValue ? 0 : (value_ - minValue) / (maxValue - minValue);
}

// ---- pointer routing ----

namespace {

// A handler that is found but not active and enabled gives null; the search does not go on to one
// further up.
template <class T>
T* Handler(SceneObject* from) {
    if (!from) return nullptr;
    T* t = from->GetComponentInParent<T>();
    return t && t->isActiveAndEnabled() ? t : nullptr;
}

bool Over(SceneObject* hit, const Component* handler) { return hit && handler && hit->IsChildOf(handler->object()); }

void SlideTo(Slider& slider, Vec2 pixel) {
    const Canvas* canvas = slider.object().GetComponentInParent<Canvas>();
    if (!canvas || !slider.interactable) return;
    const Rect r = canvas->ScreenRect(slider.object());
    // Pointers beyond the rect stick to its ends. With x 100 and width 200, pixel 150 gives 0.25,
    // which is 2.5 on a 0 to 10 slider.
    const float t = r.width > 0 ? std::clamp((pixel.x - r.x) / r.width, 0.f, 1.f) : 0.f;
    slider.SetValue(slider.minValue + t * (slider.maxValue - slider.minValue));
}

}  // namespace

SceneObject* UiInput::pressedWidget() const { return captured_ ? pressed_ : nullptr; }

void UiInput::Forget(const SceneObject& gone) {
    // Also covers an ancestor being destroyed, which would leave pressed_ dangling. The gesture
    // ends without any event.
    if (pressed_ && pressed_->IsChildOf(gone)) {
        pressed_ = nullptr;
        captured_ = dragging_ = false;
    }
}

void UiInput::Process(Engine& engine) {
    const Pointer& p = engine.input().pointer();
    if (captured_ && (!pressed_ || !pressed_->activeInHierarchy())) {
        if (auto* b = Handler<Button>(pressed_)) b->pressed_ = false;
        captured_ = dragging_ = false;
        pressed_ = nullptr;
    }

    std::vector<Canvas*> order = engine.canvases();
    // Sorts a copy and keeps ties in the engine's order; the walk from the back then tries the
    // later of two equal canvases first.
    std::stable_sort(order.begin(), order.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    SceneObject* hit = nullptr;
    for (auto it = order.rbegin(); it != order.rend() && !hit; ++it) hit = (*it)->HitTest(p.position);
    // Capture keeps this true when the pointer leaves the widget, and through the release frame,
    // so the board ignores that release.
    overUi_ = hit != nullptr || captured_;

    if (p.pressed && hit) {
        pressed_ = hit;
        captured_ = true;
        dragging_ = false;
        overUi_ = true;
        pressPosition_ = lastPosition_ = p.position;
        if (auto* b = Handler<Button>(hit); b && b->interactable) b->pressed_ = true;
        if (auto* e = Handler<PointerEvents>(hit)) e->onPointerDown.Invoke({p.position, {}, p.position});
        if (auto* s = Handler<Slider>(hit)) SlideTo(*s, p.position);
        return;
    }
    // A press that began off the interface never becomes a gesture, even if the pointer then moves
    // onto a widget.
    if (!captured_) return;

    auto* button = Handler<Button>(pressed_);
    auto* events = Handler<PointerEvents>(pressed_);
    auto* slider = Handler<Slider>(pressed_);
    const Vec2 delta = p.position - lastPosition_;
    lastPosition_ = p.position;
    const PointerEventData data{p.position, delta, pressPosition_};

    if (p.held || p.released) {
        if (slider && delta != Vec2{}) SlideTo(*slider, p.position);
        // Distance is taken from the press, so two 6 pixel moves in one direction start a drag on
        // the second. The starting frame sends onBeginDrag but no onDrag. A button with neither
        // events nor slider around it never drags, so it can still click after a long wander.
        if (!dragging_ && (events || slider) && (p.position - pressPosition_).Length() > PointerEvents::dragThreshold) {
            dragging_ = true;
            if (events) events->onBeginDrag.Invoke(data);
        }
        else if (dragging_ && events && delta != Vec2{}) {
            events->onDrag.Invoke(data);
        }
        // The button pops up while the pointer is off it and goes down again on return.
        if (button) button->pressed_ = button->interactable && Over(hit, button);
    }
    if (!p.released) return;

    // Listeners may deactivate or destroy widgets: fetch nothing from pressed_ after this point.
    if (button) button->pressed_ = false;
    // Kept in a local because the gesture state is cleared before the listeners run.
    const bool drag = dragging_;
    captured_ = dragging_ = false;
    pressed_ = nullptr;
    if (events) {
        events->onPointerUp.Invoke(data);
        if (drag) events->onEndDrag.Invoke(data);
        else if (Over(hit, events)) events->onClick.Invoke(data);
    }
    if (button && !drag && button->interactable && Over(hit, button)) button->onClick.Invoke();
}

}  // namespace quon::engine
