// The hero's status looks that follow the hero state: shield, hack link, diagonal steps and
// invisibility, and the shield's reflected volley.

#include <cmath>
#include <string>

#include "engine/engine.hpp"
#include "entities/droid.hpp"
#include "entities/droid_move_curve.hpp"
#include "mission/hero_displays.hpp"
#include "mission/ninja_controller.hpp"
#include "mission/ninja_hero.hpp"
#include "mission/ninja_prefabs.hpp"
#include "mission/skill_effects.hpp"

namespace quon {

namespace {

constexpr float kShieldHitSeconds = 1.0f;
constexpr float kShieldOffDelay = 1.0f;
constexpr float kBackFireDelay = 0.5f;
constexpr int kBackFireBolts = 12;
// With these values the last of the twelve bolts leaves no sooner than 0.5 + 11 * 0.06 = 1.16 s
// after the volley is started.
constexpr float kBackFireGap = 0.06f;
constexpr float kBackFireEnd = 0.1f;
constexpr float kBoltSeconds = 2.0f;
constexpr float kBlinkStep = 0.1f;
constexpr std::uint8_t kInvisibleAlpha = 60;
constexpr std::uint8_t kBlinkAlpha = 200;

// The picture sits two levels down, as the first child of the hero's first child. Callers must
// expect null when the hero or either level is absent.
engine::SceneObject* HeroPicture(engine::SceneObject* hero) {
    engine::SceneObject* body = hero != nullptr ? hero->child(0) : nullptr;
    return body != nullptr ? body->child(0) : nullptr;
}

// Writes the whole tint, so any colour the sprite had is replaced by white; only the alpha differs
// between calls.
void SetOpacity(engine::SceneObject* picture, std::uint8_t alpha) {
    if (picture != nullptr && picture->sprite) {
        picture->sprite->tint = engine::Color::Rgb8(255, 255, 255, alpha);
    }
}

}  // namespace

// ---------------------------------------------------------------- shield

void NinjaController::ShieldOff(std::int32_t power) {
    // Every hit flashes the effect, whatever power is left. Only at zero or below is the shield
    // hidden as well, a second later, so a hit that leaves power 1 keeps it on screen.
    if (shield == nullptr) {
        return;
    }
    if (ninjaPrefabs != nullptr && engine().templates().Has(ninjaPrefabs->shieldHitPrefab)) {
        engine().templates().Instantiate(ninjaPrefabs->shieldHitPrefab, *shield, shield->position())
            .Destroy(kShieldHitSeconds);
    }
    if (power <= 0) {
        // The controller and the generation are passed as parameters, not captured: the coroutine
        // outlives this temporary lambda, and captures would die with it.
        StartSequence([](NinjaController& self, std::uint64_t generation) -> engine::Sequence {
            co_await engine::Wait(kShieldOffDelay);
            // A board loaded during the delay may show a shield of its own, which this older
            // sequence must not hide.
            if (generation == self.loadGeneration_) {
                engine::SetActive(self.shield, false);
            }
        }(*this, loadGeneration_));
    }
}

// The shooter is read again for each bolt, so its view has to outlive the volley. A reload ends
// the volley, because the generation is compared after each wait and before the pointer is used.
engine::Sequence NinjaController::BackFire(Droid* shooter) {
    const std::uint64_t generation = loadGeneration_;
    co_await engine::Wait(kBackFireDelay);
    for (int i = 0; i < kBackFireBolts; ++i) {
        if (generation != loadGeneration_) {
            co_return;  // the board the shot was fired on is gone
        }
        if (hero != nullptr && ninjaPrefabs != nullptr &&
            engine().templates().Has(ninjaPrefabs->lightningShot)) {
            engine::SceneObject& bolt =
                engine().templates().Instantiate(ninjaPrefabs->lightningShot, object(), hero->position());
            bolt.Destroy(kBoltSeconds);
            // Both positions are converted from world space to this object's local space and taken
            // afresh for each bolt, so a hero or shooter that moves during the volley shifts the
            // later curves.
            if (auto* curve = bolt.GetComponent<DroidMoveCurve>()) {
                curve->MakeStep(object().InverseTransformPoint(shooter->object().position()),
                                object().InverseTransformPoint(hero->position()));
            }
        }
        co_await engine::Wait(kBackFireGap);
    }
    // The rules take the shooter off before the next action; its view goes with that event.
}

// Sets the shield straight from the state, with neither the hit effect nor the delay of ShieldOff.
void NinjaController::ShieldUpdate() { engine::SetActive(shield, state_.ninjaValues.shotsSurvive > 0); }

void NinjaController::ShowShieldReflex(bool rightOfScreen) {
    const NinjaShield* looks = shield != nullptr ? shield->GetComponent<NinjaShield>() : nullptr;
    if (looks == nullptr) {
        return;
    }
    // The right reflex sits on the right of the shield's picture, the left one when the picture
    // is drawn mirrored.
    const bool mirrored = shield->worldScale().x < 0;
    // Unmirrored, a reflex on the right compares true with false and picks RightReflex; mirrored,
    // it compares true with true and picks LeftReflex, which is then the one drawn on the right.
    engine::SetActive(rightOfScreen != mirrored ? looks->RightReflex : looks->LeftReflex, true);
}

// Clears both sides without asking which was lit, so a shield that was mirrored since
// ShowShieldReflex keeps none.
void NinjaController::HideShieldReflexes() {
    if (const NinjaShield* looks = shield != nullptr ? shield->GetComponent<NinjaShield>() : nullptr) {
        engine::SetActive(looks->LeftReflex, false);
        engine::SetActive(looks->RightReflex, false);
    }
}

// ---------------------------------------------------------------- hacking

void NinjaController::HackUpdate() {
    const NinjaValues& nv = state_.ninjaValues;
    if (nv.stealSteps == -1) {
        engine::SetActive(hackVFX, false);
    }
    MirrorHeroDisplay();
    // No hack target and a target id the state no longer holds are treated alike: the counter is
    // hidden and the link is disconnected.
    const EntityState* target = nv.hackTarget ? state_.Find(*nv.hackTarget) : nullptr;
    if (target == nullptr) {
        engine::SetActive(heroDisplay, false);
        HackingDisconnect(true);
        return;
    }
    engine::SetActive(hackVFX, true);
    engine::SetActive(heroDisplay, true);
    ShowHeroFacing();
    if (HeroDisplay* counter = heroDisplay != nullptr ? heroDisplay->GetComponent<HeroDisplay>() : nullptr) {
        // Shows the steps still left: with stealSteps 5 and 2 steps already followed, the counter
        // reads 3.
        counter->SetText(nv.stealSteps - target->values.stepsHeroFollows);
    }
    HackingConnect(true);
}

// ---------------------------------------------------------------- diagonal steps, invisibility

namespace {

CounterDisplay* CounterOf(engine::SceneObject* display) {
    return display != nullptr ? display->GetComponent<CounterDisplay>() : nullptr;
}

// After a rewind: the count the state holds, or nothing, at once.
void ShowOrHide(engine::SceneObject* display, std::int32_t count) {
    if (CounterDisplay* counter = CounterOf(display)) {
        if (count > 0) {
            counter->Show(count);
        } else {
            counter->Hide();
        }
    }
}

}  // namespace

void NinjaController::DiagonalUpdate() { ShowOrHide(diagonalDisplay, state_.ninjaValues.diagonalStepLimit); }

// Sets counter and picture outright. The shown flag is updated too, so that the next
// FollowSkillCounters finds no difference and does not start the effect a second time.
void NinjaController::InvisibilityUpdate() {
    const NinjaValues& nv = state_.ninjaValues;
    ShowOrHide(invisibilityDisplay, nv.invisibleLimit);
    invisibleShown_ = nv.invisible;
    HeroInvisibleEffects(nv.invisible);
}

// Brings the counters in line with the state by acting on differences only, so it can be called
// repeatedly without restarting a display. A limit of 3 already shown as 3 is left alone, a drop
// to 2 calls Show(2), and 0 ends a counter that is still counting.
void NinjaController::FollowSkillCounters() {
    const NinjaValues& nv = state_.ninjaValues;
    if (CounterDisplay* counter = CounterOf(invisibilityDisplay)) {
        if (nv.invisibleLimit > 0) {
            if (!counter->Counting() || counter->Value() != nv.invisibleLimit) counter->Show(nv.invisibleLimit);
        } else if (counter->Counting()) {
            counter->Hide();  // the last unit is spent: the turn is already played in sight
        }
    }
    if (CounterDisplay* counter = CounterOf(diagonalDisplay)) {
        if (nv.diagonalStepLimit > 0) {
            if (!counter->Counting() || counter->Value() != nv.diagonalStepLimit) counter->Show(nv.diagonalStepLimit);
        } else if (counter->Counting()) {
            counter->SetText(0);  // shows the 0, then goes
        }
    }
    // Compares the flag, not the remaining count, so the fade or the flicker runs once per change
    // and not for each unit spent.
    if (nv.invisible != invisibleShown_) {
        invisibleShown_ = nv.invisible;
        HeroInvisibleEffects(nv.invisible);
    }
}

// ---------------------------------------------------------------- compass

void NinjaController::ShowCompass(const TurnEvent& shown) {
    Compass* needle = compass != nullptr ? compass->GetComponent<Compass>() : nullptr;
    if (needle == nullptr) {
        return;
    }
    compass->SetActive(true);
    // The event's value is the duration given to the needle. A negative entity means there is no
    // target: the compass still appears, but its direction is not set here.
    needle->SetDuration(static_cast<float>(shown.value));
    if (Droid* target = shown.entity >= 0 ? EntityView(shown.entity) : nullptr) {
        needle->PointAt(target->object().position());
    }
}

// Going invisible takes effect at once, while coming back runs as a sequence on the hero.
void NinjaController::HeroInvisibleEffects(bool IsInvisible) {
    engine::SceneObject* picture = HeroPicture(hero);
    if (picture == nullptr) {
        return;
    }
    if (IsInvisible) {
        SetOpacity(picture, kInvisibleAlpha);
        return;
    }
    // Coming back into sight flickers before the picture is solid again.
    hero->StartSequence([](engine::SceneObject* shown) -> engine::Sequence {
        // Each wait comes before its change, so the alphas 200, 60, 200, 60 and 255 follow at 0.1
        // s steps and the picture is solid after about 0.5 s. The list has to end on 255, or the
        // hero would stay translucent.
        for (std::uint8_t alpha : {kBlinkAlpha, kInvisibleAlpha, kBlinkAlpha, kInvisibleAlpha,
                                   std::uint8_t{255}}) {
            co_await engine::Wait(kBlinkStep);
            SetOpacity(shown, alpha);
        }
    }(picture));
}

}  // namespace quon
