#include "screens/mission_options.hpp"

#include "engine/canvas.hpp"
#include "engine/engine.hpp"
#include "mission/mission_scene.hpp"
#include "mission/ninja_controller.hpp"
#include "progress/options_menu.hpp"
#include "screens/options_panel.hpp"
#include "screens/screen_kit.hpp"

namespace quon {

namespace {

// Over the mission's own canvas, so its dim takes every press while it is open.
constexpr int kOptionsCanvasOrder = 10;

}  // namespace

bool MissionOptions::Shown() const { return options != nullptr && options->Shown(); }

void MissionOptions::Open() {
    if (controller == nullptr || options == nullptr || Shown()) return;
    const MissionState& state = controller->State();
    if (controller->inputBlocked || controller->PageShown() || state.leaveDialog || state.failed || state.left) return;
    controller->inputBlocked = true;
    blocking_ = true;
    options->ShowMenu();
}

void MissionOptions::Update() {
    if (options != nullptr && options->TakeKeys(input())) return;
    if (blocking_ && !Shown()) {
        blocking_ = false;
        if (controller != nullptr) controller->inputBlocked = false;
    }
}

void BuildMissionSceneWithOptions(engine::Engine& engine, engine::SceneObject& root) {
    BuildMissionScene(engine, root);
    auto* controller = root.GetComponentInChildren<NinjaController>();
    engine::SceneObject* missionCanvas = root.FindChild("MissionCanvas");
    if (controller == nullptr || missionCanvas == nullptr) return;
    engine::SceneObject& canvas = screens::ScreenCanvas(root, "OptionsCanvas", screens::PortraitWindow(engine));
    canvas.GetComponent<engine::Canvas>()->sortingOrder = kOptionsCanvasOrder;
    auto& opener = canvas.AddComponent<MissionOptions>();
    opener.controller = controller;
    opener.options = &BuildOptionsPanel(canvas);
    opener.options->object().SetActive(false);
    // Beside the hint and restart buttons in the row over the bottom strip (beside the board
    // in a landscape window): the counters' strip has no room left.
    screens::IconButton(*missionCanvas, "options", engine::RectTransform::At({1, 0}, {44, 44}, {-266, 98}, {1, 0}),
                        "hub_gear", [&opener] { opener.Open(); });
}

}  // namespace quon
