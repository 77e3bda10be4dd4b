// How mines, traps, trains and locked doors are drawn. Their rules are in rules/kinds.

#include <algorithm>
#include <iterator>

#include "engine/engine.hpp"
#include "entities/board_context.hpp"
#include "entities/board_looks.hpp"
#include "entities/droid_kinds.hpp"
#include "entities/droid_move.hpp"
#include "entities/droid_move_curve.hpp"
#include "entities/entity_effects.hpp"

namespace quon {

namespace {

using engine::SceneObject;
using engine::Vec3;

constexpr float kExplosionSeconds = 1.0f;
constexpr float kTrainTweenDepth = 0.5f;  // toward the viewer; the tween adds its own 1
constexpr float kArrowScale = 0.3f;
constexpr float kBoltSeconds = 2.0f;
constexpr int kSparkEvery = 3;  // bolts 0, 3, 6, 9 crackle
const char* const kSparkClips[] = {"sparks01", "sparks02", "sparks03"};

void SetSprite(SceneObject* part, std::string_view sprite) {
    if (part != nullptr && part->sprite) {
        part->sprite->name = std::string(sprite);
        part->sprite->visible = !sprite.empty();
    }
}

Vec3 TileOr(const TileArray* tiles, std::int32_t x, std::int32_t y, Vec3 fallback) {
    // The fallback covers a missing board, a cell outside it and a cell without a tile. The bounds
    // check comes before the lookup, which relies on it.
    return tiles != nullptr && tiles->Contains(x, y) && (*tiles)(x, y) != nullptr ? (*tiles)(x, y)->position()
                                                                                 : fallback;
}

void FullVolumeShot(engine::Engine& e, const char* clip, float pitch) {
    engine::EffectShot shot;
    shot.clip = clip;
    shot.volume = 1.0f;
    shot.pitch = pitch;
    e.audio().PlayEffect(shot);
}

}  // namespace

// ---------------------------------------------------------------- mine

void DroidMine::TrapHidden() { engine::SetActive(mineBody, false); }

void DroidMine::Start() {
    Droid::Start();
    DetectUpdate();
}

// Both conditions matter: an active mine not yet spotted stays hidden, and so does a spotted one
// that is no longer active.
void DroidMine::DetectUpdate() { engine::SetActive(mineBody, values().IsDetected && IsActive()); }

void DroidMine::OnKindEvent(const TurnEvent& event) {
    if (event.kind == TurnEvent::Kind::mineSpotted) {
        // Events set the picture themselves instead of going through DetectUpdate, so it changes
        // with the event whatever the state holds at that moment.
        engine::SetActive(mineBody, true);
        PlayEffect("mineDetected", 1.0f);
    } else if (event.kind == TurnEvent::Kind::mineExploded) {
        TrapHidden();
        PlayEffect("electricBurst", 1.0f);
        // Without the explosion template the mine still disappears and is heard; only the flash is
        // left out.
        if (ninjaPrefabs != nullptr && engine().templates().Has(ninjaPrefabs->killExplosionVFX)) {
            ninjaPrefabs->OneTimeBlinkVFX(ninjaPrefabs->killExplosionVFX, object(), 1, kExplosionSeconds, false);
        }
    }
}

// ---------------------------------------------------------------- trap

DroidTrap::DroidTrap() { LVFX = std::string(kBoltTemplate); }

void DroidTrap::OnKindEvent(const TurnEvent& event) {
    if (event.kind == TurnEvent::Kind::trapVolley) {
        // The event carries the target cell in x and y and the target droid's index in value; a
        // negative value means no droid is targeted.
        StartSequence(Volley(event.x, event.y, event.value));
    }
}

engine::Sequence DroidTrap::Volley(std::int32_t targetX, std::int32_t targetY, std::int32_t droidIndex) {
    // Two waits of 0.15 seconds come before the first bolt. Twelve bolts with 0.06 seconds after
    // each take another 0.72, so a targeted droid is removed about 1.02 seconds after the volley
    // starts.
    co_await engine::Wait(kAimSeconds);
    // The gun stands at the edge of the trap's own row: on a board 9 wide, column 8 when it is on
    // the right, otherwise column 0.
    const std::int32_t gunColumn = LookRight() ? board->State().xLen - 1 : 0;
    const Vec3 start = TileOr(tiles, gunColumn, GetY(), object().position());
    Droid* droid = droidIndex >= 0 ? board->EntityView(droidIndex) : nullptr;
    SceneObject* parent = object().parent();
    co_await engine::Wait(kAimSeconds);
    engine::Engine& e = engine();
    for (std::int32_t i = 0; i < kVolleyBolts; ++i) {
        // Worked out afresh for each bolt, so the volley follows a target that moves. The order is
        // the droid, then the hero, then the target tile, and last the gun's own position.
        const Vec3 aim = droid != nullptr ? droid->object().position()
                         : hero != nullptr ? hero->position()
                                           : TileOr(tiles, targetX, targetY, start);
        // When no bolt can be made, the sounds and pauses still run, so a targeted droid is
        // removed at the same time as with visible bolts.
        if (parent != nullptr && !LVFX.empty() && e.templates().Has(LVFX)) {
            SceneObject& bolt = e.templates().Instantiate(LVFX, *parent, start);
            // Schedules the bolt's removal 2 seconds after launch, whether or not it has a flight
            // component.
            bolt.Destroy(kBoltSeconds);
            if (auto* curve = bolt.GetComponent<DroidMoveCurve>()) {
                // The finish comes first and the start second. Both are converted to the parent's
                // space, in which the bolt flies.
                curve->MakeStep(parent->InverseTransformPoint(aim), parent->InverseTransformPoint(start));
            }
        }
        if (i % kSparkEvery == 0) {
            FullVolumeShot(e, kSparkClips[e.random().Range(0, static_cast<int>(std::size(kSparkClips)))],
                           kVolleyPitch);
        }
        co_await engine::Wait(kBoltGap);
    }
    // The droid leaves as the volley lands, unless the next action already took it (or a
    // rewind brought it back before its kill was due).
    if (droid != nullptr) {
        // Read after the last pause, not at launch, so it reflects whatever happened to the
        // pending kills while the bolts flew.
        const auto& due = board->State().deferredKills;
        if (std::any_of(due.begin(), due.end(), [droidIndex](const DeferredKill& k) { return k.entity == droidIndex; })) {
            droid->ShowKilled();
        }
    }
}

// ---------------------------------------------------------------- train

void DroidTrain::Start() {
    Droid::Start();
    // Uses a mover the object already has and adds one only if there is none, so there are never
    // two sliding the same train.
    droidMove = GetComponent<DroidMove>();
    if (droidMove == nullptr) {
        droidMove = &object().AddComponent<DroidMove>();
    }
    // Stays off until OnMoved starts a slide.
    droidMove->SetEnabled(false);
    ArrowsTurnRight(values().lookRight);
}

// The arrow picture points left: mirrored, it points the way the train runs right.
void DroidTrain::ArrowsTurnRight(bool r) {
    const Vec3 scale{r ? -kArrowScale : kArrowScale, kArrowScale, 1};
    for (SceneObject* arrow : {arrow1, arrow2}) {
        if (arrow != nullptr) {
            arrow->SetLocalScale(scale);
        }
    }
}

void DroidTrain::OnMoved(const TurnEvent&) {
    // Sound and arrows come before the checks, so they happen even when the train has no tile to
    // slide to.
    FullVolumeShot(engine(), "trainMove", 1.0f);
    ArrowsTurnRight(values().lookRight);
    if (droidMove == nullptr || tiles == nullptr || !tiles->Contains(GetX(), GetY())) {
        return;
    }
    Vec3 finish = (*tiles)(GetX(), GetY())->localPosition();
    // The mover rests 1 nearer the viewer than the point it is given: a tile at z 10 gives a
    // finish of 9.5 and a rest at 8.5.
    finish.z -= kTrainTweenDepth;
    droidMove->SetEnabled(true);
    droidMove->MakeVarStepSpeed(finish);
}

void DroidTrain::OnRefreshed() {
    if (droidMove != nullptr) {
        // A slide still running would carry the train on toward its old finish after the refresh.
        droidMove->Stop();
    }
    object().SetLocalScale({1, 1, 1});
    ArrowsTurnRight(values().lookRight);
}

// ---------------------------------------------------------------- locked door

void DroidBlocked::TakeEntry(const DroidDescription& entry) {
    // Each setter redraws the door, so the first may briefly pair the new block flag with the old
    // colour; the second settles it.
    SetBlockFull(entry.isBlockFull);
    SetBlockType(entry._BlockType);
}

void DroidBlocked::SetBlockType(blockType bt) {
    _BlockType = bt;
    ShowLook();
}

void DroidBlocked::SetBlockFull(bool bf) {
    full_ = bf;
    // A fully blocked door shows no lock.
    engine::SetActive(keyOpenImage, !bf);
    ShowLook();
}

// A blue door fades out as a whole, its lock with it; a red one, or a door without its
// animation, is simply gone. Either way the open cell reads as open floor.
void DroidBlocked::ShowOpened() {
    if (_BlockType == blockType::blue && anim != nullptr) {
        anim->Play("unblock");
        // Returns with the body and lock still active, since the animation needs them visible to
        // fade them.
        return;
    }
    engine::SetActive(body, false);
    engine::SetActive(keyOpenImage, false);
}

void DroidBlocked::OnKindEvent(const TurnEvent& event) {
    if (event.kind != TurnEvent::Kind::doorClosed) {
        return;
    }
    if (_BlockType == blockType::blue && anim != nullptr) {
        anim->Play("block");
    }
    // Brings back the body and lock that ShowOpened deactivated. A red door has no closing
    // animation, so this alone makes it reappear.
    OnRefreshed();
}

void DroidBlocked::OnRefreshed() {
    const bool closed = !entity().kind.unblocked;
    engine::SetActive(body, closed);
    // A closed door shows its body, plus the lock if it isn't fully blocked; an open one shows
    // neither.
    engine::SetActive(keyOpenImage, closed && !full_);
}

// The picture depends on colour and block together, so both setters end here.
void DroidBlocked::ShowLook() { SetSprite(body, looks::BarrierSprite(_BlockType, full_)); }

std::optional<float> DroidBlocked::PlacementDepth() const { return looks::kBarrierLocalDepth; }

}  // namespace quon
