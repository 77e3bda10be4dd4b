// How a mission ends on the controller's side: the dialog shown, the leave dialog's answers,
// the failure sequence and the rebuild of the board.

#include "engine/engine.hpp"
#include "mission/ninja_controller.hpp"

namespace quon {

namespace {

constexpr float kKillMessageLinger = 2.0f;

}  // namespace

// ---------------------------------------------------------------- leaving

const char* NinjaController::DialogShown() const {
    if (state_.leaveDialog) return "leave";
    if (dialogs.NoteOpen()) return "note";
    if (dialogs.DroidHelpOpen()) return "droidHelp";
    if (dialogs.DeviceHelpOpen()) return "deviceHelp";
    if (dialogs.PickUpShown()) return "pickup";
    return nullptr;
}

void NinjaController::ContinuePlay() {
    // Closing a help page during the failure sequence must not let the player act on the
    // board that is about to be rebuilt.
    inputBlocked = Failing();
    if (state_.leaveDialog) {
        ApplyCommand(MissionCommand::No());
    }
    dialogs.ClosePages();
}

void NinjaController::LeaveMap() {
    if (!state_.leaveDialog) {
        return;  // a press on a dialog that is closing, or on the way out
    }
    PlaySound("buttonClick", 1);
    ApplyCommand(MissionCommand::Yes());
}

// ---------------------------------------------------------------- failure

bool NinjaController::Failing() const { return engine().scheduler().IsRunning(gameOver_); }

engine::Sequence NinjaController::GameOver() {
    inputBlocked = true;
    if (hud.killMessage != nullptr) {
        hud.killMessage->SetActive(true);
    }
    engine::PlayAnimation(hud.killMessage, "killMessageShow");
    engine::PlayAnimation(missionExit.blackShadow, "BlackShadowClose");
    co_await engine::Wait(kGameOverSeconds);
    engine::PlayAnimation(missionExit.blackShadow, "BlackShadowOpens");
    engine::PlayAnimation(hud.killMessage, "killMessageHide");
    StartSequence(InactivateKillMessage());
    // A help page opened in the fatal turn is still up: its Continue unblocks, not the rebuild,
    // or keys would act on the new board behind it.
    inputBlocked = DeviceHelpOpen();
    LoadMap1();
    if (boardRebuilt) {
        boardRebuilt();
    }
}

engine::Sequence NinjaController::InactivateKillMessage() {
    const std::int32_t shownFor = state_.attempt;
    co_await engine::Wait(kKillMessageLinger);
    // A later failure shows the message again; its own sequence hides it.
    if (hud.killMessage != nullptr && shownFor == state_.attempt) {
        hud.killMessage->SetActive(false);
    }
}

}  // namespace quon
