#pragma once

// The settings during a mission: the options panel the hub and the splash show (music,
// effects, speed, fullscreen), opened from a gear beside the mission's hint button. While it is
// open the board takes no input; it opens only while nothing else is shown over the board.

#include "engine/scene_object.hpp"

namespace quon {

class NinjaController;
class OptionsMenu;

class MissionOptions : public engine::Component {
public:
    NinjaController* controller = nullptr;
    OptionsMenu* options = nullptr;

    void Open();
    bool Shown() const;

protected:
    void Update() override;

private:
    bool blocking_ = false;  // the board was closed to input for the panel
};

// The mission scene, with the gear and the options panel over its canvas.
void BuildMissionSceneWithOptions(engine::Engine& engine, engine::SceneObject& root);

}  // namespace quon
