// How a mission ends: the leave dialog, leaving, the failure sequence and the rebuild of the
// board.

#include <algorithm>
#include <string>

#include "engine/engine.hpp"
#include "mission/mission_results.hpp"
#include "mission/ninja_controller.hpp"
#include "mission/ninja_prefabs.hpp"
#include "mission/tutorial_steps.hpp"
#include "progress/quon_level_mapper.hpp"

namespace quon {

namespace {

constexpr float kKillMessageLinger = 2.0f;
constexpr float kLeaveFlashSeconds = 1;
constexpr float kLeaveBlinkScale = 4;
constexpr float kAbortBlinkScale = 3;
constexpr float kAnswerFlashScale = 12;
constexpr float kYesFlashScale = 10;
constexpr float kYesFlashSeconds = 0.6f;
constexpr engine::Color kAbortCaption = engine::Color::Rgb8(255, 61, 90, 255);
// A tutorial map played with no tutorial running (on its own) hands back to the story screen,
// which starts the tutorial.
constexpr const char* kTutorialScene = "Story";

void ShowText(engine::SceneObject* label, std::string text, engine::Color colour) {
    engine::SetText(label, std::move(text));
    if (label != nullptr && label->text) {
        label->text->color = colour;
    }
}

std::string Line(std::int32_t collected, std::int32_t offered) {
    return std::to_string(collected) + "/" + std::to_string(offered);
}

void Play(engine::SceneObject* object, const char* state) {
    if (object == nullptr) {
        return;
    }
    if (!object->animation) {
        object->animation.emplace();
    }
    object->animation->Play(state);
}

}  // namespace

// ---------------------------------------------------------------- leaving

void NinjaController::RaiseExitDialog(bool atOpenExit) {
    inputBlocked = true;
    PlaySound("buttonClick", 1);
    if (atOpenExit) {
        if (leaveButton != nullptr) {
            Flash(&NinjaPrefabs::logoutBlinkVFX, *leaveButton, kLeaveBlinkScale, kLeaveFlashSeconds, true);
        }
        ShowText(lDialogCaption, "complete mission ?", engine::Color::White());
        ShowText(lDialogText, "Are you sure you want to leave this area ?", engine::Color::White());
    } else {
        if (leaveButton != nullptr) {
            Flash(&NinjaPrefabs::redcrossBlinkVFX, *leaveButton, kAbortBlinkScale, kLeaveFlashSeconds, true);
        }
        ShowText(lDialogCaption, "Mission abort", kAbortCaption);
        ShowText(lDialogText, "Abort mission and loose all collected resources ?", engine::Color::White());
    }
    const NinjaValues& nv = state_.ninjaValues;
    const MapResources offered = levelMapper != nullptr ? levelMapper->GetMapResources() : MapResources{};
    engine::SetText(schmCollected, Line(nv.QuonSchemes, offered.schemes));
    engine::SetText(mtlCollected, Line(nv.QuonMetals, offered.metals));
    engine::SetText(btrCollected, Line(nv.QuonBatteries, offered.batteries));
    engine::SetText(chpCollected, Line(nv.QuonChips, offered.chips));
    dialogs.StopClosing(leaveDialog, leaveDialogClosing_);
    engine::SetActive(leaveDialog, true);
}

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

void NinjaController::CloseLeaveDialog() {
    PlaySound("buttonClick", 1);
    if (lDialogNo != nullptr) {
        Flash(&NinjaPrefabs::BlueLongButton, *lDialogNo, kAnswerFlashScale, kLeaveFlashSeconds, true);
    }
    leaveDialogClosing_ = StartSequence(dialogs.CloseDialogPaused(leaveDialog));
}

void NinjaController::BankHaul() {
    if (levelMapper != nullptr) {
        SyncKeeper();
        levelMapper->RetrieveResources();
    }
}

void NinjaController::ShowMissionLeft(const TurnEvent& left) {
    const bool throughExit = left.flag;
    if (throughExit && !isCurrentMapTutorial && levelMapper != nullptr) {
        levelMapper->RecordMapRun(state_.ninjaValues.alarms);
    }
    if (auto* results = object().GetComponent<MissionResults>(); results != nullptr && throughExit && !isCurrentMapTutorial) {
        results->Show(state_);
    }
    if (lDialogYes != nullptr) {
        Flash(&NinjaPrefabs::BlueLongButtonOpaque, *lDialogYes, kYesFlashScale, kYesFlashSeconds, true);
    }
    StartSequence(ShadowAndExit(left.value != 0));
}

engine::Sequence NinjaController::ShadowAndExit(bool nextCampaign) {
    inputBlocked = true;
    Play(blackShadow, "BlackShadowClose");
    const auto* results = object().GetComponent<MissionResults>();
    co_await engine::Wait(kLeaveShadeSeconds + (results != nullptr && results->Shown() ? MissionResults::kSeconds : 0));
    engine::SceneManager& scenes = engine().scenes();
    if (isCurrentMapTutorial) {
        // A tutorial's suit leaves without a "yes"; after one the keeper finds nothing new.
        BankHaul();
        if (TutorialSteps* tutorial = engine().FindComponent<TutorialSteps>()) {
            tutorial->NextStep();
        } else {
            scenes.LoadScene(kTutorialScene);
        }
        co_return;
    }
    if (levelMapper == nullptr) {
        scenes.LoadScene(
            QuonLevelMapper::HubScene(std::clamp(mapDescription->episode, 1, QuonLevelMapper::kCampaignCount)));
        co_return;
    }
    levelMapper->StartCampaignMusic();
    if (nextCampaign) {
        levelMapper->OpenNextCampaign();
    } else {
        scenes.LoadScene(levelMapper->MapHubScene(mapDescription->episode));
    }
}

// ---------------------------------------------------------------- failure

bool NinjaController::Failing() const { return engine().scheduler().IsRunning(gameOver_); }

engine::Sequence NinjaController::GameOver() {
    inputBlocked = true;
    if (killMessage != nullptr) {
        killMessage->SetActive(true);
    }
    Play(killMessage, "killMessageShow");
    Play(blackShadow, "BlackShadowClose");
    co_await engine::Wait(kGameOverSeconds);
    Play(blackShadow, "BlackShadowOpens");
    Play(killMessage, "killMessageHide");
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
    if (killMessage != nullptr && shownFor == state_.attempt) {
        killMessage->SetActive(false);
    }
}

}  // namespace quon
