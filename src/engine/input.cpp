/*
 * Queues timed input events and folds the due ones into one snapshot per frame. NextSnapshot
 * carries over what lasts (held keys, pointer, fingers, screen size), applies events from the
 * front of the queue until one is not due or must wait, then works out the movement against the
 * previous snapshot. The caller has to pass back the snapshot of the frame before, since held
 * state lives there, while the queue itself remembers only the waiting events and which finger
 * drives the pointer.
 */
#include "engine/input.hpp"

#include <algorithm>

#include "engine/text_wrap.hpp"

namespace quon::engine {

bool InputSnapshot::AnyKeyPressed() const {
    return !reset_ && std::any_of(pressed_.begin(), pressed_.end(), [](bool b) { return b; });
}

float InputSnapshot::Axis(std::string_view name) const {
    if (reset_) return 0;
    auto axis = [&](Key negative, Key positive) {
        return float(int(held_[index(positive)]) - int(held_[index(negative)]));
    };
    if (name == "Horizontal") return axis(Key::Left, Key::Right);
    if (name == "Vertical") return axis(Key::Down, Key::Up);
    return 0;
}

void InputQueue::Push(const InputEvent& e) {
    events_.push_back(e);
}

void InputQueue::Tap(Vec2 screen, double at) {
    Push(InputEvent::PointerDown(screen, at));
    // Both events carry the same time; it is NextSnapshot that holds the release back one frame,
    // because the pointer has already changed.
    Push(InputEvent::PointerUp(screen, at));
}

void InputQueue::Press(Key k, double at) {
    Push(InputEvent::KeyDown(k, at));
    Push(InputEvent::KeyUp(k, at));
}

void InputQueue::Type(std::string_view utf8, double at) {
    // The loop has no step of its own: NextCodePoint has to move i past the character it reads.
    for (std::size_t i = 0; i < utf8.size();) Push(InputEvent::Text(NextCodePoint(utf8, i), at));
}

InputSnapshot InputQueue::NextSnapshot(const InputSnapshot& previous, double realTime) {
    using T = InputEvent::Type;
    // Presses, releases, wheel, typed text and the reset flag start out empty here and are not
    // copied, which is what limits them to one frame.
    InputSnapshot s;
    s.screenSize_ = previous.screenSize_;
    s.held_ = previous.held_;
    s.pointer_.position = previous.pointer_.position;
    s.pointer_.held = previous.pointer_.held;
    for (const Touch& t : previous.touches_) {
        // A lifted finger is shown as Ended in one snapshot and dropped from the next.
        if (t.phase == TouchPhase::Ended) continue;
        Touch kept = t;
        kept.phase = TouchPhase::Stationary;
        kept.delta = {};
        s.touches_.push_back(kept);
    }

    std::array<bool, InputSnapshot::kKeys> keyChanged{};
    bool pointerChanged = false;
    std::vector<int> touchChanged;
    auto touchBusy = [&](int id) { return std::find(touchChanged.begin(), touchChanged.end(), id) != touchChanged.end(); };
    auto findTouch = [&](int id) -> Touch* {
        for (Touch& t : s.touches_)
            if (t.id == id) return &t;
        return nullptr;
    };

    // Only the front event's time is checked, so an event pushed early with a late time holds back
    // those behind it, even if they are due.
    while (!events_.empty() && events_.front().at <= realTime + 1e-9) {  // slack for summed frame times
        const InputEvent& e = events_.front();
        const std::size_t k = InputSnapshot::index(e.key);
        bool wait = false;
        switch (e.type) {
            case T::KeyDown:
            case T::KeyUp: {
                bool down = e.type == T::KeyDown;
                // This break leaves only the switch, so the event is still popped and has no
                // effect.
                if (s.held_[k] == down) break;  // repeat or stray release
                if (keyChanged[k]) { wait = true; break; }
                keyChanged[k] = true;
                s.held_[k] = down;
                (down ? s.pressed_ : s.released_)[k] = true;
                break;
            }
            case T::PointerDown:
            case T::PointerUp: {
                bool down = e.type == T::PointerDown;
                if (s.pointer_.held == down) { s.pointer_.position = e.position; break; }
                if (pointerChanged) { wait = true; break; }
                pointerChanged = true;
                s.pointer_.position = e.position;
                s.pointer_.held = down;
                (down ? s.pointer_.pressed : s.pointer_.released) = true;
                break;
            }
            case T::PointerMove:
                s.pointer_.position = e.position;
                break;
            case T::TouchDown: {
                if (findTouch(e.touchId) || s.touches_.size() >= InputSnapshot::kMaxTouches) break;
                // With no finger driving the pointer, this one takes it over, and so also needs
                // the pointer to be unchanged this frame.
                bool primary = primaryTouch_ < 0;
                if (touchBusy(e.touchId) || (primary && pointerChanged)) { wait = true; break; }
                touchChanged.push_back(e.touchId);
                // The start time is the frame's, not the event's own `at`.
                s.touches_.push_back({e.touchId, e.position, {}, TouchPhase::Began, realTime});
                if (primary) {
                    primaryTouch_ = e.touchId;
                    pointerChanged = true;
                    s.pointer_ = {e.position, {}, true, true, false};
                }
                break;
            }
            case T::TouchMove: {
                Touch* t = findTouch(e.touchId);
                if (!t || t->phase == TouchPhase::Ended) break;
                t->position = e.position;
                if (e.touchId == primaryTouch_) s.pointer_.position = e.position;
                break;
            }
            case T::TouchUp: {
                Touch* t = findTouch(e.touchId);
                if (!t || t->phase == TouchPhase::Ended) break;
                bool primary = e.touchId == primaryTouch_;
                // A finger put down and lifted at time 0 shows as Began in one frame and Ended in
                // the next.
                if (touchBusy(e.touchId) || (primary && pointerChanged)) { wait = true; break; }
                touchChanged.push_back(e.touchId);
                t->phase = TouchPhase::Ended;
                t->position = e.position;
                if (primary) {
                    // Fingers still down do not inherit the pointer; it stays free until the next
                    // TouchDown that is accepted.
                    primaryTouch_ = -1;
                    pointerChanged = true;
                    s.pointer_.position = e.position;
                    s.pointer_.held = false;
                    s.pointer_.released = true;
                }
                break;
            }
            case T::Resize:
                s.screenSize_ = e.position;
                break;
            case T::Wheel:
                s.wheel_ += e.position.y;
                break;
            case T::Text:
                AppendCodePoint(s.typed_, e.character);
                break;
        }
        // Leaving before the pop keeps this event at the front, so the next frame resumes with it
        // and the order holds.
        if (wait) break;
        events_.pop_front();
    }

    // Taken from the end positions, so several moves in one frame add up: 10 to 14 to 20 gives 10.
    // A press at a new place counts the jump there too.
    s.pointer_.delta = s.pointer_.position - previous.pointer_.position;
    // The fingers kept from the previous frame lead this one's list, in their order.
    std::size_t kept = 0;
    for (const Touch& p : previous.touches_) {
        if (p.phase == TouchPhase::Ended) continue;
        // The indices match because the copy above skipped the same Ended fingers and new ones are
        // only appended. Fingers that began this frame lie past them and keep a zero delta.
        Touch& t = s.touches_[kept++];
        t.delta = t.position - p.position;
        if (t.phase == TouchPhase::Stationary && t.delta != Vec2{}) t.phase = TouchPhase::Moved;
    }
    return s;
}

}  // namespace quon::engine
