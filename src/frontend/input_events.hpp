#pragma once

#include <optional>

#include <SDL.h>

#include "engine/input.hpp"

namespace quon::frontend {

// Whether each analogue trigger is held down as a key. SDL reports a trigger as an axis that moves
// many times per pull, so a press is one crossing of the threshold, not every report above it.
struct TriggersHeld {
    bool left = false;
    bool right = false;
};

// One SDL event as the engine's input event, stamped with the real time it arrived; none for
// events the game does not read. `window_size` turns touch coordinates (0..1) into pixels. A
// game controller's buttons and triggers arrive as the keyboard keys they stand for, so every
// screen and the mission read a pad as they read the keys.
std::optional<engine::InputEvent> ToInputEvent(const SDL_Event& event, engine::Vec2 window_size, double at,
                                               TriggersHeld& triggers);

// What the window itself does with an event, beside the game: the desktop's conventions.
enum class WindowAction {
    None,
    ToggleFullscreen,  // F11 or Alt+Return; the game does not see the key
    PauseSound,        // the window was minimised or hidden
    ResumeSound,       // and is back
};
WindowAction ToWindowAction(const SDL_Event& event);

}  // namespace quon::frontend
