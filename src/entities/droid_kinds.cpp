#include "entities/droid_kinds.hpp"

#include "entities/board_looks.hpp"

namespace quon {

namespace {

constexpr engine::Vec3 kLootObjectOffset{-0.035f, 0.11f, -0.07f};

// Parts keep the sorting order their template gave them; an empty name hides the part's picture.
void SetSprite(engine::SceneObject* part, std::string_view sprite) {
    if (part == nullptr || !part->sprite) {
        return;
    }
    part->sprite->name = std::string(sprite);
    part->sprite->visible = !sprite.empty();
}

}  // namespace

void DroidCard::Start() {
    Droid::Start();
    AssignContainer();
}

void DroidCard::AssignContainer() {
    const CardType look = looks::ContainerLookFor(artifactType);
    SetSprite(container, looks::ContainerSprite(look));
    if (lootObject != nullptr) {
        const bool showsLoot = look == CardType::lootbox;
        SetSprite(lootObject, showsLoot ? looks::LootboxPicture(artifactType) : "");
        lootObject->SetLocalPosition(kLootObjectOffset);
        lootObject->SetLocalScale({1, 1, 1});
        engine::SetActive(lootObject, showsLoot);
    }
}

std::optional<float> DroidCard::PlacementDepth() const { return looks::kContainerLocalDepth; }

void DroidCard::TakeEntry(const DroidDescription& entry) {
    alarmSupressFactor = entry.alarmSupressFactor;
    ninjaDevice = entry.ninjaDevice;
    lootAmount = entry.lootAmount;
    QuonSchemeTier = entry.QuonSchemeTier;
    mapKey = entry.mapKey;
    QuonNote = entry.note;
}

void DroidSecretCard::TakeEntry(const DroidDescription& entry) {
    DroidCard::TakeEntry(entry);
    SetSecretType(entry.secretType);
}

void DroidLineCard::TakeEntry(const DroidDescription& entry) {
    droidHelpImage = entry.droidHelpImage;
    QuonNote = entry.note;
}

void DroidBlocked::TakeEntry(const DroidDescription& entry) {
    SetBlockFull(entry.isBlockFull);
    SetBlockType(entry._BlockType);
}

void DroidSecretCard::SetSecretType(SecretType type) {
    secretType = type;
    SetSprite(externalWall1, looks::SecretWallSprite(type));
}

void DroidSecretCard::Start() {
    DroidCard::Start();
    currentHideStatus = true;
    // The container stays behind its wall until it is found.
    engine::SetActive(container, false);
    engine::SetActive(lootObject, false);
}

void DroidLineCard::Start() {
    Droid::Start();
    // Only an exit sensor shows its beam; help and story sensors are invisible rows.
    if (engine::SceneObject* beam = object().child(0)) {
        beam->SetActive(artifactType == ArtifactType::ExitTrigger && droidHelpImage.empty());
    }
}

void DroidMine::TrapHidden() { engine::SetActive(mineBody, false); }

void DroidMine::Start() {
    Droid::Start();
    TrapHidden();
}

void DroidBlocked::SetBlockType(blockType bt) {
    _BlockType = bt;
    ShowLook();
}

void DroidBlocked::SetBlockFull(bool bf) {
    full_ = bf;
    engine::SetActive(keyOpenImage, !bf);
    ShowLook();
}

void DroidBlocked::ShowOpened() {
    if (_BlockType == blockType::blue && anim != nullptr) {
        anim->Play("unblock");
    }
    // Without a door animation the open door is simply gone.
    engine::SetActive(body, false);
}

void DroidBlocked::OnRefreshed() {
    // Opening is not part of the turn record: a rewind leaves an open door open.
    engine::SetActive(body, !entity().kind.unblocked);
}

void DroidBlocked::ShowLook() { SetSprite(body, looks::BarrierSprite(_BlockType, full_)); }

std::optional<float> DroidBlocked::PlacementDepth() const { return looks::kBarrierLocalDepth; }

}  // namespace quon
