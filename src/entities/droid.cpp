/*
 * Draws one board entity from its state in the running mission and plays the looks and sounds of
 * the turn's events for it. OnEnable gathers the shared helpers and builds the freeze counter and,
 * a little later, the loot marker; Place ties the view to its entity, and must run before anything
 * reads values(). From then on the Show methods play single changes, while RefreshFromState
 * redraws the whole look without their sounds or blinks. Both routes share the small frost,
 * counter, facing and position helpers, and call virtual hooks where the kinds differ.
 */
#include "entities/droid.hpp"

#include <cmath>
#include <utility>

#include "engine/engine.hpp"
#include "entities/board_context.hpp"
#include "entities/board_effects.hpp"
#include "entities/freeze_display.hpp"
#include "entities/entity_effects.hpp"

namespace quon {

namespace {

constexpr float kBlueBlinkScale = 3.0f;
constexpr float kYellowBlinkScale = 1.8f;
constexpr float kBlinkSeconds = 1.0f;
constexpr float kHackFrostEmission = 700.0f;
constexpr float kHackFrostSeconds = 1.0f;
constexpr engine::Vec3 kLootOffset{-0.05f, 0, 0};

// Zero counts as positive, so the result can be used as a scale without flattening the object.
float SignOf(float v) { return v < 0 ? -1.0f : 1.0f; }

}  // namespace

// Looked up by slot on each call, so no reference into the table is held. The slot stays right
// only while the table keeps its order.
EntityState& Droid::entity() const { return state_->entities[slot_]; }

// The mission's table must already hold the entity, because its slot is searched for once, here,
// and the position and facing below are read through it.
void Droid::Place(BoardContext& mission, const TileArray& boardTiles, engine::SceneObject* heroObject,
                  std::int32_t entityIndex) {
    board = &mission;
    state_ = &mission.State();
    tiles = &boardTiles;
    hero = heroObject;
    index = entityIndex;
    const auto& all = state_->entities;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i].index == entityIndex) {
            slot_ = i;
        }
    }
    // Tests whether the kind gives a depth, not its value, so a depth of 0 would still place the
    // object. Without one it stays where it was created.
    if (auto depth = PlacementDepth()) {
        object().SetPosition(CellPosition(*depth));
    }
    if (!KeepsScale()) {
        FaceBy(values().lookRight);
    }
}

engine::Sequence Droid::StartAim(engine::SceneObject*) { co_return; }

engine::Sequence Droid::Fire() { co_return; }

// The object is only hidden, not destroyed, so RefreshFromState can show it again after a rewind.
void Droid::ShowKilled() { object().SetActive(false); }

void Droid::ShowShieldReflexOnMySide() const {
    if (board == nullptr) {
        return;
    }
    const std::int32_t hx = state_->heroX;
    // With the hero in column 2 and the shooter in column 5, 2 < 5 lights the right side. In the
    // same column neither side applies, so nothing is lit.
    if (hx != values().XPos) {
        board->ShowShieldReflex(hx < values().XPos);
    }
}

void Droid::ShowFrozen() {
    if (ninjaPrefabs != nullptr && ShowsFreezeCounter()) {
        ninjaPrefabs->OneTimeBlinkVFX(ninjaPrefabs->blueDotBlinkFVX, object(), kBlueBlinkScale,
                                      kBlinkSeconds, true);
    }
    StopAim();
    PlayFrost(ShowsFreezeCounter());
    if (anim != nullptr) {
        anim->Play("switchOff");
        PlayEffect("freeze", 2.0f);
    }
    if (ShowsFreezeCounter() && freezeDisplay != nullptr) {
        // The counter takes the entity's mirroring back out so its digits always read.
        freezeDisplay->object().SetLocalScale({SignOf(object().localScale().x), 1, 1});
        freezeDisplay->SetCounter(values().freezeTime);
        ShowFreezeCounter(true);
    }
    SetWorking(false);
}

