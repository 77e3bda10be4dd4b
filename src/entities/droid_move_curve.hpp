#pragma once

#include <string>

#include "engine/geometry.hpp"
#include "engine/scene_object.hpp"

namespace quon {

// A bolt's flight: from its start it bends up, then down, and lands 1 toward the viewer from
// its finish, where it leaves a burst. Positions are in the bolt's local space (its parent's).
class DroidMoveCurve : public engine::Component {
public:
    static constexpr float kRestDepth = 1.0f;
    static constexpr float kBurstSeconds = 1.0f;

    std::string lghtBurst;  // template of the burst where the bolt lands
    bool move = false;
    engine::Vec3 startPoint{};
    engine::Vec3 finishPoint{};
    engine::Vec3 point1{};
    engine::Vec3 point2{};
    bool p1reached = false;
    bool p2reached = false;
    float speed = 20;

    void MakeStep(engine::Vec3 finish, engine::Vec3 start);
    void SetSpeed(float spd) { speed = spd; }
    // One frame of dt scaled seconds.
    void Advance(float dt);

protected:
    void Update() override;
};

}  // namespace quon
