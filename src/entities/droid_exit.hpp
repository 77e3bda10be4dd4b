#pragma once

#include "engine/scene_object.hpp"
#include "content/level_types.hpp"

namespace quon {

// The exit door on the exit cell: shows its room's dressing; a sensor opens it.
class DroidExit : public engine::Component {
public:
    engine::AnimationLook* _animator = nullptr;
    hubDoorType _doorType = hubDoorType::Power;
    // Room dressings, one shown at a time.
    engine::SceneObject* CargoBattery = nullptr;
    engine::SceneObject* Reactor = nullptr;
    engine::SceneObject* Bio = nullptr;
    engine::SceneObject* Cargo = nullptr;
    engine::SceneObject* Armory = nullptr;
    engine::SceneObject* Command = nullptr;
    engine::SceneObject* Living = nullptr;
    engine::SceneObject* openLook = nullptr;  // the open portal
    bool isOpen = false;

    void OpenDoor();
    void CloseDoor();
    engine::SceneObject* Dressing(hubDoorType room) const;

protected:
    void Start() override;

private:
    void ShowOpen(bool open);
};

}  // namespace quon
