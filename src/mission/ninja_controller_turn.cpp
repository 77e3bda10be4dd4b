// Showing a turn: the command applied to the rules, then each event it returned played as the
// board's animations, sounds and effects.

#include <cmath>
#include <string>

#include "engine/camera.hpp"
#include "engine/canvas.hpp"
#include "engine/engine.hpp"
#include "entities/board_effects.hpp"
#include "entities/board_looks.hpp"
#include "entities/droid_exit.hpp"
#include "entities/droid_kinds.hpp"
#include "entities/droid_move.hpp"
#include "mission/ninja_controller.hpp"
#include "mission/ninja_hero.hpp"
#include "mission/ninja_prefabs.hpp"
#include "progress/quon_level_mapper.hpp"
#include "rules/mission_rules.hpp"

namespace quon {

namespace {

using Kind = TurnEvent::Kind;

constexpr float kAlarmMarkScale = 1.5f;
constexpr float kAlarmMarkSeconds = 0.6f;
constexpr float kCollisionKillPause = 0.1f;
constexpr float kShotKillPause = 0.3f;
constexpr float kKillEffectSeconds = 1.0f;
constexpr float kCollisionPitch = 2.0f;
constexpr float kMissPitch = 1.2f;
constexpr float kShieldPitch = 2.0f;
constexpr float kRedDotScale = 2;
constexpr float kMissSeconds = 1;
constexpr float kChargeBlinkScale = 3;
constexpr float kChargeBlinkSeconds = 1;
constexpr float kChargePitch = 1.2f;

}  // namespace

void NinjaController::ApplyCommand(const MissionCommand& command) {
    events_.clear();
    Apply(state_, command, events_);
    if (commandAccepted) {
        commandAccepted(command);
    }
    PlayEvents(events_);
}

void NinjaController::PlayEvents(const TurnEvents& events) {
    for (const TurnEvent& event : events) {
        shown_.Play(event);
    }
    heroStatus.ShowFacing();
    hud.UpdateAlarmsCount();
    hud.UpdatePowerAmount();
    heroStatus.FollowSkillCounters();
    SyncKeeper();
}

void NinjaController::ListenToTurns() {
    // An event for its entity's view, when the entity has one.
    const auto toEntity = [this](auto show) {
        return [this, show](const TurnEvent& e) {
            if (Droid* droid = e.entity >= 0 ? EntityView(e.entity) : nullptr) show(*droid, e);
        };
    };
    EventTable& on = shown_;

    // The hero and the entities on the board.
    on.On(Kind::heroMoved, [this](const TurnEvent& event) {
        if (heroMove != nullptr && tiles.Contains(event.x, event.y) && tiles(event.x, event.y) != nullptr) {
            heroMove->SetEnabled(true);
            heroMove->MakeVarStepSpeed(tiles(event.x, event.y)->localPosition());
        }
        if (NinjaHero* view = ninjaHero()) {
            switch (static_cast<HeroAnimation>(event.value)) {
                case HeroAnimation::run: view->PlayRun(); break;
                case HeroAnimation::flip: view->PlayFlip(); break;
                case HeroAnimation::jump: view->PlayJump(); break;
                case HeroAnimation::none: break;
            }
        }
    });
    on.On(Kind::heroPlaced, [this](const TurnEvent& event) {
        if (heroMove != nullptr) {
            heroMove->Stop();
        }
        DrawHero(event.x, event.y);
    });
    on.On(Kind::entityMoved, toEntity([](Droid& droid, const TurnEvent& event) { droid.OnMoved(event); }));
    on.On(Kind::alarmMark, toEntity([this](Droid& droid, const TurnEvent&) {
              Flash(ninjaPrefabs != nullptr ? &NinjaPrefabs::alarmOnDroid : nullptr, droid.object(), kAlarmMarkScale,
                    kAlarmMarkSeconds, true);
              droid.OnSawHero();
          }));
    on.On(Kind::aimStarted, toEntity([this](Droid& droid, const TurnEvent&) { droid.StartSequence(droid.StartAim(hero)); }));
    on.On(Kind::aimStopped, toEntity([](Droid& droid, const TurnEvent&) { droid.StopAim(); }));
    on.On(Kind::volley, toEntity([](Droid& droid, const TurnEvent&) { droid.StartSequence(droid.Fire()); }));
    on.On(Kind::entityFrozen, toEntity([](Droid& droid, const TurnEvent&) { droid.ShowFrozen(); }));
    on.On(Kind::freezeCounted, toEntity([](Droid& droid, const TurnEvent&) { droid.FreezeUpdate(); }));
    on.On(Kind::entityUnfrozen, toEntity([](Droid& droid, const TurnEvent&) { droid.ShowUnfrozen(); }));
    on.On(Kind::entityKilled, toEntity([](Droid& droid, const TurnEvent&) { droid.ShowKilled(); }));
    on.On(Kind::disguiseChanged,
          toEntity([](Droid& droid, const TurnEvent& event) { droid.ShowDisguise(event.value); }));
    on.On(Kind::doorOpened, toEntity([](Droid& droid, const TurnEvent&) { droid.ShowOpened(); }));
    on.On(Kind::chasing, toEntity([](Droid& droid, const TurnEvent& event) { droid.ShowChase(true, event.flag); }));
    on.On(Kind::chaseEnded, toEntity([](Droid& droid, const TurnEvent&) { droid.ShowChase(false, false); }));
    on.On({Kind::mineSpotted, Kind::mineExploded, Kind::trapVolley, Kind::doorClosed, Kind::hintsPlaced,
           Kind::suitOpened},
          toEntity([](Droid& droid, const TurnEvent& event) { droid.OnKindEvent(event); }));
    on.On(Kind::switchedOff,
          [this](const TurnEvent& event) { ShowSwitchedOff(event, event.entity >= 0 ? EntityView(event.entity) : nullptr); });
    on.On(Kind::energyRecharged,
          [this](const TurnEvent& event) { ShowRecharge(event, event.entity >= 0 ? EntityView(event.entity) : nullptr); });
    on.On(Kind::exitUnlocked, [this](const TurnEvent&) {
        if (DroidExit* door = exitDoor()) door->OpenDoor();
        PlaySound("doorUnblock", kChargePitch);
    });
    on.On(Kind::exitClosed, [this](const TurnEvent&) {
        if (DroidExit* door = exitDoor()) door->CloseDoor();
    });
    on.Ignore(Kind::rebuilt);  // the board is built afresh by LoadMap1

    // The skills' targets and effects on the board.
    on.On(Kind::targetMissed, [this](const TurnEvent& event) {
        if (event.flag) {
            FlashTile(&NinjaPrefabs::wrongPlacement, event.x, event.y, 1, kMissSeconds);
        } else {
            PlaySound("wrongPlace", kMissPitch);
            FlashTile(&NinjaPrefabs::redDotBlinkVFX, event.x, event.y, kRedDotScale, kMissSeconds);
        }
    });
    on.On(Kind::targetChosen, [this](const TurnEvent& event) {
        if (event.flag) {
            PlaySound("phaseDoor", kMissPitch);
            StartSequence(
                PhaseDoorVFXDelay(TileWorldPosition(event.fromX, event.fromY), TileWorldPosition(event.x, event.y)));
        }
    });
    boardInput.Listen(on);  // the step and target markers
    on.On(Kind::bandFrozen, [this](const TurnEvent& event) { ShowBandFrozen(event); });
    on.On(Kind::nothingFound, [this](const TurnEvent& event) { OpenNotSecretTile(event.x, event.y); });

    // The hero's shield, hack link, messages and compass.
    heroStatus.Listen(on);
    on.On(Kind::shieldRaised, [this](const TurnEvent&) { PlaySound("shield", kShieldPitch); });
    on.On(Kind::hackRelinked, toEntity([this](Droid&, const TurnEvent&) { PlaySound("hackConnect", 1.0f); }));
    on.On(Kind::hacked, toEntity([](Droid& droid, const TurnEvent& event) { droid.ShowHacked(event.flag); }));
    on.On(Kind::heroMessage, [this](const TurnEvent& event) {
        if (NinjaHero* view = ninjaHero()) {
            const std::string text(event.text);
            if (event.flag) {
                view->PlayGoldMessage(text);
            } else {
                view->PlayMessage(text);
            }
        }
    });

    // The counters and buttons around the board, and the skill bar.
    hud.Listen(on);
    on.On(Kind::rewound, [this](const TurnEvent&) { ShowRewind(); });
    skillBar.Listen(on);

    // The pages and dialogs over the board.
    on.On(Kind::helpWanted, toEntity([this](Droid& droid, const TurnEvent&) {
              if (droid.droidHelp != nullptr) {
                  dialogs.DeviceHelpDialog(droid.droidHelp);
              }
          }));
    on.On(Kind::noteWanted, [this](const TurnEvent& event) { dialogs.NoteDialog(NoteFor(event)); });
    on.On(Kind::deviceHelpWanted, [this](const TurnEvent& event) { dialogs.DeviceHelpDialog(NoteFor(event)); });
    on.On(Kind::droidHelpWanted, [this](const TurnEvent& event) {
        dialogs.CallDroidHelpDialog();
        if (const DroidDescription* entry = EntryOf(event.entity);
            entry != nullptr && dialogs.droidHelpDialogImage != nullptr && dialogs.droidHelpDialogImage->sprite) {
            dialogs.droidHelpDialogImage->sprite->name = entry->droidHelpImage;
        }
    });
    on.On(Kind::pickedUp, [this](const TurnEvent& event) {
        if (const DroidDescription* entry = EntryOf(event.entity)) {
            if (entry->artifactType == ArtifactType::QuonMapKey && entry->mapKey) {
                dialogs.MapUnblockedDialog(entry->mapKey->map);
            } else {
                dialogs.MessageDialog(entry->ninjaDevice, entry->QuonSchemeTier);
            }
        }
    });

    // The end of an attempt and of the mission.
    on.On(Kind::failed, [this](const TurnEvent& event) { ShowFailure(event); });
    missionExit.Listen(on);
}

const DroidDescription* NinjaController::EntryOf(std::int32_t index) const {
    const EntityState* entity = state_.Find(index);
    return entity != nullptr ? state_.SpecOf(*entity).description : nullptr;
}

NoteRef NinjaController::NoteFor(const TurnEvent& wanted) const {
    const auto same = [&wanted](const NoteRef& note) { return note != nullptr && note->ID == wanted.value; };
    if (const DroidDescription* entry = EntryOf(wanted.entity)) {
        if (same(entry->note)) return entry->note;
        if (same(entry->ninjaDevice.deviceHelp)) return entry->ninjaDevice.deviceHelp;
    }
    for (const NoteRef& note : state_.setup->storyNotes) {
        if (same(note)) return note;
    }
    return nullptr;
}

// The energy counter's part is the HUD's.
void NinjaController::ShowRecharge(const TurnEvent& recharged, Droid* droid) {
    if (recharged.flag) {
        // A power battery blinks itself; its message comes as a hero message of its own.
        if (droid != nullptr) {
            Flash(&NinjaPrefabs::whiteDotBlinkVFX, droid->object(), kChargeBlinkScale, kChargeBlinkSeconds, true);
        }
        return;
    }
    if (droid != nullptr) {
        droid->OnKindEvent(recharged);
    }
    if (NinjaHero* view = ninjaHero()) {
        view->PlayMessage(SmallBatteryMessage(recharged.value));
    }
}

void NinjaController::ShowSwitchedOff(const TurnEvent& switched, Droid* droid) {
    if (droid == nullptr) {
        return;
    }
    droid->OnKindEvent(switched);
    hud.ShowLootTaken(*droid);  // the counter the loot went to blinks
}

void NinjaController::ShowFailure(const TurnEvent& failed) {
    engine::SetText(hud.killMessage, std::string(failed.text));
    gameOver_ = StartSequence(GameOver());
    const engine::Vec3 at = TileWorldPosition(failed.x, failed.y);
    switch (static_cast<FailureKind>(failed.value)) {
        case FailureKind::collision: StartSequence(HeroKillEffects(at, kCollisionKillPause, nullptr)); break;
        case FailureKind::crossing: {
            const engine::Vec3 midway = (at + TileWorldPosition(failed.fromX, failed.y)) * 0.5f;
            StartSequence(HeroKillEffects(midway, 0, hero));
            break;
        }
        case FailureKind::shot: StartSequence(HeroKillEffects(at, kShotKillPause, nullptr)); break;
        case FailureKind::alarms: break;
    }
}

engine::Vec3 NinjaController::TileWorldPosition(std::int32_t x, std::int32_t y) const {
    return tiles.Contains(x, y) && tiles(x, y) != nullptr
               ? tiles(x, y)->position()
               : object().TransformPoint(TileLocalPosition(x, y));
}

void NinjaController::Flash(std::string NinjaPrefabs::*effect, engine::SceneObject& target,
                            float scale, float seconds, bool inherits) {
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
    shot.volume = levelMapper != nullptr ? levelMapper->currentSFXVolume : 1.0f;
    shot.pitch = pitch;
    engine().audio().PlayEffect(shot);
}

engine::Sequence NinjaController::HeroKillEffects(engine::Vec3 pos, float pause,
                                                  engine::SceneObject* bind) {
    const std::uint64_t generation = loadGeneration_;
    co_await engine::Wait(pause);
    if (generation != loadGeneration_) {
        co_return;
    }
    PlaySound("heroEnemyCollide", kCollisionPitch);
    if (ninjaPrefabs == nullptr || !engine().templates().Has(ninjaPrefabs->killExplosionVFX)) {
        co_return;
    }
    pos.z -= looks::kKillEffectDepth;
    engine::SceneObject& blast =
        engine().templates().Instantiate(ninjaPrefabs->killExplosionVFX, object(), pos);
    if (bind != nullptr && !bind->destroyed()) {
        blast.SetParent(*bind, true);
    }
    blast.Destroy(kKillEffectSeconds);
}

}  // namespace quon
