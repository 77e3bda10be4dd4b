/*
 * Builds the displays over the hero and runs their timing. MakeHeroDisplays creates each one
 * inactive and hands back pointers, through which a caller fills and shows them. A counter is
 * opened with Show, updated with SetText and closes itself after reaching 0, with `hiding_`
 * marking a pending close. The hack counter pulses and the compass times out in their own Update.
 */
#include "mission/hero_displays.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/engine.hpp"
#include "entities/board_looks.hpp"
#include "mission/ninja_prefabs.hpp"

namespace quon {

namespace {

using engine::SceneObject;

constexpr float kBlinkScale = 1;
constexpr float kBlinkSeconds = 1;

// Over the hero's head, within his column so that the board's edge cuts none of them: the skill
// counters side by side, the hack counter above them.
constexpr engine::Vec3 kHackCounterAt{0, 0.84f, 0};
constexpr engine::Vec3 kInvisibilityAt{-0.3f, 0.56f, 0};
constexpr engine::Vec3 kDiagonalAt{0.3f, 0.56f, 0};
constexpr float kSignOffset = 0.15f;
constexpr float kCounterFontSize = 38;
constexpr float kHackFontSize = 44;
// The hack effect: waves at the hero's head toward the droid he faces, and the link running
// the one cell to it.
constexpr engine::Vec3 kWavesAt{0.3f, 0.3f, 0};
constexpr engine::Vec3 kLinkAt{0.36f, -0.3f, 0};


void Label(SceneObject& object, float size, engine::Color colour) {
    engine::TextLook text;
    text.fontSize = size;
    text.color = colour;
    text.sortingOrder = looks::kHeroOverlayOrder;
    object.text = text;
}

// The component sits on the root it later switches off, while sign and number are children set
// 0.15 to either side of the centre.
SceneObject& Counter(SceneObject& hero, const char* name, const char* sign, engine::Vec3 at, NinjaPrefabs* effects) {
    SceneObject& root = hero.AddChild(name);
    root.SetLocalPosition(at);
    CounterDisplay& counter = root.AddComponent<CounterDisplay>();
    counter.displayParent = &root;
    counter.sign = &engine::AddSpriteChild(root, "sign", sign, looks::kHeroOverlayOrder);
    counter.sign->SetLocalPosition({-kSignOffset, 0, 0});
    counter.display = &root.AddChild("count");
    counter.display->SetLocalPosition({kSignOffset, 0, 0});
    Label(*counter.display, kCounterFontSize, engine::Color::White());
    counter.effects = effects;
    root.SetActive(false);
    return root;
}

}  // namespace

// ---------------------------------------------------------------- counters

void CounterDisplay::Show(std::int32_t value) {
    // A close still pending would hide the display just reopened. Clearing the ID also lets
    // SetText below start a new close if `value` is 0.
    if (hiding_ != 0) {
        StopSequence(hiding_);
        hiding_ = 0;
    }
    // DelayedHide switches the sign and the label off separately, so activating the parent alone
    // would show neither. All this precedes SetText, which starts a close only on a visible
    // display.
    engine::SetActive(displayParent, true);
    engine::SetActive(sign, true);
    engine::SetActive(display, true);
    SetText(value);
}

void CounterDisplay::SetText(std::int32_t value) {
    value_ = value;
    engine::SetText(display, std::to_string(value));
    // A repeated 0 does not restart a close already running, and a hidden display starts none.
    if (value == 0 && hiding_ == 0 && displayParent != nullptr && displayParent->activeInHierarchy()) {
        hiding_ = StartSequence(DelayedHide());
    }
}

void CounterDisplay::Hide() {
    hiding_ = 0;
    engine::SetActive(displayParent, false);
}

bool CounterDisplay::Counting() const {
    // Turns false as soon as the close begins, although the parent stays active until kHideDelay
    // has passed.
    return hiding_ == 0 && displayParent != nullptr && displayParent->activeSelf();
}

engine::Sequence CounterDisplay::DelayedHide() {
    if (effects != nullptr && displayParent != nullptr && engine().templates().Has(effects->openVFX)) {
        effects->OneTimeBlinkVFX(effects->openVFX, *displayParent, kBlinkScale, kBlinkSeconds, true);
    }
    // Sign and number vanish at once, but the parent stays on through the wait because the blink
    // was given it as its target.
    engine::SetActive(sign, false);
    engine::SetActive(display, false);
    co_await engine::Wait(kHideDelay);
    Hide();
}

// ---------------------------------------------------------------- hack counter

void HeroDisplay::SetText(std::int32_t value) { engine::SetText(&object(), std::to_string(value)); }

void HeroDisplay::Hide() { object().SetActive(false); }

void HeroDisplay::Update() {
    if (!object().text) {
        return;
    }
    // The fraction of the scene time climbs from 0 to 1 each second and serves as opacity, with
    // kLeastOpacity as the floor: at 7.25 s the label has 0.4, at 7.75 s it has 0.75, and at 8 s
    // it drops back to 0.4.
    double whole = 0;
    const auto part = static_cast<float>(std::modf(time().timeSinceSceneLoad(), &whole));
    object().text->color.a = std::max(part, kLeastOpacity);
}

// ---------------------------------------------------------------- compass

void Compass::SetDuration(float seconds) {
    duration_ = seconds;
    timer_ = 0;
}

void Compass::PointAt(engine::Vec3 target) {
    const engine::Vec3 from = object().position();
    const float dx = target.x - from.x;
    const float dy = target.y - from.y;
    // A target at the needle's own position gives no direction, so the last rotation stays; atan2
    // would give 0 and swing the needle to the right.
    if (dx == 0 && dy == 0) {
        return;
    }
    // Degrees counted from the positive x axis: a target at dx -1, dy 1 gives 135.
    object().SetLocalRotation(std::atan2(dy, dx) * 180 / std::numbers::pi_v<float>);
}

void Compass::Update() {
    // The timer is not reset when it runs out, so SetDuration has to be called before the needle
    // is shown again, or the next Update hides it at once.
    timer_ += time().deltaTime();
    if (timer_ > duration_) {
        object().SetActive(false);
    }
}

// ---------------------------------------------------------------- the objects

HeroDisplays MakeHeroDisplays(SceneObject& hero, SceneObject& body, NinjaPrefabs* effects) {
    HeroDisplays made;
    SceneObject& counter = hero.AddChild("heroDisplay");
    counter.SetLocalPosition(kHackCounterAt);
    Label(counter, kHackFontSize, engine::Color::FromHex("#56d38e"));
    counter.AddComponent<HeroDisplay>();
    counter.SetActive(false);
    made.heroDisplay = &counter;

    made.diagonalDisplay = &Counter(hero, "diagonalDisplay", "sign_diagonal", kDiagonalAt, effects);
    made.invisibilityDisplay = &Counter(hero, "invisibilityDisplay", "sign_invisible", kInvisibilityAt, effects);

    // Hangs under `body`, unlike the other displays, so its offsets mirror with the hero.
    SceneObject& hack = engine::AddSpriteChild(body, "hackVFX", "hack_waves", looks::kHeroOverlayOrder);
    hack.SetLocalPosition(kWavesAt);
    engine::AddSpriteChild(hack, "connected", "hack_beam", looks::kHeroOverlayOrder).SetLocalPosition(kLinkAt);
    // The link is switched off on its own, so activating hackVFX shows the waves without it until
    // the link is activated too. It must stay the first child, as it is reached by index.
    hack.child(0)->SetActive(false);
    hack.SetActive(false);
    made.hackVFX = &hack;

    SceneObject& compass = engine::AddSpriteChild(hero, "compass", "compass_needle", looks::kHeroOverlayOrder);
    compass.AddComponent<Compass>();
    compass.SetActive(false);
    made.compass = &compass;
    return made;
}

}  // namespace quon
