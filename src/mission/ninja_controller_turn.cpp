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
constexpr float kAlarmIconScale = 3.3f;
constexpr float kAlarmIconSeconds = 1.5f;
constexpr float kSkipFlashScale = 1.4f;
constexpr float kSkipFlashSeconds = 1;
constexpr float kMissPitch = 1.2f;
constexpr float kShieldPitch = 2.0f;
constexpr float kRedDotScale = 2;
constexpr float kMissSeconds = 1;
constexpr float kChargeBlinkScale = 3;
constexpr float kChargeBlinkSeconds = 1;
constexpr float kChargePitch = 1.2f;
constexpr float kUnlockPressScale = 0.7f;
constexpr float kUnlockPressSeconds = 1;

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
        PlayEvent(event);
    }
    ShowHeroFacing();
    UpdateAlarmsCount();
    UpdatePowerAmount();
    FollowSkillCounters();
    SyncKeeper();
}

void NinjaController::PlayEvent(const TurnEvent& event) {
    Droid* droid = event.entity >= 0 ? EntityView(event.entity) : nullptr;
    switch (event.kind) {
        case Kind::heroMoved:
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
            break;
        case Kind::heroPlaced:
            if (heroMove != nullptr) {
                heroMove->Stop();
            }
            DrawHero(event.x, event.y);
            break;
        case Kind::skipped:
            if (skipStep != nullptr) {
                Flash(&NinjaPrefabs::pressButtonVFX, *skipStep, kSkipFlashScale, kSkipFlashSeconds, true);
            }
            break;
        case Kind::entityMoved:
            if (droid != nullptr) droid->OnMoved(event);
            break;
        case Kind::alarmMark:
            if (droid != nullptr) {
                Flash(ninjaPrefabs != nullptr ? &NinjaPrefabs::alarmOnDroid : nullptr, droid->object(),
                      kAlarmMarkScale, kAlarmMarkSeconds, true);
                droid->OnSawHero();
            }
            break;
        case Kind::alarmRaised:
            if (alarmsIcon != nullptr) {
                Flash(&NinjaPrefabs::alarmIconVFX, *alarmsIcon, kAlarmIconScale, kAlarmIconSeconds, true);
            }
            break;
        case Kind::aimStarted:
            if (droid != nullptr) droid->StartSequence(droid->StartAim(hero));
            break;
        case Kind::aimStopped:
            if (droid != nullptr) droid->StopAim();
            break;
        case Kind::volley:
            if (droid != nullptr) droid->StartSequence(droid->Fire());
            break;
        case Kind::shieldHit: ShieldOff(event.value); break;
        case Kind::backFire:
            if (droid != nullptr) StartSequence(BackFire(droid));
            break;
        case Kind::entityFrozen:
            if (droid != nullptr) droid->ShowFrozen();
            break;
        case Kind::freezeCounted:
            if (droid != nullptr) droid->FreezeUpdate();
            break;
        case Kind::entityUnfrozen:
            if (droid != nullptr) droid->ShowUnfrozen();
            break;
        case Kind::entityKilled:
            if (droid != nullptr) droid->ShowKilled();
            break;
        case Kind::disguiseChanged:
            if (droid != nullptr) droid->ShowDisguise(event.value);
            break;
        case Kind::hackArmed:
            engine::SetActive(hackVFX, true);
            HackingDisconnect(true);
            break;
        case Kind::hackProgress:
            engine::SetText(heroDisplay, std::to_string(event.value));
            engine::SetActive(heroDisplay, true);
            engine::SetActive(hackVFX, true);
            MirrorHeroDisplay();
            break;
        case Kind::hackConnected: HackingConnect(false); break;
        case Kind::hackDisconnected: HackingDisconnect(false); break;
        case Kind::hackRelinked:
            if (droid != nullptr) PlaySound("hackConnect", 1.0f);
            break;
        case Kind::hackHidden: engine::SetActive(hackVFX, false); break;
        case Kind::hacked:
            engine::SetActive(heroDisplay, false);
            if (droid != nullptr) droid->ShowHacked(event.flag);
            break;
        case Kind::doorOpened:
            if (droid != nullptr) droid->ShowOpened();
            break;
        case Kind::heroMessage:
            if (NinjaHero* view = ninjaHero()) {
                const std::string text(event.text);
                if (event.flag) {
                    view->PlayGoldMessage(text);
                } else {
                    view->PlayMessage(text);
                }
            }
            break;
        case Kind::helpWanted:
            if (droid != nullptr && droid->droidHelp != nullptr) {
                DeviceHelpDialog(droid->droidHelp);
            }
            break;
        case Kind::failed: ShowFailure(event); break;
        case Kind::targetMissed:
            if (event.flag) {
                FlashTile(&NinjaPrefabs::wrongPlacement, event.x, event.y, 1, kMissSeconds);
            } else {
                PlaySound("wrongPlace", kMissPitch);
                FlashTile(&NinjaPrefabs::redDotBlinkVFX, event.x, event.y, kRedDotScale, kMissSeconds);
            }
            break;
        case Kind::targetChosen:
            if (event.flag) {
                PlaySound("phaseDoor", kMissPitch);
                StartSequence(PhaseDoorVFXDelay(TileWorldPosition(event.fromX, event.fromY),
                                                TileWorldPosition(event.x, event.y)));
            } else {
                HideAttackTiles();
            }
            break;
        case Kind::targetModeEnded:
            HideAttackTiles();
            HideHighlights();
            break;
        case Kind::targetsMarked: MarkTargets(event); break;
        case Kind::bandFrozen: ShowBandFrozen(event); break;
        case Kind::shieldRaised:
            engine::SetActive(shield, true);
            PlaySound("shield", kShieldPitch);
            break;
        case Kind::nothingFound: OpenNotSecretTile(event.x, event.y); break;
        case Kind::rewound: ShowRewind(false); break;
        case Kind::rewindRefused: ShowRewind(true); break;
        case Kind::rebuilt: break;
        case Kind::chasing:
            if (droid != nullptr) droid->ShowChase(true, event.flag);
            break;
        case Kind::chaseEnded:
            if (droid != nullptr) droid->ShowChase(false, false);
            break;
        case Kind::mineSpotted:
        case Kind::mineExploded:
        case Kind::trapVolley:
        case Kind::doorClosed:
        case Kind::hintsPlaced:
        case Kind::suitOpened:
            if (droid != nullptr) droid->OnKindEvent(event);
            break;
        case Kind::leaveAsked: RaiseExitDialog(event.flag); break;
        case Kind::leaveClosed: CloseLeaveDialog(); break;
        case Kind::haulBanked: BankHaul(); break;
        case Kind::missionLeft: ShowMissionLeft(event); break;
        case Kind::switchedOff: ShowSwitchedOff(event, droid); break;
        case Kind::energyRecharged: ShowRecharge(event, droid); break;
        case Kind::alarmsSupressed:
            if (alarmsCount != nullptr && alarmsCount->parent() != nullptr) {
                Flash(&NinjaPrefabs::whiteDotBlinkVFX, *alarmsCount->parent(), kChargeBlinkScale, kChargeBlinkSeconds,
                      false);
            }
            break;
        case Kind::noteWanted: NoteDialog(NoteFor(event)); break;
        case Kind::deviceHelpWanted:
            DeviceHelpDialog(NoteFor(event));
            break;
        case Kind::droidHelpWanted:
            CallDroidHelpDialog();
            if (const DroidDescription* entry = EntryOf(event.entity);
                entry != nullptr && droidHelpDialogImage != nullptr && droidHelpDialogImage->sprite) {
                droidHelpDialogImage->sprite->name = entry->droidHelpImage;
            }
            break;
        case Kind::pickedUp:
            if (const DroidDescription* entry = EntryOf(event.entity)) {
                if (entry->artifactType == ArtifactType::QuonMapKey && entry->mapKey) {
                    MapUnblockedDialog(entry->mapKey->map);
                } else {
                    MessageDialog(entry->ninjaDevice, entry->QuonSchemeTier);
                }
            }
            break;
        case Kind::exitUnlocked:
            if (DroidExit* door = exitDoor()) door->OpenDoor();
            PlaySound("doorUnblock", kChargePitch);
            if (rewindButton != nullptr) {
                Flash(&NinjaPrefabs::pressButtonVFX, *rewindButton, kUnlockPressScale, kUnlockPressSeconds, false);
            }
            break;
        case Kind::exitClosed:
            if (DroidExit* door = exitDoor()) door->CloseDoor();
            break;
        case Kind::skillPressed: ShowSkillPressed(event); break;
        case Kind::compassShown: ShowCompass(event); break;
    }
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

void NinjaController::ShowRecharge(const TurnEvent& recharged, Droid* droid) {
    if (powerAmount != nullptr) {
        Flash(&NinjaPrefabs::whiteDotBlinkVFX, *powerAmount, kChargeBlinkScale, kChargeBlinkSeconds, true);
    }
    PlaySound("batteryCharge", kChargePitch);
    if (recharged.flag) {
        // A power battery blinks itself; its message comes as a hero message of its own.
        if (droid != nullptr) {
            Flash(&NinjaPrefabs::whiteDotBlinkVFX, droid->object(), kChargeBlinkScale, kChargeBlinkSeconds, true);
        }
        return;
    }
    if (droid != nullptr) {
        droid->OnKindEvent(recharged);
        if (powerAmount != nullptr) {
            SendResourceIcon(*droid, *powerAmount, looks::ResourceIcon(ArtifactType::smallBattery));
        }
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
    // The counter the loot went to blinks, and a terminal stepped onto sends its icon there.
    switch (droid->artifactType) {
        case ArtifactType::QuonMetall:
        case ArtifactType::QuonBattery:
        case ArtifactType::QuonChip: {
            engine::SceneObject* counter = droid->artifactType == ArtifactType::QuonMetall    ? quonMetalsDisplay
                                           : droid->artifactType == ArtifactType::QuonBattery ? quonBatteriesDisplay
                                                                                               : quonChipsDisplay;
            if (counter != nullptr) {
                Flash(&NinjaPrefabs::blueDotBlinkFVX, *counter, kChargeBlinkScale, kChargeBlinkSeconds, true);
                if (droid->SendsResourceIcons()) {
                    SendResourceIcon(*droid, *counter, looks::ResourceIcon(droid->artifactType));
                }
            }
            break;
        }
        case ArtifactType::QuonScheme:
            if (quonSchemesDisplay != nullptr) {
                Flash(&NinjaPrefabs::yellowDotBlinkFVX, *quonSchemesDisplay, kChargeBlinkScale, kChargeBlinkSeconds,
                      true);
                if (droid->SendsResourceIcons()) {
                    SendResourceIcon(*droid, *quonSchemesDisplay, looks::ResourceIcon(ArtifactType::QuonScheme));
                }
            }
            break;
        case ArtifactType::Trigger01: engine::SetActive(resourcePanel, true); break;
        default: break;
    }
}

// The counter's own icon flies over the board from the terminal to the counter, on the canvas.
void NinjaController::SendResourceIcon(const Droid& from, engine::SceneObject& counter, std::string_view sprite) {
    engine::Canvas* canvas = counter.GetComponentInParent<engine::Canvas>();
    if (canvas == nullptr || cameraRig.mainCamera == nullptr) {
        return;
    }
    const engine::Vec2 start = canvas->ScreenToCanvas(cameraRig.mainCamera->WorldToScreen(from.object().position()));
    engine::SceneObject& icon = canvas->object().AddChild("resourceIcon");
    // Over the counters' strip, under every dialog.
    const engine::SceneObject* strip = &counter;
    while (strip->parent() != nullptr && strip->parent() != &canvas->object()) {
        strip = strip->parent();
    }
    icon.SetSiblingIndex(strip->siblingIndex() + 1);
    icon.rect = engine::RectTransform::At({0, 0}, {looks::kResourceIconSize, looks::kResourceIconSize}, start);
    engine::SpriteLook look;
    look.name = std::string(sprite);
    look.preserveAspect = true;
    icon.sprite = look;
    icon.AddComponent<ResourceCollected>().targetObject = &counter;
}

void NinjaController::ShowFailure(const TurnEvent& failed) {
    engine::SetText(killMessage, std::string(failed.text));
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

void NinjaController::ShowHeroFacing() {
    if (NinjaHero* view = ninjaHero()) {
        if (state_.heroLookRight) {
            view->LookRight();
        } else {
            view->LookLeft();
        }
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

void NinjaController::MirrorHeroDisplay() {
    if (heroDisplay == nullptr || hero == nullptr) {
        return;
    }
    engine::Vec3 s = heroDisplay->localScale();
    s.x = std::fabs(s.x) * (hero->localScale().x < 0 ? -1.0f : 1.0f);
    heroDisplay->SetLocalScale(s);
}

}  // namespace quon
