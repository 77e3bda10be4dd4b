/*
 * Keeps a camera framed on a board that may be taller than the view. InitMainObjects derives the
 * view's size and start position, and InitCameraBounds turns them into drag limits, so it has to
 * run second. After that the camera moves in two ways: ScrollOnMove and InstantScroll turn a row
 * into a height for GlideCamera, while the press handlers go through DragCamera or Coast into
 * SlideCameraBy, which holds the limits. Rows count downward and world y upward, so a shift down
 * the board is subtracted from the start height.
 */
#include "mission/camera_rig.hpp"

#include <algorithm>
#include <cmath>

#include "engine/camera.hpp"
#include "engine/engine.hpp"
#include "engine/input.hpp"
#include "entities/droid_move.hpp"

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

// ---------------------------------------------------------------- framing

void CameraRig::Attach(engine::Engine& engine) {
    // References set beforehand are kept. Both may still be null afterwards, and the methods that
    // use them test for that.
    if (mainCamera == nullptr) {
        mainCamera = engine.mainCamera();
    }
    if (mainCamera != nullptr && cameraMove == nullptr) {
        cameraMove = mainCamera->object().GetComponent<DroidMove>();
    }
}

void CameraRig::InitMainObjects(engine::Vec3 boardPosition, float xScale, float yScale, std::int32_t xLen,
                                std::int32_t yLen) {
    yLen_ = yLen;
    yScale_ = yScale;
    // Forgetting the old row keeps SetBottomCover from gliding to a row of the previous board.
    followedRow_.reset();
    const float aspect = mainCamera != nullptr ? mainCamera->aspect() : kDefaultAspect;
    // Seven columns at scale 1.28 are 8.96 wide. At an aspect of 9/16 the view is then about 15.93
    // high, and this is half of it.
    halfHeight_ = xScale * static_cast<float>(xLen) / aspect / 2;
    engine::Vec3 cameraPos = boardPosition;
    cameraPos.z -= kBoardCameraDistance;
    cameraPos.y += yScale * static_cast<float>(yLen) / 2 - halfHeight_;
    if (mainCamera != nullptr) {
        mainCamera->orthographicSize = halfHeight_;
        mainCamera->object().SetPosition(cameraPos);
    }
    cellsOnScreen = 2 * halfHeight_ / yScale;
    initialCameraPos = cameraPos;
}

void CameraRig::InitCameraBounds() {
    // A drag may go above the start by a twelfth of the view's height, the same margin
    // ScrollOnMove gives row 0.
    scrollUpBound = initialCameraPos.y + 2 * halfHeight_ / 12;
    // The larger shift wins. With a view 15.93 high and no cover, ten rows give 12 * 1.28 - 15.93,
    // about -0.57, so the bound lies above the start and the board cannot be dragged. Eleven rows
    // give about 0.71.
    scrollDownBound = initialCameraPos.y - std::max((static_cast<float>(yLen_) + 2) * 1.28f - 2 * halfHeight_,
                                                    ClearOfFoot(static_cast<float>(yLen_)));
}

void CameraRig::SetBottomCover(float share) {
    // Repeating the same share does nothing, so it does not restart a glide.
    if (share == bottomCoverShare_) return;
    bottomCoverShare_ = share;
    InitCameraBounds();
    if (followedRow_) ScrollOnMove(*followedRow_);
}

// Assumes the start position, with the view's top on the board's top edge. Twelve rows of pitch 1
// in a view 10 high with a cover of 0.2 need a shift of 12 + 2 - 10 = 4.
float CameraRig::ClearOfFoot(float rows) const {
    const float h2 = 2 * halfHeight_;
    return yScale_ * rows + bottomCoverShare_ * h2 - h2;
}

float CameraRig::EaseOutCubic(float currentTime, float startValue, float change, float duration) {
    // The curve is fast at first and flattens out: at half the duration t is -0.5 and 0.875 of the
    // change is done. The duration must not be zero.
    const float t = currentTime / duration - 1;
    return startValue + change * (t * t * t + 1);
}

