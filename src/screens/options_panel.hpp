#pragma once

#include "engine/scene_object.hpp"

namespace quon {

class OptionsMenu;

// The options panel on a screen's canvas: music, effects and game-speed sliders with their
// values, the fullscreen switch, and the resume and exit controls (exit asks first), over a
// dimmed screen that takes every press. Built hidden; ShowMenu opens it and a screen passes it
// its keys (OptionsMenu::TakeKeys).
OptionsMenu& BuildOptionsPanel(engine::SceneObject& canvas);

}  // namespace quon
