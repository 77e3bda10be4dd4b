// The hero's status looks that follow the hero state: facing, shield, hack link, diagonal
// steps and invisibility, the compass, and the shield's reflected volley.
#include "mission/hero_status.hpp"

#include <cmath>
#include <string>

#include "engine/engine.hpp"
#include "entities/board_context.hpp"
#include "entities/board_looks.hpp"
#include "entities/droid.hpp"
#include "entities/droid_move_curve.hpp"
#include "mission/event_table.hpp"
#include "mission/hero_displays.hpp"
#include "mission/ninja_hero.hpp"
#include "mission/ninja_prefabs.hpp"
#include "mission/skill_effects.hpp"

namespace quon {

namespace {

constexpr float kShieldHitSeconds = 1.0f;
constexpr float kShieldOffDelay = 1.0f;
constexpr float kBackFireDelay = 0.5f;
// The last bolt leaves 0.5 + 11 * 0.06 = 1.16 seconds after the volley begins.
constexpr int kBackFireBolts = 12;
constexpr float kBackFireGap = 0.06f;
constexpr float kBackFireEnd = 0.1f;
constexpr float kBoltSeconds = 2.0f;
constexpr float kBlinkStep = 0.1f;
constexpr std::uint8_t kInvisibleAlpha = 60;
constexpr std::uint8_t kBlinkAlpha = 200;

// Takes the first child of the hero's first child, so the order in which the hero's parts are
// added matters.
engine::SceneObject* HeroPicture(engine::SceneObject* hero) {
    engine::SceneObject* body = hero != nullptr ? hero->child(0) : nullptr;
    return body != nullptr ? body->child(0) : nullptr;
}

void SetOpacity(engine::SceneObject* picture, std::uint8_t alpha) {
    if (picture != nullptr && picture->sprite) {
        // The tint is replaced whole: white keeps the picture's own colours and leaves alpha as
        // the only change.
        picture->sprite->tint = engine::Color::Rgb8(255, 255, 255, alpha);
    }
}

}  // namespace

// ---------------------------------------------------------------- shield

void HeroStatus::ShieldOff(std::int32_t power) {
    if (shield == nullptr) {
        return;
    }
    NinjaPrefabs* prefabs = Prefabs();
    engine::Engine& engine = owner_.engine();
    // The hit effect is shown whatever power is left; only the hiding below depends on it.
    if (prefabs != nullptr && engine.templates().Has(prefabs->shieldHitPrefab)) {
        engine.templates().Instantiate(prefabs->shieldHitPrefab, *shield, shield->position()).Destroy(kShieldHitSeconds);
    }
    if (power <= 0) {
        // The shield stays up for a second so that the hit is seen on it. The lambda captures
        // nothing, because its closure is a temporary that is gone when the coroutine resumes;
        // what it needs goes in as parameters, kept in the coroutine's frame. The generation
        // passed here is compared after the wait, so a shield built for a later hero is not
        // switched off by this hit.
        owner_.StartSequence([](HeroStatus& self, std::uint64_t generation) -> engine::Sequence {
            co_await engine::Wait(kShieldOffDelay);
            if (generation == self.generation_) {
                engine::SetActive(self.shield, false);
            }
        }(*this, generation_));
    }
}

engine::Sequence HeroStatus::BackFire(Droid* shooter) {
    // Remembered before the first wait, so that each bolt can tell whether Build or Clear has run
    // since.
    const std::uint64_t generation = generation_;
    co_await engine::Wait(kBackFireDelay);
    engine::SceneObject& board = owner_.object();
    for (int i = 0; i < kBackFireBolts; ++i) {
        if (generation != generation_) {
            co_return;  // the board the shot was fired on is gone
        }
        NinjaPrefabs* prefabs = Prefabs();
        // Checked again for each bolt, since the waits let other code run in between. The hero's
        // position is also read afresh, so later bolts aim at where he stands by then.
        if (hero != nullptr && prefabs != nullptr && owner_.engine().templates().Has(prefabs->lightningShot)) {
            engine::SceneObject& bolt =
                owner_.engine().templates().Instantiate(prefabs->lightningShot, board, hero->position());
            bolt.Destroy(kBoltSeconds);
            if (auto* curve = bolt.GetComponent<DroidMoveCurve>()) {
                // Both ends are converted from world positions to the board's own space, because
                // the bolt is made under the board.
                curve->MakeStep(board.InverseTransformPoint(shooter->object().position()),
                                board.InverseTransformPoint(hero->position()));
            }
        }
        co_await engine::Wait(kBackFireGap);
    }
    // The rules take the shooter off before the next action; its view goes with that event.
}

void HeroStatus::ShowShieldReflex(bool rightOfScreen) {
    const NinjaShield* looks = shield != nullptr ? shield->GetComponent<NinjaShield>() : nullptr;
    if (looks == nullptr) {
        return;
    }
    // The right reflex sits on the right of the shield's picture, the left one when the picture
    // is drawn mirrored.
    const bool mirrored = shield->worldScale().x < 0;
    // With a world scale of -1 the picture is mirrored, so a call for the right of the screen
    // compares true with true and picks LeftReflex, which is then drawn on the right.
    engine::SetActive(rightOfScreen != mirrored ? looks->RightReflex : looks->LeftReflex, true);
}

void HeroStatus::HideShieldReflexes() {
    if (const NinjaShield* looks = shield != nullptr ? shield->GetComponent<NinjaShield>() : nullptr) {
        // Both go off, so the caller need not know which one was shown or whether the hero has
        // turned since.
        engine::SetActive(looks->LeftReflex, false);
        engine::SetActive(looks->RightReflex, false);
    }
}

// ---------------------------------------------------------------- hacking

void HeroStatus::HackUpdate() {
    const MissionState& state = board_.State();
    const NinjaValues& nv = state.ninjaValues;
    // With any other count and no target, the effect keeps the visibility it had; only the counter
    // and the link go off below.
    if (nv.stealSteps == -1) {
        engine::SetActive(hackVFX, false);
    }
    MirrorHeroDisplay();
    // An unset target and an entity that is not found both give null here and end the hack display
    // in the same way.
    const EntityState* target = nv.hackTarget ? state.Find(*nv.hackTarget) : nullptr;
    if (target == nullptr) {
        engine::SetActive(heroDisplay, false);
        HackingDisconnect(true);
        return;
    }
    engine::SetActive(hackVFX, true);
    engine::SetActive(heroDisplay, true);
    ShowFacing();
    if (HeroDisplay* counter = heroDisplay != nullptr ? heroDisplay->GetComponent<HeroDisplay>() : nullptr) {
        // The turns still needed: with stealSteps at 3 and one step already followed, the counter
        // shows 2.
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

void HeroStatus::RefreshFromState() {
    const NinjaValues& nv = board_.State().ninjaValues;
    HackUpdate();
    ShowOrHide(diagonalDisplay, nv.diagonalStepLimit);
    ShowOrHide(invisibilityDisplay, nv.invisibleLimit);
    // Recorded together with the effect, so that FollowSkillCounters, which runs after the same
    // batch of events, sees no change and does not start the effect a second time.
    invisibleShown_ = nv.invisible;
    HeroInvisibleEffects(nv.invisible);
    engine::SetActive(shield, nv.shotsSurvive > 0);
}

void HeroStatus::FollowSkillCounters() {
    const NinjaValues& nv = board_.State().ninjaValues;
    if (CounterDisplay* counter = CounterOf(invisibilityDisplay)) {
        if (nv.invisibleLimit > 0) {
            // Runs after every command, so Show is called only when there is news: the display is
            // not counting, or its number differs. A limit that went from 4 to 3 is shown again;
            // one that stayed at 3 is left alone.
            if (!counter->Counting() || counter->Value() != nv.invisibleLimit) counter->Show(nv.invisibleLimit);
        } else if (counter->Counting()) {
            counter->Hide();  // the last unit is spent: the turn is already played in sight
        }
    }
    if (CounterDisplay* counter = CounterOf(diagonalDisplay)) {
        if (nv.diagonalStepLimit > 0) {
            if (!counter->Counting() || counter->Value() != nv.diagonalStepLimit) counter->Show(nv.diagonalStepLimit);
        } else if (counter->Counting()) {
            // Counting() is false while the display is on its way out, so commands played in that
            // time do not start its farewell again.
            counter->SetText(0);  // shows the 0, then goes
        }
    }
    // Compared with what was last drawn, not with the previous turn, so the flicker on coming back
    // into sight starts once for each change and not after every command.
    if (nv.invisible != invisibleShown_) {
        invisibleShown_ = nv.invisible;
        HeroInvisibleEffects(nv.invisible);
    }
}

// ---------------------------------------------------------------- compass

void HeroStatus::ShowCompass(const TurnEvent& shown) {
    Compass* needle = compass != nullptr ? compass->GetComponent<Compass>() : nullptr;
    if (needle == nullptr) {
        return;
    }
    compass->SetActive(true);
    // The event's value is the time to show the needle, in seconds.
    needle->SetDuration(static_cast<float>(shown.value));
    // A negative entity means there is no target to look up; the compass is still shown, with its
    // needle left as it was.
    if (Droid* target = shown.entity >= 0 ? board_.EntityView(shown.entity) : nullptr) {
        needle->PointAt(target->object().position());
    }
}

// Going invisible takes effect at once, while coming back takes five steps of 0.1 seconds with
// alpha 200, 60, 200, 60 and 255, so the picture is solid after about half a second. It does not
// touch invisibleShown_; callers that follow the state keep that up to date themselves.
void HeroStatus::HeroInvisibleEffects(bool IsInvisible) {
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
        // The braced list needs elements of a single type, hence the spelled-out type on the last
        // one.
        for (std::uint8_t alpha : {kBlinkAlpha, kInvisibleAlpha, kBlinkAlpha, kInvisibleAlpha,
                                   std::uint8_t{255}}) {
            co_await engine::Wait(kBlinkStep);
            SetOpacity(shown, alpha);
        }
    }(picture));
}


// With noMessage the counter's visibility is left alone: HackUpdate has already set it, while the
// hackConnected event relies on this call to show it.
void HeroStatus::HackingConnect(bool noMessage) {
    // The words come with the turn's messages; a refresh only shows the link.
    if (!noMessage) {
        engine::SetActive(heroDisplay, true);
    }
    if (hackVFX != nullptr) {
        engine::SetActive(hackVFX->child(0), true);
    }
}

void HeroStatus::HackingDisconnect(bool noMessage) {
    if (!noMessage) {
        engine::SetActive(heroDisplay, false);
    }
    // Only the link, the first child, goes off; the rest of the hack effect stays as it was, which
    // is what an armed hack without a connection shows.
    if (hackVFX != nullptr) {
        engine::SetActive(hackVFX->child(0), false);
    }
}

void HeroStatus::MirrorHeroDisplay() {
    if (heroDisplay == nullptr || hero == nullptr) {
        return;
    }
    engine::Vec3 s = heroDisplay->localScale();
    // The counter hangs under the hero and takes on his mirroring, so it is given the same sign
    // and the two cancel out: -1 times -1 is 1. Taking the absolute value first keeps the size and
    // makes repeated calls harmless.
    s.x = std::fabs(s.x) * (hero->localScale().x < 0 ? -1.0f : 1.0f);
    heroDisplay->SetLocalScale(s);
}

void HeroStatus::ShowFacing() {
    if (NinjaHero* view = hero != nullptr ? hero->GetComponent<NinjaHero>() : nullptr) {
        if (board_.State().heroLookRight) {
            view->LookRight();
        } else {
            view->LookLeft();
        }
    }
}

// ---------------------------------------------------------------- made with the hero

// The board gives the entities' part of the mission's presentation holder; the hero's looks are
// the rest of it.
NinjaPrefabs* HeroStatus::Prefabs() const { return dynamic_cast<NinjaPrefabs*>(board_.Prefabs()); }

void HeroStatus::Build(engine::SceneObject& newHero, engine::SceneObject& body) {
    // Ends the waiting sequences of an earlier hero before the pointers they would read are
    // replaced.
    ++generation_;
    invisibleShown_ = false;
    hero = &newHero;
    NinjaPrefabs* prefabs = Prefabs();
    const HeroDisplays displays = MakeHeroDisplays(newHero, body, prefabs);
    heroDisplay = displays.heroDisplay;
    hackVFX = displays.hackVFX;
    diagonalDisplay = displays.diagonalDisplay;
    invisibilityDisplay = displays.invisibilityDisplay;
    compass = displays.compass;
    engine::Engine& engine = owner_.engine();
    // Without a template an empty child takes its place, so the shield pointer is set after every
    // Build.
    shield = prefabs != nullptr && engine.templates().Has(prefabs->shieldPrefab)
                 ? &engine.templates().Instantiate(prefabs->shieldPrefab, newHero)
                 : &newHero.AddChild("shield");
    shield->SetLocalPosition({0, 0, -looks::kShieldLocalDepth});
    // Hidden at first; RefreshFromState shows it when the state has shots left to survive.
    shield->SetActive(false);
}

void HeroStatus::Clear() {
    // Nothing is destroyed here: the pointers are dropped, and the new generation stops a shield
    // or volley sequence that is still waiting.
    ++generation_;
    invisibleShown_ = false;
    hero = heroDisplay = hackVFX = diagonalDisplay = invisibilityDisplay = shield = compass = nullptr;
}

// The handlers capture this object, so it must outlive their use in the table. They look up the
// hero's objects when an event plays, not when they are registered, so one registration serves
// every hero that Build makes later.
void HeroStatus::Listen(EventTable& on) {
    using Kind = TurnEvent::Kind;
    on.On(Kind::shieldHit, [this](const TurnEvent& event) { ShieldOff(event.value); });
    on.On(Kind::backFire, [this](const TurnEvent& event) {
        // An event without an entity, or one whose entity has no view, fires no volley.
        if (Droid* shooter = event.entity >= 0 ? board_.EntityView(event.entity) : nullptr) {
            owner_.StartSequence(BackFire(shooter));
        }
    });
    on.On(Kind::hackArmed, [this](const TurnEvent&) {
        // Order matters little to the eye, but both calls are needed: the effect comes on while
        // its link stays off until hackConnected.
        engine::SetActive(hackVFX, true);
        HackingDisconnect(true);
    });
    on.On(Kind::hackProgress, [this](const TurnEvent& event) {
        engine::SetText(heroDisplay, std::to_string(event.value));
        engine::SetActive(heroDisplay, true);
        engine::SetActive(hackVFX, true);
        // The hero may have turned since the counter was last shown, so its sign is set again.
        MirrorHeroDisplay();
    });
    on.On(Kind::hackConnected, [this](const TurnEvent&) { HackingConnect(false); });
    on.On(Kind::hackDisconnected, [this](const TurnEvent&) { HackingDisconnect(false); });
    on.On(Kind::hackHidden, [this](const TurnEvent&) { engine::SetActive(hackVFX, false); });
    on.On(Kind::hacked, [this](const TurnEvent&) { engine::SetActive(heroDisplay, false); });
    on.On(Kind::rewound, [this](const TurnEvent&) { RefreshFromState(); });
    // Runs once the whole batch has played, so facing and counters come from the state and need no
    // handler for each event that could change them.
    on.AfterEvents([this] {
        ShowFacing();
        FollowSkillCounters();
    });
}

}  // namespace quon
