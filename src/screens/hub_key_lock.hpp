#pragma once

// The main room's key-card locks: each waits for one card of the campaign and plays its
// opening once the card is banked.

#include <string>
#include <vector>

#include "engine/scene_object.hpp"
#include "engine/sequence.hpp"
#include "content/map_description.hpp"

namespace quon {

class QuonLevelMapper;

class KeyCardLock : public engine::Component {
public:
    std::string activeImage;
    std::string passiveImage;
    MapKey _mapKey;
    std::vector<engine::SceneObject*> _images;  // 0: the lock, 1: its light
    engine::SceneObject* openVFX = nullptr;
    QuonLevelMapper* _levelMapper = nullptr;

    // Its card was found among the banked ones when it started.
    bool opened() const { return opened_; }
    virtual const char* TypeName() const = 0;

protected:
    void Start() override;
    virtual engine::Sequence Opening() = 0;
    // Lock picture active or passive, light shown or hidden.
    void Show(bool active, bool light);

private:
    bool opened_ = false;
};

// Blinks and goes away.
class hubKeyLock : public KeyCardLock {
public:
    const char* TypeName() const override { return "hubKeyLock"; }

protected:
    engine::Sequence Opening() override;
};

// Lights up.
class hubKeyUnlock : public KeyCardLock {
public:
    const char* TypeName() const override { return "hubKeyUnlock"; }

protected:
    engine::Sequence Opening() override;
};

}  // namespace quon
