#pragma once

// The inventory ("Inventory"), which is also the briefing before a mission ("MapBrifing"):
// four equipment slots over a row of eleven inventory slots, each move mirrored at once in the
// keeper's device lists; the briefing adds the map's difficulty, description and resources,
// the devices its way out needs, and Go.

#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "screens/base/base_looks.hpp"
#include "screens/base/base_slots.hpp"
#include "screens/base/slot_drag.hpp"
#include "content/devices/ninja_device.hpp"
#include "screens/screen_kit.hpp"

namespace quon {
class QuonLevelMapper;
}

namespace quon::base {

class Inventory;

// On every inventory slot.
class uiInventoryDrag : public SlotDrag {
public:
    Inventory* inventory = nullptr;
    InventoryDevice* inventoryDevice = nullptr;

protected:
    bool CanPick() const override;
    void Dropped(engine::Vec2 world) override;
    void Tapped() override;
};

// On every equipment slot.
class uiEquipmentDrag : public SlotDrag {
public:
    Inventory* inventory = nullptr;
    EquippedNinjaDevice* equippedNinjaDevice = nullptr;

protected:
    bool CanPick() const override;
    void Picked() override;
    void Dropped(engine::Vec2 world) override;
    void Tapped() override;
};

class Inventory : public screens::ScreenState {
public:
    static constexpr std::int32_t kEquipmentSlots = 4;
    static constexpr std::int32_t kInventorySlots = 11;
    static constexpr std::int32_t kMarks = 5;
    static constexpr std::size_t kDescriptionLines = 4;  // the map's description label holds no more

    std::map<std::int32_t, NinjaDevice> equippedDevices;
    std::map<std::int32_t, NinjaDevice> inventoryDevices;
    std::map<std::int32_t, EquippedNinjaDevice*> equipmentSlots;
    std::map<std::int32_t, InventoryDevice*> inventorySlots;
    float SLOT_STICK_DIST = 2;
    engine::SceneObject* equippedArea = nullptr;
    std::array<engine::SceneObject*, kMarks> dfc{};
    QuonLevelMapper* levelMapper = nullptr;

    // Presentation the builder hands over.
    engine::SceneObject* title = nullptr;
    engine::SceneObject* briefingPanel = nullptr;
    engine::SceneObject* mapTitle = nullptr;
    engine::SceneObject* descDisplay = nullptr;
    engine::SceneObject* needsDisplay = nullptr;
    engine::SceneObject* recordDisplay = nullptr;  // par, the best run and the player's best turns
    looks::ResourceParts schmDisplay, mtlDisplay, btrDisplay, chpDisplay;
    engine::SceneObject* visitSign = nullptr;
    engine::SceneObject* GoButton = nullptr;
    engine::SceneObject* BackButton = nullptr;
    engine::SceneObject* factoryButton = nullptr;
    engine::SceneObject* tutorialNext = nullptr;
    engine::SceneObject* blackShadow = nullptr;
    engine::SceneObject* saveNotice = nullptr;  // a write of the equipment that failed
    engine::Vec2 equipmentOrigin, inventoryOrigin;  // canvas points of the rows' layout (0, 0)
    SlotGrid equipmentGrid, inventoryGrid;          // rows, or grids in a portrait window
    engine::SceneObject* hint = nullptr;
    // How far the slots and their hint rise when there is no briefing, into its place.
    float plainLift = 0;

    void SetDifficulty(std::int32_t d);
    std::int32_t GetClosestEquipmentSlot(engine::Vec2 point) const;
    std::int32_t GetClosestInventorySlot(engine::Vec2 point) const;
    void AddEquipmentItem(const NinjaDevice& device);
    void AddInventoryItem(const NinjaDevice& device);
    // A device from row slot `row` into the first empty equipment slot / from equipment slot
    // `slot` back to the row; the saved game is written after each, as after an exchange.
    void Equip(std::int32_t row);
    void Unequip(std::int32_t slot);
    void RemoveEquipmentItem(std::int32_t i);
    void RemoveInventoryItem(std::int32_t i);
    void ExchangeEquipmentInventory(std::int32_t e, std::int32_t i);
    bool HasEmptyEquipmentSlot() const;
    // The equipped devices in slot order become the keeper's devicesToLoad.
    void SetDevices();
    void UpdateTutorialButton();

    void Go();
    void Back();
    void ToFactory();
    void TutorialNext();

    bool briefing() const { return briefing_; }
    nlohmann::ordered_json DumpScreen() const override;

protected:
    void Start() override;
    void Update() override;

private:
    EquippedNinjaDevice& MakeEquipmentSlot(std::int32_t k);
    InventoryDevice& MakeInventorySlot(std::int32_t n);
    void DropEffect(engine::SceneObject& target);
    void Leave(const std::string& scene, double delay);
    void SaveEquipment();
    bool briefing_ = false;
    bool leaving_ = false;
    std::int32_t marksShown_ = 0;
    std::string needsShown_;
    std::string recordShown_;
};

// Builds the inventory (and briefing) screen under the scene root.
void BuildInventoryScene(engine::Engine& engine, engine::SceneObject& root);

}  // namespace quon::base
