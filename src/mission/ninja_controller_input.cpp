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
#include "entities/droid_exit.hpp"
#include "entities/droid_kinds.hpp"
#include "mission/ninja_controller.hpp"
#include "mission/ninja_prefabs.hpp"
#include "progress/quon_level_mapper.hpp"

namespace quon {

namespace {

using engine::Key;
using engine::SceneObject;

constexpr float kAxisThreshold = 0.2f;
constexpr float kStepSoundPitch = 0.85f;
constexpr float kWrongPlacePitch = 1.2f;
// Control hit tests: squared world distance from the pointer, per unit of the control's scale.
constexpr float kSkillButtonReach = 0.2f;
constexpr float kTurnButtonReach = 0.5f;  // skip and rewind
constexpr float kExitButtonReach = 0.08f;
// A tile is hit within these world distances of its centre.
constexpr float kTileHitX = 0.8f;
constexpr float kTileHitY = 0.7f;
constexpr float kStepFlashScale = 3.9f;
constexpr float kStepFlashSeconds = 0.7f;
constexpr float kRedDotScale = 2;
constexpr float kRedDotSeconds = 1;
constexpr float kSkipFlashScale = 1.4f;
constexpr float kSkipFlashSeconds = 1;
constexpr float kExitButtonUpdateDelay = 0.1f;
constexpr engine::Vec2 kExitCrossSize{72, 72};
constexpr engine::Vec2 kExitDoorSize{130, 120};
constexpr Key kAccessKeys[] = {Key::Alpha1, Key::Alpha2, Key::Alpha3, Key::Alpha4};

bool HoldsAxis(float value) { return value < -kAxisThreshold || value > kAxisThreshold; }

// Where a control stands in the world: the centre of a widget is carried through the camera.
std::optional<engine::Vec3> ControlPosition(const engine::Camera& camera, const SceneObject& control) {
    if (!control.activeInHierarchy()) {
        return std::nullopt;  // a hidden control takes no taps
    }
    if (const auto* canvas = control.GetComponentInParent<engine::Canvas>(); canvas && control.rect) {
        return camera.ScreenToWorld(canvas->ScreenRect(control).center());
    }
    return control.position();
}

bool ControlHit(const engine::Camera& camera, const SceneObject* control, engine::Vec3 p, float reach) {
    if (control == nullptr) {
        return false;
    }
    const std::optional<engine::Vec3> at = ControlPosition(camera, *control);
    return at && (p.xy() - at->xy()).SqrLength() < reach * control->localScale().x;
}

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
    FollowExitTile();

