// What the turn's events play on the board: the hero's steps and messages, each entity's view,
// the exit door, the targets' misses, and each skill's own looks (from its view row).
#include <string>

#include "engine/engine.hpp"
#include "entities/board_looks.hpp"
#include "entities/droid_exit.hpp"
#include "entities/droid_kinds.hpp"
#include "entities/droid_move.hpp"
#include "mission/board_view.hpp"
#include "mission/event_table.hpp"
#include "mission/ninja_controller.hpp"
#include "mission/ninja_hero.hpp"
#include "mission/ninja_prefabs.hpp"
#include "mission/skill_views.hpp"
#include "rules/mission_rules.hpp"

namespace quon {

namespace {

using Kind = TurnEvent::Kind;

constexpr float kAlarmMarkScale = 1.5f;
constexpr float kAlarmMarkSeconds = 0.6f;
constexpr float kMissPitch = 1.2f;
constexpr float kRedDotScale = 2;
// Shared by both looks of a missed target, the silent one and the one with a sound.
constexpr float kMissSeconds = 1;
constexpr float kChargeBlinkScale = 3;
constexpr float kChargeBlinkSeconds = 1;
// Used for the exit's unlock sound; ShowRecharge plays no sound itself.
constexpr float kChargePitch = 1.2f;
constexpr float kRewindEffectScale = 1.0f;
constexpr float kRewindEffectSeconds = 1.0f;

}  // namespace

// Handlers look up the hero, the exit door and the entity views when an event arrives, not when
// they are registered. They capture this view by pointer, so it must outlive their use by the
// table.
void BoardView::Listen(EventTable& on) {
    // An event for its entity's view, when the entity has one.
    const auto toEntity = [this](auto show) {
        // The callback is copied into the returned handler, which runs after Listen has returned;
        // a reference to it would dangle by then.
        return [this, show](const TurnEvent& e) {
            // The index is tested before the lookup, so a negative entity never reaches
            // EntityView. An event without a view is dropped silently.
            if (Droid* droid = e.entity >= 0 ? EntityView(e.entity) : nullptr) show(*droid, e);
        };
    };

    // The hero and the entities on the board.
    on.On(Kind::heroMoved, [this](const TurnEvent& event) {
        // The bounds test has to come before the indexing, and a cell inside the bounds may still
        // hold no tile. When the move is skipped, the animation below plays all the same.
        if (heroMove != nullptr && tiles.Contains(event.x, event.y) && tiles(event.x, event.y) != nullptr) {
            heroMove->SetEnabled(true);
            heroMove->MakeVarStepSpeed(tiles(event.x, event.y)->localPosition());
        }
        if (NinjaHero* view = ninjaHero()) {
            // The event carries the animation as a plain number; one that matches no case leaves
            // the hero's current animation alone.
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
            // A step still under way is stopped before the hero is drawn, or it could carry him on
            // from his new cell.
            heroMove->Stop();
        }
        DrawHero(event.x, event.y);
    });
    on.On(Kind::entityMoved, toEntity([](Droid& droid, const TurnEvent& event) { droid.OnMoved(event); }));
    on.On(Kind::alarmMark, toEntity([this](Droid& droid, const TurnEvent&) {
              // Flash is told which prefab to show through a pointer to a NinjaPrefabs member,
              // null when there are no prefabs. The droid's own reaction follows in either case.
              mission_.Flash(mission_.ninjaPrefabs != nullptr ? &NinjaPrefabs::alarmOnDroid : nullptr, droid.object(), kAlarmMarkScale,
                    kAlarmMarkSeconds, true);
              droid.OnSawHero();
          }));
    // The hero is read through this view when the event arrives, so the droid aims at the hero
    // object of that moment.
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
    // Six kinds share one handler that passes the event on whole, so the droid itself has to tell
    // them apart.
    on.On({Kind::mineSpotted, Kind::mineExploded, Kind::trapVolley, Kind::doorClosed, Kind::hintsPlaced,
           Kind::suitOpened},
          toEntity([](Droid& droid, const TurnEvent& event) { droid.OnKindEvent(event); }));
    on.On(Kind::switchedOff, toEntity([](Droid& droid, const TurnEvent& event) { droid.OnKindEvent(event); }));
    on.On(Kind::energyRecharged, [this](const TurnEvent& event) { ShowRecharge(event); });
    on.On(Kind::exitUnlocked, [this](const TurnEvent&) {
        // A board without an exit door only loses the door's movement; the sound below is played
        // regardless.
        if (DroidExit* door = exitDoor()) door->OpenDoor();
        mission_.PlaySound("doorUnblock", kChargePitch);
    });
    on.On(Kind::exitClosed, [this](const TurnEvent&) {
        if (DroidExit* door = exitDoor()) door->CloseDoor();
    });
    on.Ignore(Kind::rebuilt);  // the board is built afresh by LoadMap1

    // The skills' targets and effects on the board.
    on.On(Kind::targetMissed, [this](const TurnEvent& event) {
        // With the flag set, the mark appears at scale 1 and without a sound; otherwise a sound
        // goes with the red dot at scale 2.
        if (event.flag) {
            FlashTile(&NinjaPrefabs::wrongPlacement, event.x, event.y, 1, kMissSeconds);
        } else {
            mission_.PlaySound("wrongPlace", kMissPitch);
            FlashTile(&NinjaPrefabs::redDotBlinkVFX, event.x, event.y, kRedDotScale, kMissSeconds);
        }
    });
    ListenSkillLooks(on, mission_, *this);  // each skill's own, from its view row

    // The hero's hack link and messages.
    on.On(Kind::hackRelinked, toEntity([this](Droid&, const TurnEvent&) { mission_.PlaySound("hackConnect", 1.0f); }));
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
    on.On(Kind::rewound, [this](const TurnEvent&) {
        // Only the effect needs a hero; the scroll and the droids' refresh below run without one.
        if (hero != nullptr) {
            mission_.Flash(&NinjaPrefabs::rewindVFX, *hero, kRewindEffectScale, kRewindEffectSeconds, true);
        }
        // The row comes from the mission state, as does all the droids are refreshed from; nothing
        // is read from the event.
        mission_.ScrollOnMove(mission_.State().ninjaValues.currentY);
        UpdateDroidsOnRewind();
    });
}

// The energy counter's part is the HUD's.
void BoardView::ShowRecharge(const TurnEvent& recharged) {
    Droid* droid = recharged.entity >= 0 ? EntityView(recharged.entity) : nullptr;
    // The flag separates two kinds of recharge: a power battery gets only a blink here, anything
    // else gets its droid's own reaction and a hero message.
    if (recharged.flag) {
        // A power battery blinks itself; its message comes as a hero message of its own.
        if (droid != nullptr) {
            mission_.Flash(&NinjaPrefabs::whiteDotBlinkVFX, droid->object(), kChargeBlinkScale, kChargeBlinkSeconds, true);
        }
        // Leaving here keeps the small battery's message from being shown on top of the power
        // battery's own.
        return;
    }
    if (droid != nullptr) {
        droid->OnKindEvent(recharged);
    }
    // The message depends only on the hero's view, so it is shown even when the recharged entity
    // has no view.
    if (NinjaHero* view = ninjaHero()) {
        view->PlayMessage(SmallBatteryMessage(recharged.value));
    }
}

// Redraws the droids from the state instead of replaying events. The hero's invisibility is read
// once, so all of them are refreshed with the same value.
void BoardView::UpdateDroidsOnRewind() {
    const bool invisible = mission_.State().ninjaValues.invisible;
    for (const auto& [index, droid] : ninjaEnemies) {
        droid->RefreshFromState(invisible);
    }
    // Comes after the loop, when each droid has already been refreshed from the rewound state.
    RestoreDroidStreams();
}

}  // namespace quon
