#pragma once

// Small moving looks that make the board's links visible. They carry no game state: the rules
// have decided everything before they start, and nothing waits for them.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/geometry.hpp"
#include "engine/scene_object.hpp"
#include "engine/sequence.hpp"

namespace quon {

// One particle of a link, on its way along the path.
class ConnectParticle : public engine::Component {
public:
    std::int32_t Step() const { return step; }
    void NextStep() { ++step; }
    std::int32_t step = 0;  // the path point it last reached
};

// A link drawn as a stream of particles along a path (in the emitter's parent's space): a fast
// start fills the whole path within a second, then the stream flows slowly.
class ConnectParticleEmitter : public engine::Component {
public:
    std::string connectParticlePrefab;  // sprite of one particle
    std::vector<engine::Vec3> points;
    bool isActive = true;
    std::vector<ConnectParticle*> particles;
    float speedTimer = 0;
    float speedTimerLimit = 1;
    float normalSpeed = 1;
    float fastSpeed = 50;
    float speed = 50;

    void SetPath(std::vector<engine::Vec3> path) { points = std::move(path); }
    // No new particles; those in flight run on.
    void Disable() { isActive = false; }
    // One frame of dt scaled seconds.
    void Advance(float dt);

protected:
    void Start() override;
    void Update() override;

private:
    engine::Sequence Emit();
};

// The stream from a key-carrying droid to the door its key opens: elements leave the droid
// every 0.1 s and run to the door.
class ConnDrTl : public engine::Component {
public:
    static constexpr float kEvery = 0.1f;
    static constexpr float kSpeed = 7;

    std::string connectionVFX;  // sprite of one element
    engine::Vec3 endPoint{};    // the door, in world space
    std::vector<engine::SceneObject*> connectionObjects;

    // Removes the stream with every element in flight.
    void ShutDown();
    void Advance(float dt);

protected:
    void Start() override;
    void Update() override;

private:
    engine::Sequence Spawn();
};

// A resource icon flying from a terminal to its counter; it goes once it arrives. On the
// screen canvas (the counters are widgets there) it flies in canvas units, elsewhere in world
// units.
class ResourceCollected : public engine::Component {
public:
    static constexpr float kSpeed = 200;

    engine::SceneObject* targetObject = nullptr;
    float InitialDistance = 0;
    void Advance(float dt);

protected:
    void Update() override;
};

}  // namespace quon
