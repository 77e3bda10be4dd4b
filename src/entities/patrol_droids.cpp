/*
 * Draws the droids that walk a row and shoot along it. A move turns the droid and starts a tween
 * to its new cell; an aim waits a short delay and then ApplyAim sets up the line and, for the
 * glowing kinds, the glow; Fire takes the aim down and then sends a volley toward the hero.
 * StartAim and Fire are sequences that wait between steps, while Update runs every frame and keeps
 * the line's ends on the droid and its target. ApplyAim sets aimShown, lineFollows and aimPos for
 * Update to read, and StopAim clears only aimShown.
 */
#include "entities/patrol_droids.hpp"

#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

#include "engine/engine.hpp"
#include "entities/board_context.hpp"
#include "entities/board_looks.hpp"
#include "entities/droid_move.hpp"
#include "entities/droid_move_curve.hpp"
#include "entities/entity_effects.hpp"

namespace quon {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec3;

constexpr float kTweenDepth = 0.5f;  // toward the viewer; the tween adds its own 1
constexpr float kAnimSpeedMin = 0.8f;
constexpr float kAnimSpeedMax = 1.2f;
constexpr float kAimLineWidth = 0.05f;
constexpr float kGlowLifetimeScale = 9.9f;  // world units of line per second of glow lifetime
constexpr float kAlarmFlashScale = 1.0f;
constexpr float kAlarmFlashSeconds = 1.0f;
constexpr float kBoltSeconds = 2.0f;  // a bolt's whole life
constexpr int kSparkEvery = 3;        // bolts 0, 3, 6, 9 crackle
const Color kAimStart = Color::Rgb8(255, 255, 255, 150);
const Color kAimEnd = Color::Rgb8(255, 255, 255, 60);
const Color kFastAimColor = Color::Rgb8(255, 40, 60, 255);
const char* const kSparkClips[] = {"sparks01", "sparks02", "sparks03"};

// The new line has zero width and both points on the droid, so nothing shows until DrawLine gives
// it a width. It starts with two points because the setters below write to the first and last of
// them.
SceneObject& AimLine(SceneObject& owner) {
    SceneObject& line = owner.AddChild("aimLine");
    engine::LineLook look;
    look.points = {owner.position(), owner.position()};
    look.startWidth = look.endWidth = 0;
    look.sortingOrder = looks::kEffectOrder;
    line.line = look;
    return line;
}

// The emitters must be direct children of the glow object, since SetGlow walks one level of
// children and goes no deeper.
SceneObject& Glow(SceneObject& owner) {
    SceneObject& glow = owner.AddChild("laserVFX");
    for (const char* name : {"glowCore", "glowHalo"}) {
        SceneObject& emitter = glow.AddChild(name);
        engine::ParticleLook particles;
        particles.color = Color::FromHex("#ff8a3d");
        particles.sortingOrder = looks::kEffectOrder;
        emitter.particles = particles;
    }
    return glow;
}

// The glow is its emitters playing or not; the object stays active, so switching it every turn
// costs no activation change.
void SetGlow(SceneObject* glow, bool on, float lifetime = 0) {
    if (glow == nullptr) {
        return;
    }
    for (const auto& emitter : glow->children()) {
        // Children without particles are passed over, so a template's glow may hold other objects
        // too.
        if (emitter->particles) {
            if (on) {
                // The lifetime is written only when switching on; switching off ignores the
                // argument and leaves the last value in place.
                emitter->particles->lifetime = lifetime;
                emitter->particles->Play();
            } else {
                emitter->particles->Stop();
            }
        }
    }
}

void DrawLine(SceneObject* line, Vec3 from, Vec3 to, Color start, Color end, float width) {
    if (line == nullptr || !line->line) {
        return;
    }
    engine::LineLook& look = *line->line;
    // Replaces the whole list, so after this call the line has exactly two points, whatever the
    // template gave it.
    look.points = {from, to};
    look.startColor = start;
    look.endColor = end;
    look.startWidth = look.endWidth = width;
}

void SetLineStart(SceneObject* line, Vec3 from) {
    // The empty check matters because front() on an empty list is undefined.
    if (line != nullptr && line->line && !line->line->points.empty()) {
        line->line->points.front() = from;
    }
}

void SetLineEnd(SceneObject* line, Vec3 to) {
    if (line != nullptr && line->line && !line->line->points.empty()) {
        line->line->points.back() = to;
    }
}

Vec3 PositionOf(const SceneObject* node, const SceneObject& fallback) {
    return node != nullptr ? node->position() : fallback.position();
}

}  // namespace

