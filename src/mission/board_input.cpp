// The player's input on the mission board: the frame's pointer and keys, what a tap or a key
// means, and the step and target markers.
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
#include "mission/board_input.hpp"
#include "mission/event_table.hpp"
#include "mission/move_tokens.hpp"
#include "mission/ninja_controller.hpp"
#include "mission/ninja_prefabs.hpp"
#include "rules/mission_rules.hpp"

namespace quon {

namespace {

using engine::Key;
using engine::SceneObject;

// A reading from -0.2 to 0.2 counts as idle, both ends included. HoldsAxis and ActionOnKeyPress
// share the limit, so an axis that triggers a read also yields a direction.
constexpr float kAxisThreshold = 0.2f;
constexpr float kStepSoundPitch = 0.85f;
// Control hit tests: squared world distance from the pointer, per unit of the control's scale.
constexpr float kSkillButtonReach = 0.2f;
constexpr float kTurnButtonReach = 0.5f;  // skip and rewind
constexpr float kExitButtonReach = 0.08f;
// A tile is hit within these world distances of its centre.
constexpr float kTileHitX = 0.8f;
// Together with kTileHitX this makes a window 1.6 wide and 1.4 high around the tile's centre.
constexpr float kTileHitY = 0.7f;
constexpr float kStepFlashScale = 3.9f;
constexpr float kStepFlashSeconds = 0.7f;
// A key's place here is its index in the skill bar's accessSkillButtons: Alpha1 stands for entry
// 0, Alpha4 for entry 3.
constexpr Key kAccessKeys[] = {Key::Alpha1, Key::Alpha2, Key::Alpha3, Key::Alpha4};

bool HoldsAxis(float value) { return value < -kAxisThreshold || value > kAxisThreshold; }

// A widget is hit where it is drawn. A reach in world units would make the buttons of a
// narrow board, seen closer, cover each other: the skip button's reach took in the exit button.
// A control in the world is hit within its reach of its position.
bool ControlHit(const SceneObject* control, engine::Vec2 pixel, engine::Vec3 p, float reach) {
    if (control == nullptr || !control->activeInHierarchy()) {
        return false;  // a hidden control takes no taps
    }
    // On a canvas only the pixel counts, and the reach is ignored. A control lacking either a
    // canvas or a rect falls through to the world test.
    if (const auto* canvas = control->GetComponentInParent<engine::Canvas>(); canvas && control->rect) {
        return canvas->ScreenRect(*control).Contains(pixel);
    }
    // The squared distance is compared with reach times scale, so the radius grows with the square
    // root of the scale: a turn button (0.5) is hit within about 0.71 units at scale 1 and within
    // 1 unit at scale 2.
    return (p.xy() - control->position().xy()).SqrLength() < reach * control->localScale().x;
}

// The list is emptied along with the markers, so no pointer to a destroyed object stays behind and
// a second call does nothing.
void DestroyMarkers(std::vector<SceneObject*>& markers) {
    for (SceneObject* marker : markers) {
        marker->Destroy();
    }
    markers.clear();
}

}  // namespace

// ---------------------------------------------------------------- frame update

void BoardInput::ReadPointer() {
    const engine::Pointer& pointer = mission_.input().pointer();
    // Press is handled before release, so a tap that begins and ends within one frame still runs
    // both. A press over the UI is not noted, and its release is then ignored too.
    if (pointer.pressed && !mission_.engine().ui().pointerOverUi()) {
        boardPressed_ = true;
        OnBoardPress();
    }
    if (pointer.released && boardPressed_) {
        boardPressed_ = false;
        OnBoardRelease();
    }
}

void BoardInput::CountDown(float seconds) {
    // Runs on until an accepted release sets it back to zero, whether or not input is blocked.
    freezeTimer += seconds;
    if (helpTimerActive) {
        helpTimer += seconds;
        if (helpTimer > helpTimerLimit && helpNote != nullptr) {
            // The note is copied out and the hold is ended before the dialog opens, so one long
            // press opens its help once.
            const NoteRef note = helpNote;
            helpTimer = 0;
            helpTimerActive = false;
            helpNote = nullptr;
            mission_.dialogs.DeviceHelpDialog(note);
        }
    }
}

// The first key read resets the cool-down (and this frame's keys), so one frame gives one
// action at most.
void BoardInput::ReadKeys() {
    const engine::InputSnapshot& input = mission_.input();
    const MissionState& state = mission_.State();
    const bool pageShown = mission_.PageShown();
    const float horizontal = input.Axis("Horizontal");
    const float vertical = input.Axis("Vertical");
    // Escape opens the leave dialog and closes it: what Escape and Return mean is read before
    // this frame's keys, or the dialog Escape opens would close in the same frame.
    const bool enterPressed = input.KeyPressed(Key::Return) || input.KeyPressed(Key::KeypadEnter);
    const TokenMeaning escape = input.KeyPressed(Key::Escape)
                                    ? MeaningOf(state, pageShown, MoveToken::OfKey(Key::Escape))
                                    : TokenMeaning{};
    const TokenMeaning enter =
        enterPressed ? MeaningOf(state, pageShown, MoveToken::OfKey(Key::Return)) : TokenMeaning{};
    const auto answers = [](const TokenMeaning& meaning, MissionCommand::Kind answer) {
        return meaning.kind == TokenMeaning::Kind::command && meaning.command.kind == answer;
    };
    // OnBoardRelease tests the same conditions, but it ends a held press's help before it looks at
    // the timer. Without the test here, an arrow key held through the cool-down would keep
    // cancelling that help.
    auto keyRelease = [this](bool holds) {
        if (holds && !mission_.inputBlocked && freezeTimer > freezeTime) {
            _controllerType = 1;
            OnBoardRelease();
        }
    };
    // These calls only decide that a key is read; which key counts is settled by ActionOnKeyPress
    // in its own order. After one gets through, the timer is 0 and the later ones fail.
    keyRelease(HoldsAxis(horizontal));
    keyRelease(HoldsAxis(vertical));
    keyRelease(input.KeyPressed(Key::Space));
    keyRelease(input.KeyPressed(Key::Backspace));
    bool accessKey = input.KeyPressed(Key::Escape);
    for (Key k : kAccessKeys) {
        accessKey = accessKey || input.KeyPressed(k);
    }
    keyRelease(accessKey);
    // Uses the meaning taken before the keys were handled, and waits neither for the cool-down nor
    // for inputBlocked.
    if (escape.kind == TokenMeaning::Kind::closePage || answers(escape, MissionCommand::Kind::no)) {
        mission_.ContinuePlay();
    }

    if (enterPressed) {
        if (enter.kind == TokenMeaning::Kind::closePage) {
            mission_.ContinuePlay();
        } else if (answers(enter, MissionCommand::Kind::yes)) {
            mission_.LeaveMap();
        } else {
            // This path bypasses keyRelease, so OnBoardRelease's own tests apply: if another key
            // was accepted earlier in this frame, the timer is 0 and Return is refused.
            _controllerType = 1;
            OnBoardRelease();
        }
    }
}

// Dragging does not cancel the release that follows; ActionOnTouch asks the camera rig about the
// drag and drops the tap.
void BoardInput::DragCamera() {
    CameraRig& rig = mission_.cameraRig;
    if (rig.CanDragCamera() && current_action_alt == NinjaAction::scrolling && !mission_.inputBlocked) {
        const float dt = mission_.time().deltaTime();
        if (mission_.engine().platform() == engine::Platform::Android) {
            rig.CameraMoveHandleAndroid(mission_.input(), dt);
        } else {
            rig.CameraMoveHandle(mission_.input(), dt);
        }
    }
}

void BoardInput::Listen(EventTable& on) {
    using Kind = TurnEvent::Kind;
    on.On(Kind::targetChosen, [this](const TurnEvent& event) {
        if (!event.flag) {
            HideAttackTiles();  // a phase door's jump is shown by the board
        }
    });
    on.On(Kind::targetModeEnded, [this](const TurnEvent&) {
        // Both lists are emptied because MarkTargets keeps a phase door's marks among the step
        // markers.
        HideAttackTiles();
        HideHighlights();
    });
    on.On(Kind::targetsMarked, [this](const TurnEvent& event) { MarkTargets(event); });
    on.On(Kind::rewound, [this](const TurnEvent&) { ShowStepHighlights(); });
}

// ---------------------------------------------------------------- press and release

void BoardInput::OnBoardPress() {
    // ReadPointer has already noted the press, so its release still reaches OnBoardRelease.
    if (mission_.inputBlocked) {
        return;
    }
    // The hold is timed for every press, but CountDown opens a page only if a launcher has
    // supplied helpNote.
    helpTimerActive = true;
    ActionOnTouchMouseDown();
}

NinjaAction BoardInput::ActionOnTouchMouseDown() {
    // Has to be reset first: GetTileClicked leaves x and y alone when no cell is hit, and the
    // previous press's cell would remain.
    downClick = NClicker{};
    GetTileClicked(downClick.x, downClick.y, downClick.ctrlObj);
    // A press on a tile also has no control, so a drag may start on the board itself.
    if (downClick.ctrlObj == nullptr) {
        current_action_alt = NinjaAction::scrolling;
        return NinjaAction::scrolling;
    }
    if (const NinjaSkillLauncher* launcher = mission_.skillBar.LauncherOf(downClick.ctrlObj)) {
        helpNote = launcher->deviceHelp;  // held long enough, the press opens it
    }
    return NinjaAction::none;
}

// Shared end of pointer and key reads. It always ends the held press's help, then turns the input
// into at most one command if the cool-down has passed. A release that comes too early is dropped,
// not kept for later.
void BoardInput::OnBoardRelease() {
    helpTimerActive = false;
    helpTimer = 0;
    helpNote = nullptr;
    mission_.heroStatus.HideShieldReflexes();
    mission_.dialogs.showHelp = false;
    if (mission_.inputBlocked) {
        _controllerType = 0;
        return;
    }

    if (freezeTimer > freezeTime) {
        mission_.PlaySound("buttonClick", kStepSoundPitch);
        // Set back before the command is known, so a release that asks for nothing still plays the
        // click and costs a full cool-down.
        freezeTimer = 0;
        MissionCommand command;
        if (_controllerType == 1) {
            command = ActionOnKeyPress(controlObj);
            mission_.engine().input().ResetAxes();
        } else {
            command = ActionOnTouch(controlObj);
        }
        _controllerType = 0;
        const MissionState& state = mission_.State();
        // Copied before the command is applied, to tell afterwards whether a turn was taken: 7
        // before and 8 after scrolls the view, 7 and 7 does not.
        const std::int32_t turnsBefore = state.stepStorage.steps;
        if (command.kind != MissionCommand::Kind::none) {
            mission_.ApplyCommand(command);  // what asks for nothing is no command
        }
        // While a jump waits for its target, the step list holds the phase door's marks, and
        // redrawing the steps would destroy them.
        if (!rules::JumpTargetWaits(state)) {
            ShowStepHighlights();
        }
        if (state.stepStorage.steps > turnsBefore) {
            mission_.ScrollOnMove(state.heroY);  // the view follows every turn taken
        }
    }
    // A key read that was not accepted must not turn the next tap into a key read.
    _controllerType = 0;

    // Also reached when the cool-down refused the release, but not when input is blocked.
    mission_.hud.UpdateRewindButton();
    mission_.missionExit.UpdateExitButton();
}

// ---------------------------------------------------------------- what was hit

engine::Vec3 BoardInput::PointerWorld() const {
    const engine::Vec2 pixel = mission_.input().pointer().position;
    const engine::Camera* camera = mission_.cameraRig.mainCamera;
    // Without a main camera the pixel position itself stands in for the world position.
    return camera != nullptr ? camera->ScreenToWorld(pixel) : engine::Vec3{pixel};
}

// Looks for a control first and a tile last. A hit on skip, rewind or exit ends the search with no
// cell set, while a skill button lets it go on, so the cell beneath may be reported along with the
// button.
void BoardInput::GetTileClicked(std::int32_t& x, std::int32_t& y, SceneObject*& ctrlObj) const {
    const engine::Vec3 p = PointerWorld();
    const engine::Vec2 pixel = mission_.input().pointer().position;
    ctrlObj = nullptr;
    // The loop does not stop at a hit, so the last of several overlapping buttons is taken.
    for (SceneObject* button : mission_.skillBar.SkillButtons) {
        if (ControlHit(button, pixel, p, kSkillButtonReach)) {
            ctrlObj = button;
        }
    }
    const MissionHud& hud = mission_.hud;
    // Tried in this order, the first hit winning and replacing any skill button found above.
    for (auto [control, reach] : {std::pair{hud.skipStep, kTurnButtonReach}, std::pair{hud.rewindButton, kTurnButtonReach},
                                  std::pair{mission_.missionExit.exitButton, kExitButtonReach}}) {
        if (ControlHit(control, pixel, p, reach)) {
            ctrlObj = control;
            return;
        }
    }
    const TileArray& tiles = mission_.boardView.tiles;
    for (std::int32_t row = 0; row < tiles.YSize(); ++row) {
        for (std::int32_t column = 0; column < tiles.XSize(); ++column) {
            const SceneObject* tile = tiles(column, row);
            if (tile == nullptr) {
                continue;
            }
            const engine::Vec3 t = tile->position();
            // A tile centred on (3, 2) is hit from (3.7, 2.6), being 0.7 and 0.6 away. Where
            // windows overlap, the first tile in row order wins.
            if (std::abs(t.x - p.x) < kTileHitX && std::abs(t.y - p.y) < kTileHitY) {
                x = column;
                y = row;
                return;
            }
        }
    }
}

// ---------------------------------------------------------------- reading a release

MissionCommand BoardInput::ActionOnTouch(SceneObject*& ctrlObj) {
    // Start as no cell because GetTileClicked writes them only on a hit.
    std::int32_t tx = NClicker::kNoCell;
    std::int32_t ty = NClicker::kNoCell;
    GetTileClicked(tx, ty, ctrlObj);
    upClick = {tx, ty, ctrlObj};
    const MissionState& state = mission_.State();
    const bool waiting = state.target_mode != SkillType::none;
    // While a skill waits for its target, only the place of the release counts, so the press need
    // not match it.
    if (!waiting && !NClicker::Match(upClick, downClick)) {
        return MissionCommand::None();  // pressed on one thing, released on another
    }
    MoveToken token = MoveToken::OfTap(tx, ty);
    if (ctrlObj == nullptr) {
        // A drag that ends over the board is no step. With a target awaited this is not asked, and
        // the release counts as the choice.
        if (!waiting && mission_.cameraRig.Dragging()) {
            return MissionCommand::None();
        }
    } else if (ctrlObj == mission_.hud.skipStep) {
        token = MoveToken::OfButton(MoveToken::Button::skip);
    } else if (ctrlObj == mission_.hud.rewindButton) {
        token = MoveToken::OfButton(MoveToken::Button::rewind);
    } else if (ctrlObj == mission_.missionExit.exitButton) {
        token = MoveToken::OfButton(MoveToken::Button::exit);
    } else {
        // A bar button: a press of its entry, or a miss while a skill waits for its target.
        const std::int32_t entry = mission_.skillBar.EntryOf(ctrlObj);
        // A tap on no cell is sent so that the rules see a missed target instead of a press of
        // another skill.
        if (waiting) return MissionCommand::Tap(NClicker::kNoCell, NClicker::kNoCell);
        if (entry < 0) return MissionCommand::None();
        return MissionCommand::Skill(entry);
    }
    const TokenMeaning meaning = MeaningOf(state, mission_.PageShown(), token);
    // A tap whose meaning is not a command, such as closing a page, changes nothing here.
    if (meaning.kind != TokenMeaning::Kind::command) {
        return MissionCommand::None();
    }
    // The flash only confirms an ordinary tap on the board; the command is returned whether or not
    // it is shown.
    if (!waiting && token.kind == MoveToken::Kind::tap && !rules::DoorBlocks(state, tx, ty)) {
        mission_.boardView.FlashTile(&NinjaPrefabs::blueDotBlinkFVX, tx, ty, kStepFlashScale, kStepFlashSeconds);
    }
    return meaning.command;
}

// Picks one key by fixed priority: arrows, Space, Backspace, 1-4, Escape, Return. The control is
// changed only by a number key; for the others it keeps its earlier value.
MissionCommand BoardInput::ActionOnKeyPress(SceneObject*& ctrlObj) {
    const engine::InputSnapshot& input = mission_.input();
    const float horizontal = input.Axis("Horizontal");
    const float vertical = input.Axis("Vertical");
    std::optional<Key> key;
    // Horizontal is asked before vertical, so a diagonal reading of (0.5, 0.5) means Right.
    if (horizontal < -kAxisThreshold) {
        key = Key::Left;
    } else if (horizontal > kAxisThreshold) {
        key = Key::Right;
    } else if (vertical > kAxisThreshold) {
        key = Key::Up;
    } else if (vertical < -kAxisThreshold) {
        key = Key::Down;
    } else if (input.KeyPressed(Key::Space)) {
        key = Key::Space;
    } else if (input.KeyPressed(Key::Backspace)) {
        key = Key::Backspace;
    }
    const std::vector<SceneObject*>& entries = mission_.skillBar.accessSkillButtons;
    // The test of key skips the loop when an arrow, Space or Backspace was found, and otherwise
    // ends it at the lowest number pressed.
    for (std::size_t i = 0; !key && i < std::size(kAccessKeys); ++i) {
        if (input.KeyPressed(kAccessKeys[i])) {
            // A number beyond the bar's entries clears the control, but the key still goes to
            // MeaningOf, which decides what it means.
            ctrlObj = i < entries.size() ? entries[i] : nullptr;
            key = kAccessKeys[i];
        }
    }
    if (!key && input.KeyPressed(Key::Escape)) {
        key = Key::Escape;
    } else if (!key && (input.KeyPressed(Key::Return) || input.KeyPressed(Key::KeypadEnter))) {
        key = Key::Return;
    }
    if (!key) {
        return MissionCommand::None();
    }
    const TokenMeaning meaning = MeaningOf(mission_.State(), mission_.PageShown(), MoveToken::OfKey(*key));
    // Meanings that close a page are left to ReadKeys, so they become no command here.
    return meaning.kind == TokenMeaning::Kind::command ? meaning.command : MissionCommand::None();
}

// ---------------------------------------------------------------- markers

void BoardInput::ShowStepHighlights() {
    // The old markers go first, or each redraw would pile new ones on top of them.
    HideHighlights();
    const MissionState& state = mission_.State();
    const NinjaPrefabs* prefabs = mission_.ninjaPrefabs;
    const std::string kind = prefabs != nullptr ? prefabs->pathTile : std::string{};
    for (const auto [x, y] : rules::StepTargets(state)) {
        // Named by the offset from the hero: from (4, 4), the cell (5, 4) gives "pathHighlight10"
        // and (3, 4) gives "pathHighlight-10".
        const std::string name =
            "pathHighlight" + std::to_string(x - state.heroX) + std::to_string(y - state.heroY);
        // AddMarker may return null; only real markers are kept, because DestroyMarkers uses each
        // pointer untested.
        if (SceneObject* marker = mission_.boardView.AddMarker(kind, x, y, name)) {
            highligts.push_back(marker);
        }
    }
}

void BoardInput::HideHighlights() { DestroyMarkers(highligts); }

void BoardInput::ShowAttackTiles(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
    HideAttackTiles();
    const NinjaPrefabs* prefabs = mission_.ninjaPrefabs;
    const std::string kind = prefabs != nullptr ? prefabs->attackTile : std::string{};
    // Both corners are included, so (2, 3)-(4, 4) covers six cells. The corners must be given in
    // ascending order; reversed ones cover nothing.
    for (std::int32_t y = y0; y <= y1; ++y) {
        for (std::int32_t x = x0; x <= x1; ++x) {
            const SceneObject* tile = mission_.boardView.TileAt(x, y);
            // The tile only supplies the name; a cell without one is still passed to AddMarker,
            // under the bare name "at".
            if (SceneObject* marker =
                    mission_.boardView.AddMarker(kind, x, y, "at" + (tile != nullptr ? tile->name() : std::string{}))) {
                attackHighligts.push_back(marker);
            }
        }
    }
}

// A phase door's cells are step markers named by their cell; the hero's own is no target.
void BoardInput::MarkTargets(const TurnEvent& marked) {
    // An ordinary skill's target area goes into its own list, leaving the step markers in place.
    if (!marked.flag) {
        ShowAttackTiles(marked.fromX, marked.fromY, marked.x, marked.y);
        return;
    }
    HideHighlights();
    const MissionState& state = mission_.State();
    const NinjaPrefabs* prefabs = mission_.ninjaPrefabs;
    const std::string kind = prefabs != nullptr ? prefabs->attackTile : std::string{};
    for (std::int32_t y = marked.fromY; y <= marked.y; ++y) {
        for (std::int32_t x = marked.fromX; x <= marked.x; ++x) {
            if (x == state.heroX && y == state.heroY) {
                continue;
            }
            if (SceneObject* marker = mission_.boardView.AddMarker(
                    kind, x, y, "highlight_x" + std::to_string(x) + "_y_" + std::to_string(y))) {
                // Kept in the step list, so the next ShowStepHighlights or HideHighlights removes
                // these marks as well.
                highligts.push_back(marker);
            }
        }
    }
}

void BoardInput::HideAttackTiles() { DestroyMarkers(attackHighligts); }

}  // namespace quon
