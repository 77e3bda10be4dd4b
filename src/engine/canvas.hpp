#pragma once
// Screen canvas and interface widgets. A widget is a scene object with a `rect` under an object
// carrying a Canvas; it shows its sprite look (an image) and/or text look (a label) inside the
// rect. Siblings draw in order (last on top); the pointer hits the topmost widget first.
#include "engine/event.hpp"
#include "engine/geometry.hpp"
#include "engine/scene_object.hpp"

namespace quon::engine {

// Screen-space overlay drawn in the engine's viewport. The reference resolution is scaled to fit
// the viewport (uniformly), so the canvas is at least referenceResolution in each direction.
// Canvas units have their origin at the bottom-left, y up.
class Canvas : public Component {
public:
    Vec2 referenceResolution{720, 1280};
    int sortingOrder = 0;  // higher canvases draw over lower ones and are hit first
    // Off: the canvas fills the engine's viewport (the mission's portrait view). On: it is the
    // largest box of the reference's shape centred in the whole screen, exactly
    // referenceResolution in canvas units, with bars beside or above it (the menu screens).
    bool letterbox = false;
    // With letterbox off: the canvas covers the whole screen rather than the viewport (the
    // mission's counters beside the board in a landscape window).
    bool wholeScreen = false;

    float scaleFactor() const;  // pixels per canvas unit
    Rect canvasRect() const;    // (0, 0, width, height) in canvas units
    Rect WidgetRect(const SceneObject& widget) const;  // canvas units
    Rect ScreenRect(const SceneObject& widget) const;  // pixels, y down
    Vec2 ScreenToCanvas(Vec2 pixel) const;
    Vec2 CanvasToScreen(Vec2 point) const;
    // The topmost active widget under the pixel that takes the pointer: one with a Button,
    // Slider or PointerEvents, or a rect marked raycastTarget. Null if none.
    SceneObject* HitTest(Vec2 pixel) const;
    // Whether HitTest could ever find the widget or a widget under it: one of them is active
    // and takes the pointer. Asked before hit-testing many widgets, it passes over the ones
    // that cannot be found.
    static bool MayBeHit(const SceneObject& widget);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Rect Area() const;  // the pixels it covers, y down
};

struct PointerEventData {
    Vec2 position;       // screen pixels
    Vec2 delta;          // movement since the last event
    Vec2 pressPosition;  // where the press began
};

// Listeners for the raw gestures on a widget. A drag begins once the pointer has moved more than
// dragThreshold pixels from the press; a click is a release over the pressed widget with no drag.
class PointerEvents : public Component {
public:
    Event<const PointerEventData&> onPointerDown, onPointerUp, onBeginDrag, onDrag, onEndDrag, onClick;
    static constexpr float dragThreshold = 10;
};

class Button : public Component {
public:
    Event<> onClick;
    bool interactable = true;
    Color normalTint = Color::White();
    Color pressedTint{0.78f, 0.78f, 0.78f, 1};
    Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f};

    bool pressed() const { return pressed_; }  // held down with the pointer over it
    Color currentTint() const;                 // multiply the widget's sprite tint by this
    void Click() { if (interactable) onClick.Invoke(); }

private:
    friend class UiInput;
    bool pressed_ = false;
};

// Horizontal slider: a press or drag on it sets the value from the pointer's x in its rect.
class Slider : public Component {
public:
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    Event<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float v);             // clamped (and rounded for wholeNumbers); notifies on change
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;

private:
    float Clamp(float v) const;
    float value_ = 0;
};

// Routes the pointer to widgets once per frame (run by the engine before any Update).
class UiInput {
public:
    void Process(Engine& engine);
    // The pointer is over a widget this frame, or the gesture in progress began on one:
    // board code ignores such presses and releases.
    bool pointerOverUi() const { return overUi_; }
    SceneObject* pressedWidget() const;  // the widget the current gesture began on

private:
    bool overUi_ = false, captured_ = false, dragging_ = false;
    SceneObject* pressed_ = nullptr;
    Vec2 pressPosition_, lastPosition_;
    void Forget(const SceneObject& gone);  // the pressed widget is being destroyed
    friend class Engine;
};

}  // namespace quon::engine