// ---------------------------------------------------------------- shared looks

void WalkingDroid::Start() {
    Droid::Start();
    // A tween that came with the template is kept; one is added only when there is none.
    droidMove = GetComponent<DroidMove>();
    if (droidMove == nullptr) {
        droidMove = &object().AddComponent<DroidMove>();
    }
    // The tween rests disabled until SlideToCell enables it for the first step.
    droidMove->SetEnabled(false);
}

void WalkingDroid::OnRefreshed() {
    // The rewind puts the droid back at once: a step still sliding must not carry it off.
    if (droidMove != nullptr) {
        droidMove->Stop();
    }
}

// A default that a later assignment can replace. MakeBolt looks the template up by this name and
// makes no bolt if the name is empty or unknown.
PatrolDroid::PatrolDroid() { LVFX = std::string(kBoltTemplate); }

void PatrolDroid::Start() {
    WalkingDroid::Start();
    // Subclasses run this Start first and can then count on lr being set; the fast droid colours
    // the line straight after.
    if (lr == nullptr) {
        lr = &AimLine(object());
    }
}

void WalkingDroid::SlideToCell(bool easing) {
    // Facing is updated before the early return, so the droid turns even when there is no tween or
    // its cell is off the board.
    FaceBy(values().lookRight);
    if (droidMove == nullptr || tiles == nullptr || !tiles->Contains(GetX(), GetY())) {
        return;
    }
    // The finish is given in local space, as ToLocal does for the bolts. A tile at z 0 gives a
    // finish at z -0.5.
    Vec3 finish = (*tiles)(GetX(), GetY())->localPosition();
    finish.z -= kTweenDepth;
    droidMove->SetEnabled(true);
    if (easing) {
        droidMove->MakeVarStepSpeed(finish);
    } else {
        droidMove->MakeStep(finish);
    }
}

SceneObject* PatrolDroid::RowEndTile() const {
    // With xLen 10 the column is 9 facing right and 0 facing left. The board must be set before
    // this is called.
    const std::int32_t column = values().lookRight ? board->State().xLen - 1 : 0;
    return tiles != nullptr && tiles->Contains(column, GetY()) ? (*tiles)(column, GetY()) : nullptr;
}

void PatrolDroid::OnSawHero() {
    if (!IsFast() && ninjaPrefabs != nullptr && engine().templates().Has(ninjaPrefabs->alarmScreenVFX)) {
        ninjaPrefabs->OneTimeBlinkVFX(ninjaPrefabs->alarmScreenVFX, object(), kAlarmFlashScale,
                                      kAlarmFlashSeconds, false);
    }
}

// Without a parent, local and world space are the same, so the point is returned unchanged.
Vec3 PatrolDroid::ToLocal(Vec3 world) const {
    const SceneObject* parent = object().parent();
    return parent != nullptr ? parent->InverseTransformPoint(world) : world;
}

// Returns null when there is no template name, no parent or no such template, and callers must
// check for that. The bolt becomes a sibling of the droid rather than its child, so the droid's
// own slide does not drag it along.
SceneObject* PatrolDroid::MakeBolt(Vec3 worldStart) {
    engine::Engine& e = engine();
    SceneObject* parent = object().parent();
    if (LVFX.empty() || parent == nullptr || !e.templates().Has(LVFX)) {
        return nullptr;
    }
    SceneObject& bolt = e.templates().Instantiate(LVFX, *parent, worldStart);
    // The end of the bolt's life is set at birth, so no caller has to remove it, whether or not it
    // reaches the hero.
    bolt.Destroy(kBoltSeconds);
    return &bolt;
}

void PatrolDroid::VolleySpark(std::int32_t bolt, bool fullVolume) {
    if (bolt % kSparkEvery != 0) {
        return;
    }
    engine::Engine& e = engine();
    // The pick indexes kSparkClips directly, so it has to stay within 0 to 2.
    const int pick = e.random().Range(0, static_cast<int>(std::size(kSparkClips)));
    engine::EffectShot shot;
    shot.clip = kSparkClips[pick];
    // Full volume is used on request and also when there is no board to ask for the effects
    // volume.
    shot.volume = fullVolume || board == nullptr ? 1.0f : board->EffectsVolume();
    shot.pitch = kVolleyPitch;
    e.audio().PlayEffect(shot);
}

void PatrolDroid::ShowLine(bool on, float width) {
    if (lr != nullptr && lr->line) {
        // Hiding sets the width to zero and keeps points and colours; `width` is ignored when `on`
        // is false.
        lr->line->startWidth = lr->line->endWidth = on ? width : 0;
    }
}

