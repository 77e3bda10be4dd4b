/*
 * Checks once, at Start, whether the lock's card is among the banked ones, and if so runs the
 * opening that the subclass supplies as a sequence. Without the card the pictures stay as they
 * were built, and a card banked afterwards has no effect on a lock that has already started. Both
 * openings change the picture through Show and switch the shared openVFX object on and off.
 */
#include "screens/hub_key_lock.hpp"

#include <algorithm>

#include "progress/quon_level_mapper.hpp"

namespace quon {

namespace {

constexpr float kFirstWait = 0.5f;
constexpr float kBlinkStep = 0.2f;
constexpr float kLockVfxSeconds = 1.4f;
constexpr float kUnlockLightWait = 0.8f;
constexpr float kUnlockVfxSeconds = 0.4f;

// Gives null for an index past the end, so a lock built with fewer pictures can still run its
// opening.
engine::SceneObject* Image(const std::vector<engine::SceneObject*>& images, std::size_t i) {
    return i < images.size() ? images[i] : nullptr;
}

}  // namespace

void KeyCardLock::Start() {
    _levelMapper = &QuonLevelMapper::Create(engine());
    engine::SetActive(openVFX, false);
    const auto& keys = _levelMapper->totalMapKeys;
    // The card is the lock's whatever kind of card it is.
    opened_ = std::ranges::any_of(keys, [&](const MapKey& k) { return k.campaign == _mapKey.campaign && k.map == _mapKey.map; });
    if (opened_) StartSequence(Opening());
}

void KeyCardLock::Show(bool active, bool light) {
    if (engine::SceneObject* lock = Image(_images, 0); lock != nullptr && lock->sprite) {
        lock->sprite->name = active ? activeImage : passiveImage;
    }
    engine::SetActive(Image(_images, 1), light);
}

// After 0.5 s come four steps of 0.2 s: passive, active, passive, active. At 1.3 s the lock and
// light vanish and the effect starts, ending at 2.7 s.
engine::Sequence hubKeyLock::Opening() {
    co_await engine::Wait(kFirstWait);
    for (int step = 0; step < 4; ++step) {
        const bool on = step % 2 == 1;
        Show(on, on);
        co_await engine::Wait(kBlinkStep);
    }
    if (engine::SceneObject* lock = Image(_images, 0); lock != nullptr && lock->sprite) {
        // Zero alpha hides the picture while its object stays active.
        lock->sprite->tint = engine::Color{0, 0, 0, 0};
    }
    engine::SetActive(Image(_images, 1), false);
    engine::SetActive(openVFX, true);
    co_await engine::Wait(kLockVfxSeconds);
    engine::SetActive(openVFX, false);
}

engine::Sequence hubKeyUnlock::Opening() {
    co_await engine::Wait(kFirstWait);
    engine::SetActive(openVFX, true);
    co_await engine::Wait(kUnlockLightWait);
    Show(true, true);
    co_await engine::Wait(kUnlockVfxSeconds);
    engine::SetActive(openVFX, false);
}

}  // namespace quon