// Undoes ShowFrozen. Frost, counter and working state are reset whatever the entity has; the blink
// and sound need an animation.
void Droid::ShowUnfrozen() {
    PlayFrost(false);
    if (anim != nullptr) {
        if (ninjaPrefabs != nullptr) {
            ninjaPrefabs->OneTimeBlinkVFX(ninjaPrefabs->yellowDotBlinkFVX, object(),
                                          kYellowBlinkScale, kBlinkSeconds, true);
        }
        PlayEffect("powerOn", 4.0f);
        anim->Play("switchOn");
    }
    ShowFreezeCounter(false);
    SetWorking(true);
}

// Sets the look without blink, sound or animation, so it can be repeated each frozen turn without
// replaying the moment of freezing.
void Droid::FreezeUpdate() {
    const DroidValues& v = values();
    if (v.frozen) {
        // A hidden mine gives nothing away: no frost, no counter.
        ShowFreezeCounter(ShowsFreezeCounter());
        PlayFrost(ShowsFreezeCounter());
        if (freezeDisplay != nullptr) {
            freezeDisplay->SetCounter(v.freezeTime);
            if (auto& text = freezeDisplay->object().text) {
                // The count reaches 0 while the entity is still frozen: 1 is drawn in green, 0 in
                // red.
                text->color = v.freezeTime == 0 ? kLastFrozenTurnColor : kFrozenTurnColor;
            }
        }
        SetWorking(false);
    } else {
        ShowFreezeCounter(false);
        PlayFrost(false);
        SetWorking(true);
    }
}

// Each part is set outright from the state, whatever was shown before. Kinds without a depth of
// their own go to kEntityDepth, even though Place left them where they were created.
void Droid::RefreshFromState(bool /*heroInvisible*/) {
    StopAim();
    // An entity the rewind brought back shows again: the view draws what the state says.
    object().SetActive(IsActive() || StaysWhenInactive());
    FreezeUpdate();
    // Containers and barriers go back to their own depth, nearer the tile.
    object().SetPosition(CellPosition(PlacementDepth().value_or(looks::kEntityDepth)));
    if (!KeepsScale()) {
        FaceBy(values().lookRight);
    }
    if (loot != nullptr) {
        // Brings back the marker ShowHacked hid if the rewind went to before the hack.
        loot->SetActive(!values().isHacked);
    }
    // Comes last so that a kind can override anything set above.
    OnRefreshed();
}

void Droid::ShowHacked(bool carried) {
    if (!carried || loot == nullptr) {
        return;
    }
    loot->SetActive(false);
    if (tileConnection != nullptr) {
        // Clears the member before the stream removes itself, so no pointer to it is left and a
        // second hack finds nothing to shut down.
        std::exchange(tileConnection, nullptr)->ShutDown();
    }
    PlayEffect("hack", 3.0f);
    engine::Engine& e = engine();
    if (e.templates().Has(looks::kFrostTemplate)) {
        engine::SceneObject& burst =
            e.templates().Instantiate(looks::kFrostTemplate, object(), object().position());
        if (burst.particles) {
            burst.particles->emissionRate = kHackFrostEmission;
            burst.particles->simulationSpeed = 1;
            burst.particles->Play();
        }
        burst.Destroy(kHackFrostSeconds);
    }
}

engine::Sequence Droid::SetImage() {
    co_await engine::Wait(0.1f);
    // Checked after the wait, so an artifact set during it still counts. OnEnable starts this
    // sequence every time, and an existing marker keeps a second one from being added.
    if (artifactType == ArtifactType::none || loot != nullptr) {
        co_return;
    }
    engine::SceneObject& marker = LootMarkerParent().AddChild("loot");
    marker.SetLocalPosition(kLootOffset);
    if (const std::string_view sprite = LootSprite(); !sprite.empty()) {
        engine::SpriteLook look;
        look.name = std::string(sprite);
        look.sortingOrder = looks::kEntityMarkOrder;
        marker.sprite = look;
    }
    // Set even when no sprite was found: ShowHacked does nothing without a marker, so the hack
    // effect depends on it.
    loot = &marker;
    if (!IsTerminal()) {
        keyImage = &marker;
    }
}