void PatrolDroid::AimAlongRowLater(float delay) {
    // One row aim can be pending at a time: a new call replaces the earlier one, and a null tile
    // leaves nothing pending. Called at time 10 with a delay of 0.07, the aim appears on the first
    // frame at or after 10.07.
    rowAimTarget_ = RowEndTile();
    rowAimAt_ = engine().clock().time() + delay;
}

void PatrolDroid::Update() {
    if (rowAimTarget_ != nullptr && engine().clock().time() >= rowAimAt_) {
        // The target is cleared as it is handed over, so the aim is applied once and not again on
        // every later frame.
        ApplyAim(std::exchange(rowAimTarget_, nullptr));
    }
}

// ---------------------------------------------------------------- robot and alerted droid

void GlowingPatrolDroid::Start() {
    PatrolDroid::Start();
    if (laserVFX == nullptr) {
        laserVFX = &Glow(object());
    }
    if (anim != nullptr) {
        // Droids of one level do not move in step.
        anim->speed = engine().random().Range(kAnimSpeedMin, kAnimSpeedMax);
    }
}

void GlowingPatrolDroid::StopAim() {
    // Makes repeated calls harmless. lineFollows stays true, so Update goes on moving the start of
    // the hidden line.
    if (!aimShown) {
        return;
    }
    SetGlow(laserVFX, false);
    ShowLine(false, 0);
    aimShown = false;
}

void GlowingPatrolDroid::Update() {
    // The base goes first, so a row aim falling due this frame is already up when the ends are
    // adjusted below.
    PatrolDroid::Update();
    if (lineFollows) {
        SetLineStart(lr, PositionOf(laserStart, object()));
    }
    // The hero may still be sliding to his cell when the aim is drawn: the line keeps to him.
    if (aimShown && aimPos != nullptr) {
        SetLineEnd(lr, AimPoint(*aimPos));
    }
}

Vec3 GlowingPatrolDroid::AimPoint(const SceneObject& target) const { return target.position(); }

// Needs a non-null target and a board. The line ends at the target, but the glow is timed by the
// hero's own cell, falling back to the target when that cell has no tile.
void GlowingPatrolDroid::ApplyAim(SceneObject* target) {
    const std::int32_t hx = board->State().heroX;
    const std::int32_t hy = board->State().heroY;
    lineFollows = true;
    aimShown = true;
    const Vec3 from = PositionOf(laserStart, object());
    DrawLine(lr, from, AimPoint(*target), kAimStart, kAimEnd, kAimLineWidth);
    const float heroX = tiles != nullptr && tiles->Contains(hx, hy) ? (*tiles)(hx, hy)->position().x
                                                                  : target->position().x;
    // Only the horizontal distance counts: a droid at x 2 and a hero's cell at x 6.95 give 4.95 /
    // 9.9 = 0.5 s.
    SetGlow(laserVFX, true, std::fabs(object().position().x - heroX) / kGlowLifetimeScale);
    aimPos = target;
}

// Start and hero positions are read anew for each bolt, so a volley follows both if they move. The
// wait also comes after the last bolt: twelve gaps of 0.04 s make 0.48 s in all.
engine::Sequence GlowingPatrolDroid::CurvedVolley(float boltGap) {
    for (std::int32_t i = 0; i < kVolleyBolts; ++i) {
        const Vec3 start = PositionOf(shotStart, object());
        if (SceneObject* bolt = MakeBolt(start); bolt != nullptr && hero != nullptr) {
            if (auto* curve = bolt->GetComponent<DroidMoveCurve>()) {
                curve->MakeStep(ToLocal(hero->position()), ToLocal(start));
            }
        }
        VolleySpark(i, false);
        co_await engine::Wait(boltGap);
    }
}

SceneObject& DroidRobot::LootMarkerParent() {
    SceneObject* first = object().child(0);
    return first != nullptr ? *first : object();
}

void DroidRobot::OnMoved(const TurnEvent&) { SlideToCell(true); }

engine::Sequence DroidRobot::StartAim(SceneObject* target) {
    if (target == nullptr) {
        co_return;
    }
    // The reflex and the sound come at once; only the line and glow wait out kAimDelay.
    ShowShieldReflexOnMySide();
    PlayEffect("heroDetected2", 1.0f);
    co_await engine::Wait(kAimDelay);
    ApplyAim(target);
}

engine::Sequence DroidRobot::Fire() {
    StopAim();
    // Leaves one frame between taking the aim down and the first bolt.
    co_await engine::NextFrame();
    co_await CurvedVolley(kBoltGap);
}

