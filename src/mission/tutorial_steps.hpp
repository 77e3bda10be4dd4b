#pragma once

// What a mission on a tutorial map asks of the tutorial when it is left through its exit. The
// start flow's step counter (src/screens) answers it; the mission cannot see that layer.

#include "engine/scene_object.hpp"

namespace quon {

class TutorialSteps : public engine::Component {
public:
    // Goes on to the tutorial's next step (the next slide, map or the factory).
    virtual void NextStep() = 0;
};

}  // namespace quon
