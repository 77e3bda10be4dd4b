/*
 * Flies an object along three straight legs, through two randomly placed bends to its landing
 * point, and then leaves a burst there. MakeStep fixes the whole path and enables the component;
 * Advance follows it, with p1reached and p2reached choosing the current leg.
 */
#include "entities/droid_move_curve.hpp"

#include "engine/engine.hpp"

namespace quon {

namespace {

constexpr float kFirstBendMin = 0.3f, kFirstBendMax = 0.45f;
constexpr float kSecondBendMin = 0.6f, kSecondBendMax = 0.8f;
constexpr float kBendHeightMin = 0.1f, kBendHeightMax = 0.25f;

}  // namespace

void DroidMoveCurve::MakeStep(engine::Vec3 finish, engine::Vec3 start) {
    startPoint = start;
    finishPoint = finish;
    const engine::Vec3 gap = finish - start;
    const float d = gap.Length();
    // A flight of zero length gets a zero direction instead of a division by zero, so its bends
    // lie straight above and below the start.
    const engine::Vec3 u = d > 0 ? gap * (1 / d) : engine::Vec3{};
    engine::Random& random = engine().random();
    const float r1 = random.Range(kFirstBendMin, kFirstBendMax);
    const float h1 = random.Range(kBendHeightMin, kBendHeightMax);
    const float r2 = random.Range(kSecondBendMin, kSecondBendMax);
    const float h2 = random.Range(kBendHeightMin, kBendHeightMax);
    // Bends scale with the distance, their heights do not: over 10 units, point1 lies 3 to 4.5
    // along and 0.1 to 0.25 up, point2 6 to 8 along and as much down.
    point1 = start + u * (d * r1) + engine::Vec3{0, h1, 0};
    point2 = start + u * (d * r2) - engine::Vec3{0, h2, 0};
    p1reached = p2reached = false;
    move = true;
    SetEnabled(true);
}

void DroidMoveCurve::Update() { Advance(time().deltaTime()); }

void DroidMoveCurve::Advance(float dt) {
    engine::SceneObject& self = object();
    const engine::Vec3 landing{finishPoint.x, finishPoint.y, finishPoint.z - kRestDepth};
    if (move) {
        const float step = speed * dt;
        if (!p1reached) {
            self.SetLocalPosition(engine::MoveTowards(self.localPosition(), point1, step));
            // Exact equality needs MoveTowards to return the target itself once it is within
            // reach. Distance left over in that frame is not spent on the next leg.
            p1reached = self.localPosition() == point1;
        } else if (!p2reached) {
            self.SetLocalPosition(engine::MoveTowards(self.localPosition(), point2, step));
            p2reached = self.localPosition() == point2;
        } else {
            self.SetLocalPosition(engine::MoveTowards(self.localPosition(), landing, step));
        }
    }
    if (self.localPosition() == landing) {
        move = false;
        engine::Engine& e = engine();
        if (!lghtBurst.empty() && e.templates().Has(lghtBurst) && self.parent() != nullptr) {
            e.templates().Instantiate(lghtBurst, *self.parent(), self.position()).Destroy(kBurstSeconds);
        }
        SetEnabled(false);
    }
}

}  // namespace quon