// ---------------------------------------------------------------- alerted droid

SceneObject& DroidAlerted::LootMarkerParent() {
    if (artifactType == ArtifactType::access && animatedPart != nullptr) {
        return *animatedPart;
    }
    return object();
}

void DroidAlerted::OnMoved(const TurnEvent&) {
    // The old line goes before the slide begins, so it does not stay up during the delay before
    // the new row aim.
    StopAim();
    SlideToCell(true);
    // Its line of sight is always drawn, to the end of the row it faces.
    AimAlongRowLater(kAimDelay);
}

engine::Sequence DroidAlerted::StartAim(SceneObject* target) {
    if (target == nullptr) {
        co_return;
    }
    co_await engine::Wait(kAimDelay);
    ApplyAim(target);
}

Vec3 DroidAlerted::AimPoint(const SceneObject& target) const {
    Vec3 aim = target.position();
    // The reach is added in the facing direction: a target at x 4 gives 14 facing right and -6
    // facing left.
    aim.x += values().lookRight ? kAimReach : -kAimReach;
    return aim;
}

void DroidAlerted::ApplyAim(SceneObject* target) {
    const Vec3 aim = AimPoint(*target);
    lineFollows = true;
    aimShown = true;
    DrawLine(lr, PositionOf(laserStart, object()), aim, kAimStart, kAimEnd, kAimLineWidth);
    // Unlike the base, this times the glow by the extended end of the line. From x 2 to an aim at
    // 14 it is 12 / 9.9, about 1.2 s.
    SetGlow(laserVFX, true, std::fabs(aim.x - object().position().x) / kGlowLifetimeScale);
    aimPos = target;
}

engine::Sequence DroidAlerted::Fire() {
    StopAim();
    if (anim != nullptr) {
        anim->Play("shot");
    }
    // Gives the shot animation a head start of 0.15 s before the first bolt.
    co_await engine::Wait(kShotDelay);
    co_await CurvedVolley(kBoltGap);
}

// ---------------------------------------------------------------- fast alerted droid

void DroidAlertedF::Start() {
    PatrolDroid::Start();
    if (lr != nullptr && lr->line) {
        lr->line->startColor = lr->line->endColor = kFastAimColor;
        // DrawLine never touches the material, so setting it once here lasts for every later aim.
        lr->line->material = "additiveParticles";
    }
}

void DroidAlertedF::OnMoved(const TurnEvent&) {
    StopAim();
    SlideToCell(false);
    AimAlongRowLater(kAimDelay);
}

void DroidAlertedF::StopAim() {
    if (aimShown) {
        ShowLine(false, 0);
        aimShown = false;
    }
}

engine::Sequence DroidAlertedF::StartAim(SceneObject* target) {
    if (target == nullptr) {
        co_return;
    }
    co_await engine::Wait(kAimDelay);
    ApplyAim(target);
}

void DroidAlertedF::ApplyAim(SceneObject* target) {
    // The fast droid has no glow and no separate muzzle: its line runs from its own position
    // straight to the target.
    lineFollows = true;
    aimShown = true;
    DrawLine(lr, object().position(), target->position(), kFastAimColor, kFastAimColor, kLineWidth);
    aimPos = target;
}

void DroidAlertedF::Update() {
    PatrolDroid::Update();
    // Points 0 and 1 are written by index, so the line must have both. The ends are followed even
    // while the line is hidden, as its zero width keeps it unseen.
    if (lineFollows && lr != nullptr && lr->line && lr->line->points.size() >= 2) {
        lr->line->points[0] = object().position();
        if (aimPos != nullptr) {
            lr->line->points[1] = aimPos->position();
        }
    }
}

engine::Sequence DroidAlertedF::Fire() {
    StopAim();
    co_await engine::Wait(kShotDelay);
    for (std::int32_t i = 0; i < kVolleyBolts; ++i) {
        const Vec3 start = object().position();
        if (SceneObject* bolt = MakeBolt(start); bolt != nullptr && hero != nullptr) {
            if (auto* mover = bolt->GetComponent<DroidMove>()) {
                // The speed is set and the tween enabled before the step starts. These bolts fly
                // straight with DroidMove instead of bending with DroidMoveCurve.
                mover->SetSpeed(kBoltSpeed);
                mover->SetEnabled(true);
                mover->MakeStep(ToLocal(hero->position()));
            }
        }
        VolleySpark(i, true);
        co_await engine::Wait(kBoltGap);
    }
}

}  // namespace quon
