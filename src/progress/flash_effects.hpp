#pragma once

#include <string>

#include "engine/scene_object.hpp"

namespace quon {

// The one-shot flash of an effect template, as the panels below the mission ask for it. The
// mission's presentation holder (NinjaPrefabs) is the one that answers; a scene without one
// shows no flashes.
class FlashEffects : public engine::Component {
public:
    // A copy of effect template `vfx` at the target, scaled (scale, scale, 1), attached to the
    // target when `inherits`, removed after `duration` seconds. Returns the copy.
    virtual engine::SceneObject& OneTimeBlinkVFX(const std::string& vfx, engine::SceneObject& target,
                                                 float scale, float duration, bool inherits) = 0;
};

}  // namespace quon
