// The mission's blocking dialogs: opening the device help and closing what is open.
#include "engine/engine.hpp"
#include "mission/ninja_controller.hpp"
#include "mission/ninja_prefabs.hpp"

namespace quon {

namespace {

constexpr float kCloseDelay = 0.6f;
constexpr float kHelpPanelLifetime = 0.5f;
constexpr float kOkFlashScale = 12;
constexpr float kOkFlashSeconds = 1;

}  // namespace

// Open and not already closing.
bool NinjaController::DeviceHelpOpen() const {
    return deviceHelpDialog != nullptr && deviceHelpDialog->activeSelf() &&
           !engine().scheduler().IsRunning(deviceHelpClosing_);
}

const char* NinjaController::DialogShown() const {
    if (state_.leaveDialog) return "leave";
    if (DeviceHelpOpen()) return "deviceHelp";
    return nullptr;
}

void NinjaController::DeviceHelpDialog(const NoteRef& note) {
    inputBlocked = true;
    // Pages asked for in one turn come one after another, each after the last one's Continue.
    if (DeviceHelpOpen()) {
        waitingHelpPages_.push_back(note);
        return;
    }
    // A dialog opened again while its last close is pending stays open.
    StopSequence(deviceHelpClosing_);
    deviceHelpClosing_ = 0;
    ShowHelpPanel(note);
    if (deviceHelpDialog != nullptr) {
        deviceHelpDialog->SetActive(true);
    }
}

void NinjaController::ShowHelpPanel(const NoteRef& note) {
    if (note != nullptr && !note->deviceHelp.empty() && deviceHelpDialogContainer != nullptr &&
        engine().templates().Has(note->deviceHelp)) {
        helpNoteObject = &engine().templates().Instantiate(note->deviceHelp, *deviceHelpDialogContainer);
        helpNoteObject->SetLocalPosition({0, 0, 0});
        helpNoteObject->SetLocalScale({1, 1, 1});
    }
}

void NinjaController::ContinuePlay() {
    // Closing a help page during the failure sequence must not let the player act on the
    // board that is about to be rebuilt.
    inputBlocked = engine().scheduler().IsRunning(gameOver_);
    if (state_.leaveDialog) {
        ApplyCommand(MissionCommand::No());
    }
    if (DeviceHelpOpen()) {
        PlaySound("buttonClick", 1);
        if (deviceHelpDialogOk != nullptr) {
            Flash(&NinjaPrefabs::BlueLongButton, *deviceHelpDialogOk, kOkFlashScale, kOkFlashSeconds, true);
        }
        if (!waitingHelpPages_.empty()) {
            // The dialog stays up; the next page takes the closed one's place at once.
            if (helpNoteObject != nullptr) {
                helpNoteObject->Destroy();
                helpNoteObject = nullptr;
            }
            const NoteRef next = waitingHelpPages_.front();
            waitingHelpPages_.pop_front();
            inputBlocked = true;
            ShowHelpPanel(next);
            return;
        }
        deviceHelpClosing_ = StartSequence(CloseDialogPaused(deviceHelpDialog));
        if (helpNoteObject != nullptr) {
            helpNoteObject->Destroy(kHelpPanelLifetime);
            helpNoteObject = nullptr;
        }
    }
}

engine::Sequence NinjaController::CloseDialogPaused(engine::SceneObject* dialog) {
    co_await engine::Wait(kCloseDelay);
    if (dialog != nullptr) {
        dialog->SetActive(false);
    }
}

}  // namespace quon
