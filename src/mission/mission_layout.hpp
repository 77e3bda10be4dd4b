#pragma once

// The mission's screen in the shape of its window. In a portrait window the counters and the
// bar lie over the board's view, as laid out. In a landscape one the board's view is the full
// height at 9:10 (engine BoardViewport) and the canvas covers the whole window, so the pieces
// anchored to its corners stand beside the board: counters and turns at the left, resources,
// exit and skip at the right; the skill bar moves into the right column and the hint's line
// into the left one. In a portrait window the camera keeps the hero's row clear of the
// controls over the board's foot.

#include <optional>

#include "engine/geometry.hpp"
#include "engine/rect_transform.hpp"
#include "engine/scene_object.hpp"

namespace quon::engine {
class Canvas;
}

namespace quon {

class CameraRig;

class MissionLayout : public engine::Component {
public:
    engine::Canvas* canvas = nullptr;
    engine::SceneObject* devicePanel = nullptr;
    engine::SceneObject* hintText = nullptr;
    CameraRig* cameraRig = nullptr;

    bool Landscape() const { return landscape_; }

protected:
    void Start() override;
    void Update() override;  // lays the screen out again when the window's size changed

private:
    void LayOut();

    engine::Vec2 laidFor_{};
    bool landscape_ = false;
    std::optional<engine::RectTransform> devicePortrait_;
    std::optional<engine::RectTransform> hintPortrait_;
    std::optional<engine::Vec2> portraitReference_;
};

}  // namespace quon
