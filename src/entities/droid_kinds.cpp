/*
 * Draws cards, hidden cards and sensor rows from two sources: turn events play their effects, and
 * refreshes set the look directly from the entity's state. A card's used look goes through
 * ShowUsed on both paths, so a card taken during play matches one that starts out used. The secret
 * card builds on the card and swaps between an intact wall and the container behind it. The sensor
 * row only tints its beam and, for the exit sensor, has the board draw the link to the exit.
 */
#include "entities/droid_kinds.hpp"

#include "entities/board_context.hpp"
#include "entities/board_looks.hpp"
#include "entities/entity_effects.hpp"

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
    // Must follow AssignContainer, which makes a lootbox's picture visible; for a card that starts
    // used, this hides it again.
    ShowUsed(!IsActive());
}

void DroidCard::AssignContainer() {
    const CardType look = looks::ContainerLookFor(artifactType);
    SetSprite(container, looks::ContainerSprite(look));
    if (lootObject != nullptr) {
        // Only the lootbox look shows loot. Any other look gets an empty picture name and an
        // inactive loot object.
        const bool showsLoot = look == CardType::lootbox;
        SetSprite(lootObject, showsLoot ? looks::LootboxPicture(artifactType) : "");
        lootObject->SetLocalPosition(kLootObjectOffset);
        lootObject->SetLocalScale({1, 1, 1});
        engine::SetActive(lootObject, showsLoot);
    }
}

void DroidCard::ShowUsed(bool used) {
    if (container != nullptr && container->sprite) {
        container->sprite->tint = used ? kUsedTint : engine::Color::White();
    }
    if (lootObject != nullptr && lootObject->sprite) {
        // This changes the sprite's visibility, not the object's active state. The loot shows only
        // when both allow it, so a hidden secret card's loot stays unseen whatever is set here.
        lootObject->sprite->visible = !used && looks::ContainerLookFor(artifactType) == CardType::lootbox;
    }
}

void DroidCard::OnKindEvent(const TurnEvent& event) {
    switch (event.kind) {
        // SwitchOff is virtual, so a secret card arriving here through its own OnKindEvent runs
        // its wall-breaking version.
        case TurnEvent::Kind::switchedOff: StartSequence(SwitchOff()); break;
        case TurnEvent::Kind::suitOpened: PlayContainer("openSuit"); break;
        case TurnEvent::Kind::energyRecharged:
            if (ninjaPrefabs != nullptr) {
                ninjaPrefabs->OneTimeBlinkVFX(ninjaPrefabs->whiteDotBlinkVFX, object(), kChargeBlinkScale,
                                              kChargeBlinkSeconds, false);
            }
            break;
        default: break;
    }
}

void DroidCard::PlayContainer(const char* state) {
    if (container != nullptr && container->animation) {
        container->animation->Play(state);
    }
}

engine::Sequence DroidCard::SwitchOff() {
    const CardType look = looks::ContainerLookFor(artifactType);
    // Set ahead of the wait, so the used look doesn't lag behind the burst, which stays on for 0.6
    // seconds.
    ShowUsed(true);
    if (artifactType == ArtifactType::QuonCrafting) {
        PlayContainer("Open");
    }
    if (look == CardType::lootbox) {
        PlayEffect("pickUpChest", 1);
    } else if (look == CardType::terminal || look == CardType::wallTerminal) {
        PlayEffect("pickUpTerminal", 2);
    }
    engine::SetActive(switchVFX, true);
    co_await engine::Wait(kSwitchOffSeconds);
    engine::SetActive(switchVFX, false);
}

void DroidCard::OnRefreshed() { ShowUsed(!IsActive()); }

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
    // The base copies the shared fields; the secret type is then set through its setter so the
    // wall picture changes with it.
    DroidCard::TakeEntry(entry);
    SetSecretType(entry.secretType);
}

void DroidLineCard::TakeEntry(const DroidDescription& entry) {
    // Start reads this to decide whether the beam shows, so the entry has to be taken before then.
    droidHelpImage = entry.droidHelpImage;
    QuonNote = entry.note;
}

void DroidSecretCard::SetSecretType(SecretType type) {
    secretType = type;
    SetSprite(externalWall1, looks::SecretWallSprite(type));
}

