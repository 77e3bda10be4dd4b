#pragma once

#include "engine/scene_object.hpp"

namespace quon {

class OptionsMenu;

// The options panel on a screen's canvas: music, effects and game-speed sliders with their
// values, and the resume and exit controls, over a dimmed screen that takes every press.
OptionsMenu& BuildOptionsPanel(engine::SceneObject& canvas);

}  // namespace quon