// ---------------------------------------------------------------- follow

void CameraRig::ScrollOnMove(std::int32_t y) {
    if (yLen_ < 2) {
        return;
    }
    followedRow_ = y;
    const float h2 = 2 * halfHeight_;
    const float half = cellsOnScreen / 2;
    const float len = static_cast<float>(yLen_);
    float down = 0;
    // With ten cells on screen and sixteen rows, rows 0 to 4 keep the top view, rows 10 to 15 take
    // the bottom rule, and row 7 between them shifts by 1.32 * (8 - 5) = 3.96. A negative shift
    // raises the camera, which gives row 0 its margin.
    if (half >= static_cast<float>(y) + 1) {
        down = y == 0 ? -h2 / 12 : 0;
    } else if (half >= len - static_cast<float>(y) - 1) {
        // The last two rows get extra space below the board, more for the last one.
        const float rows = y == yLen_ - 1 ? len + 1.5f : y == yLen_ - 2 ? len + 1 : len;
        down = rows * kCameraRowPitch - h2;
    } else {
        down = kCameraRowPitch * (static_cast<float>(y) + 1 - half);
    }
    // The cover can only push the camera further down, never back up.
    GlideCamera(initialCameraPos.y - std::max(down, ClearOfFoot(static_cast<float>(y) + 1)));
}

void CameraRig::InstantScroll(float y) {
    // The followed row is not changed here, so a later change of cover glides back to the row last
    // given to ScrollOnMove.
    GlideCamera(initialCameraPos.y - kCameraRowPitch * (y + 1 - cellsOnScreen / 2));
}

void CameraRig::GlideCamera(float y) {
    if (mainCamera == nullptr) {
        return;
    }
    engine::SceneObject& camera = mainCamera->object();
    const engine::Vec3 world{initialCameraPos.x, y, initialCameraPos.z};
    // Without a tween the camera jumps straight to its goal.
    if (cameraMove == nullptr) {
        camera.SetPosition(world);
        return;
    }
    // The tween's step is given in the parent's space, so a world position has to be converted
    // when the camera has a parent.
    const engine::Vec3 local = camera.parent() != nullptr ? camera.parent()->InverseTransformPoint(world) : world;
    cameraMove->SetEnabled(true);
    cameraMove->MakeStep(local);
}

// ---------------------------------------------------------------- drag

bool CameraRig::CanDragCamera() const {
    // A board whose lower drag bound is not below the start fits in the view with its margins
    // (up to ten rows on a seven-column board); dragging it could only pull the view off it.
    return yLen_ > 3 && scrollDownBound < initialCameraPos.y;
}

void CameraRig::SlideCameraBy(float dy) {
    if (mainCamera == nullptr) {
        return;
    }
    // The player's hand wins over a follow glide still under way.
    if (cameraMove != nullptr && cameraMove->move) {
        cameraMove->Stop();
    }
    engine::SceneObject& camera = mainCamera->object();
    engine::Vec3 p = camera.position();
    // std::clamp needs the lower bound to be no higher than the upper one, which holds on boards
    // that CanDragCamera accepts.
    p.y = std::clamp(p.y + dy, scrollDownBound, scrollUpBound);
    camera.SetPosition(p);
}

