#pragma once

// How the droids that walk their row back and forth and shoot along it are drawn: the robot,
// the alerted droid and the fast alerted droid. Their rules are in rules/kinds.

#include <cstdint>

#include "engine/geometry.hpp"
#include "engine/sequence.hpp"
#include "entities/droid.hpp"

namespace quon {

class DroidMove;

// Kinds that slide from cell to cell: the tween, made when they start if their template has
// none.
class WalkingDroid : public Droid {
public:
    DroidMove* droidMove = nullptr;

protected:
    void Start() override;
    void OnRefreshed() override;

    // Starts the tween toward the droid's cell, facing the way it faces now.
    void SlideToCell(bool easing);
};

// What the three kinds share: the slide to the next cell, the aiming line and the bolts.
// Parts their template does not give (the tween, the aiming line) are made when they start.
class PatrolDroid : public WalkingDroid {
public:
    static constexpr std::int32_t kVolleyBolts = 12;
    static constexpr float kVolleyPitch = 0.5f;

    void OnSawHero() override;

protected:
    PatrolDroid();

    void Start() override;

    // The fast droid neither flashes on a sighting nor eases its dash.
    virtual bool IsFast() const { return false; }

    // The tile at the end of the row the droid faces.
    engine::SceneObject* RowEndTile() const;
    // A world point in the space the droid and its bolts move in.
    engine::Vec3 ToLocal(engine::Vec3 world) const;
    engine::SceneObject* MakeBolt(engine::Vec3 worldStart);
    // Bolts 0, 3, 6 and 9 of a volley crackle.
    void VolleySpark(std::int32_t bolt, bool fullVolume);
    void ShowLine(bool on, float width);

    // The line of sight the alerted kinds draw after every step: it is shown `delay` seconds
    // later, like an aim, but kept by the droid's frame step rather than by a sequence of its
    // own each turn.
    void AimAlongRowLater(float delay);
    // Shows the aim at `target` now.
    virtual void ApplyAim(engine::SceneObject* target) = 0;
    void Update() override;

    bool aimShown = false;    // the line or the glow is up: StopAim has something to take down
    bool lineFollows = false;  // once aimed, the line's ends follow the droid every frame

private:
    engine::SceneObject* rowAimTarget_ = nullptr;
    double rowAimAt_ = 0;
};

// The robot, the alerted droid and the turret: an aiming line with a glow along it, and
// volleys of bolts that bend on their way to the hero.
class GlowingPatrolDroid : public PatrolDroid {
public:
    engine::SceneObject* laserStart = nullptr;  // where the aiming line starts
    engine::SceneObject* shotStart = nullptr;   // where each bolt starts
    engine::SceneObject* laserVFX = nullptr;    // aiming glow: two emitters as children

    void StopAim() override;

protected:
    void Start() override;
    void Update() override;
    // The line from laserStart to the target, the glow lasting as long as the hero is far.
    void ApplyAim(engine::SceneObject* target) override;
    // Where the line ends for a target; kept up every frame while the aim is shown.
    virtual engine::Vec3 AimPoint(const engine::SceneObject& target) const;
    // The bolts of one volley, `boltGap` seconds apart.
    engine::Sequence CurvedVolley(float boltGap);
};

class DroidRobot : public GlowingPatrolDroid {
public:
    static constexpr float kAimDelay = 0.15f;
    static constexpr float kBoltGap = 0.04f;

    void OnMoved(const TurnEvent& moved) override;
    engine::Sequence StartAim(engine::SceneObject* target) override;
    engine::Sequence Fire() override;

protected:
    // The marker rides on the body, so it follows the body's own motion.
    engine::SceneObject& LootMarkerParent() override;
};

class DroidAlerted : public GlowingPatrolDroid {
public:
    static constexpr float kAimDelay = 0.07f;
    static constexpr float kAimReach = 10.0f;  // the line runs on past its target
    static constexpr float kShotDelay = 0.15f;
    static constexpr float kBoltGap = 0.06f;

    engine::SceneObject* animatedPart = nullptr;  // the moving body; an access mark hangs from it

    void OnMoved(const TurnEvent& moved) override;
    engine::Sequence StartAim(engine::SceneObject* target) override;
    engine::Sequence Fire() override;

protected:
    void ApplyAim(engine::SceneObject* target) override;
    engine::Vec3 AimPoint(const engine::SceneObject& target) const override;
    engine::SceneObject& LootMarkerParent() override;
};

class DroidAlertedF : public PatrolDroid {
public:
    static constexpr float kAimDelay = 0.07f;
    static constexpr float kLineWidth = 0.02f;
    static constexpr float kShotDelay = 0.15f;
    static constexpr float kBoltGap = 0.06f;
    static constexpr float kBoltSpeed = 20.0f;

    void OnMoved(const TurnEvent& moved) override;
    engine::Sequence StartAim(engine::SceneObject* target) override;
    void StopAim() override;
    engine::Sequence Fire() override;

protected:
    void Start() override;
    void Update() override;
    void ApplyAim(engine::SceneObject* target) override;
    bool IsFast() const override { return true; }
};

}  // namespace quon
