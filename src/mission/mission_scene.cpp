/*
 * Assembles the mission's objects under one root: camera, prefab holder, controller with its
 * presenters, and a canvas that carries the widgets. The order of calls matters twice over: later
 * widgets draw over earlier ones, and some steps read pointers that earlier builders have set. The
 * controller owns the presenters, so it has to exist before the canvas is filled.
 */
#include "mission/mission_scene.hpp"

#include "engine/camera.hpp"
#include "engine/canvas.hpp"
#include "engine/engine.hpp"
#include "entities/droid_move.hpp"
#include "mission/mission_aids.hpp"
#include "mission/mission_layout.hpp"
#include "mission/mission_results.hpp"
#include "mission/ninja_controller.hpp"
#include "mission/ninja_prefabs.hpp"

namespace quon {

using engine::RectTransform;
using engine::SceneObject;

void BuildMissionScene(engine::Engine& engine, SceneObject& root) {
    SceneObject& cameraObject = engine.CreateObject("Main Camera", root);
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    // Rests until the controller asks it to follow the hero.
    cameraObject.AddComponent<DroidMove>().SetEnabled(false);

    engine.CreateObject("NinjaPrefabs", root).AddComponent<NinjaPrefabs>();

    SceneObject& board = engine.CreateObject("NinjaController", root);
    auto& controller = board.AddComponent<NinjaController>();
    // The rig needs this camera to turn board cells into screen points; without it CellScreenPoint
    // yields nothing.
    controller.cameraRig.mainCamera = &camera;

    SceneObject& canvasObject = engine.CreateObject("MissionCanvas", root);
    canvasObject.AddComponent<engine::Canvas>();
    canvasObject.rect = RectTransform::Stretch();

    // Each presenter builds its widgets; they are built in drawing order, back to front.
    controller.hud.BuildCounters(canvasObject);
    controller.skillBar.Build(canvasObject);
    controller.hud.BuildTurnButtons(canvasObject);
    controller.missionExit.BuildExitButton(canvasObject);
    controller.hud.BuildKillMessage(canvasObject);

    controller.dialogs.BuildHelpDialog(canvasObject);
    MissionAids& aids = BuildMissionAids(canvasObject, controller);
    // Added after the skill bar and the aids are built, since it copies their widget pointers here
    // and would otherwise keep null ones.
    auto& layout = canvasObject.AddComponent<MissionLayout>();
    layout.canvas = canvasObject.GetComponent<engine::Canvas>();
    layout.devicePanel = controller.skillBar.devicePanel;
    layout.hintText = aids.hintText;
    layout.cameraRig = &controller.cameraRig;
    controller.missionExit.BuildLeaveDialog(canvasObject);
    controller.dialogs.BuildPages(canvasObject);
    // Built after the dialogs and pages, so the closing shade covers them too.
    controller.missionExit.BuildShade(canvasObject);
    // The failure's message and a successful run's results are read over the closing shade.
    controller.hud.killMessage->SetAsLastSibling();
    // Comes after the message has been raised to the end, so the results panel lies above both it
    // and the shade.
    BuildMissionResults(canvasObject, controller);
}

}  // namespace quon
