/*
 * Moves an object frame by frame toward a resting point: MakeStep or MakeVarStepSpeed stores the
 * ends of the step, Advance covers up to dt * speed of the way per Update, and Stop switches the
 * component off on arrival.
 */
#include "entities/droid_move.hpp"

#include "engine/clock.hpp"

namespace quon {

void DroidMove::MakeStep(engine::Vec3 finish) {
    startPoint = object().localPosition();
    finishPoint = finish;
    move = true;
}

void DroidMove::MakeVarStepSpeed(engine::Vec3 finish) {
    MakeStep(finish);
    variableSpeed = true;
    delta2 = (finishPoint - startPoint).Length();
}

void DroidMove::Stop() {
    move = false;
    variableSpeed = false;
    SetEnabled(false);
}

void DroidMove::Update() { Advance(time().deltaTime()); }

void DroidMove::Advance(float dt) {
    engine::SceneObject& self = object();
    const engine::Vec3 target = Target();
    if (move && active) {
        float length = dt * speed;
        if (variableSpeed) {
            // Measured to the unshifted finish: slow away from the start, quicker toward the end.
            const float d = (self.localPosition() - finishPoint).Length();
            // A sideways step of 1 between resting depths has a delta2 of about 1.41 while d falls
            // from 1.41 to 1, so the second branch holds throughout and the factor grows from 0.2
            // to about 0.61.
            length *= 2 * d <= delta2 ? d + kEasingFloor : delta2 - d + kEasingFloor;
        }
        self.SetLocalPosition(engine::MoveTowards(self.localPosition(), target, length));
    }
    if ((self.localPosition() - target).Length() <= kArrivalDistance) {
        Stop();
    }
}

}  // namespace quon
