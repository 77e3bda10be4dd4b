#pragma once

#include <cstdint>

#include "rules/mission_state.hpp"

namespace quon {

class Droid;
class EntityEffects;

// What an entity's view asks of the board it stands on, and all it knows of the mission view,
// which answers it.
class BoardContext {
public:
    // The running mission; an entity reads its own entry by index.
    virtual MissionState& State() = 0;
    // The view of the entity with this index, or null.
    virtual Droid* EntityView(std::int32_t index) const = 0;
    // A shooter aiming at the hero lights the shield's reflex on its side of the screen.
    virtual void ShowShieldReflex(bool rightOfScreen) = 0;
    // The line from an exit sensor to the exit.
    virtual void DrawSensorExitConnect(const Droid& sensor) = 0;
    // The presentation holder whose effects entities flash, or null.
    virtual EntityEffects* Prefabs() const = 0;
    // The player's volume for effect sounds.
    virtual float EffectsVolume() const = 0;

protected:
    ~BoardContext() = default;
};

// The component whose object holds the board: an entity made under it finds its board there
// before it is placed.
class BoardHolder {
public:
    virtual BoardContext& Board() = 0;

protected:
    ~BoardHolder() = default;
};

}  // namespace quon
