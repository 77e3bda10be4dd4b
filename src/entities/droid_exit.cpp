/*
 * Switches the exit door between its closed look, the dressing of its room, and the open portal.
 * OpenDoor and CloseDoor ignore a request for the state the door is already in, so its animation
 * does not restart.
 */
#include "entities/droid_exit.hpp"

#include <array>

namespace quon {

namespace {
// Start hides the other rooms' dressings by walking this list, so a room left out would keep its
// template's visibility.
constexpr std::array kRooms{hubDoorType::Power,  hubDoorType::Reactor, hubDoorType::Bio,
                            hubDoorType::Cargo,  hubDoorType::Armory,  hubDoorType::Command,
                            hubDoorType::Living};
}

engine::SceneObject* DroidExit::Dressing(hubDoorType room) const {
    switch (room) {
        case hubDoorType::Power: return CargoBattery;
        case hubDoorType::Reactor: return Reactor;
        case hubDoorType::Bio: return Bio;
        case hubDoorType::Cargo: return Cargo;
        case hubDoorType::Armory: return Armory;
        case hubDoorType::Command: return Command;
        case hubDoorType::Living: return Living;
    }
    return nullptr;
}

void DroidExit::Start() {
    for (hubDoorType room : kRooms) {
        if (engine::SceneObject* dressing = Dressing(room)) {
            dressing->SetActive(room == _doorType && !isOpen);
        }
    }
    ShowOpen(isOpen);
}

void DroidExit::OpenDoor() {
    if (isOpen) {
        return;
    }
    if (_animator != nullptr) {
        _animator->Play("openDoor");
    }
    isOpen = true;
    ShowOpen(true);
}

void DroidExit::CloseDoor() {
    if (!isOpen) {
        return;
    }
    if (_animator != nullptr) {
        _animator->Play("closeDoor");
    }
    isOpen = false;
    ShowOpen(false);
}

// Touches only this door's own dressing and relies on Start having hidden the rest.
void DroidExit::ShowOpen(bool open) {
    if (openLook != nullptr) {
        openLook->SetActive(open);
    }
    if (engine::SceneObject* dressing = Dressing(_doorType)) {
        dressing->SetActive(!open);
    }
}

}  // namespace quon
