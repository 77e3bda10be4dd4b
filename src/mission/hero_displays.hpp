#pragma once

// The small displays over the hero that show a lasting skill: the invisibility and diagonal-step
// counters, the hack counter with its link and the compass needle. They show what the mission's state holds;
// none of them decides anything.

#include <cstdint>
#include <string>

#include "engine/geometry.hpp"
#include "engine/scene_object.hpp"
#include "engine/sequence.hpp"

namespace quon {

class NinjaPrefabs;

// A sign and a number (invisibility, diagonal steps). The component sits on the display's own
// object, which is also `displayParent`.
class CounterDisplay : public engine::Component {
public:
    static constexpr float kHideDelay = 1;

    engine::SceneObject* display = nullptr;  // the text label
    engine::SceneObject* displayParent = nullptr;
    engine::SceneObject* sign = nullptr;
    NinjaPrefabs* effects = nullptr;  // for the blink as it goes

    // Shows the display with its sign and `value`.
    void Show(std::int32_t value);
    // Writes `value`; at 0 the display blinks, clears and hides itself a second later.
    void SetText(std::int32_t value);
    void Hide();
    // Shown and not on its way out.
    bool Counting() const;
    std::int32_t Value() const { return value_; }

private:
    engine::Sequence DelayedHide();
    engine::SequenceId hiding_ = 0;
    std::int32_t value_ = 0;
};

// The hack counter over the hero: turns still needed, pulsing once a second.
class HeroDisplay : public engine::Component {
public:
    static constexpr float kLeastOpacity = 0.4f;

    void SetText(std::int32_t value);
    void Hide();

protected:
    void Update() override;
};

// The needle that points at a hidden container for a while.
class Compass : public engine::Component {
public:
    float Duration() const { return duration_; }
    // Also starts the time shown again.
    void SetDuration(float seconds);
    // Turns the needle from its own position toward `target` (world positions).
    void PointAt(engine::Vec3 target);

protected:
    void Update() override;

private:
    float duration_ = 5;
    float timer_ = 0;
};

// The display objects under the hero, with their looks. `body` is the hero's mirrored part:
// the hack effect turns with it toward the droid.
struct HeroDisplays {
    engine::SceneObject* heroDisplay = nullptr;
    engine::SceneObject* hackVFX = nullptr;  // its first child is the link to the droid
    engine::SceneObject* diagonalDisplay = nullptr;
    engine::SceneObject* invisibilityDisplay = nullptr;
    engine::SceneObject* compass = nullptr;
};
HeroDisplays MakeHeroDisplays(engine::SceneObject& hero, engine::SceneObject& body, NinjaPrefabs* effects);

}  // namespace quon
