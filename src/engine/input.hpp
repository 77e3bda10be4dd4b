#pragma once
// Input: events go into an InputQueue (from the window, a headless script or a test); at the
// start of each frame the engine turns the due ones into an InputSnapshot that game code reads.
#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/geometry.hpp"

namespace quon::engine {

enum class Key : std::uint8_t {
    Space, Backspace, Return, KeypadEnter, Escape,
    Alpha1, Alpha2, Alpha3, Alpha4, C, I, H,
    Left, Right, Up, Down,
    // The map editor's: Ctrl+Z, Ctrl+Y, Ctrl+S and P (either Ctrl key is Control), Delete.
    Z, Y, S, P, Control, Delete,
    Count
};

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended };

struct Touch {
    int id = 0;
    Vec2 position;          // screen pixels
    Vec2 delta;             // movement this frame
    TouchPhase phase = TouchPhase::Began;
    double startTime = 0;   // real time when it began
};

// The mouse, or the first finger down.
struct Pointer {
    Vec2 position;          // screen pixels
    Vec2 delta;             // movement this frame
    bool pressed = false;   // went down this frame
    bool held = false;      // down now (also on the press frame)
    bool released = false;  // went up this frame
};

class InputSnapshot {
public:
    // The fingers a screen follows at once; a finger put down while this many are held is not
    // followed (a log of fingers never lifted costs each frame no more than these).
    static constexpr std::size_t kMaxTouches = 10;

    const Pointer& pointer() const { return pointer_; }
    const std::vector<Touch>& touches() const { return touches_; }
    std::size_t touchCount() const { return touches_.size(); }
    Vec2 screenSize() const { return screenSize_; }

    bool KeyPressed(Key k) const { return !reset_ && pressed_[index(k)]; }  // went down this frame
    bool KeyHeld(Key k) const { return held_[index(k)]; }
    bool KeyReleased(Key k) const { return released_[index(k)]; }
    bool AnyKeyPressed() const;
    // Mouse-wheel notches turned this frame; positive away from the player (scroll up).
    float wheel() const { return wheel_; }
    // The text typed this frame (UTF-8), for a text field; keys typing it are pressed as well.
    const std::string& typed() const { return typed_; }

    // "Horizontal" (Left -1, Right +1) and "Vertical" (Down -1, Up +1) from the arrow keys held;
    // 0 for both or neither, and for any other name.
    float Axis(std::string_view name) const;

    // Clears the axes and this frame's key presses for the rest of the frame.
    void ResetAxes() { reset_ = true; }

private:
    friend class InputQueue;
    friend class Engine;
    static constexpr std::size_t index(Key k) { return static_cast<std::size_t>(k); }
    static constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);
    Pointer pointer_;
    std::vector<Touch> touches_;
    std::array<bool, kKeys> pressed_{}, held_{}, released_{};
    Vec2 screenSize_{720, 1280};
    float wheel_ = 0;
    std::string typed_;
    bool reset_ = false;
};

struct InputEvent {
    enum class Type : std::uint8_t {
        KeyDown, KeyUp,
        PointerDown, PointerMove, PointerUp,  // mouse (left button)
        TouchDown, TouchMove, TouchUp,        // finger `touchId`
        Resize,                               // new screen size in `position`
        Wheel,                                // notches in `position.y`, positive up
        Text                                  // one typed character, `character`
    };
    Type type = Type::PointerMove;
    Key key = Key::Space;
    Vec2 position;
    int touchId = 0;
    double at = 0;  // real time at which it happens; an event is taken at the first frame at or after it
    char32_t character = 0;  // Text: the character typed

    static InputEvent KeyDown(Key k, double at = 0) { return {Type::KeyDown, k, {}, 0, at}; }
    static InputEvent KeyUp(Key k, double at = 0) { return {Type::KeyUp, k, {}, 0, at}; }
    static InputEvent PointerDown(Vec2 p, double at = 0) { return {Type::PointerDown, Key::Space, p, 0, at}; }
    static InputEvent PointerMove(Vec2 p, double at = 0) { return {Type::PointerMove, Key::Space, p, 0, at}; }
    static InputEvent PointerUp(Vec2 p, double at = 0) { return {Type::PointerUp, Key::Space, p, 0, at}; }
    static InputEvent TouchDown(int id, Vec2 p, double at = 0) { return {Type::TouchDown, Key::Space, p, id, at}; }
    static InputEvent TouchMove(int id, Vec2 p, double at = 0) { return {Type::TouchMove, Key::Space, p, id, at}; }
    static InputEvent TouchUp(int id, Vec2 p, double at = 0) { return {Type::TouchUp, Key::Space, p, id, at}; }
    static InputEvent Resize(Vec2 size, double at = 0) { return {Type::Resize, Key::Space, size, 0, at}; }
    static InputEvent Wheel(float notches, double at = 0) { return {Type::Wheel, Key::Space, {0, notches}, 0, at}; }
    static InputEvent Text(char32_t c, double at = 0) { return {Type::Text, Key::Space, {}, 0, at, c}; }
};

// The one input path shared by the window, the headless runner and tests.
class InputQueue {
public:
    void Push(const InputEvent& e);  // events are kept in push order
    // Script helpers: a pointer tap at a screen point (down, up on the next frame) and a key press.
    void Tap(Vec2 screen, double at = 0);
    void Press(Key k, double at = 0);  // key down then up on a later frame
    void Type(std::string_view utf8, double at = 0);  // one Text event a character
    std::size_t pending() const { return events_.size(); }
    void Clear() { events_.clear(); }

    // Builds this frame's snapshot from the previous one and the events due by `realTime`.
    // Each key, the pointer and each touch change state at most once per frame: an event that
    // would change one again (a press and release in the same frame) waits, with every event
    // after it, for the next frame — so a press frame and its release frame are always distinct.
    InputSnapshot NextSnapshot(const InputSnapshot& previous, double realTime);

private:
    std::deque<InputEvent> events_;
    int primaryTouch_ = -1;  // the finger that drives the pointer
};

}  // namespace quon::engine