void CameraRig::CameraMoveHandle(const engine::InputSnapshot& input, float deltaTime) {
    const engine::Pointer& pointer = input.pointer();
    _startCameraMoving += deltaTime;
    if (pointer.pressed) {
        _prevMousePos = pointer.position;
        _startCameraMoving = 0;
        return;
    }
    if (pointer.held) {
        _cameraMovingReleased = false;
        // The distance is measured from the last drag step, since DragCamera moves `_prevMousePos`
        // along. Before half a second has passed, each further step therefore needs more than ten
        // pixels again.
        if (_startCameraMoving > kDragStartSeconds ||
            std::abs(pointer.position.y - _prevMousePos.y) > kMouseDragPixels) {
            _cameraMoving = true;
            MoveCamera(input, deltaTime);
        }
    }
    if (pointer.released) {
        // The movement since the last drag step becomes the slide's starting speed. A short press
        // that hardly moved starts no slide.
        _deltaMousePos = UpwardPixels(pointer.position - _prevMousePos);
        if (_startCameraMoving > kDragStartSeconds || std::abs(_deltaMousePos.y) > kMouseDragPixels) {
            _startCameraMoving = 0;
            _cameraMovingReleased = true;
        }
        _startDeltaTime = 0;
        _cameraMoving = false;
    }
    // Runs in the frame of release and in later ones until Coast clears the flag or a new hold
    // does.
    if (_cameraMovingReleased) {
        ReleaseCameraMoving(deltaTime);
    }
}

void CameraRig::CameraMoveHandleAndroid(const engine::InputSnapshot& input, float deltaTime) {
    _startCameraMoving += deltaTime;
    if (input.touchCount() > 0) {
        const engine::Touch& touch = input.touches().front();
        switch (touch.phase) {
            case engine::TouchPhase::Began:
                _prevMousePos = touch.position;
                _startCameraMoving = 0;
                return;
            case engine::TouchPhase::Moved:
                _cameraMovingReleased = false;
                // Unlike the mouse rule, this compares the touch's own reported movement and not
                // the distance from the last drag step.
                if (_startCameraMoving > kDragStartSeconds || std::abs(touch.delta.y) > kTouchDragPixels) {
                    _cameraMoving = true;
                    MoveCameraAndroid(input, deltaTime);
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
        ReleaseCameraMovingAndroid(deltaTime);
    }
}

void CameraRig::DragCamera(engine::Vec2 pointer, float factor, float deltaTime) {
    if (mainCamera == nullptr) {
        return;
    }
    // Both points are converted with the camera where it is now, so its own movement since the
    // last step does not count as dragging.
    const float delta = mainCamera->ScreenToWorld(pointer).y - mainCamera->ScreenToWorld(_prevMousePos).y;
    _prevMousePos = pointer;
    // The minus sign lets the board follow the hand: pulling up lowers the camera. At 60 frames a
    // second the mouse factor moves it 100 / 60, about 1.67 times the pointer's distance, and the
    // touch factor half of it.
    SlideCameraBy(-factor * delta * deltaTime);
}

void CameraRig::MoveCamera(const engine::InputSnapshot& input, float deltaTime) {
    DragCamera(input.pointer().position, kMouseDragFactor, deltaTime);
}

void CameraRig::MoveCameraAndroid(const engine::InputSnapshot& input, float deltaTime) {
    if (input.touchCount() > 0) {
        DragCamera(input.touches().front().position, kTouchDragFactor, deltaTime);
    }
}

void CameraRig::Coast(float share, float deltaTime) {
    float t = _startDeltaTime;
    // The speed is what the easing has left of the release movement. From 40 pixels it starts at
    // 40, is down to 5 after 0.75 of the 1.5 seconds, and ends the slide once it falls below the
    // stop speed.
    const float speed = _deltaMousePos.y - EaseOutCubic(t, 0, _deltaMousePos.y, _cameraSlidingDuration);
    if (std::abs(speed) < kSlideStopSpeed) {
        _cameraMovingReleased = false;
        t = 0;
    }
    _startDeltaTime = t + deltaTime;
    SlideCameraBy(-speed * deltaTime / share);
}

void CameraRig::ReleaseCameraMoving(float deltaTime) { Coast(1, deltaTime); }

void CameraRig::ReleaseCameraMovingAndroid(float deltaTime) { Coast(kTouchSlideShare, deltaTime); }

}  // namespace quon
