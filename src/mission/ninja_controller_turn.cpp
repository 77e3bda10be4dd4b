// Showing a turn: the command applied to the rules, then each event it returned played by the
// presenters that show its kind.

#include "engine/engine.hpp"
#include "mission/ninja_controller.hpp"
#include "mission/ninja_prefabs.hpp"
#include "progress/quon_level_mapper.hpp"
#include "rules/mission_rules.hpp"

namespace quon {

namespace {

constexpr float kCollisionKillPause = 0.1f;
constexpr float kShotKillPause = 0.3f;

}  // namespace

// The rules finish the whole turn before anything is shown, so a handler that reads state_ sees
// the end of the turn, not the moment of its event. The old events must be cleared first or they
// would play again.
void NinjaController::ApplyCommand(const MissionCommand& command) {
    events_.clear();
    Apply(state_, command, events_);
    // The callback is optional and runs before the events are played.
    if (commandAccepted) {
        commandAccepted(command);
    }
    PlayEvents(events_);
}

void NinjaController::PlayEvents(const TurnEvents& events) {
    shown_.Play(events);
}

// The order of the presenters is the order each kind's handlers run in.
void NinjaController::ListenToTurns() {
    EventTable& on = shown_;
    boardView.Listen(on);
    boardInput.Listen(on);
    heroStatus.Listen(on);
    hud.Listen(on);
    skillBar.Listen(on);
    dialogs.Listen(on);
    on.On(TurnEvent::Kind::failed, [this](const TurnEvent& event) { ShowFailure(event); });
    missionExit.Listen(on);
}

void NinjaController::ShowFailure(const TurnEvent& failed) {
    engine::SetText(hud.killMessage, std::string(failed.text));
    // The game over sequence starts for each kind of failure; the switch below only adds the
    // effect at the place of the kill.
    gameOver_ = StartSequence(GameOver());
    const engine::Vec3 at = boardView.TileWorldPosition(failed.x, failed.y);
    switch (static_cast<FailureKind>(failed.value)) {
        case FailureKind::collision: StartSequence(boardView.HeroKillEffects(at, kCollisionKillPause, nullptr)); break;
        case FailureKind::crossing: {
            // Averaging the two tile positions puts the effect between the columns: for fromX 2
            // and x 3 it appears halfway between those tiles on row y.
            const engine::Vec3 midway = (at + boardView.TileWorldPosition(failed.fromX, failed.y)) * 0.5f;
            StartSequence(boardView.HeroKillEffects(midway, 0, boardView.hero));
            break;
        }
        case FailureKind::shot: StartSequence(boardView.HeroKillEffects(at, kShotKillPause, nullptr)); break;
        case FailureKind::alarms: break;
    }
}

void NinjaController::Flash(std::string NinjaPrefabs::*effect, engine::SceneObject& target,
                            float scale, float seconds, bool inherits) {
    // The effect is a pointer to a member, naming which string of ninjaPrefabs to use. A name
    // without a template shows nothing.
    if (ninjaPrefabs == nullptr || effect == nullptr) {
        return;
    }
    const std::string& name = ninjaPrefabs->*effect;
    if (engine().templates().Has(name)) {
        ninjaPrefabs->OneTimeBlinkVFX(name, target, scale, seconds, inherits);
    }
}

void NinjaController::PlaySound(const char* clip, float pitch) {
    engine::EffectShot shot;
    shot.clip = clip;
    // Without a level mapper the sound plays at full volume.
    shot.volume = levelMapper != nullptr ? levelMapper->currentSFXVolume : 1.0f;
    shot.pitch = pitch;
    engine().audio().PlayEffect(shot);
}

}  // namespace quon
