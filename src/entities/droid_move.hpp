#pragma once

#include "engine/geometry.hpp"
#include "engine/scene_object.hpp"

namespace quon {

// Slides its object toward a point, at constant speed or easing in, in the object's local
// space (its parent's coordinates). Patrol droids, trains, the hero's step and the camera use
// it. The step comes to rest 1 toward the viewer from the point asked for, so a droid asked
// for 0.5 in front of its tile rests 1.5 in front of it. Callers enable the component before
// starting a step; it disables itself when the step ends.
class DroidMove : public engine::Component {
public:
    static constexpr float kArrivalDistance = 0.00001f;
    static constexpr float kRestDepth = 1.0f;     // toward the viewer from finishPoint
    static constexpr float kEasingFloor = 0.2f;   // keeps an easing step moving at its ends

    bool move = false;           // a step is in progress
    bool variableSpeed = false;  // the step eases
    engine::Vec3 startPoint{};
    engine::Vec3 finishPoint{};
    float speed = 3;   // units per second
    bool active = true;
    float delta2 = 0;  // distance from startPoint to finishPoint of an easing step

    void MakeStep(engine::Vec3 finish);
    void MakeVarStepSpeed(engine::Vec3 finish);
    void SetSpeed(float spd) { speed = spd; }
    // Drops the step in progress where the object stands (a rewind puts it back at once).
    void Stop();

    // Where the step comes to rest.
    engine::Vec3 Target() const { return {finishPoint.x, finishPoint.y, finishPoint.z - kRestDepth}; }
    // One frame of dt scaled seconds.
    void Advance(float dt);

protected:
    void Update() override;
};

}  // namespace quon
