#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/geometry.hpp"
#include "engine/looks.hpp"

namespace quon::engine {
class SceneObject;
}

namespace quon::frontend {

// One drawn particle, in world units.
struct Particle {
    engine::Vec3 position;
    engine::Vec2 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 0.12f;
};

// Presentation-only particles for the emitters on screen. The rules never see them, so the
// field has its own random numbers and never touches the game's seeded ones.
class ParticleField {
public:
    // Advances the emitter of `object` by dt real seconds and returns its live particles.
    const std::vector<Particle>& Update(const engine::SceneObject& object, float dt);
    // Forgets emitters that were not updated since the last call (their objects went away).
    void EndFrame();

private:
    struct Emitter {
        std::vector<Particle> particles;
        float pending = 0;  // fractional particles owed by the emission rate
        bool seen = false;
    };
    float Uniform(float lo, float hi);

    std::map<const engine::SceneObject*, Emitter> emitters_;
    std::uint32_t seed_ = 0x9e3779b9u;
};

// Emitters never hold more than this many particles, whatever their rate.
inline constexpr std::size_t kMaxParticlesPerEmitter = 256;

}  // namespace quon::frontend
