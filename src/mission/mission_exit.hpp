#pragma once

#include "engine/scene_object.hpp"
#include "engine/sequence.hpp"

namespace quon {

class EventTable;
class NinjaController;
struct TurnEvent;

// How a mission is left: the leave dialog with what was collected of what the map offers, the
// haul banked, the run's statistics, and the closing shade before the next scene. The one
// presenter that talks to the keeper.
class MissionExit {
public:
    static constexpr float kLeaveShadeSeconds = 1.5f;  // the closing shade before the next scene

    explicit MissionExit(NinjaController& mission) : mission_(mission) {}

    // --- The leave dialog (set by the scene; each may be absent): caption, text, the four
    // collected-resource lines, the answers, and the picture its effects flash on ---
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

    // Its handlers for the leave dialog and the way out.
    void Listen(EventTable& on);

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
};

}  // namespace quon
