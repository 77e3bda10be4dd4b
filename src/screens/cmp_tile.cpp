/*
 * Runs one room of the hub: Start fills in its stats and scheme pictures, AssignedAction carries
 * out a press, and the closing methods let the hub shut the door on the player's return. A press
 * that changes scene closes the shade, sets the keeper's flags, plays the door and ends in Leave,
 * which waits before it asks the Navigator for the scene. The tutorial room instead opens the
 * hub's question, and a locked main room only gives a message.
 */
#include "screens/cmp_tile.hpp"

#include <utility>

#include "engine/audio.hpp"
#include "engine/engine.hpp"
#include "progress/quon_level_mapper.hpp"
#include "screens/cmp_bhv.hpp"
#include "screens/hub_message_dialog.hpp"
#include "screens/screen_request.hpp"
#include "screens/screen_scenes.hpp"

namespace quon {

namespace {

constexpr float kRoomLeaveDelay = 1.2f;
constexpr float kDoorPitch = 0.9f;
constexpr float kUnlockWait = 1;
constexpr float kKeyImagesWait = 0.5f;
constexpr engine::Color kOpenCampaignTint{0, 1, 0, 0.5f};
constexpr engine::Color kNoPicture{1, 1, 1, 0};
constexpr engine::Vec2 kFoundSize{66, 78};

void Play(engine::SceneObject* object, std::string_view state) {
    if (object != nullptr && object->animation) object->animation->Play(state);
}

// An index outside the list reads as false. The negative check has to come before the cast, which
// would turn -1 into a huge number.
bool Flag(const std::vector<bool>& flags, std::int32_t index) {
    return index >= 0 && static_cast<std::size_t>(index) < flags.size() && flags[static_cast<std::size_t>(index)];
}

// An effect may be drawn in pieces: all of them take the tint.
void TintAll(engine::SceneObject* object, engine::Color tint) {
    if (object == nullptr) return;
    if (object->sprite) object->sprite->tint = tint;
    for (const auto& child : object->children()) TintAll(child.get(), tint);
}

// The states this file plays to open a door. DoorState compares against them, so a new opening
// animation has to be added here to be reported as "open".
bool IsOpening(std::string_view state) {
    return state == "doorOpen" || state == "openReactor" || state == "entranceOpen" || state == "craftingOpen";
}

}  // namespace

// The order decides when a room has several marks: a main room that also holds a map is main, and
// map is tried last.
RoomKind RoomKindOf(const HubRoom& room) {
    if (room.isMain) return RoomKind::main;
    if (room.isFactory) return RoomKind::factory;
    if (room.isInventory) return RoomKind::inventory;
    if (room.isTerminal) return RoomKind::terminal;
    if (room.isTutorial) return RoomKind::tutorial;
    if (room.toCampaign) return RoomKind::toCampaign;
    return room.map ? RoomKind::map : RoomKind::plain;
}

std::string_view RoomKindName(RoomKind kind) {
    switch (kind) {
        case RoomKind::map: return "map";
        case RoomKind::main: return "main";
        case RoomKind::factory: return "factory";
        case RoomKind::inventory: return "inventory";
        case RoomKind::terminal: return "terminal";
        case RoomKind::tutorial: return "tutorial";
        case RoomKind::toCampaign: return "toCampaign";
        case RoomKind::plain: return "plain";
    }
    return "plain";
}

// Only the Reactor type has an animation here; for other types the call does nothing.
void hubDoor::OpenDoor() {
    if (_doorType == hubDoorType::Reactor) Play(_animator, "openReactor");
}

void hubDoor::CloseDoor() {
    if (_doorType == hubDoorType::Reactor) Play(_animator, "closeReactor");
}

std::string cmpTile::ControlName(std::int32_t row, std::int32_t column) {
    return "room " + std::to_string(row) + "." + std::to_string(column);
}

QuonLevelMapper& cmpTile::Keeper() const { return QuonLevelMapper::Create(engine()); }

void cmpTile::Start() {
    QuonLevelMapper& keeper = Keeper();
    if (map) {
        // Comes before SetStats, which looks up the stats by the same pair of indices.
        keeper.AddHubRoomStats(cmpIndex, mapIndex);
        SetStats();
        DrawSchemes();
    }
    // The main room's effect turns half-transparent green once the campaign it leads to is open.
    if (isMain && Flag(keeper.campaignsOpen, targetCampaign)) TintAll(mainUnlockVFX, kOpenCampaignTint);
    if (keeper.visitFactory) engine::SetActive(messageGlow, true);
}

// Shows collected against available, as in "3/12" for 3 out of a total of 12. A map without stats
// counts as 0 collected. The standing kept here also sets the text's colour, the best mark and the
// hub's dump.
void cmpTile::SetStats() {
    if (!map || isMain) return;
    const MapStats* stats = Keeper().FindLevelStats(cmpIndex, mapIndex);
    const std::int32_t collected = stats != nullptr ? stats->completionStat : 0;
    engine::SetText(statDisplay, std::to_string(collected) + "/" +
                                     std::to_string(map->mapDescription.GetMapResources().Total()));
    standing_ = screens::StandingOf(stats, map->mapDescription);
    if (statDisplay != nullptr && statDisplay->text) {
        statDisplay->text->color = standing_ == screens::RunStanding::unplayed ? screens::look::kDimText
                                   : standing_ == screens::RunStanding::best   ? screens::look::kGood
                                                                               : screens::look::kGold;
    }
    engine::SetActive(bestMark, standing_ == screens::RunStanding::best);
}

// Pairs schemes with images by index. Schemes beyond the last image are not drawn, and images left
// without a picture are made transparent at the end.
void cmpTile::DrawSchemes() {
    if (!map) return;
    const QuonLevelMapper& keeper = Keeper();
    const std::vector<DroidDescription> schemes = map->mapDescription.GetAllSchemes();
    for (std::size_t a = 0; a < schemes.size() && a < deviceImgs.size(); ++a) {
        engine::SceneObject& image = *deviceImgs[a];
        const NinjaDevice& device = schemes[a].ninjaDevice;
        if (image.sprite) image.sprite->name = device.onWall;
        const auto tier = static_cast<std::size_t>(schemes[a].QuonSchemeTier);
        // Both lists count as owned: the available devices and those still to load.
        for (const auto* list : {&keeper.devicesAvailable, &keeper.devicesToLoad}) {
            for (const NinjaDevice& owned : *list) {
                // The tier is checked against the list's size before it is used as an index, so a
                // device with fewer parts listed counts as not found.
                if (owned.Name != device.Name || tier >= owned.schemePart.size() || !owned.schemePart[tier]) continue;
                if (image.sprite) image.sprite->name = device.onWall;
                engine::SceneObject& found = image.AddChild("found");
                // Centred on the wall picture, at the picture's own size.
                found.rect = engine::RectTransform::At({0.5f, 0.5f}, image.rect ? image.rect->size : kFoundSize);
                engine::SpriteLook look;
                look.name = device.onWallFound;
                look.preserveAspect = true;
                found.sprite = look;
            }
        }
    }
    for (engine::SceneObject* image : deviceImgs) {
        if (image->sprite && image->sprite->name.empty()) image->sprite->tint = kNoPicture;
    }
}

// Carries out a press according to the room's kind. The keeper's flags are set before Leave,
// because the next scene and the hub's AfterPlacing work from them.
void cmpTile::AssignedAction() {
    QuonLevelMapper& keeper = Keeper();
    cmpBhv* hub = campaignController;
    auto lockShadow = [hub] {
        if (hub != nullptr) hub->LOckShadow();
    };
    // A main room has a map but is handled in this branch, because its lock has to be checked
    // first.
    if (!map || isMain) {
        if (isTerminal) {
            lockShadow();
            Glow();
            Leave(kRecordsScene, true);
        } else if (isInventory) {
            lockShadow();
            // Read by the hub's AfterPlacing on return, to play the closing of this door.
            keeper.inventoryLoaded = true;
            Play(inventoryDoor, "craftingOpen");
            Glow();
            Leave(kInventoryScene, true);
        } else if (isFactory) {
            lockShadow();
            keeper.factoryLoaded = true;
            Glow();
            Play(craftingDoor, "craftingOpen");
            Leave(kFactoryScene, true);
        } else if (isTutorial) {
            Play(entrance, "entranceOpen");
            // The shade stays open here, since the player may still answer No. tutorialTile is set
            // before the dialog opens so that ResetTutorialDialog can close this entrance again.
            keeper.expectMapToLoad = false;
            if (hub != nullptr) {
                hub->tutorialTile = this;
                hub->StartTutorialDialog();
            }
        } else if (isMain && isMainUnlocked) {
            lockShadow();
            // Until the target campaign is open, the unlocked main room leads to its own map's
            // briefing; after that it goes straight to the new campaign's hub.
            if (!Flag(keeper.campaignsOpen, targetCampaign)) {
                keeper.mapL = map->mapDescription;
                keeper.expectMapToLoad = true;
                Briefing();
            } else {
                NewCampaign(targetCampaign);
            }
        } else if (toCampaign) {
            lockShadow();
            NewCampaign(targetCampaign);
        } else if (isMain && hub != nullptr && hub->_hubMessageDialog != nullptr) {
            // Still locked: it says what it waits for.
            hub->_hubMessageDialog->Tell(hub->LockedMainMessage());
        }
        // A plain room does nothing.
        return;
    }
    lockShadow();
    keeper.mapL = map->mapDescription;
    keeper.expectMapToLoad = true;
    Briefing();
}

void cmpTile::PlayDoorSound() {
    const QuonLevelMapper& keeper = Keeper();
    engine().audio().PlayEffect({.clip = keeper.steam, .volume = keeper.currentSFXVolume, .pitch = kDoorPitch, .worldPoint = std::nullopt});
}

void cmpTile::Glow() { Play(tileGlow, "Blink"); }

// A door with a hubDoor component opens by its type; otherwise the plain "doorOpen" state is
// played. Passing false to Leave keeps expectMapToLoad as AssignedAction set it.
void cmpTile::Briefing() {
    if (door != nullptr) {
        if (auto* own = door->GetComponent<::quon::hubDoor>()) {
            own->OpenDoor();
        } else {
            Play(door, "doorOpen");
        }
        engine::SetActive(openDoorVFX, true);
    }
    Play(entrance, "entranceOpen");
    Glow();
    Leave(kBriefingScene, false);
}

void cmpTile::NewCampaign(std::int32_t campaign) {
    Glow();
    Play(entrance, "entranceOpen");
    Leave(QuonLevelMapper::HubScene(campaign), true);
}

// The sound starts with the press, while the scene change waits in the sequence.
void cmpTile::Leave(std::string scene, bool leavesMissionPath) {
    PlayDoorSound();
    StartSequence(LeaveAfterDoor(std::move(scene), leavesMissionPath));
}

// scene is taken by value because the sequence outlives its caller: a reference would dangle after
// the wait.
engine::Sequence cmpTile::LeaveAfterDoor(std::string scene, bool leavesMissionPath) {
    co_await engine::Wait(kRoomLeaveDelay);
    // Rooms that don't lead to a briefing lower the flag, so an earlier choice of map does not
    // carry over.
    if (leavesMissionPath) Keeper().expectMapToLoad = false;
    // The shade closed with the press; the request only carries the scene (Back: this hub).
    Navigator::Of(engine()).Go(*this, nullptr, ScreenRequest{std::move(scene), {}}, 0);
}

// The counterpart of Briefing's opening, called by the hub for the room whose map was played. The
// effect object has to be active before its animation is played.
void cmpTile::CloseDoor() {
    if (door == nullptr) return;
    if (auto* own = door->GetComponent<::quon::hubDoor>()) {
        own->CloseDoor();
    } else {
        Play(door, "doorClose");
    }
    engine::SetActive(closeDoorVFX, true);
    Play(closeDoorVFX, "doorVFX");
}

void cmpTile::CloseInventory() { Play(inventoryDoor, "craftingClose"); }

void cmpTile::CloseFactory() { Play(craftingDoor, "craftingClose"); }

void cmpTile::CloseEntrance() { Play(entrance, "entranceClose"); }

// The look of a room unlocked earlier: the lock is gone at once, with no animation, unlike
// MainTileUnlockingEffects.
void cmpTile::MainTileUnlocked() {
    engine::SetActive(mainTileLock, false);
    engine::SetActive(mainUnlockVFX, true);
    engine::SetActive(tileGlow, false);
}

void cmpTile::MainTileUnlockingEffects() { StartSequence(UnlockingEffects()); }

// The lock's animation starts after 1 second and the key images go 0.5 later, 1.5 in all. The hub
// sets isMainUnlocked without waiting for this, so the room can already be entered while it plays.
engine::Sequence cmpTile::UnlockingEffects() {
    co_await engine::Wait(kUnlockWait);
    Play(mainTileLock, "mainEntranceUnlock");
    engine::SetActive(mainUnlockVFX, true);
    co_await engine::Wait(kKeyImagesWait);
    for (engine::SceneObject* image : cmpKeyImages) engine::SetActive(image, false);
}

// A locked main room reports "locked" whatever its door shows. Otherwise the first part present is
// used: door, crafting door, inventory door, then entrance. A room with none gives an empty
// string, which the hub's dump writes as null.
std::string cmpTile::DoorState() const {
    if (isMain && !isMainUnlocked) return "locked";
    const engine::SceneObject* way = door != nullptr          ? door
                                     : craftingDoor != nullptr  ? craftingDoor
                                     : inventoryDoor != nullptr ? inventoryDoor
                                                                : entrance;
    if (way == nullptr) return {};
    // Goes by the animation's current state, so a part without an animation, or in a state
    // IsOpening doesn't list, reads as "closed".
    return way->animation && IsOpening(way->animation->state) ? "open" : "closed";
}

}  // namespace quon
