// The mission camera: it glides to the hero's row after each move, and on tall boards the
// player drags it up and down with a short coasting slide after letting go.
#include <algorithm>
#include <cmath>

#include "engine/camera.hpp"
#include "engine/engine.hpp"
#include "entities/droid_move.hpp"
#include "mission/ninja_controller.hpp"

namespace quon {

namespace {

constexpr float kDragStartSeconds = 0.5f;  // a press this long drags however little it moved
constexpr float kMouseDragPixels = 10;
constexpr float kTouchDragPixels = 15;
constexpr float kMouseDragFactor = 100;
constexpr float kTouchDragFactor = 30;
constexpr float kTouchSlideShare = 5;      // a finger's slide is a fifth of the mouse's
constexpr float kSlideStopSpeed = 0.05f;

// Screen pixels run downward; the drag rules count upward, as world y does.
engine::Vec2 UpwardPixels(engine::Vec2 delta) { return {delta.x, -delta.y}; }

}  // namespace

// Shifting time to the range -1 to 0 makes the cube flatten out at the end. Halfway, t is -0.5 and
// the result is 0.875 of the change. The duration must not be zero, and times past it overshoot
// the target.
float NinjaController::EaseOutCubic(float currentTime, float startValue, float change, float duration) {
    const float t = currentTime / duration - 1;
    return startValue + change * (t * t * t + 1);
}

// ---------------------------------------------------------------- follow

void NinjaController::ScrollOnMove(std::int32_t y) {
    if (yLen < 2) {
        return;
    }
    // A positive "down" lowers the camera from its starting height. The three cases below are the
    // rows near the top, the rows near the bottom and those between; on a short board where both
    // ends apply, the top wins.
    const float h2 = 2 * halfHeight_;
    const float half = cellsOnScreen / 2;
    const float len = static_cast<float>(yLen);
    float down = 0;
    // With half at 5, rows 0 to 4 leave the camera at its start, except that row 0 lifts it by a
    // twelfth of h2 to show some space above the board.
    if (half >= static_cast<float>(y) + 1) {
        down = y == 0 ? -h2 / 12 : 0;
    } else if (half >= len - static_cast<float>(y) - 1) {
        // On a 20-row board with half at 5 this covers rows 14 to 19. Row 19 counts as 21.5 rows,
        // row 18 as 21 and the others as 20, so the camera sinks further below the board as the
        // hero reaches the last rows.
        const float rows = y == yLen - 1 ? len + 1.5f : y == yLen - 2 ? len + 1 : len;
        down = rows * kCameraRowPitch - h2;
    } else {
        // In between, the camera follows row by row: with half at 5, row 9 lowers it by five row
        // pitches.
        down = kCameraRowPitch * (static_cast<float>(y) + 1 - half);
    }
    GlideCamera(initialCameraPos.y - down);
}

void NinjaController::InstantScroll(float y) {
    // The same formula as the middle case of ScrollOnMove, with no special treatment of the top
    // and bottom rows.
    GlideCamera(initialCameraPos.y - kCameraRowPitch * (y + 1 - cellsOnScreen / 2));
}

void NinjaController::GlideCamera(float y) {
    if (mainCamera == nullptr) {
        return;
    }
    engine::SceneObject& camera = mainCamera->object();
    const engine::Vec3 world{initialCameraPos.x, y, initialCameraPos.z};
    // Without a mover the camera jumps straight to the target.
    if (cameraMove == nullptr) {
        camera.SetPosition(world);
        return;
    }
    // The target is worked out in world space, but the mover steps in the space of the camera's
    // parent.
    const engine::Vec3 local = camera.parent() != nullptr ? camera.parent()->InverseTransformPoint(world) : world;
    cameraMove->SetEnabled(true);
    cameraMove->MakeStep(local);
}

// ---------------------------------------------------------------- drag

bool NinjaController::CanDragCamera() const {
    // A board whose lower drag bound is not below the start fits in the view with its margins
    // (up to ten rows on a seven-column board); dragging it could only pull the view off it.
    return yLen > 3 && scrollDownBound < initialCameraPos.y;
}

void NinjaController::SlideCameraBy(float dy) {
    if (mainCamera == nullptr) {
        return;
    }
    // The player's hand wins over a follow glide still under way.
    if (cameraMove != nullptr && cameraMove->move) {
        cameraMove->Stop();
    }
    engine::SceneObject& camera = mainCamera->object();
    engine::Vec3 p = camera.position();
    // The drag bounds apply here, to dragging and coasting alike; scrollDownBound must not exceed
    // scrollUpBound.
    p.y = std::clamp(p.y + dy, scrollDownBound, scrollUpBound);
    camera.SetPosition(p);
}

void NinjaController::CameraMoveHandle() {
    const engine::Pointer& pointer = input().pointer();
    // Counts the seconds since the press, so this handler has to run once per frame.
    _startCameraMoving += time().deltaTime();
    if (pointer.pressed) {
        _prevMousePos = pointer.position;
        _startCameraMoving = 0;
        return;
    }
    if (pointer.held) {
        // Holding the pointer again ends any coasting left from the last drag.
        _cameraMovingReleased = false;
        // DragCamera moves _prevMousePos along with the pointer, so during the first half second
        // each further drag step needs another 10 pixels. After that, any movement drags.
        if (_startCameraMoving > kDragStartSeconds ||
            std::abs(pointer.position.y - _prevMousePos.y) > kMouseDragPixels) {
            _cameraMoving = true;
            MoveCamera();
        }
    }
    if (pointer.released) {
        // Measured from the last drag step, or from the press if there was none. This distance
        // becomes the starting speed of the coast.
        _deltaMousePos = UpwardPixels(pointer.position - _prevMousePos);
        if (_startCameraMoving > kDragStartSeconds || std::abs(_deltaMousePos.y) > kMouseDragPixels) {
            _startCameraMoving = 0;
            _cameraMovingReleased = true;
        }
        _startDeltaTime = 0;
        _cameraMoving = false;
    }
    if (_cameraMovingReleased) {
        ReleaseCameraMoving();
    }
}

void NinjaController::CameraMoveHandleAndroid() {
    _startCameraMoving += time().deltaTime();
    if (input().touchCount() > 0) {
        // Only the first finger counts; others are ignored.
        const engine::Touch& touch = input().touches().front();
        switch (touch.phase) {
            case engine::TouchPhase::Began:
                _prevMousePos = touch.position;
                _startCameraMoving = 0;
                return;
            case engine::TouchPhase::Moved:
                _cameraMovingReleased = false;
                // Unlike the mouse, the threshold is compared with the touch's latest delta, not
                // with the distance since the last drag step.
                if (_startCameraMoving > kDragStartSeconds || std::abs(touch.delta.y) > kTouchDragPixels) {
                    _cameraMoving = true;
                    MoveCameraAndroid();
                }
                break;
            case engine::TouchPhase::Ended:
                _deltaMousePos = UpwardPixels(touch.delta);
                if (_startCameraMoving > kDragStartSeconds || std::abs(_deltaMousePos.y) > kTouchDragPixels) {
                    _startCameraMoving = 0;
                    _cameraMovingReleased = true;
                }
                _cameraMoving = false;
                _startDeltaTime = 0;
                break;
            case engine::TouchPhase::Stationary:
                break;
        }
    }
    if (_cameraMovingReleased) {
        ReleaseCameraMovingAndroid();
    }
}

void NinjaController::DragCamera(engine::Vec2 pointer, float factor) {
    if (mainCamera == nullptr) {
        return;
    }
    // Both points are projected with the camera in the same place, so the difference is the
    // pointer's own movement in world units.
    const float delta = mainCamera->ScreenToWorld(pointer).y - mainCamera->ScreenToWorld(_prevMousePos).y;
    _prevMousePos = pointer;
    // The sign is reversed so that the board follows the pointer. Moving up by 0.2 units in a 0.02
    // s frame with factor 100 lowers the camera by 0.4.
    SlideCameraBy(-factor * delta * time().deltaTime());
}

void NinjaController::MoveCamera() { DragCamera(input().pointer().position, kMouseDragFactor); }

void NinjaController::MoveCameraAndroid() {
    if (input().touchCount() > 0) {
        DragCamera(input().touches().front().position, kTouchDragFactor);
    }
}

void NinjaController::Coast(float share) {
    float t = _startDeltaTime;
    // Speed starts at the full release distance and falls with the cubic: a distance of 40 gives
    // 40 at first, 5 halfway through and 0 at the end.
    const float speed = _deltaMousePos.y - EaseOutCubic(t, 0, _deltaMousePos.y, _cameraSlidingDuration);
    // Below this speed the coast ends and its clock is reset. A long press released without
    // movement starts at speed 0 and so stops here at once.
    if (std::abs(speed) < kSlideStopSpeed) {
        _cameraMovingReleased = false;
        t = 0;
    }
    const float dt = time().deltaTime();
    _startDeltaTime = t + dt;
    SlideCameraBy(-speed * dt / share);
}

void NinjaController::ReleaseCameraMoving() { Coast(1); }

void NinjaController::ReleaseCameraMovingAndroid() { Coast(kTouchSlideShare); }

}  // namespace quon
