#pragma once

#include <optional>

#include "engine/rect_transform.hpp"
#include "engine/scene_object.hpp"
#include "engine/sequence.hpp"

namespace quon {

class EventTable;
class NinjaController;
struct TurnEvent;

// How a mission is left: the exit button, the leave dialog with what was collected of what the
// map offers, the haul banked, the run's statistics, and the closing shade before the next
// scene. It builds these widgets. The one presenter that talks to the keeper.
class MissionExit {
public:
    static constexpr float kLeaveShadeSeconds = 1.5f;  // the closing shade before the next scene

    explicit MissionExit(NinjaController& mission) : mission_(mission) {}

    // --- The exit button and the shade over everything (built by Build*; each may be absent) ---
    engine::SceneObject* exitButton = nullptr;
    engine::SceneObject* blackShadow = nullptr;
    // --- The leave dialog (built by BuildLeaveDialog; each may be absent): caption, text, the
    // four collected-resource lines, the answers, and the picture its effects flash on ---
    engine::SceneObject* leaveDialog = nullptr;
    engine::SceneObject* leaveButton = nullptr;
    engine::SceneObject* lDialogCaption = nullptr;
    engine::SceneObject* lDialogText = nullptr;
    engine::SceneObject* lDialogYes = nullptr;
    engine::SceneObject* lDialogNo = nullptr;
    engine::SceneObject* schmCollected = nullptr;
    engine::SceneObject* mtlCollected = nullptr;
    engine::SceneObject* btrCollected = nullptr;
    engine::SceneObject* chpCollected = nullptr;

    // The exit button in the bottom right corner, beside skip.
    void BuildExitButton(engine::SceneObject& canvas);
    // The leave dialog dims the board like the help dialog.
    void BuildLeaveDialog(engine::SceneObject& canvas);
    // Over everything, it fades the screen out before another scene and in after a load.
    void BuildShade(engine::SceneObject& canvas);

    // Its handlers for the leave dialog and the way out, and the keeper's mirror after every command.
    void Listen(EventTable& on);

    // The exit button: a cross in its corner, or the door on the exit tile while the hero
    // stands on the open exit.
    void UpdateExitButton();
    engine::Sequence UpdateExitButtonPaused();
    // The door keeps to the exit tile as the camera moves.
    void FollowExitTile();

    // Shows the leave dialog the rules opened: leaving at the open exit, or an abort.
    void RaiseExitDialog(bool atOpenExit);
    void CloseLeaveDialog();
    // The keeper banks the running haul (what it has not banked of this attempt yet).
    void BankHaul();
    void ShowMissionLeft(const TurnEvent& left);
    // The shade closes, then the hub (of the next campaign after a main map), the closing
    // story after the last campaign, or, for a tutorial map, its haul banked and the
    // tutorial's next step (the story screen when no tutorial runs). A custom mission
    // (ScreenHandOver::customMission) banks and records nothing and goes back to its scene.
    engine::Sequence ShadowAndExit(bool nextCampaign);

private:
    bool Custom() const;

    NinjaController& mission_;
    engine::SequenceId leaveDialogClosing_ = 0;
    bool exitButtonOnDoor_ = false;  // the exit button stands on the exit tile
    std::optional<engine::RectTransform> exitButtonHome_;  // its place in the corner
};

}  // namespace quon
