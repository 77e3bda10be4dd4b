#pragma once

// How the sentries are drawn: the turret's aim and volleys, the hunter's walk and chase look,
// the radar's scanning wave and the disguised robot's fading. Their rules are in rules/kinds.

#include <cstdint>
#include <vector>

#include "engine/geometry.hpp"
#include "engine/sequence.hpp"
#include "entities/patrol_droids.hpp"
#include "content/map_description.hpp"

namespace quon {

// Fixed in place; aims and shoots like a robot, with no flash of its own on a sighting.
class DroidTurret : public GlowingPatrolDroid {
public:
    static constexpr float kAimDelay = 0.15f;
    static constexpr float kBoltGap = 0.04f;
    // Its sighting sound is a free sound at one place, not its own.
    static constexpr engine::Vec3 kSightSoundPoint{0, 0, -10};

    void OnSawHero() override {}
    engine::Sequence StartAim(engine::SceneObject* target) override;
    engine::Sequence Fire() override;
};

class DroidHunter : public WalkingDroid {
public:
    static constexpr float kKeyMarkerDelay = 0.5f;

    engine::SceneObject* shocker = nullptr;     // the chase look
    engine::SceneObject* hunterBody = nullptr;  // the key marker hangs from it

    void OnMoved(const TurnEvent& moved) override;
    void ShowChase(bool on, bool begun) override;
    // The chase look as the state has it (after a rewind).
    void DetectUpdate();
    // Hangs the key marker from the body once the marker has been made.
    engine::Sequence AssignKeyImageParent();

protected:
    void Start() override;
    void OnRefreshed() override;
};

class DroidRadar : public Droid {
public:
    std::int32_t RadarRadius = 1;
    engine::SceneObject* RadarWave = nullptr;  // covers the square it watches

    void RadarOn();
    void RadarOff();
    void TakeEntry(const DroidDescription& entry) override;
    void OnSawHero() override;

protected:
    void SetWorking(bool on) override;
};

// A robot whose body fades out two turns in every four.
class DroidDisguise : public DroidRobot {
public:
    std::vector<engine::SceneObject*> forDisguise;  // the parts that fade
    engine::Color hiddenColor{1, 1, 1, 0};
    engine::Color showColor{1, 1, 1, 1};
    engine::Color halfShowColor{1, 1, 1, 0.5f};
    // Shows a phase of the cycle, 0..3.
    void ShowDisguise(std::int32_t phase) override;

protected:
    void Start() override;
    void OnRefreshed() override;

private:
    void Tint(engine::Color colour);
};

}  // namespace quon
