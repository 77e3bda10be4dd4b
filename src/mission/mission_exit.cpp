// How a mission is left: the leave dialog, the haul banked, the run recorded, the next scene.
#include "mission/mission_exit.hpp"

#include <algorithm>
#include <string>

#include "engine/camera.hpp"
#include "engine/canvas.hpp"
#include "engine/engine.hpp"
#include "mission/canvas_pieces.hpp"
#include "mission/event_table.hpp"
#include "mission/mission_results.hpp"
#include "mission/move_tokens.hpp"
#include "mission/ninja_controller.hpp"
#include "mission/ninja_prefabs.hpp"
#include "mission/tutorial_steps.hpp"
#include "progress/quon_level_mapper.hpp"
#include "rules/mission_rules.hpp"

namespace quon {

namespace {

constexpr float kLeaveFlashSeconds = 1;
constexpr float kLeaveBlinkScale = 4;
constexpr float kAbortBlinkScale = 3;
constexpr float kAnswerFlashScale = 12;
constexpr float kYesFlashScale = 10;
constexpr float kYesFlashSeconds = 0.6f;
constexpr engine::Color kAbortCaption = engine::Color::Rgb8(255, 61, 90, 255);
constexpr engine::Vec2 kButtonSize{84, 84};
constexpr float kCaptionFont = 44;
constexpr float kDialogTextFont = 28;
constexpr float kExitButtonUpdateDelay = 0.1f;
constexpr engine::Vec2 kExitCrossSize{72, 72};
constexpr engine::Vec2 kExitDoorSize{130, 120};
// A tutorial map played with no tutorial running (on its own) hands back to the story screen,
// which starts the tutorial.
constexpr const char* kTutorialScene = "Story";

// Sets the colour together with the words because the leave dialog reuses its labels: after an
// abort the caption would otherwise keep kAbortCaption when the dialog next asks about completing
// the mission.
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

// ---------------------------------------------------------------- widgets

void MissionExit::BuildExitButton(engine::SceneObject& canvas) {
    exitButton = &CanvasWidget(canvas, "ExitButton", engine::RectTransform::At({1, 0}, kButtonSize, {-104, 10}, {1, 0}),
                               "btn_exit");
    // FollowExitTile replaces the whole rect while the button is a door, so the corner placement
    // is saved here for UpdateExitButton to put back.
    exitButtonHome_ = exitButton->rect;
}

// Its picture, caption and question, what was collected of what the map offers, and the two
// answers.
void MissionExit::BuildLeaveDialog(engine::SceneObject& canvas) {
    using engine::RectTransform;
    engine::SceneObject& dialog = CanvasDimmer(canvas, "LeaveDialog");
    engine::SceneObject& card =
        CanvasWidget(dialog, "card", RectTransform::At({0.5f, 0.5f}, {640, 600}), kCanvasPanelSprite);
    leaveButton = &CanvasWidget(card, "leaveButton", RectTransform::At({0.5f, 1}, {96, 96}, {0, -30}, {0.5f, 1}),
                                "btn_exit");
    lDialogCaption = &CanvasText(card, "lDialogCaption", RectTransform::At({0.5f, 1}, {580, 60}, {0, -140}, {0.5f, 1}),
                                 "", kCaptionFont, engine::TextAlign::Center);
    lDialogText = &CanvasText(card, "lDialogText", RectTransform::At({0.5f, 1}, {580, 50}, {0, -210}, {0.5f, 1}), "",
                              kDialogTextFont, engine::TextAlign::Center);
    // The four lines stand in two rows of two, each an icon and "collected/offered".
    engine::SceneObject** lines[] = {&schmCollected, &mtlCollected, &btrCollected, &chpCollected};
    // The three arrays run in parallel: index i picks the field to fill, its icon and its widget
    // name, so a reordering has to touch them together.
    const char* icons[] = {"icon_scheme", "icon_metal", "icon_battery", "icon_chip"};
    const char* names[] = {"schmCollected", "mtlCollected", "btrCollected", "chpCollected"};
    for (int i = 0; i < 4; ++i) {
        // Even indices go left and odd ones right; the first two make the upper row. Index 2, the
        // battery, gets x = -250 and y = -370: its 48 wide icon is centred at -226, spanning -250
        // to -202, and its counter starts at -186, 16 units further on.
        const float x = i % 2 == 0 ? -250.0f : 30.0f;
        const float y = i < 2 ? -300.0f : -370.0f;
        CanvasWidget(card, std::string(icons[i]), RectTransform::At({0.5f, 1}, {48, 48}, {x + 24, y}, {0.5f, 1}),
                     icons[i]);
        *lines[i] = &CanvasText(card, names[i], RectTransform::At({0.5f, 1}, {160, 56}, {x + 64, y + 4}, {0, 1}),
                                "0/0", kCanvasCounterFont);
    }
    // The answers capture the controller through this local reference, not this object. They only
    // pass the choice on; the dialog's own reaction comes through the leaveClosed and missionLeft
    // handlers set in Listen.
    NinjaController& mission = mission_;
    const auto answerAt = [](float x) { return RectTransform::At({0.5f, 0}, {240, 90}, {x, 36}, {0.5f, 0}); };
    lDialogYes = &CanvasAnswer(card, "lDialogYes", answerAt(-140), "YES", [&mission] { mission.LeaveMap(); });
    lDialogNo = &CanvasAnswer(card, "lDialogNo", answerAt(140), "NO", [&mission] { mission.ContinuePlay(); });
    leaveDialog = &dialog;
    dialog.SetActive(false);
}

void MissionExit::BuildShade(engine::SceneObject& canvas) {
    engine::SceneObject& shade = CanvasWidget(canvas, "BlackShadow", engine::RectTransform::Stretch(), "shade");
    // The shade has to cover the screen whatever its proportions, so its picture may be distorted.
    // The animation added next is there for ShadowAndExit, which plays the closing clip on this
    // object.
    shade.sprite->preserveAspect = false;
    shade.animation.emplace();
    blackShadow = &shade;
}

// ---------------------------------------------------------------- events

void MissionExit::Listen(EventTable& on) {
    using Kind = TurnEvent::Kind;
    // The flag means different things by kind: here it tells leaving at the open exit from an
    // abort, while in missionLeft it says that the hero left through the exit.
    on.On(Kind::leaveAsked, [this](const TurnEvent& event) { RaiseExitDialog(event.flag); });
    on.On(Kind::leaveClosed, [this](const TurnEvent&) { CloseLeaveDialog(); });
    on.On(Kind::haulBanked, [this](const TurnEvent&) { BankHaul(); });
    on.On(Kind::missionLeft, [this](const TurnEvent& event) { ShowMissionLeft(event); });
    on.AfterEvents([this] { mission_.SyncKeeper(); });  // the keeper's mirror of the running mission
}

void MissionExit::RaiseExitDialog(bool atOpenExit) {
    // Input is blocked before anything is shown, so the board takes no commands behind the
    // question.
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
    // Without a keeper the offered amounts are those of a default MapResources, and the collected
    // ones still come from the running state. With 3 schemes in hand and 8 offered the line reads
    // "3/8".
    const MapResources offered = keeper != nullptr ? keeper->GetMapResources() : MapResources{};
    engine::SetText(schmCollected, Line(nv.QuonSchemes, offered.schemes));
    engine::SetText(mtlCollected, Line(nv.QuonMetals, offered.metals));
    engine::SetText(btrCollected, Line(nv.QuonBatteries, offered.batteries));
    engine::SetText(chpCollected, Line(nv.QuonChips, offered.chips));
    // A close started by an earlier answer may still be waiting to hide this dialog. It has to be
    // stopped before the dialog is shown, or it would hide the question just raised.
    mission_.dialogs.StopClosing(leaveDialog, leaveDialogClosing_);
    engine::SetActive(leaveDialog, true);
}

void MissionExit::CloseLeaveDialog() {
    mission_.PlaySound("buttonClick", 1);
    if (lDialogNo != nullptr) {
        mission_.Flash(&NinjaPrefabs::BlueLongButton, *lDialogNo, kAnswerFlashScale, kLeaveFlashSeconds, true);
    }
    // The id is kept so that RaiseExitDialog can stop this delayed close if the dialog is asked
    // for again in the meantime.
    leaveDialogClosing_ = mission_.StartSequence(mission_.dialogs.CloseDialogPaused(leaveDialog));
}

// True while the keeper holds a custom mission. ShadowAndExit clears that entry, so the answer
// turns false once the return scene has been taken.
bool MissionExit::Custom() const {
    return mission_.levelMapper != nullptr && mission_.levelMapper->customMission.has_value();
}

void MissionExit::BankHaul() {
    if (QuonLevelMapper* keeper = mission_.levelMapper; keeper != nullptr && !Custom()) {
        // The keeper banks from its own mirror of the mission, so the mirror is brought up to date
        // first; otherwise resources gained since the last sync could be missed.
        mission_.SyncKeeper();
        keeper->RetrieveResources();
    }
}

// An abort neither records a run nor shows results. Through the exit, an ordinary map does both, a
// tutorial map does neither, and a custom map shows its results without being recorded, even if it
// is also marked as a tutorial. The closing shade runs in each case.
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
    // Started after the results are shown, because the sequence asks whether they are up to decide
    // how long to wait. A nonzero value asks for the next campaign.
    mission_.StartSequence(ShadowAndExit(left.value != 0));
}

// Picks one destination after the shade has closed. The order of the tests matters: custom comes
// before tutorial, since a custom map may be both, and the branches below the missing keeper test
// rely on having a keeper. Each early branch ends the sequence so that no second scene is
// requested.
engine::Sequence MissionExit::ShadowAndExit(bool nextCampaign) {
    mission_.inputBlocked = true;
    engine::PlayAnimation(blackShadow, "BlackShadowClose");
    const auto* results = mission_.object().GetComponent<MissionResults>();
    // The results screen adds its own time to the 1.5 seconds of the shade, so it can be read
    // before the scene changes.
    co_await engine::Wait(kLeaveShadeSeconds + (results != nullptr && results->Shown() ? MissionResults::kSeconds : 0));
    engine::Engine& engine = mission_.engine();
    engine::SceneManager& scenes = engine.scenes();
    const MapDescription& map = *mission_.mapDescription;
    QuonLevelMapper* keeper = mission_.levelMapper;
    if (Custom()) {
        // Neither a tutorial's next step nor a campaign's hub: the player's own map goes back
        // where it was started from, and the hand-over is spent.
        const std::string back = std::move(keeper->customMission->returnScene);
        // The return scene was moved into a local above because this reset destroys the entry that
        // held it.
        keeper->customMission.reset();
        keeper->StartCampaignMusic();
        scenes.LoadScene(back);
        co_return;
    }
    if (mission_.isCurrentMapTutorial) {
        // A tutorial's suit leaves without a "yes"; after one the keeper finds nothing new.
        BankHaul();
        // A running tutorial chooses what comes next itself; the story screen is the way back when
        // none is found.
        if (TutorialSteps* tutorial = engine.FindComponent<TutorialSteps>()) {
            tutorial->NextStep();
        } else {
            scenes.LoadScene(kTutorialScene);
        }
        co_return;
    }
    if (keeper == nullptr) {
        // With no keeper to ask, the hub follows from the map's episode, held within the known
        // campaigns: episode 0 opens the hub of campaign 1, and a number past the last campaign
        // opens the last one's hub.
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

// ---------------------------------------------------------------- exit button

void MissionExit::UpdateExitButton() {
    if (exitButton == nullptr) {
        return;
    }
    const MissionState& state = mission_.State();
    const bool atOpenExit = rules::AtOpenExit(state);
    // Remembered for FollowExitTile, which leaves the button alone while it is the corner cross.
    exitButtonOnDoor_ = atOpenExit;
    if (exitButton->sprite && mission_.ninjaPrefabs != nullptr) {
        exitButton->sprite->name = atOpenExit ? mission_.ninjaPrefabs->exitDoor : mission_.ninjaPrefabs->exitCross;
    }
    if (!atOpenExit) {
        // Away from the open exit the rules may hide the button, whereas the door below is shown
        // without asking them.
        exitButton->SetActive(ExitButtonShown(state));
        if (exitButtonHome_) {
            // Undoes the placement on the tile. The saved rect still has the 84 unit size the
            // button was built with, so the cross size of 72 is applied after it.
            exitButton->rect = *exitButtonHome_;
            exitButton->rect->size = kExitCrossSize;
        }
        return;
    }
    exitButton->SetActive(true);
    FollowExitTile();
}

void MissionExit::FollowExitTile() {
    const engine::Camera* camera = mission_.cameraRig.mainCamera;
    const TileArray& tiles = mission_.boardView.tiles;
    // The bounds test has to come before the tile lookup below, as the exit's coordinates may lie
    // outside the tile array.
    if (!exitButtonOnDoor_ || exitButton == nullptr || camera == nullptr || !tiles.Contains(mission_.ExitX, mission_.ExitY)) {
        return;
    }
    const auto* canvas = exitButton->GetComponentInParent<engine::Canvas>();
    const engine::SceneObject* tile = tiles(mission_.ExitX, mission_.ExitY);
    if (canvas == nullptr || tile == nullptr) {
        return;
    }
    // Goes from world to screen to canvas, and the result is used with the canvas's lower left
    // corner as anchor. Overwriting the rect is what makes exitButtonHome_ necessary.
    const engine::Vec2 at = canvas->ScreenToCanvas(camera->WorldToScreen(tile->position()));
    exitButton->rect = engine::RectTransform::At({0, 0}, kExitDoorSize, at);
}

// Updates the button a tenth of a second later and reads the state then, not when the sequence was
// started.
engine::Sequence MissionExit::UpdateExitButtonPaused() {
    co_await engine::Wait(kExitButtonUpdateDelay);
    UpdateExitButton();
}

}  // namespace quon
