#pragma once

// One room of a hub (cmpTile) and the look of a map room's door (hubDoor).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene_object.hpp"
#include "engine/sequence.hpp"
#include "content/hub_description.hpp"
#include "content/level_types.hpp"
#include "screens/run_standing.hpp"

namespace quon {

class QuonLevelMapper;
class cmpBhv;

// What a press on a room leads to.
enum class RoomKind { map, main, factory, inventory, terminal, tutorial, toCampaign, plain };
RoomKind RoomKindOf(const HubRoom& room);
std::string_view RoomKindName(RoomKind kind);

// A door with a look of its own; of them only the reactor's door moves.
class hubDoor : public engine::Component {
public:
    engine::SceneObject* _animator = nullptr;
    hubDoorType _doorType = hubDoorType::Power;

    void OpenDoor();
    void CloseDoor();
};

// A room: its authored part (HubRoom) and the pieces its looks are made of. Missing pieces are
// let be: a room shows only what it has.
class cmpTile : public engine::Component, public HubRoom {
public:
    bool isMainUnlocked = false;
    cmpBhv* campaignController = nullptr;
    std::int32_t row = 0;     // 1..3
    std::int32_t column = 0;  // 1-based within its row

    engine::SceneObject* statDisplay = nullptr;
    engine::SceneObject* bestMark = nullptr;  // the best run matches the map's best
    std::vector<engine::SceneObject*> deviceImgs;
    engine::SceneObject* door = nullptr;
    engine::SceneObject* entrance = nullptr;
    engine::SceneObject* craftingDoor = nullptr;
    engine::SceneObject* inventoryDoor = nullptr;
    engine::SceneObject* openDoorVFX = nullptr;
    engine::SceneObject* closeDoorVFX = nullptr;
    engine::SceneObject* tileGlow = nullptr;
    engine::SceneObject* mainTileLock = nullptr;
    engine::SceneObject* mainUnlockVFX = nullptr;
    std::vector<engine::SceneObject*> cmpKeyImages;
    engine::SceneObject* doorMark = nullptr;
    engine::SceneObject* messageGlow = nullptr;

    // "room R.C": the room's control name.
    static std::string ControlName(std::int32_t row, std::int32_t column);

    // The press: leads where the room leads.
    void AssignedAction();

    // The best run's haul over the map's, dim until the first exit, and the best mark.
    void SetStats();
    screens::RunStanding standing() const { return standing_; }
    void DrawSchemes();
    void CloseDoor();
    void CloseInventory();
    void CloseFactory();
    void CloseEntrance();
    void MainTileUnlocked();
    void MainTileUnlockingEffects();

    RoomKind kind() const { return RoomKindOf(*this); }
    // "open" or "closed" as the room's way in shows now, "locked" for a main room still
    // locked, empty for a room with no way in to show.
    std::string DoorState() const;

protected:
    void Start() override;

private:
    QuonLevelMapper& Keeper() const;
    void PlayDoorSound();
    void Glow();
    // The room sequences: the door sound, the room's own opening looks (already played), and
    // after the wait the scene.
    void Leave(std::string scene, bool leavesMissionPath);
    engine::Sequence LeaveAfterDoor(std::string scene, bool leavesMissionPath);
    void Briefing();
    void NewCampaign(std::int32_t campaign);
    engine::Sequence UnlockingEffects();
    screens::RunStanding standing_ = screens::RunStanding::unplayed;
};

}  // namespace quon
