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
#include "mission/move_tokens.hpp"
#include "mission/ninja_controller.hpp"
#include "mission/ninja_prefabs.hpp"
#include "progress/quon_level_mapper.hpp"
#include "rules/mission_rules.hpp"

namespace quon {

namespace {

using engine::Key;
using engine::SceneObject;

// Both Update, through HoldsAxis, and ActionOnKeyPress compare against this value, and they must
// agree: an axis that passed only the first test would spend the cool-down and play the click
// without giving a key. The comparisons are strict, so a reading of exactly 0.2 counts as centred.
constexpr float kAxisThreshold = 0.2f;
constexpr float kStepSoundPitch = 0.85f;
// Control hit tests: squared world distance from the pointer, per unit of the control's scale.
constexpr float kSkillButtonReach = 0.2f;
// Because the distance is squared, 0.5 at scale 1 means a radius of about 0.71 world units.
constexpr float kTurnButtonReach = 0.5f;  // skip and rewind
constexpr float kExitButtonReach = 0.08f;
// A tile is hit within these world distances of its centre.
constexpr float kTileHitX = 0.8f;
constexpr float kTileHitY = 0.7f;
constexpr float kStepFlashScale = 3.9f;
constexpr float kStepFlashSeconds = 0.7f;
constexpr Key kAccessKeys[] = {Key::Alpha1, Key::Alpha2, Key::Alpha3, Key::Alpha4};

bool HoldsAxis(float value) { return value < -kAxisThreshold || value > kAxisThreshold; }

// A widget is hit where it is drawn. A reach in world units would make the buttons of a
// narrow board, seen closer, cover each other: the skip button's reach took in the exit button.
// A control in the world is hit within its reach of its position.
bool ControlHit(const SceneObject* control, engine::Vec2 pixel, engine::Vec3 p, float reach) {
    if (control == nullptr || !control->activeInHierarchy()) {
        return false;  // a hidden control takes no taps
    }
    // A control with a rect under a canvas is tested in screen pixels, and its world position and
    // reach play no part.
    if (const auto* canvas = control->GetComponentInParent<engine::Canvas>(); canvas && control->rect) {
        return canvas->ScreenRect(*control).Contains(pixel);
    }
    // The scale multiplies the squared distance, so a control at twice the scale is hit within
    // about 1.41 times the radius, not twice.
    return (p.xy() - control->position().xy()).SqrLength() < reach * control->localScale().x;
}

void DestroyMarkers(std::vector<SceneObject*>& markers) {
    for (SceneObject* marker : markers) {
        marker->Destroy();
    }
    // The list must be emptied along with the objects, or the next call would destroy the same
    // markers again through stale pointers.
    markers.clear();
}

}  // namespace

// ---------------------------------------------------------------- frame update

void NinjaController::Update() {
    if (!mapDescription) {
        return;  // no board to play on
    }
    const engine::Pointer& pointer = input().pointer();
    // A press that lands on the interface never sets boardPressed_, so its release is ignored too.
    // A press that began on the board is still answered when the pointer comes up over the
    // interface.
    if (pointer.pressed && !engine().ui().pointerOverUi()) {
        boardPressed_ = true;
        OnBoardPress();
    }
    if (pointer.released && boardPressed_) {
        boardPressed_ = false;
        OnBoardRelease();
    }

    const float dt = time().deltaTime();
    freezeTimer += dt;
    initialDelayTimer += dt;
    missionExit.FollowExitTile();

    // OnBoardPress starts this timer and OnBoardRelease stops it. The note is copied and the timer
    // state cleared before the dialog opens, so one long press opens it once. Without a note the
    // timer runs on and nothing happens.
    if (helpTimerActive) {
        helpTimer += dt;
        if (helpTimer > helpTimerLimit && helpNote != nullptr) {
            const NoteRef note = helpNote;
            helpTimer = 0;
            helpTimerActive = false;
            helpNote = nullptr;
            dialogs.DeviceHelpDialog(note);
        }
    }

    // Keys: each that holds runs the release handler; the first one read resets the
    // cool-down (and this frame's keys), so one frame gives one action at most.
    const float horizontal = input().Axis("Horizontal");
    const float vertical = input().Axis("Vertical");
    // Escape opens the leave dialog and closes it: what Escape and Return mean is read before
    // this frame's keys, or the dialog Escape opens would close in the same frame.
    const bool enterPressed = input().KeyPressed(Key::Return) || input().KeyPressed(Key::KeypadEnter);
    const TokenMeaning escape = input().KeyPressed(Key::Escape)
                                    ? MeaningOf(state_, PageShown(), MoveToken::OfKey(Key::Escape))
                                    : TokenMeaning{};
    const TokenMeaning enter = enterPressed ? MeaningOf(state_, PageShown(), MoveToken::OfKey(Key::Return))
                                            : TokenMeaning{};
    const auto answers = [](const TokenMeaning& meaning, MissionCommand::Kind answer) {
        return meaning.kind == TokenMeaning::Kind::command && meaning.command.kind == answer;
    };
    // Setting _controllerType to 1 makes OnBoardRelease read the keys instead of the pointer. The
    // accepted release sets freezeTimer back to 0, so the later calls in the same frame fail the
    // test here.
    auto keyRelease = [this](bool holds) {
        if (holds && !inputBlocked && freezeTimer > freezeTime) {
            _controllerType = 1;
            OnBoardRelease();
        }
    };
    keyRelease(HoldsAxis(horizontal));
    keyRelease(HoldsAxis(vertical));
    keyRelease(input().KeyPressed(Key::Space));
    keyRelease(input().KeyPressed(Key::Backspace));
    // Escape and the access keys share one call because ActionOnKeyPress works out for itself
    // which of them is down.
    bool accessKey = input().KeyPressed(Key::Escape);
    for (Key k : kAccessKeys) {
        accessKey = accessKey || input().KeyPressed(k);
    }
    keyRelease(accessKey);
    // Closing a page or answering no does not depend on inputBlocked or the cool-down, unlike the
    // board actions above.
    if (escape.kind == TokenMeaning::Kind::closePage || answers(escape, MissionCommand::Kind::no)) {
        ContinuePlay();
    }

    if (enterPressed) {
        if (enter.kind == TokenMeaning::Kind::closePage) {
            ContinuePlay();
        } else if (answers(enter, MissionCommand::Kind::yes)) {
            LeaveMap();
        } else {
            // No cool-down test is needed at this point, since OnBoardRelease makes its own. If
            // another key has already acted in this frame, freezeTimer is 0 and Return does
            // nothing more.
            _controllerType = 1;
            OnBoardRelease();
        }
    }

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
    // Update has already set boardPressed_, so the release still arrives even when the press was
    // blocked.
    if (inputBlocked) {
        return;
    }
    helpTimerActive = true;
    ActionOnTouchMouseDown();
}

NinjaAction NinjaController::ActionOnTouchMouseDown() {
    // GetTileClicked writes the cell only when it hits a tile, so a fresh NClicker is needed;
    // otherwise the cell of the previous press would remain and could match the next release.
    downClick = NClicker{};
    GetTileClicked(downClick.x, downClick.y, downClick.ctrlObj);
    if (downClick.ctrlObj == nullptr) {
        current_action_alt = NinjaAction::scrolling;
        return NinjaAction::scrolling;
    }
    if (const NinjaSkillLauncher* launcher = skillBar.LauncherOf(downClick.ctrlObj)) {
        helpNote = launcher->deviceHelp;  // held long enough, the press opens it
    }
    return NinjaAction::none;
}

// Serves both pointer and key releases, with _controllerType telling them apart. The help timer
// and the shield display are reset before the inputBlocked test, so a blocked release still ends a
// long press.
void NinjaController::OnBoardRelease() {
    helpTimerActive = false;
    helpTimer = 0;
    helpNote = nullptr;
    heroStatus.HideShieldReflexes();
    showHelp = false;
    if (inputBlocked) {
        _controllerType = 0;
        return;
    }

    if (freezeTimer > freezeTime) {
        PlaySound("buttonClick", kStepSoundPitch);
        freezeTimer = 0;
        MissionCommand command;
        if (_controllerType == 1) {
            command = ActionOnKeyPress(controlObj);
            // Update copied both axis values before calling here, so this reset does not stop its
            // vertical check in the same frame; the zeroed freezeTimer does.
            engine().input().ResetAxes();
        } else {
            command = ActionOnTouch(controlObj);
        }
        _controllerType = 0;
        // This has to be read before ApplyCommand changes state_. A command that leaves the count
        // equal or lower does not scroll here; ShowRewind does its own scrolling.
        const std::int32_t turnsBefore = state_.stepStorage.steps;
        if (command.kind != MissionCommand::Kind::none) {
            ApplyCommand(command);  // what asks for nothing is no command
        }
        // Step highlights and the cells MarkTargets places for a flagged event share the list
        // highligts, so drawing steps while a jump target waits would wipe the cells to choose
        // from.
        if (!rules::JumpTargetWaits(state_)) {
            ShowStepHighlights();
        }
        if (state_.stepStorage.steps > turnsBefore) {
            ScrollOnMove(state_.heroY);  // the view follows every turn taken
        }
    }
    // A key read that was not accepted must not turn the next tap into a key read.
    _controllerType = 0;

    hud.UpdateRewindButton();
    missionExit.UpdateExitButton();
}

// ---------------------------------------------------------------- what was hit

engine::Vec3 NinjaController::PointerWorld() const {
    const engine::Vec2 pixel = input().pointer().position;
    // Without a camera the pixel position itself stands in for the world position.
    return cameraRig.mainCamera != nullptr ? cameraRig.mainCamera->ScreenToWorld(pixel) : engine::Vec3{pixel};
}

// Looks for skill buttons first, then the skip, rewind and exit controls, then tiles. On a miss x
// and y keep what the caller put in, so callers must set them beforehand.
void NinjaController::GetTileClicked(std::int32_t& x, std::int32_t& y, SceneObject*& ctrlObj) const {
    const engine::Vec3 p = PointerWorld();
    const engine::Vec2 pixel = input().pointer().position;
    ctrlObj = nullptr;
    for (SceneObject* button : skillBar.SkillButtons) {
        if (ControlHit(button, pixel, p, kSkillButtonReach)) {
            // There is no return here: a later button replaces an earlier one, the controls below
            // can replace both, and the tile scan still runs. A skill button can therefore come
            // back together with the cell lying under it.
            ctrlObj = button;
        }
    }
    for (auto [control, reach] : {std::pair{hud.skipStep, kTurnButtonReach}, std::pair{hud.rewindButton, kTurnButtonReach},
                                  std::pair{missionExit.exitButton, kExitButtonReach}}) {
        if (ControlHit(control, pixel, p, reach)) {
            ctrlObj = control;
            return;
        }
    }
    for (std::int32_t row = 0; row < tiles.YSize(); ++row) {
        for (std::int32_t column = 0; column < tiles.XSize(); ++column) {
            const SceneObject* tile = tiles(column, row);
            if (tile == nullptr) {
                continue;
            }
            const engine::Vec3 t = tile->position();
            // The box around a centre is 1.6 wide and 1.4 high. Where boxes overlap, the first
            // tile in row order wins, not the nearest one.
            if (std::abs(t.x - p.x) < kTileHitX && std::abs(t.y - p.y) < kTileHitY) {
                x = column;
                y = row;
                return;
            }
        }
    }
}

void NinjaController::FlashTile(std::string NinjaPrefabs::*effect, std::int32_t x, std::int32_t y,
                                float scale, float seconds) {
    // Contains has to come first, so that a cell outside the grid is not looked up.
    if (tiles.Contains(x, y) && tiles(x, y) != nullptr) {
        Flash(effect, *tiles(x, y), scale, seconds, false);
    }
}

// ---------------------------------------------------------------- reading a release

MissionCommand NinjaController::ActionOnTouch(SceneObject*& ctrlObj) {
    std::int32_t tx = NClicker::kNoCell;
    std::int32_t ty = NClicker::kNoCell;
    GetTileClicked(tx, ty, ctrlObj);
    upClick = {tx, ty, ctrlObj};
    // While a skill waits for its target, a release counts wherever the press began and even if
    // the camera was dragged. Otherwise press and release must match, and a drag is not a tap.
    const bool waiting = state_.target_mode != SkillType::none;
    if (!waiting && !NClicker::Match(upClick, downClick)) {
        return MissionCommand::None();  // pressed on one thing, released on another
    }
    // The token starts as a tap on the cell and is replaced when a control was hit. If nothing was
    // hit it carries kNoCell twice, and MeaningOf decides what that means.
    MoveToken token = MoveToken::OfTap(tx, ty);
    if (ctrlObj == nullptr) {
        if (!waiting && cameraRig.Dragging()) {
            return MissionCommand::None();
        }
    } else if (ctrlObj == hud.skipStep) {
        token = MoveToken::OfButton(MoveToken::Button::skip);
    } else if (ctrlObj == hud.rewindButton) {
        token = MoveToken::OfButton(MoveToken::Button::rewind);
    } else if (ctrlObj == missionExit.exitButton) {
        token = MoveToken::OfButton(MoveToken::Button::exit);
    } else {
        // A bar button: a press of its entry, or a miss while a skill waits for its target.
        const auto entry = std::ranges::find(skillBar.accessSkillButtons, ctrlObj);
        // This test precedes the lookup of the entry, so pressing any bar button during targeting
        // counts as a miss and does not launch another skill.
        if (waiting) return MissionCommand::Tap(NClicker::kNoCell, NClicker::kNoCell);
        if (entry == skillBar.accessSkillButtons.end()) return MissionCommand::None();
        // The command carries the position in accessSkillButtons, counted from zero: the third
        // button gives Skill(2).
        return MissionCommand::Skill(static_cast<std::int32_t>(entry - skillBar.accessSkillButtons.begin()));
    }
    const TokenMeaning meaning = MeaningOf(state_, PageShown(), token);
    if (meaning.kind != TokenMeaning::Kind::command) {
        return MissionCommand::None();
    }
    // The command is applied only after this method returns, so DoorBlocks still judges the board
    // as it was when tapped. Button tokens do not flash a tile.
    if (!waiting && token.kind == MoveToken::Kind::tap && !rules::DoorBlocks(state_, tx, ty)) {
        FlashTile(&NinjaPrefabs::blueDotBlinkFVX, tx, ty, kStepFlashScale, kStepFlashSeconds);
    }
    return meaning.command;
}

// Picks one key in a fixed order: horizontal axis, vertical axis, Space, Backspace, the access
// keys, Escape, Return. With horizontal at 0.5 and vertical at 0.9 the result is Right, although
// the vertical reading is larger.
MissionCommand NinjaController::ActionOnKeyPress(SceneObject*& ctrlObj) {
    const float horizontal = input().Axis("Horizontal");
    const float vertical = input().Axis("Vertical");
    std::optional<Key> key;
    if (horizontal < -kAxisThreshold) {
        key = Key::Left;
    } else if (horizontal > kAxisThreshold) {
        key = Key::Right;
    } else if (vertical > kAxisThreshold) {
        key = Key::Up;
    } else if (vertical < -kAxisThreshold) {
        key = Key::Down;
    } else if (input().KeyPressed(Key::Space)) {
        key = Key::Space;
    } else if (input().KeyPressed(Key::Backspace)) {
        key = Key::Backspace;
    }
    for (std::size_t i = 0; !key && i < std::size(kAccessKeys); ++i) {
        if (input().KeyPressed(kAccessKeys[i])) {
            // A number key beyond the last button clears ctrlObj, yet the key is still passed to
            // MeaningOf.
            ctrlObj = i < skillBar.accessSkillButtons.size() ? skillBar.accessSkillButtons[i] : nullptr;
            key = kAccessKeys[i];
        }
    }
    if (!key && input().KeyPressed(Key::Escape)) {
        key = Key::Escape;
    } else if (!key && (input().KeyPressed(Key::Return) || input().KeyPressed(Key::KeypadEnter))) {
        key = Key::Return;
    }
    if (!key) {
        return MissionCommand::None();
    }
    const TokenMeaning meaning = MeaningOf(state_, PageShown(), MoveToken::OfKey(*key));
    // A closePage meaning yields no command here, because Update closes pages itself for Escape
    // and Return.
    return meaning.kind == TokenMeaning::Kind::command ? meaning.command : MissionCommand::None();
}

// ---------------------------------------------------------------- markers

SceneObject* NinjaController::AddMarker(const std::string& kind, std::int32_t x, std::int32_t y,
                                        std::string name) {
    // Returns null when no template exists for the kind, so callers test the result before storing
    // it.
    if (kind.empty() || !engine().templates().Has(kind)) {
        return nullptr;
    }
    SceneObject& marker = engine().templates().Instantiate(kind, object());
    marker.SetName(std::move(name));
    engine::Vec3 p = TileLocalPosition(x, y);
    p.z -= looks::kMarkerDepth;
    marker.SetLocalPosition(p);
    return &marker;
}

void NinjaController::ShowStepHighlights() {
    HideHighlights();
    const std::string kind = ninjaPrefabs != nullptr ? ninjaPrefabs->pathTile : std::string{};
    for (const auto [x, y] : rules::StepTargets(state_)) {
        // The name holds the offset from the hero: with the hero at column 3, row 4, a target at
        // column 2, row 4 is named "pathHighlight-10".
        const std::string name =
            "pathHighlight" + std::to_string(x - state_.heroX) + std::to_string(y - state_.heroY);
        if (SceneObject* marker = AddMarker(kind, x, y, name)) {
            highligts.push_back(marker);
        }
    }
}

void NinjaController::HideHighlights() { DestroyMarkers(highligts); }

// Both corners are included, so 2,1 to 3,2 asks for four markers. If an end lies before its start,
// the old markers are cleared and none are added.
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
    // The flag chooses the list as well as the look: unflagged areas go to attackHighligts and are
    // removed by HideAttackTiles, flagged ones go to highligts and are removed by HideHighlights.
    if (!marked.flag) {
        ShowAttackTiles(marked.fromX, marked.fromY, marked.x, marked.y);
        return;
    }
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

}  // namespace quon
