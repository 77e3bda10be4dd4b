#include "entities/droid.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/engine.hpp"
#include "entities/droid_kinds.hpp"
#include "entities/freeze_display.hpp"
#include "mission/ninja_controller.hpp"
#include "mission/ninja_prefabs.hpp"
#include "progress/quon_level_mapper.hpp"

namespace quon {

namespace {

constexpr float kBlueBlinkScale = 3.0f;
constexpr float kYellowBlinkScale = 1.8f;
constexpr float kBlinkSeconds = 1.0f;
constexpr float kHackFrostEmission = 700.0f;
constexpr float kHackFrostSeconds = 1.0f;
constexpr engine::Vec3 kLootOffset{-0.05f, 0, 0};

float SignOf(float v) { return v < 0 ? -1.0f : 1.0f; }

}  // namespace

// --- Neutral answers ---

bool Droid::NinjaEnemyCollide(std::int32_t, std::int32_t, bool) { return false; }
void Droid::Move(std::int32_t, std::int32_t) {}
bool Droid::Cross(std::int32_t, std::int32_t, std::int32_t, std::int32_t, bool) { return false; }

engine::Sequence Droid::StartAim(engine::SceneObject*, bool) { co_await engine::NextFrame(); }

void Droid::StopAim() {}
bool Droid::HeroDetected(std::int32_t, std::int32_t, bool) { return false; }
bool Droid::KillDetected(bool) { return false; }

engine::Sequence Droid::Fire() { co_await engine::NextFrame(); }

// --- Base behaviour ---

void Droid::KillSelf() {
    _droidValues.isActive = false;
    object().SetActive(false);
}

void Droid::FreezeSelf(std::int32_t ft) {
    if (ninjaPrefabs != nullptr) {
        ninjaPrefabs->OneTimeBlinkVFX(ninjaPrefabs->blueDotBlinkFVX, object(), kBlueBlinkScale,
                                      kBlinkSeconds, true);
    }
    _droidValues.frozen = true;
    _droidValues.freezeTime = ft;
    _droidValues.sawEnemy = 0;
    StopAim();
    PlayFrost(true);
    if (anim != nullptr) {
        anim->Play("switchOff");
        PlayEffect("freeze", 2.0f);
    }
    if (ShowsFreezeCounter() && freezeDisplay != nullptr) {
        // The counter takes the entity's mirroring back out so its digits always read.
        freezeDisplay->object().SetLocalScale({SignOf(object().localScale().x), 1, 1});
        freezeDisplay->SetCounter(_droidValues.freezeTime);
        ShowFreezeCounter(true);
    }
    SetWorking(false);
    StopAim();
}

void Droid::UnfreezeSelf() {
    PlayFrost(false);
    if (_droidValues.frozen && anim != nullptr) {
        if (ninjaPrefabs != nullptr) {
            ninjaPrefabs->OneTimeBlinkVFX(ninjaPrefabs->yellowDotBlinkFVX, object(),
                                          kYellowBlinkScale, kBlinkSeconds, true);
        }
        PlayEffect("powerOn", 4.0f);
        _droidValues.frozen = false;
        anim->Play("switchOn");
    }
    ShowFreezeCounter(false);
    SetWorking(true);
}

bool Droid::CountDownFreeze() {
    if (_droidValues.freezeTime < 1) {
        return false;
    }
    --_droidValues.freezeTime;
    FreezeUpdate();
    return true;
}

void Droid::FreezeUpdate() {
    if (_droidValues.frozen) {
        ShowFreezeCounter(true);
        PlayFrost(true);
        if (freezeDisplay != nullptr) {
            freezeDisplay->SetCounter(_droidValues.freezeTime);
            if (auto& text = freezeDisplay->object().text) {
                text->color = _droidValues.freezeTime == 0 ? kLastFrozenTurnColor : kFrozenTurnColor;
            }
        }
        SetWorking(false);
    } else {
        ShowFreezeCounter(false);
        PlayFrost(false);
        SetWorking(true);
    }
}

void Droid::SetNewEnemy(std::int32_t x, std::int32_t y, bool lookR) {
    _droidValues.XPos = x;
    _droidValues.YPos = y;
    _droidValues.lookRight = lookR;
    if (auto depth = PlacementDepth()) {
        object().SetPosition(CellPosition(*depth));
    }
    if (!KeepsScale()) {
        FaceBy(lookR);
    }
    SaveStep();
}

void Droid::SaveStep() { stepStorage.Add(_droidValues, -1); }

void Droid::RewindToPosition() {
    _droidValues = stepStorage.Rewind();
    StopAim();
    FreezeUpdate();
    object().SetPosition(CellPosition(looks::kEntityDepth));
    if (!KeepsScale()) {
        FaceBy(_droidValues.lookRight);
    }
    OnRewound();
}

void Droid::Hack() {
    if (controller != nullptr) {
        controller->HackingComplete();
        controller->ninjaValues.hackTarget.reset();
    }
    _droidValues.stepsHeroFollows = 0;
    if (loot == nullptr) {
        return;
    }
    loot->SetActive(false);
    _droidValues.isHacked = true;
    PlayEffect("hack", 3.0f);
    if (connectedBlockedTile != nullptr) {
        connectedBlockedTile->Unblock();
    }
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

std::int32_t Droid::HeroFollows2(std::int32_t x, std::int32_t y) {
    if (!CanBeHacked() || controller == nullptr) {
        return 0;
    }
    NinjaValues& hero_state = controller->ninjaValues;
    const bool beside = IsActive() && y == GetY() && std::abs(x - GetX()) == 1;
    if (!beside) {
        // The count is of consecutive turns: leaving the entity's side starts it again.
        _droidValues.stepsHeroFollows = 0;
        if (hero_state.hackTarget == index) {
            controller->HackingDisconnect(false);
            hero_state.hackTarget.reset();
        }
        return 0;
    }
    const Droid* target =
        hero_state.hackTarget && fellows != nullptr ? fellows->Find(*hero_state.hackTarget) : nullptr;
    if (target != nullptr && target != this) {
        const bool targetStillBeside =
            target->IsActive() && target->GetY() == y && std::abs(target->GetX() - x) == 1;
        if (targetStillBeside) {
            return 0;  // the current link keeps the hack
        }
        PlayEffect("hackConnect", 1.0f);
    }
    return ++_droidValues.stepsHeroFollows;
}

engine::Sequence Droid::SetImage() {
    co_await engine::Wait(0.1f);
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
    loot = &marker;
    if (!IsTerminal()) {
        keyImage = &marker;
    }
}

void Droid::FindShared() {
    // Entities live under their mission's controller, which already holds the keeper and the
    // presentation holder; searching the whole scene for them per entity would cost more than
    // building the entity.
    if (const auto* owner = object().GetComponentInParent<NinjaController>()) {
        levelMapper = owner->levelMapper;
        ninjaPrefabs = owner->ninjaPrefabs;
    }
    if (levelMapper == nullptr) {
        levelMapper = QuonLevelMapper::Find(engine());
    }
    if (ninjaPrefabs == nullptr) {
        ninjaPrefabs = engine().FindComponent<NinjaPrefabs>();
    }
}

void Droid::OnEnable() {
    FindShared();
    if (object().animation) {
        anim = &*object().animation;
    }
    if (object().line) {
        lineRenderer = &object();
    }
    StartSequence(SetImage());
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

void Droid::ShowHelpOnce(bool heroInReach) {
    if (droidHelp == nullptr || !heroInReach || levelMapper == nullptr || controller == nullptr) {
        return;
    }
    auto& seen = levelMapper->DroidHelpID;
    if (std::find(seen.begin(), seen.end(), droidHelp->ID) != seen.end()) {
        return;
    }
    controller->DeviceHelpDialog(droidHelp);
    seen.push_back(droidHelp->ID);
}

void Droid::PlayEffect(const std::string& clip, float pitch) {
    engine::EffectShot shot;
    shot.clip = clip;
    shot.volume = levelMapper != nullptr ? levelMapper->currentSFXVolume : 1.0f;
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

void Droid::FaceBy(bool lookRight) {
    engine::Vec3 scale = object().localScale();
    scale.x = std::fabs(scale.x) * (lookRight ? 1.0f : -1.0f);
    object().SetLocalScale(scale);
}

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
