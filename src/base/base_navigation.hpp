#pragma once

// Leaving a base screen. The factory, the inventory and the briefing lead to one another and
// keep the place their Back leads to (the hub, or the screen that asked for them).

#include <string>

#include "engine/scene_object.hpp"

namespace quon::base {

// Where Back leads from the base screen running now.
std::string BackScene(engine::Engine& engine);

// Closes the shade and loads `scene` after `delay`; another base screen keeps the way back.
void LeaveBase(engine::Component& owner, engine::SceneObject* shade, const std::string& scene, double delay);

}  // namespace quon::base
