// The player's input on the mission board: the frame update, the press and release handlers,
// what a tap or a key means, and the step and target markers.
#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/camera.hpp"
#include "engine/canvas.hpp"
#include "engine/engine.hpp"
#include "entities/board_looks.hpp"
#include "entities/droid_kinds.hpp"
#include "mission/ninja_controller.hpp"
#include "mission/ninja_prefabs.hpp"
#include "progress/quon_level_mapper.hpp"
#include "rules/mission_rules.hpp"

namespace quon {

namespace {

using engine::Key;
using engine::SceneObject;

// Dead zone for both axes. The comparisons are strict, so exactly 0.2 still counts as at rest.
// ActionOnKeyPress uses the same limit, so an axis that starts the handler also yields a step.
constexpr float kAxisThreshold = 0.2f;
constexpr float kStepSoundPitch = 0.85f;
// Control hit tests: squared world distance from the pointer, per unit of the control's scale.
constexpr float kSkillButtonReach = 0.2f;
constexpr float kTurnButtonReach = 0.5f;  // skip and rewind
constexpr float kExitButtonReach = 0.08f;
// A tile is hit within these world distances of its centre.
constexpr float kTileHitX = 0.8f;
constexpr float kTileHitY = 0.7f;
constexpr float kStepFlashScale = 3.9f;
constexpr float kStepFlashSeconds = 0.7f;
constexpr float kExitButtonUpdateDelay = 0.1f;
constexpr engine::Vec2 kExitCrossSize{72, 72};
constexpr engine::Vec2 kExitDoorSize{130, 120};
// The position in this list is the skill slot sent with the command: Alpha1 sends slot 0, Alpha4
// slot 3. Reordering it changes what the keys do.
constexpr Key kAccessKeys[] = {Key::Alpha1, Key::Alpha2, Key::Alpha3, Key::Alpha4};

bool HoldsAxis(float value) { return value < -kAxisThreshold || value > kAxisThreshold; }

// A widget is hit where it is drawn. A reach in world units would make the buttons of a
// narrow board, seen closer, cover each other: the skip button's reach took in the exit button.
// A control in the world is hit within its reach of its position.
bool ControlHit(const SceneObject* control, engine::Vec2 pixel, engine::Vec3 p, float reach) {
    if (control == nullptr || !control->activeInHierarchy()) {
        return false;  // a hidden control takes no taps
    }
    // On a canvas only the drawn rectangle and the pixel count; the world point and the reach are
    // not used.
    if (const auto* canvas = control->GetComponentInParent<engine::Canvas>(); canvas && control->rect) {
        return canvas->ScreenRect(*control).Contains(pixel);
    }
    // The squared distance is compared with reach times scale, so the radius grows with the square
    // root of the scale: reach 0.2 gives about 0.45 at scale 1 and 0.89 at scale 4.
    return (p.xy() - control->position().xy()).SqrLength() < reach * control->localScale().x;
}

// The list is emptied along with the objects, so that no pointer to a destroyed marker is left to
// be destroyed again.
void DestroyMarkers(std::vector<SceneObject*>& markers) {
    for (SceneObject* marker : markers) {
        marker->Destroy();
    }
    markers.clear();
}

}  // namespace

// ---------------------------------------------------------------- frame update

void NinjaController::Update() {
    if (!mapDescription) {
        return;  // no board to play on
    }
    const engine::Pointer& pointer = input().pointer();
    // A press that lands on the UI does not set boardPressed_, so its release is ignored too. A
    // press begun on the board gets its release handled wherever the pointer is by then.
    if (pointer.pressed && !engine().ui().pointerOverUi()) {
        boardPressed_ = true;
        OnBoardPress();
    }
    if (pointer.released && boardPressed_) {
        boardPressed_ = false;
        OnBoardRelease();
    }

    const float dt = time().deltaTime();
    // The cool-down clock: it grows every frame, an accepted release sets it to 0, and no release
    // is accepted until it has passed freezeTime.
    freezeTimer += dt;
    initialDelayTimer += dt;
    // Run each frame because the exit button is a canvas widget pinned to a tile, and a moving
    // camera shifts that tile on the screen.
    FollowExitTile();

    // The timer runs from a board press to its release. If the press was not on a launcher with
    // help, helpNote is null and reaching the limit does nothing.
    if (helpTimerActive) {
        helpTimer += dt;
        if (helpTimer > helpTimerLimit && helpNote != nullptr) {
            // The note is copied first because the member is cleared before the dialog opens.
            // Clearing it and stopping the timer make one long press open the help once.
            const NoteRef note = helpNote;
            helpTimer = 0;
            helpTimerActive = false;
            helpNote = nullptr;
            DeviceHelpDialog(note);
        }
    }

    // Keys: each that holds runs the release handler; the first one read resets the
    // cool-down (and this frame's keys), so one frame gives one action at most.
    const float horizontal = input().Axis("Horizontal");
    const float vertical = input().Axis("Vertical");
    // Escape opens the leave dialog and closes it: only a dialog that was open before this
    // frame's keys is closed, or the dialog Escape opens would close in the same frame.
    const bool leaveDialogWasOpen = state_.leaveDialog;
    // Notes and droid help are closed by Escape as well. All three are read here, before the key
    // handlers below get a chance to change them.
    const bool escapeCloses = input().KeyPressed(Key::Escape) && (leaveDialogWasOpen || NoteOpen() || DroidHelpOpen());
    // With an axis and Space held together, the first call is accepted and sets freezeTimer to 0,
    // so the second fails the cool-down test. Resetting the axes would not be enough, since the
    // local axis values were read before.
    auto keyRelease = [this](bool holds) {
        if (holds && !inputBlocked && freezeTimer > freezeTime) {
            // Tells OnBoardRelease to read the keys instead of the pointer; it sets the value back
            // to 0 itself.
            _controllerType = 1;
            OnBoardRelease();
        }
    };
    keyRelease(HoldsAxis(horizontal));
    keyRelease(HoldsAxis(vertical));
    keyRelease(input().KeyPressed(Key::Space));
    keyRelease(input().KeyPressed(Key::Backspace));
    // Escape and the number keys are folded into one flag, so several pressed together run the
    // handler once. ActionOnKeyPress then decides which of them counts.
    bool accessKey = input().KeyPressed(Key::Escape);
    for (Key k : kAccessKeys) {
        accessKey = accessKey || input().KeyPressed(k);
    }
    keyRelease(accessKey);
    if (escapeCloses) {
        ContinuePlay();
    }

    // Return goes to whatever is open: help and notes are closed first, then the leave dialog is
    // answered with yes, and only then does it act as a board key. The last case skips keyRelease,
    // but OnBoardRelease tests the block and the cool-down itself.
    if (input().KeyPressed(Key::Return) || input().KeyPressed(Key::KeypadEnter)) {
        if (DeviceHelpOpen() || NoteOpen() || DroidHelpOpen()) {
            ContinuePlay();
        } else if (leaveDialogWasOpen) {
            // Tests the value from before this frame's keys, so a dialog that Escape opened in the
            // same frame is not confirmed at once.
            LeaveMap();
        } else {
            _controllerType = 1;
            OnBoardRelease();
        }
    }

    // Dragging needs a press that hit no control, which ActionOnTouchMouseDown records as
    // scrolling.
    if (CanDragCamera() && current_action_alt == NinjaAction::scrolling && !inputBlocked) {
        if (engine().platform() == engine::Platform::Android) {
            CameraMoveHandleAndroid();
        } else {
            CameraMoveHandle();
        }
    }
}

// ---------------------------------------------------------------- press and release

void NinjaController::OnBoardPress() {
    // While input is blocked a press records nothing and does not start the help timer.
    if (inputBlocked) {
        return;
    }
    helpTimerActive = true;
    ActionOnTouchMouseDown();
}

NinjaAction NinjaController::ActionOnTouchMouseDown() {
    // Starts from a fresh record because GetTileClicked writes the cell only when a tile is hit; a
    // miss would otherwise keep the cell of an earlier press.
    downClick = NClicker{};
    GetTileClicked(downClick.x, downClick.y, downClick.ctrlObj);
    // A press on a tile counts as scrolling too, since it may turn into a drag. Whether it was a
    // tap is settled on release.
    if (downClick.ctrlObj == nullptr) {
        current_action_alt = NinjaAction::scrolling;
        return NinjaAction::scrolling;
    }
    if (const NinjaSkillLauncher* launcher = LauncherOf(downClick.ctrlObj)) {
        helpNote = launcher->deviceHelp;  // held long enough, the press opens it
    }
    return NinjaAction::none;
}

void NinjaController::OnBoardRelease() {
    // The hold is ended before the blocked test, so a release always stops the help timer, even
    // when input was blocked in between.
    helpTimerActive = false;
    helpTimer = 0;
    helpNote = nullptr;
    HideShieldReflexes();
    showHelp = false;
    if (inputBlocked) {
        _controllerType = 0;
        return;
    }

    // A release within the cool-down gives no sound and no command; only the buttons at the end
    // are refreshed.
    if (freezeTimer > freezeTime) {
        PlaySound("buttonClick", kStepSoundPitch);
        freezeTimer = 0;
        MissionCommand command;
        if (_controllerType == 1) {
            command = ActionOnKeyPress(controlObj);
            engine().input().ResetAxes();
        } else {
            command = ActionOnTouch(controlObj);
        }
        _controllerType = 0;
        // Kept to tell whether the command took a turn. Going from 7 steps to 8 scrolls the view;
        // a count that stays the same or drops does not.
        const std::int32_t turnsBefore = state_.stepStorage.steps;
        ApplyCommand(command);
        // Phase door targets are kept in the same marker list as the step highlights, so redrawing
        // the steps now would wipe the cells the player has to choose from.
        if (state_.target_mode != SkillType::phaseDoor) {
            ShowStepHighlights();
        }
        if (state_.stepStorage.steps > turnsBefore) {
            ScrollOnMove(state_.heroY);  // the view follows every turn taken
        }
    }
    // A key read that was not accepted must not turn the next tap into a key read.
    _controllerType = 0;

    // Refreshed even when the cool-down refused the release.
    UpdateRewindButton();
    UpdateExitButton();
}

// ---------------------------------------------------------------- what was hit

engine::Vec3 NinjaController::PointerWorld() const {
    // With no camera the pixel itself stands in as the world point.
    const engine::Vec2 pixel = input().pointer().position;
    return mainCamera != nullptr ? mainCamera->ScreenToWorld(pixel) : engine::Vec3{pixel};
}

// Looks at the controls first, then the tiles. The cell is written only on a tile hit, so callers
// must set x and y beforehand; ctrlObj is always set, to null when no control was hit.
void NinjaController::GetTileClicked(std::int32_t& x, std::int32_t& y, SceneObject*& ctrlObj) const {
    const engine::Vec3 p = PointerWorld();
    const engine::Vec2 pixel = input().pointer().position;
    ctrlObj = nullptr;
    // This loop does not stop at a hit: the last matching button wins, a control below can replace
    // it, and the tile scan still runs. A skill button may thus come back together with a cell, so
    // callers must test ctrlObj before they use x and y.
    for (SceneObject* button : SkillButtons) {
        if (ControlHit(button, pixel, p, kSkillButtonReach)) {
            ctrlObj = button;
        }
    }
    for (auto [control, reach] : {std::pair{skipStep, kTurnButtonReach}, std::pair{rewindButton, kTurnButtonReach},
                                  std::pair{exitButton, kExitButtonReach}}) {
        if (ControlHit(control, pixel, p, reach)) {
            ctrlObj = control;
            return;
        }
    }
    // Where the hit boxes of neighbouring tiles overlap, the first in row order, then column
    // order, is taken.
    for (std::int32_t row = 0; row < tiles.YSize(); ++row) {
        for (std::int32_t column = 0; column < tiles.XSize(); ++column) {
            const SceneObject* tile = tiles(column, row);
            if (tile == nullptr) {
                continue;
            }
            const engine::Vec3 t = tile->position();
            if (std::abs(t.x - p.x) < kTileHitX && std::abs(t.y - p.y) < kTileHitY) {
                x = column;
                y = row;
                return;
            }
        }
    }
}

// The effect is chosen by pointer to member, so the caller names a field of NinjaPrefabs. Cells
// off the board or without a tile do not flash.
void NinjaController::FlashTile(std::string NinjaPrefabs::*effect, std::int32_t x, std::int32_t y,
                                float scale, float seconds) {
    if (tiles.Contains(x, y) && tiles(x, y) != nullptr) {
        Flash(effect, *tiles(x, y), scale, seconds, false);
    }
}

// ---------------------------------------------------------------- reading a release

MissionCommand NinjaController::ActionOnTouch(SceneObject*& ctrlObj) {
    std::int32_t tx = NClicker::kNoCell;
    std::int32_t ty = NClicker::kNoCell;
    GetTileClicked(tx, ty, ctrlObj);
    // Kept for TapWithoutTarget, which compares it with the press.
    upClick = {tx, ty, ctrlObj};
    // The press is compared with the release only in this branch; with a skill waiting for its
    // target, the release alone decides.
    if (state_.target_mode == SkillType::none) {
        return TapWithoutTarget(tx, ty, ctrlObj);
    }
    // A skill waits for its target: whatever else was hit is a miss.
    return ctrlObj != nullptr ? MissionCommand::Tap(NClicker::kNoCell, NClicker::kNoCell) : MissionCommand::Tap(tx, ty);
}

MissionCommand NinjaController::TapWithoutTarget(std::int32_t tx, std::int32_t ty, SceneObject* ctrlObj) {
    if (!NClicker::Match(upClick, downClick)) {
        return MissionCommand::None();  // pressed on one thing, released on another
    }
    if (ctrlObj != nullptr) {
        if (ctrlObj == skipStep) return MissionCommand::Skip();
        if (ctrlObj == rewindButton) return MissionCommand::Rewind();
        if (ctrlObj == exitButton) return MissionCommand::Leave();
        // The button's place in accessSkillButtons is the slot sent, the same numbering the number
        // keys use. A skill button that is not in that list gives no command.
        const auto entry = std::ranges::find(accessSkillButtons, ctrlObj);
        if (entry != accessSkillButtons.end()) {
            return MissionCommand::Skill(static_cast<std::int32_t>(entry - accessSkillButtons.begin()));
        }
        return MissionCommand::None();
    }
    // Letting go at the end of a camera drag must not step the hero, even if the pointer comes up
    // on the tile it went down on.
    if (_cameraMoving || tx == NClicker::kNoCell || ty == NClicker::kNoCell) {
        return MissionCommand::None();
    }
    // The flash is feedback only: the tap is sent whether or not a door blocks the cell.
    if (!rules::DoorBlocks(state_, tx, ty)) {
        FlashTile(&NinjaPrefabs::blueDotBlinkFVX, tx, ty, kStepFlashScale, kStepFlashSeconds);
    }
    return MissionCommand::Tap(tx, ty);
}

// The order of the tests is the priority when several keys are down. With right and up held
// together, the hero steps right.
MissionCommand NinjaController::ActionOnKeyPress(SceneObject*& ctrlObj) {
    const float horizontal = input().Axis("Horizontal");
    const float vertical = input().Axis("Vertical");
    if (horizontal < -kAxisThreshold) return MissionCommand::Step(MoveDir::left);
    if (horizontal > kAxisThreshold) return MissionCommand::Step(MoveDir::right);
    if (vertical > kAxisThreshold) return MissionCommand::Step(MoveDir::up);
    if (vertical < -kAxisThreshold) return MissionCommand::Step(MoveDir::down);
    if (input().KeyPressed(Key::Space)) return MissionCommand::Skip();
    if (input().KeyPressed(Key::Backspace)) return MissionCommand::Rewind();
    for (std::size_t i = 0; i < std::size(kAccessKeys); ++i) {
        if (input().KeyPressed(kAccessKeys[i])) {
            // The slot is sent even when no button belongs to it: with two buttons, Alpha4 sends
            // slot 3 and ctrlObj becomes null.
            ctrlObj = i < accessSkillButtons.size() ? accessSkillButtons[i] : nullptr;
            return MissionCommand::Skill(static_cast<std::int32_t>(i));
        }
    }
    if (input().KeyPressed(Key::Escape)) return MissionCommand::Leave();
    // Return on the exit cell asks to leave (an abort while the exit is closed).
    if ((input().KeyPressed(Key::Return) || input().KeyPressed(Key::KeypadEnter)) && state_.heroX == ExitX &&
        state_.heroY == ExitY) {
        return MissionCommand::Leave();
    }
    return MissionCommand::None();
}

// ---------------------------------------------------------------- markers

SceneObject* NinjaController::AddMarker(const std::string& kind, std::int32_t x, std::int32_t y,
                                        std::string name) {
    // Callers must expect null: without a template for the kind there is no marker, and they keep
    // only the ones that were made.
    if (kind.empty() || !engine().templates().Has(kind)) {
        return nullptr;
    }
    SceneObject& marker = engine().templates().Instantiate(kind, object());
    marker.SetName(std::move(name));
    engine::Vec3 p = TileLocalPosition(x, y);
    // Moves the marker off the tile's own depth, so the two do not lie in the same plane.
    p.z -= looks::kMarkerDepth;
    marker.SetLocalPosition(p);
    return &marker;
}

// Rebuilds the markers from the state each time, looking at the nine cells around the hero,
// including the hero's own.
void NinjaController::ShowStepHighlights() {
    HideHighlights();
    std::int32_t hx = 0;
    std::int32_t hy = 0;
    FindHero(hx, hy);
    const std::string kind = ninjaPrefabs != nullptr ? ninjaPrefabs->pathTile : std::string{};
    for (std::int32_t dx = -1; dx <= 1; ++dx) {
        for (std::int32_t dy = -1; dy <= 1; ++dy) {
            const std::int32_t x = hx + dx;
            const std::int32_t y = hy + dy;
            // Equal absolute offsets are the four diagonals and the centre: (1, -1) gives 1 == 1
            // and is skipped, (0, 1) gives 0 and 1 and is kept. While diagonal steps are active
            // this test is off, and only the board edge and blocked tiles rule a cell out.
            if (!tiles.Contains(x, y) || (!state_.ninjaValues.diagonalStepActive && std::abs(dx) == std::abs(dy)) ||
                rules::FindBlockedTile(state_, x, y) != nullptr) {
                continue;
            }
            if (SceneObject* marker =
                    AddMarker(kind, x, y, "pathHighlight" + std::to_string(dx) + std::to_string(dy))) {
                highligts.push_back(marker);
            }
        }
    }
}

// Clears step markers and phase door targets alike, since both are kept in this list.
void NinjaController::HideHighlights() { DestroyMarkers(highligts); }

// Both corners are included, and the first must not exceed the second: reversed bounds only clear
// the old markers. A cell without a tile can still get a marker, named just "at".
void NinjaController::ShowAttackTiles(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
    HideAttackTiles();
    const std::string kind = ninjaPrefabs != nullptr ? ninjaPrefabs->attackTile : std::string{};
    for (std::int32_t y = y0; y <= y1; ++y) {
        for (std::int32_t x = x0; x <= x1; ++x) {
            const SceneObject* tile = TileAt(x, y);
            if (SceneObject* marker = AddMarker(kind, x, y, "at" + (tile != nullptr ? tile->name() : std::string{}))) {
                attackHighligts.push_back(marker);
            }
        }
    }
}

// A phase door's cells are step markers named by their cell; the hero's own is no target.
void NinjaController::MarkTargets(const TurnEvent& marked) {
    // Without the flag the event is a plain rectangle from (fromX, fromY) to (x, y), kept in the
    // attack list, and the step highlights stay.
    if (!marked.flag) {
        ShowAttackTiles(marked.fromX, marked.fromY, marked.x, marked.y);
        return;
    }
    // The door's targets take the place of the step highlights, so ShowStepHighlights must not run
    // until the choice is over; OnBoardRelease sees to that.
    HideHighlights();
    const std::string kind = ninjaPrefabs != nullptr ? ninjaPrefabs->attackTile : std::string{};
    for (std::int32_t y = marked.fromY; y <= marked.y; ++y) {
        for (std::int32_t x = marked.fromX; x <= marked.x; ++x) {
            if (x == state_.heroX && y == state_.heroY) {
                continue;
            }
            if (SceneObject* marker =
                    AddMarker(kind, x, y, "highlight_x" + std::to_string(x) + "_y_" + std::to_string(y))) {
                highligts.push_back(marker);
            }
        }
    }
}

void NinjaController::HideAttackTiles() { DestroyMarkers(attackHighligts); }

// ---------------------------------------------------------------- exit button

void NinjaController::UpdateExitButton() {
    if (exitButton == nullptr) {
        return;
    }
    const bool atOpenExit = rules::AtOpenExit(state_);
    // Remembered so that FollowExitTile can run every frame without asking the rules again.
    exitButtonOnDoor_ = atOpenExit;
    if (exitButton->sprite && ninjaPrefabs != nullptr) {
        exitButton->sprite->name = atOpenExit ? ninjaPrefabs->exitDoor : ninjaPrefabs->exitCross;
    }
    if (!atOpenExit) {
        // Away from an open exit the button is the abort cross, which a tutorial map does not
        // offer.
        exitButton->SetActive(!isCurrentMapTutorial);
        // FollowExitTile overwrites the rectangle while the button is on the door, so the saved
        // one is put back here. The size is set after it, or the copy would overwrite it.
        if (exitButtonHome_) {
            exitButton->rect = *exitButtonHome_;
            exitButton->rect->size = kExitCrossSize;
        }
        return;
    }
    exitButton->SetActive(true);
    // Places the button at once, so it does not show the door picture at its old place until the
    // next frame.
    FollowExitTile();
}

void NinjaController::FollowExitTile() {
    // Does nothing unless UpdateExitButton has put the button on the door, which makes it cheap to
    // call each frame and leaves the cross where it is.
    if (!exitButtonOnDoor_ || exitButton == nullptr || mainCamera == nullptr || !tiles.Contains(ExitX, ExitY)) {
        return;
    }
    const auto* canvas = exitButton->GetComponentInParent<engine::Canvas>();
    const SceneObject* tile = tiles(ExitX, ExitY);
    if (canvas == nullptr || tile == nullptr) {
        return;
    }
    // From the tile's world position to a screen pixel, then to canvas units, which the rectangle
    // needs.
    const engine::Vec2 at = canvas->ScreenToCanvas(mainCamera->WorldToScreen(tile->position()));
    exitButton->rect = engine::RectTransform::At({0, 0}, kExitDoorSize, at);
}

// The exit is tested after the wait, so the button shows the state as it is 0.1 s later, not as it
// was at the call.
engine::Sequence NinjaController::UpdateExitButtonPaused() {
    co_await engine::Wait(kExitButtonUpdateDelay);
    UpdateExitButton();
}

}  // namespace quon
