/*
 * Draws the turret, the hunter, the radar and the disguised robot. The turret reuses the glowing
 * droids' aim and curved volley, the hunter reuses the walking slide, and the radar and the
 * disguise switch or tint parts of their own. After a rewind, the hunter and the disguise set
 * their looks again from the entity's state rather than from what was last shown.
 */
#include "entities/sentries.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "entities/board_context.hpp"
#include "entities/entity_effects.hpp"

namespace quon {

namespace {

constexpr float kAlarmFlashScale = 1.0f;
constexpr float kAlarmFlashSeconds = 1.0f;

}  // namespace

// ---------------------------------------------------------------- turret

engine::Sequence DroidTurret::StartAim(engine::SceneObject* target) {
    if (target == nullptr) {
        co_return;
    }
    ShowShieldReflexOnMySide();
    engine::EffectShot shot;
    shot.clip = "heroDetected2";
    shot.volume = board != nullptr ? board->EffectsVolume() : 1.0f;
    // With a world point given, the sound is placed there and not at the turret.
    shot.worldPoint = kSightSoundPoint;
    engine().audio().PlayEffect(shot);
    co_await engine::Wait(kAimDelay);
    ApplyAim(target);
}

engine::Sequence DroidTurret::Fire() {
    StopAim();
    co_await engine::NextFrame();
    co_await CurvedVolley(kBoltGap);
}

// ---------------------------------------------------------------- hunter

void DroidHunter::Start() {
    WalkingDroid::Start();
    StartSequence(AssignKeyImageParent());
}

engine::Sequence DroidHunter::AssignKeyImageParent() {
    // The marker may not exist yet at Start, so the parent is changed after 0.5 s, and only if
    // both marker and body are there by then.
    co_await engine::Wait(kKeyMarkerDelay);
    if (keyImage != nullptr && hunterBody != nullptr) {
        keyImage->SetParent(*hunterBody);
    }
}

void DroidHunter::OnMoved(const TurnEvent&) { SlideToCell(true); }

void DroidHunter::ShowChase(bool on, bool begun) {
    // The alert sounds only when a chase begins; the shocker follows `on` at every call.
    if (begun) {
        PlayEffect("hunterAlerted", 1.0f);
    }
    engine::SetActive(shocker, on);
    FaceBy(values().lookRight);
}

// Reads the chase from the state and plays no sound, so a rewind into a chase is silent.
void DroidHunter::DetectUpdate() { engine::SetActive(shocker, values().followHero); }

void DroidHunter::OnRefreshed() {
    WalkingDroid::OnRefreshed();
    DetectUpdate();
}

// ---------------------------------------------------------------- radar

void DroidRadar::RadarOn() { engine::SetActive(RadarWave, true); }
void DroidRadar::RadarOff() { engine::SetActive(RadarWave, false); }

void DroidRadar::TakeEntry(const DroidDescription& entry) {
    RadarRadius = entry.RadarRadius;
    if (RadarWave != nullptr) {
        // The wave is drawn one cell across; it spans the whole square the radar watches.
        const float cells = 2.0f * static_cast<float>(std::max(RadarRadius, 0)) + 1.0f;
        // A radius of 2 gives 2 * 2 + 1 = 5 cells a side; zero or a negative radius gives 1.
        RadarWave->SetLocalScale({cells, cells, 1});
    }
}

void DroidRadar::OnSawHero() {
    if (ninjaPrefabs != nullptr && engine().templates().Has(ninjaPrefabs->alarmScreenVFX)) {
        ninjaPrefabs->OneTimeBlinkVFX(ninjaPrefabs->alarmScreenVFX, object(), kAlarmFlashScale,
                                      kAlarmFlashSeconds, false);
    }
    PlayEffect("heroDetected2", 1.0f);
}

void DroidRadar::SetWorking(bool on) {
    if (on) {
        RadarOn();
    } else {
        RadarOff();
    }
}

// ---------------------------------------------------------------- disguised robot

void DroidDisguise::Start() {
    DroidRobot::Start();
    Tint(showColor);
}

void DroidDisguise::ShowDisguise(std::int32_t phase) {
    switch (phase) {
        case 0: Tint(showColor); break;
        case 1: Tint(halfShowColor); break;
        // Phases 2 and 3 both land here, which makes the two hidden turns of the cycle.
        default: Tint(hiddenColor); break;
    }
}

void DroidDisguise::OnRefreshed() {
    DroidRobot::OnRefreshed();
    // resI holds the phase, so the tint matches the turn that was rewound to.
    ShowDisguise(entity().kind.resI);
}

void DroidDisguise::Tint(engine::Color colour) {
    // Entries must not be null, while parts without a sprite are skipped.
    for (engine::SceneObject* part : forDisguise) {
        if (part->sprite) {
            part->sprite->tint = colour;
        }
    }
}

}  // namespace quon