    if (helpTimerActive) {
        helpTimer += dt;
        if (helpTimer > helpTimerLimit && helpNote != nullptr) {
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
    bool accessKey = input().KeyPressed(Key::Escape);
    for (Key k : kAccessKeys) {
        accessKey = accessKey || input().KeyPressed(k);
    }
    keyRelease(accessKey);

    if (input().KeyPressed(Key::Return) || input().KeyPressed(Key::KeypadEnter)) {
        if (DeviceHelpOpen()) {
            ContinuePlay();
        } else {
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
    if (inputBlocked) {
        return;
    }
    helpTimerActive = true;
    ActionOnTouchMouseDown();
}

NinjaAction NinjaController::ActionOnTouchMouseDown() {
    downClick = NClicker{};
    GetTileClicked(downClick.x, downClick.y, downClick.ctrlObj);
    if (downClick.ctrlObj == nullptr) {
        current_action_alt = NinjaAction::scrolling;
        return NinjaAction::scrolling;
    }
    // A device button's help record becomes helpNote here once the skill bar gives its
    // buttons their launchers.
    return NinjaAction::none;
}

void NinjaController::OnBoardRelease() {
    helpTimerActive = false;
    helpTimer = 0;
    helpNote = nullptr;
    showHelp = false;
    if (inputBlocked) {
        _controllerType = 0;
        return;
    }

    bool accepted = false;
    if (freezeTimer > freezeTime) {
        accepted = true;
        PlaySound("buttonClick", kStepSoundPitch);
        freezeTimer = 0;
        FindHero(ninjaValues.oldX, ninjaValues.oldY);

        NinjaAction action = NinjaAction::none;
        if (_controllerType == 1) {
            action = ActionOnKeyPress(controlObj);
            engine().input().ResetAxes();
        } else if (_controllerType == 0) {
            action = ActionOnTouch(controlObj);
        }
        current_action = action;
        _controllerType = 0;

        if (target_mode != SkillType::phaseDoor) {
            ShowStepHighlights();
        }
        CountDownInvisibility(action);
        RunAction(action);
    }
    // A key read that was not accepted must not turn the next tap into a key read.
    _controllerType = 0;

    UpdateRewindButton();
    UpdateExitButton();
    const bool tookTurn = current_action == NinjaAction::step || current_action == NinjaAction::skip ||
                          current_action == NinjaAction::target ||
                          current_action == NinjaAction::massFreeze;
    if (accepted && tookTurn) {
        StoreTurn();
    }
    ResourceCheck();
}

void NinjaController::CountDownInvisibility(NinjaAction action) {
    NinjaValues& nv = ninjaValues;
    const bool spends = action == NinjaAction::step || action == NinjaAction::skip ||
                        action == NinjaAction::freeze || action == NinjaAction::teleport ||
                        action == NinjaAction::massFreeze;
    if (nv.invisibleLimit <= 0 || !spends) {
        return;
    }
    --nv.invisibleLimit;
    if (nv.invisibleLimit <= 0) {
        nv.invisibleLimit = 0;
        nv.invisible = false;
    }
    InvisibilityUpdate();  // the display, and the hero's looks
}

void NinjaController::RunAction(NinjaAction action) {
    NinjaValues& nv = ninjaValues;
    switch (action) {
        case NinjaAction::skip:
            if (skipStep != nullptr) {
                Flash(&NinjaPrefabs::pressButtonVFX, *skipStep, kSkipFlashScale, kSkipFlashSeconds, true);
            }
            [[fallthrough]];
        case NinjaAction::step:
            FindHero(nv.currentX, nv.currentY);
            ScrollOnMove(nv.currentY);
            UpdateDroids(nv.currentX, nv.currentY, nv.oldX, nv.oldY);
            break;
        case NinjaAction::target:
            ScrollOnMove(nv.currentY);
            if (target_mode == SkillType::freeze) {
                FreezeTarget();
            }
            // The phase door's jump and the mine's detonation are resolved by their skills.
            break;
        case NinjaAction::rewind:
            RewindOneTurn();
            break;
        default:
            // The exit button's leave dialog opens with the mission end.
            break;
    }
}

void NinjaController::FreezeTarget() {
    NinjaValues& nv = ninjaValues;
    Droid* target = nv.targetedDroid ? ninjaEnemies.Find(*nv.targetedDroid) : nullptr;
    if (target == nullptr || std::abs(target->GetY() - nv.oldY) >= nv.freezeLinesCount) {
        return;  // out of the skill's rows: nothing freezes and the skill keeps waiting
    }
    target->FreezeSelf(nv.freezeDuration + 1);
    FindHero(nv.currentX, nv.currentY);
    if (skill_skip_step) {
        UpdateDroids(nv.currentX, nv.currentY, nv.oldX, nv.oldY);
    }
    nv.freezeDuration = 0;
    nv.freezeLinesCount = 1;
    target_mode = SkillType::none;
    nv.targetedDroid.reset();
}

// ---------------------------------------------------------------- what was hit

engine::Vec3 NinjaController::PointerWorld() const {
    const engine::Vec2 pixel = input().pointer().position;
    return mainCamera != nullptr ? mainCamera->ScreenToWorld(pixel) : engine::Vec3{pixel};
}

void NinjaController::GetTileClicked(std::int32_t& x, std::int32_t& y, SceneObject*& ctrlObj) const {
    const engine::Vec3 p = PointerWorld();
    ctrlObj = nullptr;
    if (mainCamera != nullptr) {
        for (SceneObject* button : SkillButtons) {
            if (ControlHit(*mainCamera, button, p, kSkillButtonReach)) {
                ctrlObj = button;
            }
        }
        for (auto [control, reach] : {std::pair{skipStep, kTurnButtonReach},
                                      std::pair{rewindButton, kTurnButtonReach},
                                      std::pair{exitButton, kExitButtonReach}}) {
            if (ControlHit(*mainCamera, control, p, reach)) {
                ctrlObj = control;
                return;
            }
        }
    }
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

void NinjaController::FlashTile(std::string NinjaPrefabs::*effect, std::int32_t x, std::int32_t y,
                                float scale, float seconds) {
    if (tiles.Contains(x, y) && tiles(x, y) != nullptr) {
        Flash(effect, *tiles(x, y), scale, seconds, false);
    }
}

bool NinjaController::DoorBlocks(std::int32_t x, std::int32_t y) const {
    for (const DroidBlocked* door : blockedTiles) {
        if (door->SectorBlocked(x, y)) {
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------- reading a release

NinjaAction NinjaController::ActionOnTouch(SceneObject*& ctrlObj) {
    std::int32_t tx = NClicker::kNoCell;
    std::int32_t ty = NClicker::kNoCell;
    GetTileClicked(tx, ty, ctrlObj);
    upClick = {tx, ty, ctrlObj};
    switch (target_mode) {
        case SkillType::none: return TapWithoutTarget(tx, ty, ctrlObj);
        case SkillType::freeze: return TapFreezeTarget(tx, ty, ctrlObj);
        case SkillType::phaseDoor: return TapPhaseDoorTarget(tx, ty, ctrlObj);
        case SkillType::mineDetonation: return TapMineTarget(tx, ty, ctrlObj);
        default: return TapFallback(tx, ty, ctrlObj);
    }
}

NinjaAction NinjaController::TapFallback(std::int32_t tx, std::int32_t ty, const SceneObject* ctrlObj) const {
    if (target_mode != SkillType::none || ctrlObj != nullptr) {
        return NinjaAction::none;
    }
    std::int32_t hx = 0;
    std::int32_t hy = 0;
    FindHero(hx, hy);
    return tx != hx || ty != hy ? NinjaAction::scrolling : NinjaAction::none;
}

NinjaAction NinjaController::TapWithoutTarget(std::int32_t tx, std::int32_t ty, SceneObject* ctrlObj) {
    if ((ctrlObj == nullptr && DoorBlocks(tx, ty)) || !NClicker::Match(upClick, downClick)) {
        return TapFallback(tx, ty, ctrlObj);
    }
    std::int32_t hx = 0;
    std::int32_t hy = 0;
    FindHero(hx, hy);
    if (ctrlObj != nullptr) {
        if (ctrlObj == skipStep) return NinjaAction::skip;
        if (ctrlObj == rewindButton) return NinjaAction::rewind;
        if (ctrlObj == exitButton) return NinjaAction::exitDialog;
        // A device button runs its skill here (RunButtonSkill) once the skill bar exists.
        return TapFallback(tx, ty, ctrlObj);
    }
    if (_cameraMoving) {
        return NinjaAction::none;
    }
    FlashTile(&NinjaPrefabs::blueDotBlinkFVX, tx, ty, kStepFlashScale, kStepFlashSeconds);
    const std::int32_t dx = tx - hx;
    const std::int32_t dy = ty - hy;
    if (std::abs(dx) + std::abs(dy) == 1) {
        Move(dx < 0 ? MoveDir::left : dx > 0 ? MoveDir::right : dy < 0 ? MoveDir::up : MoveDir::down);
        return NinjaAction::step;
    }
    if (ninjaValues.diagonalStepActive && std::abs(dx) == 1 && std::abs(dy) == 1) {
        NinjaValues& nv = ninjaValues;
        --nv.diagonalStepLimit;
        if (nv.diagonalStepLimit <= 0) {
            nv.diagonalStepLimit = 0;
            nv.diagonalStepActive = false;
        }
        DiagonalUpdate();
        Move(dx > 0 ? (dy < 0 ? MoveDir::rightUp : MoveDir::rightDown)
                    : (dy < 0 ? MoveDir::leftUp : MoveDir::leftDown));
        return NinjaAction::step;
    }
    return TapFallback(tx, ty, ctrlObj);
}

void NinjaController::MissedTarget(std::int32_t tx, std::int32_t ty) {
    PlaySound("wrongPlace", kWrongPlacePitch);
    FlashTile(&NinjaPrefabs::redDotBlinkVFX, tx, ty, kRedDotScale, kRedDotSeconds);
    ++ninjaValues.targetAttempts;
}

NinjaAction NinjaController::TapFreezeTarget(std::int32_t tx, std::int32_t ty, SceneObject* ctrlObj) {
    NinjaValues& nv = ninjaValues;
    const Droid* found = FindEnemyOnTile(tx, ty);
    if (found != nullptr) {
        const DroidType kind = found->MyType;
        if (kind == DroidType::card || kind == DroidType::secretCard || kind == DroidType::blocked) {
            found = nullptr;
        }
    }
    nv.targetedDroid = found != nullptr ? EntityIndex(found->index) : std::nullopt;
    if (!nv.targetedDroid) {
        MissedTarget(tx, ty);
    }
    if (nv.targetAttempts >= nv.targetAttemptsLimit) {
        target_mode = SkillType::none;
        nv.waitForTarget = false;
        nv.targetAttempts = 0;
        HideAttackTiles();
    }
    if (nv.targetedDroid) {
        nv.waitForTarget = false;
        nv.targetAttempts = 0;
        HideAttackTiles();
        return NinjaAction::target;
    }
    return TapFallback(tx, ty, ctrlObj);
}

NinjaAction NinjaController::TapPhaseDoorTarget(std::int32_t tx, std::int32_t ty, SceneObject* ctrlObj) {
    NinjaValues& nv = ninjaValues;
    std::int32_t hx = 0;
    std::int32_t hy = 0;
    FindHero(hx, hy);
    const std::int32_t reach = nslTarget != nullptr ? nslTarget->power : 0;
    const bool fits = FindBlockedTile(tx, ty) == nullptr && std::abs(hx - tx) <= reach &&
                      std::abs(hy - ty) <= reach && ctrlObj == nullptr && (tx != hx || ty != hy);
    if (fits) {
        PlaySound("phaseDoor", kWrongPlacePitch);
        nv.targetAttempts = 0;
        nv.targetTX = tx;
        nv.targetTY = ty;
        return NinjaAction::target;
    }
    MissedTarget(tx, ty);
    if (nv.targetAttempts >= nv.targetAttemptsLimit) {
        target_mode = SkillType::none;
        nv.targetAttempts = 0;
        HideHighlights();
        return NinjaAction::none;
    }
    return TapFallback(tx, ty, ctrlObj);
}

NinjaAction NinjaController::TapMineTarget(std::int32_t tx, std::int32_t ty, SceneObject* ctrlObj) {
    NinjaValues& nv = ninjaValues;
    const DroidMine* mine = FindMineOnTile(tx, ty);
    nv.targetedMine = mine != nullptr ? EntityIndex(mine->index) : std::nullopt;
    if (!nv.targetedMine) {
        ++nv.targetAttempts;
        FlashTile(&NinjaPrefabs::wrongPlacement, tx, ty, 1, kRedDotSeconds);
    }
    if (nv.targetAttempts >= nv.targetAttemptsLimit) {
        HideAttackTiles();
        target_mode = SkillType::none;
        nv.waitForTarget = false;
        nv.targetAttempts = 0;
    }
    if (nv.targetedMine) {
        HideAttackTiles();
        nv.waitForTarget = false;
        nv.targetAttempts = 0;
        return NinjaAction::target;
    }
    return TapFallback(tx, ty, ctrlObj);
}

NinjaAction NinjaController::ActionOnKeyPress(SceneObject*& ctrlObj) {
    const float horizontal = input().Axis("Horizontal");
    const float vertical = input().Axis("Vertical");
    std::int32_t hx = 0;
    std::int32_t hy = 0;
    FindHero(hx, hy);
    std::int32_t tx = hx;
    std::int32_t ty = hy;
    if (horizontal < -kAxisThreshold) {
        tx = std::max(hx - 1, 0);
    } else if (horizontal > kAxisThreshold) {
        tx = std::min(hx + 1, xLen - 1);
    } else if (vertical > kAxisThreshold) {
        ty = std::max(hy - 1, 0);
    } else if (vertical < -kAxisThreshold) {
        ty = std::min(hy + 1, yLen - 1);
    }
    if (!DoorBlocks(tx, ty) && target_mode == SkillType::none && (tx != hx || ty != hy)) {
        const std::int32_t dx = tx - hx;
        const std::int32_t dy = ty - hy;
        Move(dx < 0 ? MoveDir::left : dx > 0 ? MoveDir::right : dy < 0 ? MoveDir::up : MoveDir::down);
        return NinjaAction::step;
    }
    if (input().KeyPressed(Key::Space)) return NinjaAction::skip;
    if (input().KeyPressed(Key::Backspace)) return NinjaAction::rewind;
    for (std::size_t i = 0; i < std::size(kAccessKeys); ++i) {
        if (input().KeyPressed(kAccessKeys[i])) {
            ctrlObj = i < accessSkillButtons.size() ? accessSkillButtons[i] : nullptr;
            // The entry's skill runs here (RunButtonSkill) once the skill bar exists.
            return NinjaAction::none;
        }
    }
    // Escape, and Return at the open exit, raise the leave dialog of the mission end.
    return NinjaAction::none;
}

// ---------------------------------------------------------------- markers

SceneObject* NinjaController::AddMarker(const std::string& kind, std::int32_t x, std::int32_t y,
                                        std::string name) {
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
    std::int32_t hx = 0;
    std::int32_t hy = 0;
    FindHero(hx, hy);
    const std::string kind = ninjaPrefabs != nullptr ? ninjaPrefabs->pathTile : std::string{};
    for (std::int32_t dx = -1; dx <= 1; ++dx) {
        for (std::int32_t dy = -1; dy <= 1; ++dy) {
            const std::int32_t x = hx + dx;
            const std::int32_t y = hy + dy;
            if (!grid.Contains(x, y) || (!ninjaValues.diagonalStepActive && std::abs(dx) == std::abs(dy)) ||
                FindBlockedTile(x, y) != nullptr) {
                continue;
            }
            if (SceneObject* marker =
                    AddMarker(kind, x, y, "pathHighlight" + std::to_string(dx) + std::to_string(dy))) {
                highligts.push_back(marker);
            }
        }
    }
}

void NinjaController::HideHighlights() { DestroyMarkers(highligts); }

void NinjaController::ShowAttackTiles() {
    HideAttackTiles();
    std::int32_t hx = 0;
    std::int32_t hy = 0;
    FindHero(hx, hy);
    const std::string kind = ninjaPrefabs != nullptr ? ninjaPrefabs->attackTile : std::string{};
    for (std::int32_t x = 0; x < xLen; ++x) {
        if (SceneObject* marker = AddMarker(kind, x, hy, "pathHighlight" + std::to_string(x) + std::to_string(hy))) {
            attackHighligts.push_back(marker);
        }
    }
}

void NinjaController::HideAttackTiles() { DestroyMarkers(attackHighligts); }

// ---------------------------------------------------------------- exit button

void NinjaController::UpdateExitButton() {
    if (exitButton == nullptr) {
        return;
    }
    std::int32_t hx = 0;
    std::int32_t hy = 0;
    FindHero(hx, hy);
    const DroidExit* door = exitDoor();
    const bool atOpenExit = hx == ExitX && hy == ExitY && door != nullptr && door->isOpen;
    exitButtonOnDoor_ = atOpenExit;
    if (exitButton->sprite && ninjaPrefabs != nullptr) {
        exitButton->sprite->name = atOpenExit ? ninjaPrefabs->exitDoor : ninjaPrefabs->exitCross;
    }
    if (!atOpenExit) {
        exitButton->SetActive(!isCurrentMapTutorial);
        if (exitButtonHome_) {
            exitButton->rect = *exitButtonHome_;
            exitButton->rect->size = kExitCrossSize;
        }
        return;
    }
    exitButton->SetActive(true);
    FollowExitTile();
}

void NinjaController::FollowExitTile() {
    if (!exitButtonOnDoor_ || exitButton == nullptr || mainCamera == nullptr || !tiles.Contains(ExitX, ExitY)) {
        return;
    }
    const auto* canvas = exitButton->GetComponentInParent<engine::Canvas>();
    const SceneObject* tile = tiles(ExitX, ExitY);
    if (canvas == nullptr || tile == nullptr) {
        return;
    }
    const engine::Vec2 at = canvas->ScreenToCanvas(mainCamera->WorldToScreen(tile->position()));
    exitButton->rect = engine::RectTransform::At({0, 0}, kExitDoorSize, at);
}

engine::Sequence NinjaController::UpdateExitButtonPaused() {
    co_await engine::Wait(kExitButtonUpdateDelay);
    UpdateExitButton();
}

}  // namespace quon
