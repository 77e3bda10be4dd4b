#pragma once

#include <optional>

#include <SDL.h>

#include "engine/input.hpp"

namespace quon::frontend {

// One SDL event as the engine's input event, stamped with the real time it arrived; none for
// events the game does not read. `window_size` turns touch coordinates (0..1) into pixels.
std::optional<engine::InputEvent> ToInputEvent(const SDL_Event& event, engine::Vec2 window_size, double at);

}  // namespace quon::frontend
