/*
 * Simulates sparks for each emitter, keyed by the address of its scene object. Update is called
 * for the emitters being drawn, and one EndFrame must follow, which drops those not updated; an
 * emitter that misses a frame therefore starts again empty.
 */
#include "frontend/particle_field.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/scene_object.hpp"

namespace quon::frontend {

float ParticleField::Uniform(float lo, float hi) {
    // xorshift32: cheap and good enough for sparks.
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    // The low 24 bits fit a float exactly, so the fraction runs from 0 to just under 1.
    return lo + (hi - lo) * static_cast<float>(seed_ & 0xffffffu) / static_cast<float>(0x1000000);
}

const std::vector<Particle>& ParticleField::Update(const engine::SceneObject& object, float dt) {
    Emitter& emitter = emitters_[&object];
    emitter.seen = true;
    const engine::ParticleLook& look = *object.particles;
    dt *= std::max(look.simulationSpeed, 0.0f);

    auto& live = emitter.particles;
    for (Particle& p : live) {
        p.age += dt;
        p.position.x += p.velocity.x * dt;
        p.position.y += p.velocity.y * dt;
    }
    std::erase_if(live, [](const Particle& p) { return p.age >= p.lifetime; });

    if (look.playing && look.emissionRate > 0 && look.lifetime > 0) {
        // At 30 particles a second and a dt of 0.016, pending grows by 0.48 a frame: 0.48, 0.96,
        // then 1.44, which spawns one and keeps 0.44.
        emitter.pending += look.emissionRate * dt;
        const engine::Vec3 origin = object.position();
        const float scale = std::abs(object.worldScale().x);
        while (emitter.pending >= 1 && live.size() < kMaxParticlesPerEmitter) {
            emitter.pending -= 1;
            const float angle = Uniform(0, 2 * std::numbers::pi_v<float>);
            const float speed = Uniform(0.3f, 1.2f) * scale;
            live.push_back({origin,
                            {std::cos(angle) * speed, std::sin(angle) * speed},
                            0,
                            look.lifetime * Uniform(0.6f, 1.0f),
                            Uniform(0.14f, 0.26f) * scale});
        }
        // While the emitter is full the debt stays at one particle, so no burst follows when room
        // appears.
        emitter.pending = std::min(emitter.pending, 1.0f);
    }
    return live;
}

void ParticleField::EndFrame() {
    for (auto it = emitters_.begin(); it != emitters_.end();) {
        if (!it->second.seen) {
            it = emitters_.erase(it);
        } else {
            it->second.seen = false;
            ++it;
        }
    }
}

}  // namespace quon::frontend
