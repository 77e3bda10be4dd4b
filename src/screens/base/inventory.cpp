/*
 * Runs the screen where the player moves devices between a row of owned ones and the equipment
 * slots, under a briefing when a map waits to be played. BuildInventoryScene lays out the widgets
 * from Geometry; Start then reads the keeper, fills the briefing and makes the slots. A tap or
 * drop goes from a slot's drag component to Equip, Unequip or ExchangeEquipmentInventory, which
 * change the shown slots and the keeper's lists together and then save. The exits go through
 * Leave, whose flag stops a second one, and Go first writes the equipped list in slot order.
 */
#include "screens/base/inventory.hpp"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "screens/base/base_navigation.hpp"
#include "content/devices/device_spec.hpp"
#include "engine/engine.hpp"
#include "mission/mission_scene.hpp"
#include "mission/input_templates.hpp"
#include "progress/best_turns.hpp"
#include "progress/ninja_sounds.hpp"
#include "content/content.hpp"
#include "progress/quon_level_mapper.hpp"
#include "screens/press_effect.hpp"
#include "screens/screen_scenes.hpp"

namespace quon::base {

namespace {

using engine::RectTransform;
using engine::SceneObject;
using engine::Vec2;
namespace kit = screens::look;

// Canvas sizes, the layout's times 0.9: an equipment slot is 405 by 297. Landscape sets these
// slots 470 * 0.9 = 423 apart, which leaves 18 between neighbours, so a wider slot needs a wider
// grid step too.
constexpr Vec2 kEquipmentSize{450 * kLayoutScale, 330 * kLayoutScale};
constexpr Vec2 kInventorySize{165 * kLayoutScale, 210 * kLayoutScale};
// Larger than the row slot itself: 170.1 by 205.2 against 148.5 by 189.
constexpr Vec2 kPlaceholderSize{189 * kLayoutScale, 228 * kLayoutScale};
constexpr const char* kFirstHub = "cmp01";
constexpr const char* kTutorialObject = "Tutorial";

// Where the screen's parts go. Landscape: the briefing across the top, the four equipment
// slots in a row over the eleven inventory slots. Portrait: the briefing over a square of
// equipment slots over two rows of inventory slots.
struct InventoryGeometry {
    RectTransform briefing;
    // Canvas points of layout (0, 0) for the two groups of slots. The grids count in layout units
    // from here, so moving an origin moves its whole group, which is how Start applies plainLift.
    Vec2 equipmentOrigin, inventoryOrigin;
    SlotGrid equipmentGrid, inventoryGrid;
    RectTransform hint, notice;
    // The plain inventory's rise: its slots and hint centred in the room the briefing leaves.
    float plainLift;
    // In the briefing panel.
    RectTransform map, difficultyCaption, record, needs, description;
    // Place of the first difficulty mark. The others follow 54 apart to the right, so mark 2
    // stands at x + 108.
    Vec2 firstMark;
    // By index: schemes, metals, batteries, chips. BuildInventoryScene takes them in this order.
    std::array<RectTransform, 4> resources;
};

// Origins are in canvas units, grids in layout units drawn at 0.9. In landscape the equipment
// origin is x = 960 + 162 = 1122; slot 0 at -885 lands on 1122 - 796.5 = 325.5 and slot 3 at 525
// on 1594.5, equally far from the middle at 960. Changing only the origin, the first place or the
// step puts the row off centre.
InventoryGeometry Geometry(bool portrait) {
    if (!portrait) {
        // Both rows centred; the inventory row a little lower than the layout has it, for room.
        return {.briefing = RectTransform::At({0.5f, 1}, {1800, 230}, {0, -230}),
                .equipmentOrigin = {960 + 180 * kLayoutScale, 575 + 5 * kLayoutScale},
                .inventoryOrigin = {960, 530 + 5 * kLayoutScale},
                .equipmentGrid = {{-885, -5}, {470, 0}, Inventory::kEquipmentSlots},
                .inventoryGrid = {{-900, -270}, {180, 0}, Inventory::kInventorySlots},
                .hint = RectTransform::At({0.5f, 0}, {1000, 40}, {0, 110}),
                // Between the Back corner and Go.
                .notice = RectTransform::At({0.5f, 0}, {1200, 100}, {0, 8}, {0.5f, 0}),
                .plainLift = 80,
                .map = RectTransform::At({0, 1}, {700, 60}, {40, -48}, {0, 0.5f}),
                .difficultyCaption = RectTransform::At({0, 1}, {220, 40}, {760, -48}, {0, 0.5f}),
                .record = RectTransform::At({0, 1}, {500, 40}, {1260, -48}, {0, 0.5f}),
                .needs = RectTransform::At({0, 1}, {880, 36}, {40, -100}, {0, 0.5f}),
                // Below the "Take along" line, to the panel's foot.
                .description = RectTransform::At({0, 0}, {920, 98}, {40, 63}, {0, 0.5f}),
                .firstMark = {960, -48},
                .resources = {RectTransform::At({1, 0.5f}, {200, 96}, {-770, -10}),
                              RectTransform::At({1, 0.5f}, {200, 96}, {-560, -10}),
                              RectTransform::At({1, 0.5f}, {200, 96}, {-350, -10}),
                              RectTransform::At({1, 0.5f}, {200, 96}, {-140, -10})}};
    }
    // The equipment columns stand 220.5 either side of x = 540, and the second row lies 355 * 0.9
    // = 319.5 under the first because the step is negative. The inventory grid is six wide, so
    // slot 7 is column 1 of row 1: x = 540 + (-450 + 180) * 0.9 = 297 and y = 500 - 219.6 = 280.4.
    return {.briefing = RectTransform::At({0.5f, 1}, {1000, 500}, {0, -380}),
            .equipmentOrigin = {540, 1120},
            .inventoryOrigin = {540, 500},
            .equipmentGrid = {{-245, 0}, {490, -355}, 2},
            .inventoryGrid = {{-450, 0}, {180, -244}, 6},
            .hint = RectTransform::At({0.5f, 0}, {1000, 40}, {0, 623}),
            // Beside Go.
            .notice = RectTransform::At({0, 0}, {660, 100}, {20, 8}, {0, 0}),
            .plainLift = 190,
            // Each line of the briefing under the one before, the resources along the foot.
            .map = RectTransform::At({0, 1}, {920, 60}, {40, -48}, {0, 0.5f}),
            .difficultyCaption = RectTransform::At({0, 1}, {220, 40}, {40, -104}, {0, 0.5f}),
            .record = RectTransform::At({0, 1}, {920, 40}, {40, -152}, {0, 0.5f}),
            .needs = RectTransform::At({0, 1}, {920, 36}, {40, -198}, {0, 0.5f}),
            .description = RectTransform::At({0, 1}, {920, 120}, {40, -285}, {0, 0.5f}),
            .firstMark = {240, -104},
            .resources = {RectTransform::At({0, 0}, {200, 96}, {155, 66}), RectTransform::At({0, 0}, {200, 96}, {390, 66}),
                          RectTransform::At({0, 0}, {200, 96}, {625, 66}), RectTransform::At({0, 0}, {200, 96}, {860, 66})}};
}

// The keeper's own copy of a slot's device, so a move carries the keeper's state along.
const NinjaDevice& Owned(QuonLevelMapper& keeper, const NinjaDevice& shown) {
    // Looked up by Name, since a slot holds a copy of its device. When the keeper has none of that
    // name the result is `shown` itself, so the reference must not outlive the argument.
    const NinjaDevice* owned = OwnedDevice(keeper, shown.Name);
    return owned != nullptr ? *owned : shown;
}


// An empty slot gives a null device and no level key at all, so a reader must test the device
// before asking for its level.
nlohmann::ordered_json DeviceEntry(std::int32_t slot, const std::optional<NinjaDevice>& device) {
    nlohmann::ordered_json entry{{"slot", slot}};
    entry["device"] = device ? nlohmann::ordered_json(device->Name) : nlohmann::ordered_json(nullptr);
    if (device) entry["level"] = device->GetLevel();
    return entry;
}

// The devices the map's stored way out equips, as the player knows them ("Deflector 2"); empty
// when it needs none.
std::string NeedsLine(const QuonLevelMapper& keeper) {
    // mapL is read without a test, so there must be a map; Start calls this only for a briefing.
    std::string error;
    const auto choices = ReadDeviceSpec(keeper.mapL->DevicesNeeded(), keeper.content().Devices().devices, error);
    // A spec that cannot be read and one that asks for nothing both give an empty line; the error
    // text goes no further.
    if (!choices || choices->empty()) return {};
    std::string line = "Take along: ";
    for (std::size_t i = 0; i < choices->size(); ++i) {
        const DeviceChoice& choice = (*choices)[i];
        // Two choices read "Take along: Deflector 2, Shield 1": the comma goes before each but the
        // first, and the number is the level.
        line += (i == 0 ? "" : ", ") + choice.prefab->Name + " " + std::to_string(choice.level);
    }
    return line;
}

// "Par 14 · best run 18 turns, 0 alarms · yours 16": what the stored solutions and the
// player's own runs say of the map; empty when neither knows anything.
std::string RecordLine(const MapDescription& map, const BestTurns& best) {
    std::string line;
    // The separator goes in only when something already stands before it, so a map without a par
    // starts directly with its best run.
    const auto add = [&line](const std::string& part) { line += (line.empty() ? "" : " \u00b7 ") + part; };
    if (const std::optional<std::int32_t> par = map.Par()) add("Par " + std::to_string(*par));
    if (const StoredRun* run = map.BestRun()) {
        add("best run " + std::to_string(run->turns) + " turns, " + std::to_string(run->alarms) + " alarms");
    }
    if (const std::optional<std::int32_t> yours = best.Of(map.name)) add("yours " + std::to_string(*yours));
    return line;
}

}  // namespace

// ---- inventory slot gestures ----

bool uiInventoryDrag::CanPick() const { return inventoryDevice != nullptr && !inventoryDevice->isSlotEmpty; }

// On a filled slot the two devices swap. On an empty one Equip takes the first free slot, not the
// one under the point: with only slot 0 filled, a drop on slot 3 lands in slot 1. A negative
// number means that no slot caught the drop; nothing moves then, but the click still sounds.
void uiInventoryDrag::Dropped(Vec2 world) {
    const std::int32_t e = inventory->GetClosestEquipmentSlot(world);
    if (e >= 0) {
        if (inventory->equipmentSlots.at(e)->isSlotEmpty) {
            inventory->Equip(inventoryDevice->index);
        } else {
            inventory->ExchangeEquipmentInventory(e, inventoryDevice->index);
        }
    }
    PlayClick(*this);
}

// With every equipment slot taken a tap does nothing, because Equip relies on finding a free one.
void uiInventoryDrag::Tapped() {
    if (!CanPick() || !inventory->HasEmptyEquipmentSlot()) return;
    inventory->Equip(inventoryDevice->index);
    PlayClick(*this);
}

// ---- equipment slot gestures ----

bool uiEquipmentDrag::CanPick() const { return equippedNinjaDevice != nullptr && !equippedNinjaDevice->isSlotEmpty; }

// Hides the title and description while the device is away from its slot; Dropped shows them
// again.
void uiEquipmentDrag::Picked() { equippedNinjaDevice->SetTextInvisible(); }

// The inventory drop turned round: an empty row slot under the point means Unequip, which fills
// the first free one, and a filled slot means a swap.
void uiEquipmentDrag::Dropped(Vec2 world) {
    const std::int32_t i = inventory->GetClosestInventorySlot(world);
    if (i >= 0) {
        if (inventory->inventorySlots.at(i)->isSlotEmpty) {
            inventory->Unequip(equippedNinjaDevice->index);
        } else {
            inventory->ExchangeEquipmentInventory(equippedNinjaDevice->index, i);
        }
    }
    // Stands outside the test, so the labels hidden by Picked come back even when no slot caught
    // the device.
    equippedNinjaDevice->SetTextVisible();
    PlayClick(*this);
}

void uiEquipmentDrag::Tapped() {
    if (!CanPick()) return;
    inventory->Unequip(equippedNinjaDevice->index);
    PlayClick(*this);
}

// ---- the screen ----

EquippedNinjaDevice& Inventory::MakeEquipmentSlot(std::int32_t k) {
    const std::string name = "equip " + std::to_string(k);
    SceneObject& root = screens::Widget(*equippedArea, name, RectTransform::At({0, 0}, kEquipmentSize), looks::kEquipFrame);
    root.sprite->preserveAspect = false;
    // The control has no action of its own. It is handed to drag.Wire at the end, once the drag
    // has its slot and its screen.
    engine::Button& button = screens::MakeControl(root, name, [] {});
    auto& slot = root.AddComponent<EquippedNinjaDevice>();
    slot.image = &screens::Widget(root, "image", RectTransform::At({0.5f, 1}, {100, 100}, {0, -62}));
    slot.title = &screens::Label(root, "title", RectTransform::At({0.5f, 1}, {kEquipmentSize.x - 20, 40}, {0, -136}),
                                 "", kit::kBodyFont * 0.95f, engine::TextAlign::Center, kit::kGold);
    slot.description = &screens::Label(root, "description",
                                       RectTransform::At({0.5f, 1}, {kEquipmentSize.x - 24, 130}, {0, -228}), "",
                                       kit::kSmallFont * 0.8f, engine::TextAlign::Center, kit::kText);
    slot.updatedSign = &screens::Widget(root, "updated", RectTransform::At({1, 1}, {44, 44}, {-26, -26}),
                                        looks::kUpdatedSign);
    slot.updatedSign->SetActive(false);
    slot.wrapChars = 30;
    // The layout place set next counts from this origin, so the origin goes in first. It is a
    // copy: changing equipmentOrigin later does not move slots that already exist.
    slot.areaOrigin = equipmentOrigin;
    slot.SetLocalPosition(equipmentGrid.Place(k));
    auto& drag = root.AddComponent<uiEquipmentDrag>();
    drag.inventory = this;
    drag.equippedNinjaDevice = &slot;
    drag.placeholderSize = kEquipmentSize;
    drag.Wire(button);
    return slot;
}

// MakeRowSlot has already pointed the drag at its slot. The link to the screen is still to be set
// here, and the drag's gestures use it without a test.
InventoryDevice& Inventory::MakeInventorySlot(std::int32_t n) {
    auto& drag = MakeRowSlot<uiInventoryDrag>(*equippedArea, n,
                                              {kInventorySize, inventoryOrigin, inventoryGrid.Place(n), kPlaceholderSize});
    drag.inventory = this;
    return *drag.inventoryDevice;
}

// The order counts: the keeper comes first, then the choice between briefing and plain inventory,
// then the lift of the origins, and only then the slots, because each slot copies its origin when
// it is made.
void Inventory::Start() {
    levelMapper = &OpenBase(*this, blackShadow, BaseScreen::Inventory, {BackButton, factoryButton, tutorialNext});
    QuonLevelMapper& keeper = *levelMapper;

    // A briefing needs its map: without one there is nothing to show and Go would start a
    // mission of nothing, so the screen is the plain inventory.
    briefing_ = keeper.expectMapToLoad && keeper.mapL.has_value();
    engine::SetActive(briefingPanel, briefing_);
    // The tutorial leaves by its own button, in Go's place.
    engine::SetActive(GoButton, briefing_ && !keeper.tutorialActive);
    engine::SetText(title, briefing_ ? "BRIEFING" : "INVENTORY");
    // One shift for all three keeps their distances from each other. In landscape the inventory
    // origin goes from y = 534.5 to 614.5 and the hint from 110 to 190.
    if (!briefing_) {
        equipmentOrigin.y += plainLift;
        inventoryOrigin.y += plainLift;
        if (hint != nullptr) hint->rect->position.y += plainLift;
    }
    if (briefing_) {
        std::int32_t schemes = 0, metals = 0, batteries = 0, chips = 0;
        keeper.GetMapResources(schemes, metals, batteries, chips);
        engine::SetText(schmDisplay.count, std::to_string(schemes));
        engine::SetText(mtlDisplay.count, std::to_string(metals));
        engine::SetText(btrDisplay.count, std::to_string(batteries));
        engine::SetText(chpDisplay.count, std::to_string(chips));
        SetDifficulty(keeper.GetMapDifficulty());
        // Broken at 62 characters and cut after kDescriptionLines lines, ending in "..." when cut.
        // DumpScreen gives the whole text instead.
        engine::SetText(descDisplay, Wrapped(keeper.GetMapDescription(), 62, kDescriptionLines));
        engine::SetText(mapTitle, keeper.mapL->DisplayTitle());
        // Kept in a member, as recordShown_ is, so that DumpScreen reports the line that was shown
        // without working it out again.
        needsShown_ = NeedsLine(keeper);
        engine::SetText(needsDisplay, needsShown_);
        std::string problem;
        // A custom mission keeps no best turns, and its name may be a campaign map's.
        const BestTurns best = keeper.customMission ? BestTurns{} : BestTurns::Read(engine().dataFolder(), problem);
        recordShown_ = RecordLine(*keeper.mapL, best);
        engine::SetText(recordDisplay, recordShown_);
    }

    equippedDevices.clear();
    inventoryDevices.clear();
    // Devices below level 1 are left out, and the rest are kept under their index in the keeper's
    // list. The keys can have gaps: levels 0, 2, 1 give keys 1 and 2, which then go to slots 0 and
    // 1.
    for (std::size_t k = 0; k < keeper.devicesToLoad.size(); ++k) {
        if (keeper.devicesToLoad[k].GetLevel() >= 1) equippedDevices[static_cast<std::int32_t>(k)] = keeper.devicesToLoad[k];
    }
    for (std::size_t k = 0; k < keeper.devicesAvailable.size(); ++k) {
        if (keeper.devicesAvailable[k].GetLevel() >= 1) {
            inventoryDevices[static_cast<std::int32_t>(k)] = keeper.devicesAvailable[k];
        }
    }

    // The equipped ones take the first slots in their list's order, the rest are empty.
    std::vector<const NinjaDevice*> equipped;
    // These point into the map, which must not change until the slots are filled.
    for (const auto& [key, device] : equippedDevices) equipped.push_back(&device);
    for (std::int32_t k = 0; k < kEquipmentSlots; ++k) {
        EquippedNinjaDevice& slot = MakeEquipmentSlot(k);
        if (static_cast<std::size_t>(k) < equipped.size()) {
            slot.SetDevice(*equipped[static_cast<std::size_t>(k)], k);
        } else {
            slot.SetEmptySlot(k);
        }
        equipmentSlots[k] = &slot;
    }
    std::vector<const NinjaDevice*> owned;
    for (const auto& [key, device] : inventoryDevices) owned.push_back(&device);
    for (std::int32_t n = 0; n < kInventorySlots; ++n) {
        InventoryDevice& slot = MakeInventorySlot(n);
        if (static_cast<std::size_t>(n) < owned.size()) {
            slot.SetDevice(*owned[static_cast<std::size_t>(n)], n);
        } else {
            slot.SetEmptySlot(n);
        }
        inventorySlots[n] = &slot;
    }
    if (blackShadow != nullptr) blackShadow->SetAsLastSibling();
    engine::SetActive(visitSign, keeper.visitFactory);
    UpdateTutorialButton();
}

// Each button follows its slot's state every frame, so the moves need not switch buttons
// themselves. This part also runs during the tutorial, unlike the keys below.
void Inventory::Update() {
    for (const auto& [k, slot] : equipmentSlots) {
        slot->object().GetComponent<engine::Button>()->interactable = !slot->isSlotEmpty;
    }
    for (const auto& [n, slot] : inventorySlots) {
        slot->object().GetComponent<engine::Button>()->interactable = !slot->isSlotEmpty;
    }
    // The keys cannot leave the screen during the tutorial, nor start a second exit once one is
    // under way.
    if (levelMapper == nullptr || levelMapper->tutorialActive || leaving_) return;
    if (briefing_ && (input().KeyPressed(engine::Key::Return) || input().KeyPressed(engine::Key::KeypadEnter))) {
        Go();
    } else if (screens::BackKeyPressed(input())) {
        Back();
    }
}

// Lights the first d marks: d = 2 lights marks 0 and 1. A value outside 0 to kMarks is brought to
// the nearer end, and marksShown_ keeps the result.
void Inventory::SetDifficulty(std::int32_t d) {
    marksShown_ = std::clamp(d, 0, kMarks);
    for (std::int32_t i = 0; i < kMarks; ++i) {
        SceneObject* mark = dfc[static_cast<std::size_t>(i)];
        if (mark != nullptr && mark->sprite) mark->sprite->name = i < marksShown_ ? looks::kMarkActive : looks::kMarkPassive;
    }
}

// Works on world positions. The equipment catches drops above it and the inventory those below it,
// so a device let go beyond either group still finds a slot; on the other side the band limits the
// reach. Sideways the reach is twice the row's, 4 stick distances against 2, for slots 405 wide
// against 148.5.
std::int32_t Inventory::GetClosestEquipmentSlot(Vec2 point) const {
    std::map<std::int32_t, Vec2> places;
    for (const auto& [k, slot] : equipmentSlots) places[k] = slot->world();
    return ClosestSlot(places, point,
                       {.catchesBelow = false, .band = 3 * SLOT_STICK_DIST, .halfWidth = 4 * SLOT_STICK_DIST});
}

// The band also catches a drop a little above a row slot. Where two rows of the portrait layout
// qualify, the row nearest the point wins.
std::int32_t Inventory::GetClosestInventorySlot(Vec2 point) const {
    std::map<std::int32_t, Vec2> places;
    for (const auto& [n, slot] : inventorySlots) places[n] = slot->world();
    return ClosestSlot(places, point,
                       {.catchesBelow = true, .band = 3 * SLOT_STICK_DIST, .halfWidth = 2 * SLOT_STICK_DIST});
}

void Inventory::DropEffect(SceneObject& target) {
    if (levelMapper != nullptr) screens::PressEffect(target, levelMapper->dropWhiteIcon, 1.5f, 0.5f);
}

// Needs a free slot: FirstEmptySlot answers 0 when all are full, and the device would then be
// shown over the one in slot 0.
void Inventory::AddEquipmentItem(const NinjaDevice& device) {
    const std::int32_t at = FirstEmptySlot(equipmentSlots);
    EquippedNinjaDevice& slot = *equipmentSlots.at(at);
    slot.SetDevice(device, at);
    // The tutorial button is judged by the keeper's list, so this move must come before
    // UpdateTutorialButton.
    levelMapper->MoveToEquippedDevices(Owned(*levelMapper, device));
    DropEffect(slot.object());
    UpdateTutorialButton();
}

void Inventory::AddInventoryItem(const NinjaDevice& device) {
    const std::int32_t at = FirstEmptySlot(inventorySlots);
    InventoryDevice& slot = *inventorySlots.at(at);
    slot.SetDevice(device, at);
    levelMapper->MoveToAvailableDevices(Owned(*levelMapper, device));
    DropEffect(slot.object());
    UpdateTutorialButton();
}

void Inventory::Equip(std::int32_t row) {
    // A copy, because RemoveInventoryItem empties the slot it comes from. The optional is read
    // without a test, so `row` must name a filled slot.
    const NinjaDevice picked = *inventorySlots.at(row)->device;
    AddEquipmentItem(picked);
    RemoveInventoryItem(row);
    SaveEquipment();
}

// Equip in reverse: `slot` must hold a device, which is copied before the slot is emptied. It goes
// to the first free row slot, not back to the place it was once taken from.
void Inventory::Unequip(std::int32_t slot) {
    const NinjaDevice held = *equipmentSlots.at(slot)->device;
    AddInventoryItem(held);
    RemoveEquipmentItem(slot);
    SaveEquipment();
}

void Inventory::RemoveEquipmentItem(std::int32_t i) {
    equipmentSlots.at(i)->SetEmptySlot(i);
    UpdateTutorialButton();
}

void Inventory::RemoveInventoryItem(std::int32_t i) {
    inventorySlots.at(i)->SetEmptySlot(i);
    UpdateTutorialButton();
}

void Inventory::ExchangeEquipmentInventory(std::int32_t e, std::int32_t i) {
    EquippedNinjaDevice& equipment = *equipmentSlots.at(e);
    InventoryDevice& row = *inventorySlots.at(i);
    // Unless both slots hold a device, nothing is shown, moved or saved.
    if (!equipment.device || !row.device) return;
    // Both are copied before either slot changes; otherwise the first SetDevice would overwrite
    // the device the second one needs.
    const NinjaDevice toInventory = *equipment.device;
    const NinjaDevice toEquipment = *row.device;
    row.SetDevice(toInventory, i);
    equipment.SetDevice(toEquipment, e);
    DropEffect(row.object());
    DropEffect(equipment.object());
    // A swap leaves as many devices equipped as before, so the tutorial button needs no update
    // here.
    levelMapper->MoveToAvailableDevices(Owned(*levelMapper, toInventory));
    levelMapper->MoveToEquippedDevices(Owned(*levelMapper, toEquipment));
    SaveEquipment();
}

bool Inventory::HasEmptyEquipmentSlot() const {
    for (const auto& [k, slot] : equipmentSlots) {
        if (slot->isSlotEmpty) return true;
    }
    return false;
}

// The list is rebuilt from the slots because the order of moves can differ from the order of
// slots. With Shield and Radar in slots 0 and 1, taking Shield off and putting Deflector on fills
// slot 0 again, so the result is Deflector, Radar.
void Inventory::SetDevices() {
    // Holds copies, since the list that Owned may point into is replaced at the end.
    std::vector<NinjaDevice> inSlotOrder;
    for (const auto& [k, slot] : equipmentSlots) {
        if (slot->device) inSlotOrder.push_back(Owned(*levelMapper, *slot->device));
    }
    // A device the list held but no slot shows (never crafted, so never equippable) stays
    // owned rather than being lost with the old list.
    for (const NinjaDevice& listed : levelMapper->devicesToLoad) {
        // Matched by Name alone; a different level does not make it another device.
        const bool shown = std::ranges::any_of(inSlotOrder, [&](const NinjaDevice& d) { return d.Name == listed.Name; });
        if (!shown) levelMapper->devicesAvailable.push_back(listed);
    }
    levelMapper->SetDevices(std::move(inSlotOrder));
}

// Called at the end of each finished move, when the slots and the keeper's lists agree again.
void Inventory::SaveEquipment() { SaveDeviceChange(*levelMapper, saveNotice); }

// Does nothing outside the tutorial. Within it, Next is ready while the keeper's equipped list
// holds anything, so call this after that list has changed, not before.
void Inventory::UpdateTutorialButton() {
    if (levelMapper == nullptr || !levelMapper->tutorialActive) return;
    screens::ShowReady(tutorialNext, !levelMapper->devicesToLoad.empty());
}

// The flag goes up before the delayed change of scene begins. The exits and Update test it, so a
// second press during the delay has no effect.
void Inventory::Leave(const std::string& scene, double delay) {
    leaving_ = true;
    LeaveBase(*this, blackShadow, scene, delay);
}

// Reached from the button and from the Enter keys. SetDevices must come before Leave, so that the
// keeper holds the slot order when the scene changes.
void Inventory::Go() {
    if (leaving_ || !briefing_) return;
    levelMapper->StartGameMusic();
    SetDevices();
    Leave(std::string(kMissionScene), 0.4);
}

void Inventory::Back() {
    if (leaving_) return;
    if (BackButton != nullptr) screens::PressEffect(*BackButton, levelMapper->pressBlueArrow, 2, 0.5f);
    Leave(BackScene(engine()), 0.4);
}

void Inventory::ToFactory() {
    if (leaving_) return;
    PlayClick(*this, 1.2f);
    Leave(kFactoryScene, 1.2);
}

void Inventory::TutorialNext() {
    if (leaving_ || tutorialNext == nullptr) return;
    QuonLevelMapper& keeper = *levelMapper;
    // With nothing equipped the press is shown as refused and the player stays on the screen; the
    // test is the one that UpdateTutorialButton uses.
    if (keeper.devicesToLoad.empty()) {
        screens::PressEffect(*tutorialNext, screens::kRefusedPress, 30, 1);
        PlayClick(*this);
        return;
    }
    screens::PressEffect(*tutorialNext, std::string(kBlueLongButtonTemplate), 30, 1);
    PlayClick(*this);
    if (SceneObject* tutorial = engine().FindObject(kTutorialObject)) tutorial->Destroy(0.05f);
    // Goes off in the same call in which Leave sets leaving_, so there is no frame in which Update
    // would accept the keys.
    keeper.tutorialActive = false;
    // The flags below need a save to stand in, so when there is none yet it is made from the
    // keeper's present data first.
    if (!keeper.gameSave) keeper.gameSave = keeper.ConvertDataForSave();
    keeper.gameSave->IsTutorialPassed = true;
    keeper.gameSave->tutorialPassed = true;
    Leave(kFirstHub, 0.1);
}

// Lists every slot in order, empty ones included. The briefing entry is null in the plain
// inventory.
nlohmann::ordered_json Inventory::DumpScreen() const {
    using Json = nlohmann::ordered_json;
    Json equipment = Json::array();
    for (const auto& [k, slot] : equipmentSlots) {
        Json entry = DeviceEntry(k, slot->device);
        entry["title"] = slot->titleText;
        equipment.push_back(std::move(entry));
    }
    Json row = Json::array();
    for (const auto& [n, slot] : inventorySlots) row.push_back(DeviceEntry(n, slot->device));
    Json map = nullptr;
    // briefing_ is set only when Start found a map, which is why mapL is read below without a
    // test.
    if (briefing_ && levelMapper != nullptr) {
        std::int32_t schemes = 0, metals = 0, batteries = 0, chips = 0;
        levelMapper->GetMapResources(schemes, metals, batteries, chips);
        const StoredRun* best = levelMapper->mapL->BestRun();
        // The difficulty is the map's own number, while marks is the clamped count that is lit.
        // Par and best are null when the map has none.
        map = {{"name", levelMapper->mapL->name},
               {"difficulty", levelMapper->GetMapDifficulty()},
               {"marks", marksShown_},
               {"description", levelMapper->GetMapDescription()},
               {"needs", needsShown_},
               {"record", recordShown_},
               {"par", levelMapper->mapL->Par() ? Json(*levelMapper->mapL->Par()) : Json(nullptr)},
               {"best", best ? Json{{"turns", best->turns}, {"alarms", best->alarms}} : Json(nullptr)},
               {"resources", {{"schemes", schemes}, {"metals", metals}, {"batteries", batteries}, {"chips", chips}}}};
    }
    return {{"equipment", std::move(equipment)},
            {"inventory", std::move(row)},
            {"briefing", std::move(map)},
            {"visitSign", visitSign != nullptr && visitSign->activeSelf()},
            {"notice", screens::NoticeDump(saveNotice)}};
}

// ---- building the scene ----

void BuildInventoryScene(engine::Engine& engine, SceneObject& root) {
    root.AddComponent<NinjaSounds>();
    const bool portrait = screens::PortraitWindow(engine);
    const InventoryGeometry at = Geometry(portrait);
    SceneObject& canvas = screens::ScreenCanvas(root, "Canvas", portrait);
    looks::Backdrop(canvas, "INVENTORY", portrait);
    auto& inventory = canvas.AddComponent<Inventory>();
    inventory.title = canvas.FindChild("title");
    // Start lifts these origins and places the slots by them, so they must be set before it runs.
    inventory.equipmentOrigin = at.equipmentOrigin;
    inventory.inventoryOrigin = at.inventoryOrigin;
    inventory.equipmentGrid = at.equipmentGrid;
    inventory.inventoryGrid = at.inventoryGrid;
    inventory.plainLift = at.plainLift;

    // The briefing: map, difficulty, description, what it offers.
    SceneObject& panel = screens::Panel(canvas, "briefing", at.briefing);
    inventory.briefingPanel = &panel;
    inventory.mapTitle = &screens::Label(panel, "map", at.map, "", kit::kTitleFont * 0.8f, engine::TextAlign::Left, kit::kGold);
    screens::Label(panel, "difficultyCaption", at.difficultyCaption, "DIFFICULTY", kit::kSmallFont, engine::TextAlign::Left,
                   kit::kDimText);
    for (std::int32_t i = 0; i < Inventory::kMarks; ++i) {
        inventory.dfc[static_cast<std::size_t>(i)] =
            &screens::Widget(panel, "mark " + std::to_string(i),
                             RectTransform::At({0, 1}, {46, 46}, {at.firstMark.x + static_cast<float>(i) * 54, at.firstMark.y}),
                             looks::kMarkPassive);
    }
    inventory.recordDisplay = &screens::Label(panel, "record", at.record, "", kit::kSmallFont, engine::TextAlign::Left, kit::kText);
    inventory.needsDisplay = &screens::Label(panel, "needs", at.needs, "", kit::kSmallFont, engine::TextAlign::Left, kit::kGold);
    inventory.needsDisplay->text->shrinkToFit = true;  // three devices and more stay on one line
    inventory.descDisplay = &screens::Label(panel, "description", at.description, "", kit::kSmallFont, engine::TextAlign::Left,
                                            kit::kText);
    inventory.descDisplay->text->shrinkToFit = true;
    inventory.schmDisplay = looks::Resource(panel, "schemes", at.resources[0], "icon_scheme", "SCHEMES");
    inventory.mtlDisplay = looks::Resource(panel, "metals", at.resources[1], "icon_metal", "METALS");
    inventory.btrDisplay = looks::Resource(panel, "batteries", at.resources[2], "icon_battery", "BATTERIES");
    inventory.chpDisplay = looks::Resource(panel, "chips", at.resources[3], "icon_chip", "CHIPS");

    // Stretched over the canvas, so the slots inside it can be placed by canvas points.
    SceneObject& area = screens::Widget(canvas, "equippedArea", RectTransform::Stretch());
    inventory.equippedArea = &area;
    inventory.hint = &screens::Label(canvas, "hint", at.hint, "Tap or drag a device to equip it; the slots' order is the skill bar's",
                   kit::kSmallFont, engine::TextAlign::Center, kit::kDimText);

    inventory.GoButton = &screens::TextButton(canvas, "go", RectTransform::At({1, 0}, {320, 110}, {-200, 100}), "GO",
                                              [&inventory] { inventory.Go(); }, screens::ButtonStyle::main);
    inventory.BackButton = &screens::TextButton(canvas, "back", RectTransform::At({0, 1}, {240, 96}, {160, -60}),
                                                "BACK", [&inventory] { inventory.Back(); });
    inventory.factoryButton = &screens::TextButton(canvas, "factory", RectTransform::At({1, 1}, {300, 96}, {-190, -60}),
                                                   "FACTORY", [&inventory] { inventory.ToFactory(); });
    inventory.visitSign = &screens::Widget(*inventory.factoryButton, "visitSign",
                                           RectTransform::At({1, 1}, {44, 44}, {-26, -24}), looks::kUpdatedSign);
    // Stays hidden until Start has asked the keeper whether a visit to the factory is due.
    inventory.visitSign->SetActive(false);
    // Stands exactly where Go does, so the two must not show together; Start switches Go off while
    // the tutorial runs.
    inventory.tutorialNext = &screens::TextButton(canvas, "next", RectTransform::At({1, 0}, {320, 110}, {-200, 100}),
                                                  "NEXT", [&inventory] { inventory.TutorialNext(); }, screens::ButtonStyle::main);
    // Off until a device is equipped: a press before it says what is still to do.
    screens::ShowReady(inventory.tutorialNext, false);
    inventory.saveNotice = &screens::Notice(canvas, "SaveNotice", at.notice);
    // Added last so that it lies over the other widgets; Start moves it to the end again once the
    // slots are made.
    inventory.blackShadow = &screens::AddShade(canvas);
}

}  // namespace quon::base
