#pragma once

#include <string>

#include "engine/scene_object.hpp"

namespace quon::screens {

// A press or blink effect on a screen's widget: a copy of the effect template over the target,
// following it, removed after `duration` scaled seconds. A widget effect covers the widget, so
// `scale` sizes only an effect drawn in the world. An effect whose template is not registered
// is left out (null): a screen never fails for a missing flourish.
engine::SceneObject* PressEffect(engine::SceneObject& target, const std::string& effect, float scale,
                                 float duration = 1);

}  // namespace quon::screens
