#include "entities/droid_kinds.hpp"

#include "entities/board_looks.hpp"
#include "mission/ninja_controller.hpp"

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
    if (artifactType == ArtifactType::ExitTrigger) {
        StartSequence(LinkToExit());
    }
}

engine::Sequence DroidLineCard::LinkToExit() {
    co_await engine::Wait(kExitLinkDelay);
    if (controller != nullptr) {
        controller->DrawSensorExitConnect(*this);
    }
}

}  // namespace quon