void DroidSecretCard::Start() {
    DroidCard::Start();
    if (IsActive()) {
        // Has to come after the base Start, whose AssignContainer may have activated the loot
        // object.
        SetHideTrue();
    } else {
        SetHideFalse();
    }
}

// The container stays behind its wall until it is found.
void DroidSecretCard::SetHideTrue() {
    currentHideStatus = true;
    // Setting the stored type again redraws the intact wall. Without it, a found card made active
    // again by a refresh would keep its broken wall.
    SetSecretType(secretType);
    engine::SetActive(container, false);
    engine::SetActive(lootObject, false);
}

// Found: the wall is broken open and the used container shows behind it.
void DroidSecretCard::SetHideFalse() {
    currentHideStatus = false;
    SetSprite(externalWall1, looks::kBrokenWallSprite);
    engine::SetActive(container, true);
    ShowUsed(true);
}

engine::Sequence DroidSecretCard::SwitchOff() {
    SetHideFalse();
    PlayEffect("pickUpChest", 1);
    engine::SetActive(switchVFX, true);
    // The burst lasts 0.6 + 0.4 = 1 second here, longer than a plain card's.
    co_await engine::Wait(kSwitchOffSeconds + kWallBreakSeconds);
    engine::SetActive(switchVFX, false);
}

void DroidSecretCard::OnRefreshed() {
    if (IsActive()) {
        SetHideTrue();
    } else {
        SetHideFalse();
    }
}

void DroidSecretCard::OnKindEvent(const TurnEvent& event) {
    if (event.kind == TurnEvent::Kind::hintsPlaced) {
        ShowHints();
    } else {
        DroidCard::OnKindEvent(event);
    }
}

void DroidSecretCard::ShowHints() {
    const KindFields& k = entity().kind;
    // Markers are placed once; with markers already up, a later hintsPlaced event changes nothing.
    if (!hintMarkers.empty() || tiles == nullptr) {
        return;
    }
    // Scans the 3 by 3 block around the hint cell: for hintX 4 and hintY 2, columns 3 to 5 of rows
    // 1 to 3. Cells that aren't hinted, lie off the board or have no tile are skipped.
    for (std::int32_t cy = k.hintY - 1; cy <= k.hintY + 1; ++cy) {
        for (std::int32_t cx = k.hintX - 1; cx <= k.hintX + 1; ++cx) {
            if (!k.Hinted(cx, cy) || !tiles->Contains(cx, cy) || (*tiles)(cx, cy) == nullptr) {
                continue;
            }
            hintedTiles.emplace_back(cx, cy);
            engine::SceneObject& marker =
                engine::AddSpriteChild(object(), "hint", std::string(looks::kHintSprite), looks::kEntityMarkOrder);
            engine::Vec3 at = (*tiles)(cx, cy)->position();
            at.z -= looks::kHintDepth;
            // The marker is a child of the card but is placed by the tile's position, so it sits
            // on the hinted cell and not on the card.
            marker.SetPosition(at);
            hintMarkers.push_back(&marker);
        }
    }
}

void DroidLineCard::Start() {
    Droid::Start();
    // The first child is the body, which the entity template adds before the frost. Both pointers
    // name that one object, so hiding the beam hides its glow too.
    ScannerObjects = object().child(0);
    ScannerActiveObjects = ScannerObjects;
    // Help sensors are invisible rows; the exit and story sensors show their beam.
    engine::SetActive(ScannerObjects, droidHelpImage.empty());
    OnRefreshed();
}

void DroidLineCard::OnKindEvent(const TurnEvent& event) {
    if (event.kind == TurnEvent::Kind::switchedOff) {
        ShowFired(true);
    }
}

void DroidLineCard::OnRefreshed() { ShowFired(values().shown); }

void DroidLineCard::ShowFired(bool fired) {
    if (ScannerActiveObjects != nullptr && ScannerActiveObjects->sprite) {
        ScannerActiveObjects->sprite->tint = fired ? DroidCard::kUsedTint : engine::Color::White();
    }
    // Runs on every call, fired or not, so the exit sensor's link is requested at start, on each
    // refresh and when it fires.
    if (artifactType == ArtifactType::ExitTrigger) {
        StartSequence(LinkToExit());
    }
}

engine::Sequence DroidLineCard::LinkToExit() {
    co_await engine::Wait(kExitLinkDelay);
    if (board != nullptr) {
        board->DrawSensorExitConnect(*this);
    }
}

}  // namespace quon
