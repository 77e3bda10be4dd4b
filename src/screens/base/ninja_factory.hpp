#pragma once

// The factory ("NinjaFactory"): every owned device in eleven slots (a row, or two in a
// portrait window); one moved into the building slot shows what its next level costs, and
// the craft button spends the resources and activates the level.

#include <cstdint>
#include <map>

#include "screens/base/base_looks.hpp"
#include "screens/base/base_slots.hpp"
#include "screens/base/slot_drag.hpp"
#include "content/devices/ninja_device.hpp"
#include "engine/canvas.hpp"
#include "screens/screen_kit.hpp"

namespace quon {
class QuonLevelMapper;
}

namespace quon::base {

class NinjaFactory;

// The craft button.
class uiCraft : public engine::Component {
public:
    QuonLevelMapper* levelMapper = nullptr;
    bool active = false;
    std::optional<NinjaDevice> device;
    FactoryDevice* buildingSlot = nullptr;
    looks::ResourceParts mtlDisplay, btrDisplay, chpDisplay;
    engine::SceneObject* craftButton = nullptr;
    NinjaFactory* factory = nullptr;
    std::int32_t mtl = 0, btr = 0, chp = 0;

    // The building slot's next level: its costs, which are covered, whether crafting can go.
    void SetResources();
    void Craft();
    // The craft button's picture for `active`.
    void ShowActive();
};

// On every row slot.
class uiFactoryDrag : public SlotDrag {
public:
    NinjaFactory* factory = nullptr;
    InventoryDevice* inventoryDevice = nullptr;

protected:
    bool CanPick() const override;
    void Dropped(engine::Vec2 world) override;
    void Tapped() override;
};

// On the building slot.
class uiFactoryUndrag : public SlotDrag {
public:
    NinjaFactory* factory = nullptr;
    FactoryDevice* factoryDevice = nullptr;

protected:
    bool CanPick() const override;
    void Picked() override;
    void Dropped(engine::Vec2 world) override;
    void Tapped() override;
};

class NinjaFactory : public screens::ScreenState {
public:
    static constexpr std::int32_t kSlots = 11;

    std::map<std::int32_t, NinjaDevice> factoryDevices;
    std::map<std::int32_t, InventoryDevice*> factorySlots;
    FactoryDevice* buildingSlot = nullptr;
    uiCraft* craftButtonScript = nullptr;
    float SLOT_STICK_DIST = 2;
    engine::SceneObject* constructionArea = nullptr;
    bool nextActivated = false;
    QuonLevelMapper* levelMapper = nullptr;

    // Presentation the builder hands over.
    engine::SceneObject* blackShadow = nullptr;
    engine::SceneObject* saveNotice = nullptr;  // a saved game the start could not read
    engine::SceneObject* BackButton = nullptr;
    engine::SceneObject* inventoryButton = nullptr;
    engine::SceneObject* visitInvSign = nullptr;
    engine::SceneObject* tutorialNext = nullptr;
    looks::ResourceParts mtlTotalDisplay, btrTotalDisplay, chpTotalDisplay;
    engine::Vec2 rowOrigin;  // canvas point of the row's layout (0, 0)
    SlotGrid rowGrid;        // one row of eleven, or rows of six in a portrait window

    void FillBuildingSlot(const NinjaDevice& device);
    // A press on a dimmed device: the bench says why nothing can be crafted (the building slot's
    // device goes back to the row first).
    void TellWhyNot(const NinjaDevice& device);
    void ClearInventorySlot(std::int32_t i);
    void AddFactoryItem(const NinjaDevice& device);
    bool ExchangeBuildingFactory(std::int32_t i);
    void ClearBuildingSlot();
    void ClearBuildingSlotAuto();
    std::int32_t GetClosestFactorySlot(engine::Vec2 point) const;
    bool IsConstructionSlotNear(engine::Vec2 point) const;
    void UpdateResources();
    void ActivateNextButton();

    void Back();
    void ToInventory();
    void TutorialNext();

    nlohmann::ordered_json DumpScreen() const override;

protected:
    void Start() override;
    void Update() override;

private:
    InventoryDevice& MakeRowSlot(std::int32_t k);
    void DropEffect(engine::SceneObject& target);
    void Leave(std::string scene, double delay);
    bool leaving_ = false;
};

// Builds the factory screen under the scene root.
void BuildFactoryScene(engine::Engine& engine, engine::SceneObject& root);

}  // namespace quon::base
