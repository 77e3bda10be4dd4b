#pragma once

#include <cstdint>
#include <optional>

#include "engine/geometry.hpp"

namespace quon::engine {
class Camera;
class Engine;
class InputSnapshot;
}  // namespace quon::engine

namespace quon {

class DroidMove;

// The mission camera: it frames the board, glides to the hero's row after each move, and on
// tall boards the player drags it up and down with a short coasting slide after letting go.
// It owns the camera's scene references; the controller tells it the board and the hero's row.
class CameraRig {
public:
    static constexpr float kBoardCameraDistance = 10.0f;
    static constexpr float kCameraRowPitch = 1.32f;  // the follow rule's row pitch
    static constexpr float kDefaultAspect = 9.0f / 16.0f;

    // --- Scene references (set by the scene, else found on Attach; each may be absent) ---
    engine::Camera* mainCamera = nullptr;
    DroidMove* cameraMove = nullptr;  // the camera's tween

    // --- Framing of the board now shown ---
    float cellsOnScreen = 0;
    engine::Vec3 initialCameraPos{};
    float scrollUpBound = 0;
    float scrollDownBound = 0;
    float _cameraSlidingDuration = 1.5f;

    // Takes the scene's main camera and its tween where the scene set none.
    void Attach(engine::Engine& engine);
    // Fits the board's width to the view with the view's top on the board's top edge, the
    // camera `kBoardCameraDistance` in front of the board at `boardPosition`.
    void InitMainObjects(engine::Vec3 boardPosition, float xScale, float yScale, std::int32_t xLen,
                         std::int32_t yLen);
    void InitCameraBounds();
    // The share of the view's height, at its foot, under controls drawn over the board (the row
    // over the skill bar in a portrait window): the follow keeps the hero's row clear of it and
    // a drag reaches the board's foot above it. A change moves the bounds, and the camera
    // glides again to the row it follows.
    void SetBottomCover(float share);
    float BottomCover() const { return bottomCoverShare_; }

    float CameraHalfHeight() const { return halfHeight_; }
    // Glides the camera to the follow position of hero row y.
    void ScrollOnMove(std::int32_t y);
    // Glides the camera to the plain follow position for a row value, without the edge rules.
    void InstantScroll(float y);
    // Boards of more than 3 rows that are taller than the view can be dragged.
    bool CanDragCamera() const;
    // The drag handlers, run each frame on a board that can be dragged once a press has
    // landed on the board: mouse, and the first finger.
    void CameraMoveHandle(const engine::InputSnapshot& input, float deltaTime);
    void CameraMoveHandleAndroid(const engine::InputSnapshot& input, float deltaTime);
    bool Dragging() const { return _cameraMoving; }
    bool Coasting() const { return _cameraMovingReleased; }
    static float EaseOutCubic(float currentTime, float startValue, float change, float duration);

private:
    void GlideCamera(float y);
    void SlideCameraBy(float dy);  // within the scroll bounds
    void DragCamera(engine::Vec2 pointer, float factor, float deltaTime);
    void MoveCamera(const engine::InputSnapshot& input, float deltaTime);
    void MoveCameraAndroid(const engine::InputSnapshot& input, float deltaTime);
    void Coast(float share, float deltaTime);
    // The downward shift that puts the lower edge of row y on the cover at the view's foot.
    float ClearOfFoot(float rows) const;
    void ReleaseCameraMoving(float deltaTime);
    void ReleaseCameraMovingAndroid(float deltaTime);

    std::int32_t yLen_ = 13;  // rows of the board framed
    float yScale_ = 1;        // and their pitch
    float bottomCoverShare_ = 0;
    std::optional<std::int32_t> followedRow_;
    float halfHeight_ = 0;
    float _startCameraMoving = 0;        // seconds since the current press began
    engine::Vec2 _deltaMousePos{};       // pointer movement (pixels, upward) of the last frame
    bool _cameraMovingReleased = false;  // the coasting slide is running
    bool _cameraMoving = false;          // a drag is in progress
    float _startDeltaTime = 0;           // seconds since the coasting slide began
    engine::Vec2 _prevMousePos{};        // pointer (pixels) at the previous drag step
};

}  // namespace quon
