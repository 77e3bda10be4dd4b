/*
 * Runs the screen where a ninja device is moved from a row of slots onto a bench and its next
 * upgrade is paid for with metals, batteries and chips. BuildFactoryScene makes the widgets and
 * ties them together, then Start fills the row from the keeper's two device lists. Drags and taps
 * go through the factory, which moves copies of devices between the row and the building slot and
 * has the craft button reread its costs. Craft is the step that changes the keeper's own device,
 * after which the fresh state is copied back into the slot. A held device is in the building slot
 * and no longer in the row, so whoever empties the bench has to return it first.
 */
#include "screens/base/ninja_factory.hpp"

#include <cmath>
#include <string>
#include <utility>

#include "screens/base/base_navigation.hpp"
#include "engine/engine.hpp"
#include "mission/input_templates.hpp"
#include "progress/ninja_sounds.hpp"
#include "progress/quon_level_mapper.hpp"
#include "screens/press_effect.hpp"
#include "screens/save_notice.hpp"
#include "screens/screen_scenes.hpp"

namespace quon::base {

namespace {

using engine::RectTransform;
using engine::SceneObject;
using engine::Vec2;
namespace kit = screens::look;

constexpr Vec2 kRowSlotSize{165 * kLayoutScale, 210 * kLayoutScale};
constexpr Vec2 kBuildingSize{300, 360};

// Where the screen's parts go. Landscape: the building slot beside the bench, the devices in a
// row under both. Portrait: slot, bench and two rows of devices stacked down the canvas.
struct FactoryGeometry {
    RectTransform totals, bench;
    float benchTextWidth;
    std::size_t descriptionWrap;  // characters a line of the bench's description holds
    float costsY, craftY;         // the costs' row and the craft button, up from the bench's foot
    engine::Vec3 buildingPlace;   // layout units from the row's origin
    Vec2 rowOrigin;
    SlotGrid rowGrid;
    RectTransform rowCaption, notice;
};

FactoryGeometry Geometry(bool portrait) {
    if (!portrait) {
        // Landscape uses one line of kSlots devices, 180 layout units apart. The sixth sits at
        // -1200 + 5 * 180 = -300, and the origin's 300 * kLayoutScale cancels that offset, which
        // puts it at canvas x 960.
        return {.totals = RectTransform::At({1, 1}, {760, 120}, {-410, -175}),
                .bench = RectTransform::At({0, 0}, {1240, 420}, {1130, 625}),
                .benchTextWidth = 1160,
                .descriptionWrap = 60,
                .costsY = 80,
                .craftY = 80,
                .buildingPlace = {-1000, 170, 0},
                // The row is centred on the canvas: layout x -300 is its middle.
                .rowOrigin = {960 + 300 * kLayoutScale, 200 + 320 * kLayoutScale},
                .rowGrid = {{-1200, -320}, {180, 0}, NinjaFactory::kSlots},
                .rowCaption = RectTransform::At({0.5f, 0}, {900, 40}, {0, 330}),
                .notice = RectTransform::At({0.5f, 0}, {1500, 100}, {0, 8}, {0.5f, 0})};
    }
    // In portrait the grid wraps after six devices: they run from x -450 to -450 + 5 * 180 = 450,
    // even on both sides of the origin at 540, and the second row lies 244 layout units lower.
    return {.totals = RectTransform::At({0.5f, 1}, {760, 120}, {0, -175}),
            .bench = RectTransform::At({0.5f, 0}, {1000, 600}, {0, 960}),
            .benchTextWidth = 920,
            .descriptionWrap = 48,
            .costsY = 230,
            .craftY = 100,
            .buildingPlace = {0, 1070, 0},
            .rowOrigin = {540, 520},
            .rowGrid = {{-450, 0}, {180, -244}, 6},
            .rowCaption = RectTransform::At({0.5f, 0}, {900, 40}, {0, 640}),
            .notice = RectTransform::At({0.5f, 0}, {1000, 100}, {0, 8}, {0.5f, 0})};
}

void Show(const looks::ResourceParts& parts, std::int32_t figure) {
    engine::SetText(parts.count, std::to_string(figure));
}

// A null widget is accepted because Update passes one when there is no building slot.
void SetInteractable(SceneObject* widget, bool on) {
    if (widget == nullptr) return;
    if (auto* button = widget->GetComponent<engine::Button>()) button->interactable = on;
}

// Whether a cost is covered is read back from the colour of its figure, so the dump reports what
// the player sees instead of asking the keeper again. It therefore depends on covered figures
// being drawn in kGood.
nlohmann::ordered_json Cost(std::int32_t cost, const looks::ResourceParts& parts) {
    const bool covered = parts.count != nullptr && parts.count->text && parts.count->text->color == kit::kGood;
    return {{"cost", cost}, {"covered", covered}};
}

}  // namespace

// ---- craft button ----

void uiCraft::ShowActive() { screens::ShowReady(craftButton, active); }

// Takes a fresh copy of the device in the building slot, so the slot must be filled before this is
// called. With an empty slot, or a device that has no upgrade left, it returns early and leaves
// the costs and `active` as they were; ClearBuildingSlot is what resets those.
void uiCraft::SetResources() {
    device = buildingSlot != nullptr ? buildingSlot->device : std::nullopt;
    if (!device || !device->IsUpgradeAvailable() || levelMapper == nullptr) return;
    // The current level doubles as the index of the next upgrade: a device at level 2 pays
    // upgradeCosts[2], the third entry. The IsUpgradeAvailable test above has to come before this
    // lookup.
    const NinjaDeviceUpgrade& next = device->upgradeCosts[static_cast<std::size_t>(device->GetLevel())];
    mtl = next.mtlCost;
    btr = next.btrCost;
    chp = next.chpCost;
    Show(mtlDisplay, mtl);
    Show(btrDisplay, btr);
    Show(chpDisplay, chp);
    looks::ShowCovered(mtlDisplay, levelMapper->IsEnoughMtl(mtl));
    looks::ShowCovered(btrDisplay, levelMapper->IsEnoughBtr(btr));
    looks::ShowCovered(chpDisplay, levelMapper->IsEnoughChp(chp));
    // `active` drives both the look of the button and, through Update, whether it takes presses;
    // Craft also tests it first.
    active = levelMapper->IsEnoughResources(mtl, btr, chp);
    ShowActive();
}

// Buys the next upgrade for the device on the bench. All the refusals come before the first
// change, so a refused craft spends nothing and leaves the device alone.
void uiCraft::Craft() {
    if (!active || !device || levelMapper == nullptr || factory == nullptr) return;
    QuonLevelMapper& keeper = *levelMapper;
    // `device` is only a copy, so the upgrade has to be made on the keeper's own entry, found by
    // name. Its state and the resources are checked again here because `active` dates from the
    // last SetResources.
    NinjaDevice* owned = OwnedDevice(keeper, device->Name);
    if (owned == nullptr || !owned->IsUpgradeAvailable()) return;
    // The reference is taken once, before isActive changes, so the costs paid and the upgrade
    // switched on belong to the same entry.
    NinjaDeviceUpgrade& next = owned->GetNextUpgrade();
    if (!keeper.IsEnoughResources(next.mtlCost, next.btrCost, next.chpCost)) return;

    factory->ActivateNextButton();
    PlayClick(*this);
    keeper.UseResources(next.mtlCost, next.btrCost, next.chpCost);
    next.isActive = true;
    if (buildingSlot != nullptr) screens::PressEffect(buildingSlot->object(), keeper.burstBlueDots, 1, 0.5f);
    factory->UpdateResources();
    // The inventory is flagged for a visit and the device marked as not yet seen in its new state;
    // the sign on the inventory button appears at once, without waiting for the screen to be
    // reopened.
    keeper.visitInventory = true;
    owned->seenByUser = false;
    engine::SetActive(factory->visitInvSign, true);
    screens::PressEffect(object(), keeper.pressYellowArrow, 2, 0.5f);
    keeper._quonAnalytics.deviceCrafted(owned->Name);
    SaveDeviceChange(keeper, factory->saveNotice);
    // There may be no saved game in memory yet, so one is made from the keeper's data to give the
    // flag a place.
    if (!keeper.gameSave) keeper.gameSave = keeper.ConvertDataForSave();
    keeper.gameSave->tutorialCrafted = true;

    // Both copies are renewed before anything below uses them. ClearBuildingSlotAuto puts the
    // slot's copy back in the row, so a stale one would show the device there at its old level.
    device = *owned;
    if (buildingSlot != nullptr) buildingSlot->device = *owned;
    if (!active) return;
    // After its last upgrade the device goes back to the row by itself. Otherwise it stays on the
    // bench with new text and costs, and SetResources may switch the button off if what is left
    // does not cover the next level.
    if (!owned->IsUpgradeAvailable()) {
        factory->ClearBuildingSlotAuto();
    } else if (buildingSlot != nullptr) {
        buildingSlot->UpdateDescription();
        SetResources();
    }
}

// ---- row slot gestures ----

bool uiFactoryDrag::CanPick() const {
    // Only a device that can still be upgraded may be dragged out of the row; Tapped answers for
    // the others.
    return inventoryDevice != nullptr && inventoryDevice->device && inventoryDevice->device->IsUpgradeAvailable();
}

void uiFactoryDrag::Dropped(Vec2 world) {
    PlayClick(*this);
    // A drop anywhere else changes no slot, so the device simply remains in its row slot.
    if (!factory->IsConstructionSlotNear(world)) return;
    if (factory->buildingSlot->isSlotEmpty) {
        // The copy keeps the device independent of the row slot, which is emptied right after the
        // bench is filled.
        const NinjaDevice picked = *inventoryDevice->device;
        factory->FillBuildingSlot(picked);
        factory->ClearInventorySlot(inventoryDevice->index);
    } else {
        // With the bench occupied the two devices trade places, so the row slot never stands empty
        // in between.
        factory->ExchangeBuildingFactory(inventoryDevice->index);
    }
}

// A tap on a device without an upgrade explains why. A tap on one that could be crafted moves it
// only to an empty bench; with the bench occupied nothing happens, and replacing the held device
// takes a drag.
void uiFactoryDrag::Tapped() {
    if (inventoryDevice != nullptr && inventoryDevice->device && !CanPick()) {
        PlayClick(*this);
        factory->TellWhyNot(*inventoryDevice->device);
        return;
    }
    if (!CanPick() || !factory->buildingSlot->isSlotEmpty) return;
    PlayClick(*this);
    const NinjaDevice picked = *inventoryDevice->device;
    factory->FillBuildingSlot(picked);
    factory->ClearInventorySlot(inventoryDevice->index);
}

// ---- building slot gestures ----

bool uiFactoryUndrag::CanPick() const { return factoryDevice != nullptr && !factoryDevice->isSlotEmpty; }

// The texts are hidden for the length of the drag; Dropped shows them again on every path.
void uiFactoryUndrag::Picked() { factoryDevice->HideText(); }

// A negative result from GetClosestFactorySlot means no row slot was near enough, and the device
// stays on the bench.
void uiFactoryUndrag::Dropped(Vec2 world) {
    PlayClick(*this);
    const std::int32_t n = factory->GetClosestFactorySlot(world);
    if (n >= 0) {
        if (factory->factorySlots.at(n)->isSlotEmpty) {
            const NinjaDevice held = *factoryDevice->device;
            // The nearby slot only decides that the device goes back: AddFactoryItem chooses the
            // place itself through FirstEmptySlot, which need not be slot n.
            factory->AddFactoryItem(held);
            factory->ClearBuildingSlot();
        } else {
            // The exchange refuses a row device that has no upgrade left, and then both slots keep
            // what they had.
            factory->ExchangeBuildingFactory(n);
        }
    }
    factoryDevice->ShowText();
}

void uiFactoryUndrag::Tapped() {
    if (!CanPick()) return;
    PlayClick(*this);
    const NinjaDevice held = *factoryDevice->device;
    factory->AddFactoryItem(held);
    factory->ClearBuildingSlot();
}

// ---- the screen ----

InventoryDevice& NinjaFactory::MakeRowSlot(std::int32_t k) {
    // The gesture handlers use `factory` without a null check, so it is set as soon as the slot is
    // made.
    auto& drag = base::MakeRowSlot<uiFactoryDrag>(*constructionArea, k, {kRowSlotSize, rowOrigin, rowGrid.Place(k), kRowSlotSize});
    drag.factory = this;
    return *drag.inventoryDevice;
}

// OpenBase comes first because it supplies the keeper that everything after it reads. The bench is
// cleared and the totals written at the end, once the row and the craft button have what they
// need.
void NinjaFactory::Start() {
    levelMapper = &OpenBase(*this, blackShadow, BaseScreen::Factory, {BackButton, inventoryButton, tutorialNext});
    QuonLevelMapper& keeper = *levelMapper;
    TellStartNotice(keeper, saveNotice);
    screens::SetCaption(inventoryButton, keeper.expectMapToLoad ? "BRIEFING" : "INVENTORY");

    factoryDevices.clear();
    std::int32_t key = 0;
    // One running key spans both lists, so devices chosen for the mission follow the available
    // ones: with five available and two to load, the keys are 0 to 4 and then 5 and 6. Slots whose
    // number has no device are set empty.
    for (const auto* list : {&keeper.devicesAvailable, &keeper.devicesToLoad}) {
        for (const NinjaDevice& device : *list) factoryDevices[key++] = device;
    }
    for (std::int32_t k = 0; k < kSlots; ++k) {
        InventoryDevice& slot = MakeRowSlot(k);
        if (auto it = factoryDevices.find(k); it != factoryDevices.end()) {
            slot.SetScheme(it->second, k);
        } else {
            slot.SetEmptySlot(k);
        }
        factorySlots[k] = &slot;
    }
    // The shade stays on top of the slots made now.
    if (blackShadow != nullptr) blackShadow->SetAsLastSibling();
    // Until both pointers are set, Craft returns at once. The clearing below then starts the
    // screen with an empty bench, zero costs and the button off.
    craftButtonScript->levelMapper = &keeper;
    craftButtonScript->factory = this;
    ClearBuildingSlot();
    UpdateResources();
}

// What can be pressed is worked out from the slots' state each frame, so the methods that move
// devices need not touch the buttons themselves.
void NinjaFactory::Update() {
    for (const auto& [k, slot] : factorySlots) {
        // A dimmed device takes a press too: it says why it cannot be crafted.
        SetInteractable(&slot->object(), slot->device.has_value());
    }
    SetInteractable(buildingSlot != nullptr ? &buildingSlot->object() : nullptr,
                    buildingSlot != nullptr && !buildingSlot->isSlotEmpty);
    SetInteractable(&craftButtonScript->object(), craftButtonScript->active);
    // The back key is ignored while the tutorial is active.
    if (levelMapper != nullptr && !levelMapper->tutorialActive &&
        screens::BackKeyPressed(input())) {
        Back();
    }
}

void NinjaFactory::DropEffect(SceneObject& target) {
    if (levelMapper != nullptr) screens::PressEffect(target, levelMapper->dropWhiteIcon, 1.3f, 0.5f);
}

// The slot is filled before SetResources, which reads the device from it. The row is left alone:
// the caller has to empty the slot the device came from, or it would appear twice.
void NinjaFactory::FillBuildingSlot(const NinjaDevice& device) {
    buildingSlot->FillSlot(device);
    craftButtonScript->SetResources();
    DropEffect(buildingSlot->object());
}

// A held device goes back to the row first, which also resets its costs and the craft button. The
// explanation is written last so that the clearing cannot replace it.
void NinjaFactory::TellWhyNot(const NinjaDevice& device) {
    if (!buildingSlot->isSlotEmpty) ClearBuildingSlotAuto();
    buildingSlot->ExplainUncraftable(device);
}

void NinjaFactory::ClearInventorySlot(std::int32_t i) { factorySlots.at(i)->SetEmptySlot(i); }

// A returning device finds room because moving it to the bench emptied a row slot and an exchange
// keeps the number of devices in the row the same. Without a free slot, at() would throw on an
// index that does not exist.
void NinjaFactory::AddFactoryItem(const NinjaDevice& device) {
    const std::int32_t at = FirstEmptySlot(factorySlots);
    InventoryDevice& slot = *factorySlots.at(at);
    slot.SetScheme(device, at);
    DropEffect(slot.object());
}

// Returns false and changes nothing if the row slot is empty, its device has no upgrade left or
// the bench is empty. Otherwise the held device takes slot i itself, not the first free one.
bool NinjaFactory::ExchangeBuildingFactory(std::int32_t i) {
    InventoryDevice& row = *factorySlots.at(i);
    if (!row.device || !row.device->IsUpgradeAvailable() || !buildingSlot->device) return false;
    // Copied before SetScheme overwrites the row slot with the device from the bench.
    const NinjaDevice fromRow = *row.device;
    row.SetScheme(*buildingSlot->device, i);
    buildingSlot->FillSlot(fromRow);
    craftButtonScript->SetResources();
    DropEffect(buildingSlot->object());
    DropEffect(row.object());
    return true;
}

// Drops the held device without returning it to the row; callers that want to keep it must have
// placed it already, or use ClearBuildingSlotAuto.
void NinjaFactory::ClearBuildingSlot() {
    buildingSlot->SetSlotEmpty();
    uiCraft& craft = *craftButtonScript;
    for (const looks::ResourceParts* parts : {&craft.mtlDisplay, &craft.btrDisplay, &craft.chpDisplay}) {
        looks::ShowCovered(*parts, false);
        Show(*parts, 0);
    }
    craft.active = false;
    craft.device.reset();
    craft.mtl = craft.btr = craft.chp = 0;
    craft.ShowActive();
}

// Puts the held device, if there is one, back in the row before clearing. The copy is needed since
// the slot is about to lose its own.
void NinjaFactory::ClearBuildingSlotAuto() {
    if (buildingSlot->device) {
        const NinjaDevice held = *buildingSlot->device;
        AddFactoryItem(held);
    }
    ClearBuildingSlot();
    DropEffect(buildingSlot->object());
}

// Positions are read from the slots on each call, so the search works for the single row and the
// portrait grid alike.
std::int32_t NinjaFactory::GetClosestFactorySlot(Vec2 point) const {
    std::map<std::int32_t, Vec2> places;
    for (const auto& [k, slot] : factorySlots) places[k] = slot->world();
    return ClosestSlot(places, point, {.catchesBelow = true, .band = 2 * SLOT_STICK_DIST, .halfWidth = 0.5f * SLOT_STICK_DIST});
}

// The test is a square around the slot, not a circle, and its edge does not count. If the stick
// distance were 2, a point 1.9 away on both axes would be near, while one exactly 2 away on either
// would not.
bool NinjaFactory::IsConstructionSlotNear(Vec2 point) const {
    const Vec2 at = buildingSlot->world();
    return std::abs(at.y - point.y) < SLOT_STICK_DIST && std::abs(at.x - point.x) < SLOT_STICK_DIST;
}

// Reads the keeper without a null check, so it must not be called before Start has set
// levelMapper.
void NinjaFactory::UpdateResources() {
    Show(mtlTotalDisplay, levelMapper->totalCollectedQuonMetals);
    Show(btrTotalDisplay, levelMapper->totalCollectedQuonBatteries);
    Show(chpTotalDisplay, levelMapper->totalCollectedQuonChips);
}

// nextActivated is the flag TutorialNext tests; the button's look alone would not let the player
// on.
void NinjaFactory::ActivateNextButton() {
    screens::ShowReady(tutorialNext, true);
    nextActivated = true;
}

// leaving_ is set before the delayed change of scene, so a second press during the delay cannot
// start another one; Back, ToInventory and TutorialNext all test it.
void NinjaFactory::Leave(std::string scene, double delay) {
    leaving_ = true;
    LeaveBase(*this, blackShadow, scene, delay);
}

void NinjaFactory::Back() {
    if (leaving_) return;
    if (BackButton != nullptr) screens::PressEffect(*BackButton, levelMapper->pressBlueArrow, 2, 0.5f);
    Leave(BackScene(engine()), 0.4);
}

void NinjaFactory::ToInventory() {
    if (leaving_) return;
    PlayClick(*this, 1.2f);
    // Goes to the same place that Start named on the button: the briefing while a map is waiting
    // to be loaded, otherwise the plain inventory.
    Leave(levelMapper->expectMapToLoad ? kBriefingScene : kInventoryScene, 1.2);
}

void NinjaFactory::TutorialNext() {
    if (leaving_ || tutorialNext == nullptr) return;
    // Before the first craft the press is shown as refused and the screen stays.
    if (!nextActivated) {
        screens::PressEffect(*tutorialNext, screens::kRefusedPress, 30, 1);
        PlayClick(*this, 1.2f);
        return;
    }
    screens::PressEffect(*tutorialNext, std::string(kBlueLongButtonTemplate), 30, 1);
    PlayClick(*this, 1.2f);
    // Cleared so that the expected map no longer turns the inventory into a briefing, as it would
    // in ToInventory.
    levelMapper->expectMapToLoad = false;
    Leave(kInventoryScene, 1.2);
}

// Mostly reports what the widgets hold, so it shows the screen's state and not just the keeper's.
// The bench and the craft script are used unchecked and must exist, while the totals fall back to
// zero before Start has set the keeper.
nlohmann::ordered_json NinjaFactory::DumpScreen() const {
    using Json = nlohmann::ordered_json;
    Json slots = Json::array();
    for (const auto& [k, slot] : factorySlots) {
        Json entry{{"slot", k}};
        if (slot->device) {
            entry["device"] = slot->device->Name;
            entry["level"] = slot->device->GetLevel();
            entry["upgradeAvailable"] = slot->device->IsUpgradeAvailable();
            entry["picture"] = slot->image != nullptr && slot->image->sprite ? slot->image->sprite->name : "";
        } else {
            entry["device"] = nullptr;
        }
        slots.push_back(std::move(entry));
    }
    const uiCraft& craft = *craftButtonScript;
    Json building{{"device", buildingSlot->device ? Json(buildingSlot->device->Name) : Json(nullptr)},
                  {"title", buildingSlot->titleText},
                  {"description", buildingSlot->descriptionText},
                  {"costs",
                   {{"mtl", Cost(craft.mtl, craft.mtlDisplay)},
                    {"btr", Cost(craft.btr, craft.btrDisplay)},
                    {"chp", Cost(craft.chp, craft.chpDisplay)}}},
                  {"craftActive", craft.active}};
    Json totals{{"mtl", levelMapper != nullptr ? levelMapper->totalCollectedQuonMetals : 0},
                {"btr", levelMapper != nullptr ? levelMapper->totalCollectedQuonBatteries : 0},
                {"chp", levelMapper != nullptr ? levelMapper->totalCollectedQuonChips : 0}};
    return {{"slots", std::move(slots)},
            {"building", std::move(building)},
            {"totals", std::move(totals)},
            {"nextActivated", nextActivated},
            {"visitInvSign", visitInvSign != nullptr && visitInvSign->activeSelf()},
            {"notice", screens::NoticeDump(saveNotice)}};
}

// ---- building the scene ----

void BuildFactoryScene(engine::Engine& engine, SceneObject& root) {
    root.AddComponent<NinjaSounds>();
    const bool portrait = screens::PortraitWindow(engine);
    const FactoryGeometry at = Geometry(portrait);
    SceneObject& canvas = screens::ScreenCanvas(root, "Canvas", portrait);
    looks::Backdrop(canvas, "FACTORY", portrait);
    // The component is added before the widgets it points to. The pointers are filled in below,
    // and Start relies on the building slot and the craft script being there.
    auto& factory = canvas.AddComponent<NinjaFactory>();
    factory.rowOrigin = at.rowOrigin;
    factory.rowGrid = at.rowGrid;

    // Owned totals, top right.
    SceneObject& totals = screens::Panel(canvas, "totals", at.totals);
    screens::Label(totals, "caption", RectTransform::At({0, 0.5f}, {110, 40}, {36, 0}, {0, 0.5f}), "OWNED",
                   kit::kSmallFont, engine::TextAlign::Left, kit::kDimText);
    factory.mtlTotalDisplay = looks::Resource(totals, "metals", RectTransform::At({0, 0.5f}, {200, 90}, {250, 0}),
                                              "icon_metal", "");
    factory.btrTotalDisplay = looks::Resource(totals, "batteries", RectTransform::At({0, 0.5f}, {200, 90}, {455, 0}),
                                              "icon_battery", "");
    factory.chpTotalDisplay = looks::Resource(totals, "chips", RectTransform::At({0, 0.5f}, {200, 90}, {660, 0}),
                                              "icon_chip", "");

    // The building slot's texts and the next level's costs.
    SceneObject& bench = screens::Panel(canvas, "bench", at.bench);
    SceneObject& title = screens::Label(bench, "title", RectTransform::At({0, 1}, {at.benchTextWidth, 70}, {40, -60}, {0, 0.5f}),
                                        "", kit::kTitleFont, engine::TextAlign::Left, kit::kGold);
    SceneObject& description = screens::Label(bench, "description",
                                              RectTransform::At({0, 1}, {at.benchTextWidth, 170}, {40, -190}, {0, 0.5f}), "",
                                              kit::kBodyFont, engine::TextAlign::Left, kit::kText);
    screens::Label(bench, "costsCaption", RectTransform::At({0, 0}, {400, 40}, {40, at.costsY + 70}, {0, 0.5f}),
                   "NEXT LEVEL COSTS", kit::kSmallFont, engine::TextAlign::Left, kit::kDimText);

    // The handler looks up craftButtonScript when pressed, not now, because the script is attached
    // to this very button and is only stored in the factory further down.
    SceneObject& craftObject = screens::TextButton(bench, "craft", RectTransform::At({1, 0}, {300, 110}, {-190, at.craftY}),
                                                   "CRAFT", [&factory] { factory.craftButtonScript->Craft(); },
                                                   screens::ButtonStyle::main);
    auto& craft = craftObject.AddComponent<uiCraft>();
    craft.craftButton = &craftObject;
    craft.mtlDisplay = looks::Resource(bench, "mtlCost", RectTransform::At({0, 0}, {230, 90}, {155, at.costsY}), "icon_metal",
                                       "METALS");
    craft.btrDisplay = looks::Resource(bench, "btrCost", RectTransform::At({0, 0}, {230, 90}, {400, at.costsY}),
                                       "icon_battery", "BATTERIES");
    craft.chpDisplay = looks::Resource(bench, "chpCost", RectTransform::At({0, 0}, {230, 90}, {645, at.costsY}), "icon_chip",
                                       "CHIPS");
    factory.craftButtonScript = &craft;

    // Slots: the building slot and the row share one layer, so a dragged one goes over all.
    SceneObject& area = screens::Widget(canvas, "constructionArea", RectTransform::Stretch());
    factory.constructionArea = &area;
    screens::Label(canvas, "rowCaption", at.rowCaption, "YOUR DEVICES",
                   kit::kSmallFont, engine::TextAlign::Center, kit::kDimText);
    const looks::SlotParts buildingParts = looks::RowSlot(area, "building", kBuildingSize);
    buildingParts.badge->SetActive(false);
    // The click handler is empty because taps and drags are handled by uiFactoryUndrag, wired to
    // this button below.
    engine::Button& buildingButton = screens::MakeControl(*buildingParts.root, "building", [] {});
    auto& building = buildingParts.root->AddComponent<FactoryDevice>();
    building.image = buildingParts.image;
    building.title = &title;
    building.description = &description;
    building.wrapChars = at.descriptionWrap;
    // Sharing the row's origin lets the building slot's place be given in the same layout units as
    // the row's.
    building.areaOrigin = factory.rowOrigin;
    building.SetLocalPosition(at.buildingPlace);
    factory.buildingSlot = &building;
    craft.buildingSlot = &building;
    auto& undrag = buildingParts.root->AddComponent<uiFactoryUndrag>();
    undrag.factory = &factory;
    undrag.factoryDevice = &building;
    undrag.placeholderSize = {123, 168};
    undrag.Wire(buildingButton);

    // Navigation.
    factory.BackButton = &screens::TextButton(canvas, "back", RectTransform::At({0, 1}, {240, 96}, {160, -60}),
                                              "BACK", [&factory] { factory.Back(); });
    factory.inventoryButton = &screens::TextButton(canvas, "inventory", RectTransform::At({1, 1}, {300, 96}, {-190, -60}),
                                                   "INVENTORY", [&factory] { factory.ToInventory(); });
    // Hidden until Craft turns it on.
    factory.visitInvSign = &screens::Widget(*factory.inventoryButton, "visitInvSign",
                                            RectTransform::At({1, 1}, {44, 44}, {-26, -24}), looks::kUpdatedSign);
    factory.visitInvSign->SetActive(false);
    // It has the same anchor, size and offset as the inventory button, so the two share one place
    // on the canvas.
    factory.tutorialNext = &screens::TextButton(canvas, "next", RectTransform::At({1, 1}, {300, 96}, {-190, -60}),
                                                "NEXT", [&factory] { factory.TutorialNext(); }, screens::ButtonStyle::main);
    // Off until the first craft: a press before it says what is still to do.
    screens::ShowReady(factory.tutorialNext, false);
    // Below the device row.
    factory.saveNotice = &screens::Notice(canvas, "SaveNotice", at.notice);
    // Added last so that it covers everything built above; Start raises it again after making the
    // row slots.
    factory.blackShadow = &screens::AddShade(canvas);
}

}  // namespace quon::base
