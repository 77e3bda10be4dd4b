/*
 * Moves small sprites toward a target each frame and destroys them on arrival: particles along a
 * list of path points, elements straight to a world position, and an icon to another object. The
 * two streams pair a spawning sequence, begun in Start, with an Advance that Update drives by the
 * frame time; within each stream both use one list of raw pointers. A sprite must leave that list
 * before its object is destroyed, or the next Advance would follow a dead pointer.
 */
#include "entities/board_effects.hpp"

#include <limits>

#include "engine/canvas.hpp"
#include "engine/engine.hpp"
#include "entities/board_looks.hpp"

namespace quon {

namespace {

// Compared with a squared length, so a point counts as reached within about 0.03 units.
constexpr float kReachedSq = 0.001f;
constexpr float kEmitDistance = 1.5f;  // path units between two particles

engine::SceneObject& Dot(engine::SceneObject& parent, const std::string& sprite, engine::Vec3 local, int order) {
    engine::SceneObject& dot = engine::AddSpriteChild(parent, "particle", sprite, order);
    dot.SetLocalPosition(local);
    return dot;
}

}  // namespace

// ---------------------------------------------------------------- particle link

void ConnectParticleEmitter::Start() { StartSequence(Emit()); }

engine::Sequence ConnectParticleEmitter::Emit() {
    while (isActive) {
        // Dividing by the speed keeps the spacing even: 0.03 s at speed 50, 1.5 s at speed 1.
        // isActive is tested again afterwards because Disable may have been called during the
        // wait.
        co_await engine::Wait(kEmitDistance / speed);
        if (!isActive || points.empty()) {
            continue;
        }
        engine::SceneObject& dot = Dot(object(), connectParticlePrefab, points.front(), looks::kLinkLineOrder);
        particles.push_back(&dot.AddComponent<ConnectParticle>());
    }
}

void ConnectParticleEmitter::Update() { Advance(time().deltaTime()); }

void ConnectParticleEmitter::Advance(float dt) {
    speedTimer += dt;
    speed = speedTimer > speedTimerLimit ? normalSpeed : fastSpeed;
    // Signed, so an empty path gives -1 and every particle counts as finished before points is
    // indexed. With three points last is 2: a particle at step 0 heads for points[1] and is
    // finished on reaching points[2].
    const auto last = static_cast<std::int32_t>(points.size()) - 1;
    ConnectParticle* finished = nullptr;
    for (ConnectParticle* p : particles) {
        if (p->step >= last) {
            finished = p;
            continue;
        }
        engine::SceneObject& o = p->object();
        const engine::Vec3 next = points[static_cast<std::size_t>(p->step + 1)];
        o.SetLocalPosition(engine::MoveTowards(o.localPosition(), next, speed * dt));
        const engine::Vec3 gap = o.localPosition() - next;
        if (gap.x * gap.x + gap.y * gap.y + gap.z * gap.z <= kReachedSq) {
            p->NextStep();
            if (p->step >= last) {
                finished = p;
            }
        }
    }
    // One a frame, as the stream thins out at its end.
    if (finished != nullptr) {
        // Erasing waits until the loop is over, since it would invalidate the iteration. If
        // several have finished, the last in the list goes now and the others are found again by
        // the step test on later calls.
        std::erase(particles, finished);
        finished->object().Destroy();
    }
}

// ---------------------------------------------------------------- droid-to-door stream

void ConnDrTl::Start() { StartSequence(Spawn()); }

engine::Sequence ConnDrTl::Spawn() {
    for (;;) {
        connectionObjects.push_back(&Dot(object(), connectionVFX, {0, 0, 0}, looks::kLinkLineOrder));
        co_await engine::Wait(kEvery);
    }
}

void ConnDrTl::Update() { Advance(time().deltaTime()); }

void ConnDrTl::Advance(float dt) {
    engine::SceneObject* arrived = nullptr;
    for (engine::SceneObject* element : connectionObjects) {
        element->SetPosition(engine::MoveTowards(element->position(), endPoint, kSpeed * dt));
        // The exact comparison counts on MoveTowards returning the end point itself once it is
        // within one step.
        if (element->position() == endPoint) {
            arrived = element;
        }
    }
    if (arrived != nullptr) {
        std::erase(connectionObjects, arrived);
        arrived->Destroy();
    }
}

void ConnDrTl::ShutDown() {
    // The elements were created as children of this object, so destroying it takes them along;
    // only the pointers need dropping here.
    connectionObjects.clear();
    object().Destroy();
}

// ---------------------------------------------------------------- resource icon

void ResourceCollected::Update() { Advance(time().deltaTime()); }

void ResourceCollected::Advance(float dt) {
    if (targetObject == nullptr) {
        return;
    }
    engine::SceneObject& self = object();
    const float reached = std::numeric_limits<float>::epsilon();
    const engine::Canvas* canvas = self.GetComponentInParent<engine::Canvas>();
    if (self.rect && targetObject->rect && canvas != nullptr) {
        const engine::Vec2 target = canvas->WidgetRect(*targetObject).center();
        const engine::Vec2 at = canvas->WidgetRect(self).center();
        const engine::Vec2 next = engine::MoveTowards(at, target, kSpeed * dt);
        // The step is added as an offset, so rect->position need not be in the canvas coordinates
        // that WidgetRect reports.
        self.rect->position = self.rect->position + (next - at);
        const engine::Vec2 gap = target - next;
        if (gap.x * gap.x + gap.y * gap.y <= reached) {
            self.Destroy();
        }
        return;
    }
    const engine::Vec3 target = targetObject->position();
    self.SetPosition(engine::MoveTowards(self.position(), target, kSpeed * dt));
    const engine::Vec3 gap = self.position() - target;
    if (gap.x * gap.x + gap.y * gap.y + gap.z * gap.z <= reached) {
        self.Destroy();
    }
}

}  // namespace quon