// Called from OnEnable and again from Start, so what was not yet reachable the first time can
// still be found. The scene-wide search is the last resort.
void Droid::FindShared() {
    // Entities live under their board, which already holds the presentation holder; searching
    // the whole scene for it per entity would cost more than building the entity.
    if (board == nullptr) {
        if (BoardHolder* holder = object().GetComponentInParent<BoardHolder>()) {
            board = &holder->Board();
        }
    }
    if (board != nullptr) {
        ninjaPrefabs = board->Prefabs();
    }
    if (ninjaPrefabs == nullptr) {
        ninjaPrefabs = engine().FindComponent<EntityEffects>();
    }
}

void Droid::OnEnable() {
    FindShared();
    if (object().animation) {
        // Points into the object's own animation look, so it is valid only as long as that look
        // is.
        anim = &*object().animation;
    }
    if (object().line) {
        lineRenderer = &object();
    }
    StartSequence(SetImage());
    // Built once and hidden; enabling the object again reuses it.
    if (freezeDisplay == nullptr) {
        engine::SceneObject& counter = object().AddChild("freezeDisplay");
        engine::TextLook text;
        text.sortingOrder = looks::kFreezeCounterOrder;
        text.color = kFrozenTurnColor;
        text.fontSize = looks::kFreezeCounterFontSize;
        counter.text = text;
        freezeDisplay = &counter.AddComponent<FreezeDisplay>();
        counter.SetActive(false);
    }
}

void Droid::Start() { FindShared(); }

engine::SceneObject& Droid::LootMarkerParent() { return object(); }

std::string_view Droid::LootSprite() const {
    switch (artifactType) {
        case ArtifactType::access: return IsTerminal() ? "" : LootImagesStorage.accessImage;
        case ArtifactType::alarmSupress: return LootImagesStorage.alarmSupressImage;
        case ArtifactType::scheme: return LootImagesStorage.schemeImage;
        default: return "";
    }
}

void Droid::PlayEffect(const std::string& clip, float pitch) {
    engine::EffectShot shot;
    shot.clip = clip;
    shot.volume = board != nullptr ? board->EffectsVolume() : 1.0f;
    shot.pitch = pitch;
    engine().audio().PlayEffect(shot);
}

void Droid::ShowFreezeCounter(bool on) {
    if (freezeDisplay != nullptr) {
        freezeDisplay->object().SetActive(on);
    }
}

void Droid::PlayFrost(bool on) {
    if (frozenVFX == nullptr || !frozenVFX->particles) {
        return;
    }
    if (on) {
        frozenVFX->particles->Play();
    } else {
        frozenVFX->particles->Stop();
    }
}

// Flips only the sign and keeps the size: a scale of 1.2 facing right becomes -1.2 when lookRight
// is false.
void Droid::FaceBy(bool lookRight) {
    engine::Vec3 scale = object().localScale();
    if ((scale.x >= 0) == lookRight) {
        return;  // most steps keep the facing: leave the transforms as they are
    }
    scale.x = -scale.x;
    object().SetLocalScale(scale);
}

// Takes the tile's position and moves it toward the viewer: a tile at z 0 with depth 1.5 gives z
// -1.5. Off the board, or where the cell has no tile, it returns the current position, so setting
// it moves nothing.
engine::Vec3 Droid::CellPosition(float depthTowardViewer) const {
    const engine::SceneObject* tile =
        tiles != nullptr && tiles->Contains(GetX(), GetY()) ? (*tiles)(GetX(), GetY()) : nullptr;
    if (tile == nullptr) {
        return object().position();
    }
    engine::Vec3 p = tile->position();
    p.z -= depthTowardViewer;
    return p;
}

}  // namespace quon
