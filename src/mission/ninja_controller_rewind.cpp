// Showing a rewind: the hero and every entity drawn at once where the restored state puts
// them, and every display following it.

#include "engine/engine.hpp"
#include "entities/droid.hpp"
#include "mission/ninja_controller.hpp"
#include "mission/ninja_prefabs.hpp"

namespace quon {

namespace {

constexpr float kSoundPitch = 1.2f;
constexpr float kRedCrossScale = 4.0f;
constexpr float kRedCrossSeconds = 0.7f;
constexpr float kPressScale = 0.7f;
constexpr float kPressSeconds = 1.0f;
constexpr float kRewindEffectScale = 1.0f;
constexpr float kRewindEffectSeconds = 1.0f;

}  // namespace

void NinjaController::ShowRewind(bool refused) {
    if (refused) {
        if (rewindButton != nullptr) {
            Flash(&NinjaPrefabs::redcrossBlinkVFX, *rewindButton, kRedCrossScale, kRedCrossSeconds, true);
        }
        PlaySound("wrongPlace", kSoundPitch);
        return;
    }
    PlaySound("resetTurn", kSoundPitch);
    if (rewindButton != nullptr) {
        Flash(&NinjaPrefabs::pressButtonVFX, *rewindButton, kPressScale, kPressSeconds, true);
        Flash(&NinjaPrefabs::rewindVFX, *rewindButton, kRewindEffectScale, kRewindEffectSeconds, true);
    }
    if (hero != nullptr) {
        Flash(&NinjaPrefabs::rewindVFX, *hero, kRewindEffectScale, kRewindEffectSeconds, true);
    }
    ScrollOnMove(state_.ninjaValues.currentY);
    ShowStepHighlights();
    UpdateDroidsOnRewind();
}

void NinjaController::UpdateDroidsOnRewind() {
    heroStatus.RefreshFromState();
    const bool invisible = state_.ninjaValues.invisible;
    for (const auto& [index, droid] : ninjaEnemies) {
        droid->RefreshFromState(invisible);
    }
    RestoreDroidStreams();
    UpdateAlarmsCount();
    UpdatePowerAmount();
}

}  // namespace quon
