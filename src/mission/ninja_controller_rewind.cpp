// Taking back a turn: the hero's and every entity's history give up their newest entry, and
// every display follows the restored state.

#include "engine/engine.hpp"
#include "entities/droid.hpp"
#include "mission/ninja_controller.hpp"
#include "mission/ninja_hero.hpp"
#include "mission/ninja_prefabs.hpp"

namespace quon {

namespace {

constexpr const char* kRewindMessage = "Reset one turn";
constexpr float kSoundPitch = 1.2f;
constexpr float kRedCrossScale = 4.0f;
constexpr float kRedCrossSeconds = 0.7f;
constexpr float kPressScale = 0.7f;
constexpr float kPressSeconds = 1.0f;
constexpr float kRewindEffectScale = 1.0f;
constexpr float kRewindEffectSeconds = 1.0f;

}  // namespace

void NinjaController::RewindOneTurn() {
    if (rewindsLimit <= 0 || stepStorage.steps <= 0) {
        if (rewindButton != nullptr) {
            Flash(&NinjaPrefabs::redcrossBlinkVFX, *rewindButton, kRedCrossScale, kRedCrossSeconds,
                  true);
        }
        PlaySound("wrongPlace", kSoundPitch);
        return;
    }
    if (NinjaHero* view = ninjaHero()) {
        view->PlayMessage(kRewindMessage);
    }
    PlaySound("resetTurn", kSoundPitch);
    if (rewindButton != nullptr) {
        Flash(&NinjaPrefabs::pressButtonVFX, *rewindButton, kPressScale, kPressSeconds, true);
        Flash(&NinjaPrefabs::rewindVFX, *rewindButton, kRewindEffectScale, kRewindEffectSeconds,
              true);
    }
    if (hero != nullptr) {
        Flash(&NinjaPrefabs::rewindVFX, *hero, kRewindEffectScale, kRewindEffectSeconds, true);
    }

    --rewindsLimit;
    ninjaValues = stepStorage.Rewind();
    ChangePosition(ninjaValues.currentX, ninjaValues.currentY);
    ScrollOnMove(ninjaValues.currentY);
    ShowStepHighlights();
    for (const auto& [index, droid] : ninjaEnemies) {
        droid->RewindToPosition();
    }
    UpdateDroidsOnRewind();
}

void NinjaController::UpdateDroidsOnRewind() {
    HackUpdate();
    DiagonalUpdate();
    InvisibilityUpdate();
    ShieldUpdate();
    const bool invisible = ninjaValues.invisible;
    for (const auto& [index, droid] : ninjaEnemies) {
        droid->StopAim();
        droid->FreezeUpdate();
        if (droid->_droidValues.frozen) {
            droid->FreezeUpdate();
        }
        if (droid->_droidValues.sawEnemy > 0) {
            droid->StartSequence(droid->StartAim(hero, invisible));
        }
        droid->RefreshAfterRewind(invisible);
        RunPassiveSkills();
    }
    UpdateAlarmsCount();
    UpdatePowerAmount();
}

}  // namespace quon
