// Showing a rewind: the hero and every entity drawn at once where the restored state puts
// them, and every display following it.

#include "engine/engine.hpp"
#include "entities/droid.hpp"
#include "mission/ninja_controller.hpp"
#include "mission/ninja_prefabs.hpp"

namespace quon {

namespace {

constexpr float kRewindEffectScale = 1.0f;
constexpr float kRewindEffectSeconds = 1.0f;

}  // namespace

void NinjaController::ShowRewind() {
    if (hero != nullptr) {
        Flash(&NinjaPrefabs::rewindVFX, *hero, kRewindEffectScale, kRewindEffectSeconds, true);
    }
    ScrollOnMove(state_.ninjaValues.currentY);
    boardInput.ShowStepHighlights();
    UpdateDroidsOnRewind();
}

void NinjaController::UpdateDroidsOnRewind() {
    heroStatus.RefreshFromState();
    const bool invisible = state_.ninjaValues.invisible;
    for (const auto& [index, droid] : ninjaEnemies) {
        droid->RefreshFromState(invisible);
    }
    RestoreDroidStreams();
    hud.UpdateAlarmsCount();
    hud.UpdatePowerAmount();
}

}  // namespace quon
