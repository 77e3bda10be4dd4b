#include "mission/mission_layout.hpp"

#include "engine/canvas.hpp"
#include "engine/engine.hpp"
#include "mission/camera_rig.hpp"

namespace quon {

namespace {

constexpr float kColumnMargin = 40;  // canvas units kept free at a side column's edges
// In a landscape window the canvas is read at 900 units high (1280 in a portrait one), so the
// counters and buttons beside the board are drawn larger: a 380-unit panel still fits a side
// column of a 16:9 window.
constexpr engine::Vec2 kLandscapeReference{1600, 900};
// In a portrait window the row of the turn count, hint, restart and settings lies over the
// board's foot above the skill bar; its top, in canvas units up from the canvas's foot.
constexpr float kPortraitFootControlsTop = 142;

}  // namespace

void MissionLayout::Start() {
    if (devicePanel != nullptr) devicePortrait_ = devicePanel->rect;
    if (hintText != nullptr) hintPortrait_ = hintText->rect;
    LayOut();
}

void MissionLayout::Update() {
    if (engine().screenSize() != laidFor_) LayOut();
}

void MissionLayout::LayOut() {
    const engine::Vec2 screen = engine().screenSize();
    laidFor_ = screen;
    landscape_ = screen.x > screen.y;
    if (canvas == nullptr) return;
    canvas->wholeScreen = landscape_;
    if (!portraitReference_) portraitReference_ = canvas->referenceResolution;
    canvas->referenceResolution = landscape_ ? kLandscapeReference : *portraitReference_;
    if (cameraRig != nullptr) {
        const float viewHeight = engine().viewport().height;
        cameraRig->SetBottomCover(landscape_ || viewHeight <= 0 ? 0 : kPortraitFootControlsTop * canvas->scaleFactor() / viewHeight);
    }
    if (!landscape_) {
        if (devicePanel != nullptr && devicePortrait_) devicePanel->rect = devicePortrait_;
        if (hintText != nullptr && hintPortrait_) hintText->rect = hintPortrait_;
        return;
    }
    const float scale = canvas->scaleFactor();
    const engine::Rect view = engine().viewport();
    const float left = view.x / scale;
    const float right = (screen.x - view.x - view.width) / scale;
    if (devicePanel != nullptr && devicePortrait_) {
        devicePanel->rect = engine::RectTransform::At({1, 0.5f}, devicePortrait_->size, {-right / 2, 0});
    }
    if (hintText != nullptr && hintPortrait_) {
        hintText->rect = engine::RectTransform::At({0, 0.5f}, {left - 2 * kColumnMargin, 160}, {left / 2, 0});
    }
}

}  // namespace quon
