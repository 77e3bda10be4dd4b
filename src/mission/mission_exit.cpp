// How a mission is left: the leave dialog, the haul banked, the run recorded, the next scene.
#include "mission/mission_exit.hpp"

#include <algorithm>
#include <string>

#include "engine/engine.hpp"
#include "mission/event_table.hpp"
#include "mission/mission_results.hpp"
#include "mission/ninja_controller.hpp"
#include "mission/ninja_prefabs.hpp"
#include "mission/tutorial_steps.hpp"
#include "progress/quon_level_mapper.hpp"

namespace quon {

namespace {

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

}  // namespace

void MissionExit::Listen(EventTable& on) {
    using Kind = TurnEvent::Kind;
    on.On(Kind::leaveAsked, [this](const TurnEvent& event) { RaiseExitDialog(event.flag); });
    on.On(Kind::leaveClosed, [this](const TurnEvent&) { CloseLeaveDialog(); });
    on.On(Kind::haulBanked, [this](const TurnEvent&) { BankHaul(); });
    on.On(Kind::missionLeft, [this](const TurnEvent& event) { ShowMissionLeft(event); });
}

void MissionExit::RaiseExitDialog(bool atOpenExit) {
    mission_.inputBlocked = true;
    mission_.PlaySound("buttonClick", 1);
    if (atOpenExit) {
        if (leaveButton != nullptr) {
            mission_.Flash(&NinjaPrefabs::logoutBlinkVFX, *leaveButton, kLeaveBlinkScale, kLeaveFlashSeconds, true);
        }
        ShowText(lDialogCaption, "complete mission ?", engine::Color::White());
        ShowText(lDialogText, "Are you sure you want to leave this area ?", engine::Color::White());
    } else {
        if (leaveButton != nullptr) {
            mission_.Flash(&NinjaPrefabs::redcrossBlinkVFX, *leaveButton, kAbortBlinkScale, kLeaveFlashSeconds, true);
        }
        ShowText(lDialogCaption, "Mission abort", kAbortCaption);
        ShowText(lDialogText, "Abort mission and loose all collected resources ?", engine::Color::White());
    }
    const NinjaValues& nv = mission_.State().ninjaValues;
    QuonLevelMapper* keeper = mission_.levelMapper;
    const MapResources offered = keeper != nullptr ? keeper->GetMapResources() : MapResources{};
    engine::SetText(schmCollected, Line(nv.QuonSchemes, offered.schemes));
    engine::SetText(mtlCollected, Line(nv.QuonMetals, offered.metals));
    engine::SetText(btrCollected, Line(nv.QuonBatteries, offered.batteries));
    engine::SetText(chpCollected, Line(nv.QuonChips, offered.chips));
    mission_.dialogs.StopClosing(leaveDialog, leaveDialogClosing_);
    engine::SetActive(leaveDialog, true);
}

void MissionExit::CloseLeaveDialog() {
    mission_.PlaySound("buttonClick", 1);
    if (lDialogNo != nullptr) {
        mission_.Flash(&NinjaPrefabs::BlueLongButton, *lDialogNo, kAnswerFlashScale, kLeaveFlashSeconds, true);
    }
    leaveDialogClosing_ = mission_.StartSequence(mission_.dialogs.CloseDialogPaused(leaveDialog));
}

bool MissionExit::Custom() const {
    return mission_.levelMapper != nullptr && mission_.levelMapper->customMission.has_value();
}

void MissionExit::BankHaul() {
    if (QuonLevelMapper* keeper = mission_.levelMapper; keeper != nullptr && !Custom()) {
        mission_.SyncKeeper();
        keeper->RetrieveResources();
    }
}

void MissionExit::ShowMissionLeft(const TurnEvent& left) {
    const bool throughExit = left.flag;
    if (throughExit && !mission_.isCurrentMapTutorial && mission_.levelMapper != nullptr && !Custom()) {
        mission_.levelMapper->RecordMapRun(mission_.State().ninjaValues.alarms);
    }
    if (auto* results = mission_.object().GetComponent<MissionResults>();
        results != nullptr && throughExit && (!mission_.isCurrentMapTutorial || Custom())) {
        results->Show(mission_.State());
    }
    if (lDialogYes != nullptr) {
        mission_.Flash(&NinjaPrefabs::BlueLongButtonOpaque, *lDialogYes, kYesFlashScale, kYesFlashSeconds, true);
    }
    mission_.StartSequence(ShadowAndExit(left.value != 0));
}

engine::Sequence MissionExit::ShadowAndExit(bool nextCampaign) {
    mission_.inputBlocked = true;
    engine::PlayAnimation(mission_.blackShadow, "BlackShadowClose");
    const auto* results = mission_.object().GetComponent<MissionResults>();
    co_await engine::Wait(kLeaveShadeSeconds + (results != nullptr && results->Shown() ? MissionResults::kSeconds : 0));
    engine::Engine& engine = mission_.engine();
    engine::SceneManager& scenes = engine.scenes();
    const MapDescription& map = *mission_.mapDescription;
    QuonLevelMapper* keeper = mission_.levelMapper;
    if (Custom()) {
        // Neither a tutorial's next step nor a campaign's hub: the player's own map goes back
        // where it was started from, and the hand-over is spent.
        const std::string back = std::move(keeper->customMission->returnScene);
        keeper->customMission.reset();
        keeper->StartCampaignMusic();
        scenes.LoadScene(back);
        co_return;
    }
    if (mission_.isCurrentMapTutorial) {
        // A tutorial's suit leaves without a "yes"; after one the keeper finds nothing new.
        BankHaul();
        if (TutorialSteps* tutorial = engine.FindComponent<TutorialSteps>()) {
            tutorial->NextStep();
        } else {
            scenes.LoadScene(kTutorialScene);
        }
        co_return;
    }
    if (keeper == nullptr) {
        scenes.LoadScene(QuonLevelMapper::HubScene(std::clamp(map.episode, 1, QuonLevelMapper::kCampaignCount)));
        co_return;
    }
    keeper->StartCampaignMusic();
    if (nextCampaign) {
        keeper->OpenNextCampaign();
    } else {
        scenes.LoadScene(keeper->MapHubScene(map.episode));
    }
}

}  // namespace quon
