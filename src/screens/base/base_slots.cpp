/*
 * Fills the slots of the base screens with devices and places them. A slot keeps its own copy of
 * the device it shows, so a change that should last has to reach the keeper's device through
 * OwnedDevice. The described slots write their texts from that copy, which therefore has to be
 * stored first; emptying a slot drops the copy and restores the empty look. The free functions
 * turn upgrades into text, cut text to a label's size and find the slot nearest a point.
 */
#include "screens/base/base_slots.hpp"

#include <cmath>

#include "screens/base/base_looks.hpp"
#include "engine/engine.hpp"
#include "engine/text_wrap.hpp"
#include "progress/ninja_sounds.hpp"
#include "progress/quon_level_mapper.hpp"
#include "screens/screen_kit.hpp"

namespace quon::base {

// Returns a pointer into the keeper's own list, so writing through it changes the keeper; don't
// hold it while the lists may change. A name in both lists yields the devicesAvailable one, an
// unknown name null.
NinjaDevice* OwnedDevice(QuonLevelMapper& keeper, const std::string& name) {
    for (auto* list : {&keeper.devicesAvailable, &keeper.devicesToLoad}) {
        for (NinjaDevice& device : *list) {
            if (device.Name == name) return &device;
        }
    }
    return nullptr;
}

std::string LevelTitle(const NinjaDevice& device, std::int32_t level) {
    return device.Name + ": " + std::to_string(level);
}

std::string UpgradeText(const NinjaDeviceUpgrade& upgrade) {
    std::string text;
    auto line = [&](const SkillRef& skill, const char* prefix) {
        if (skill) text += prefix + skill->Description + "\n";
    };
    line(upgrade.deviceSkill, "");
    line(upgrade.deviceSkill2, "");
    line(upgrade.passiveSkill, "Passive: ");
    line(upgrade.enterSkill, "Passive: ");
    line(upgrade.enterSkill2, "Passive: ");
    if (upgrade.IsInstant) text += "Instant: a press takes no turn\n";
    return text;
}

std::string Wrapped(const std::string& text, std::size_t width, std::size_t maxLines) {
    std::string out;
    // One line more than fits is asked for, to tell a full text from a cut one: with maxLines 3, a
    // fourth line means the first three are kept and an ellipsis follows. Every character counts
    // as 1, so width is in characters.
    auto lines = engine::WrapText(text, static_cast<int>(width), [](char32_t) { return 1; }, maxLines + 1);
    const bool cut = lines.size() > maxLines;
    if (cut) lines.resize(maxLines);
    for (const engine::TextLine& line : lines) {
        if (&line != &lines.front()) out += '\n';
        out.append(text, line.begin, line.end - line.begin);
    }
    if (cut) out += "\u2026";
    return out;
}

std::int32_t ClosestSlot(const std::map<std::int32_t, engine::Vec2>& slots, engine::Vec2 point, SlotCatch reach) {
    std::int32_t caught = -1;
    float caughtRise = 0;
    for (const auto& [number, at] : slots) {
        const float rise = std::abs(at.y - point.y);
        const bool side = reach.catchesBelow ? at.y > point.y : at.y < point.y;
        // A slot on the wanted side may be at any height, one on the other side only within band.
        // Among those within halfWidth the smallest rise wins: of rises 50 and 30, the 30. An
        // equal rise keeps the lower number, since the map is walked in ascending order.
        if ((side || rise < reach.band) && std::abs(at.x - point.x) < reach.halfWidth && (caught < 0 || rise < caughtRise)) {
            caught = number;
            caughtRise = rise;
        }
    }
    return caught;
}

engine::Vec3 SlotGrid::Place(std::int32_t k) const {
    // Fills row by row: with 3 columns, k = 5 gives column 2, row 1. columns must not be 0.
    const auto column = static_cast<float>(k % columns);
    const auto row = static_cast<float>(k / columns);
    return {column * step.x + first.x, row * step.y + first.y, 0};
}

void PlayClick(engine::Component& from, float pitch) {
    if (auto* sounds = from.engine().FindComponent<NinjaSounds>()) sounds->PlayOneShot(sounds->buttonClick, pitch);
}

namespace {

void ShowFrame(engine::SceneObject& slot, const std::string& sprite) {
    if (slot.sprite) slot.sprite->name = sprite;
}

// The updated sign is up for a device the player has not seen yet; showing it marks it seen,
// in the keeper too.
void ShowSeen(engine::Component& slot, NinjaDevice& device, engine::SceneObject* updatedSign) {
    const bool fresh = !device.seenByUser;
    engine::SetActive(updatedSign, fresh);
    if (!fresh) return;
    device.seenByUser = true;
    if (QuonLevelMapper* keeper = QuonLevelMapper::Find(slot.engine())) {
        // The slot's copy was marked above; the keeper's device is a separate object and would
        // otherwise stay unseen.
        if (NinjaDevice* owned = OwnedDevice(*keeper, device.Name)) owned->seenByUser = true;
    }
}

}  // namespace

// ---- places ----

void SlotPlace::SetLocalPosition(engine::Vec3 v) {
    // One point in three units: layout units as given, canvas units for the rect, world units for
    // pos. z passes through unscaled.
    localPos = v;
    const engine::Vec2 canvas{areaOrigin.x + v.x * kLayoutScale, areaOrigin.y + v.y * kLayoutScale};
    if (object().rect) object().rect->position = canvas;
    pos = {canvas.x / kCanvasPerWorld, canvas.y / kCanvasPerWorld, v.z};
}

// ---- row slot ----

RowSlotWidget MakeRowSlotWidget(engine::SceneObject& layer, std::int32_t n, const RowSlotSpec& spec) {
    const std::string name = "slot " + std::to_string(n);
    const looks::SlotParts parts = looks::RowSlot(layer, name, spec.size);
    engine::Button& button = screens::MakeControl(*parts.root, name, [] {});
    auto& slot = parts.root->AddComponent<InventoryDevice>();
    slot.image = parts.image;
    slot.levelBadge = parts.badge;
    slot.nameLabel = parts.name;
    slot.updatedSign = parts.sign;
    // SetLocalPosition adds areaOrigin, so the origin goes in first.
    slot.areaOrigin = spec.origin;
    slot.SetLocalPosition(spec.place);
    return {slot, button};
}

void InventoryDevice::Show(const NinjaDevice& shown, std::int32_t idx, const std::string& sprite, bool dim) {
    ShowFrame(object(), looks::kSlotFrame);
    device = shown;
    isSlotEmpty = false;
    index = idx;
    looks::ShowPicture(image, sprite, dim);
    looks::ShowBadge(levelBadge, nameLabel, &shown);
}

void InventoryDevice::SetScheme(const NinjaDevice& shown, std::int32_t idx) {
    // Without an available upgrade the inactive picture is used, and dimmed as well.
    const bool available = shown.IsUpgradeAvailable();
    Show(shown, idx, available ? shown.inFactory : shown.inFactoryInactive, !available);
}

void InventoryDevice::SetDevice(const NinjaDevice& shown, std::int32_t idx) {
    Show(shown, idx, shown.inInventory, false);
    // Takes the slot's copy, which Show has just stored, because the seen mark is written into it.
    ShowSeen(*this, *device, updatedSign);
    PlayClick(*this);
}

void InventoryDevice::SetEmptySlot(std::int32_t idx) {
    ShowFrame(object(), emptySlotImagePrefab);
    device.reset();
    isSlotEmpty = true;
    index = idx;
    looks::ShowPicture(image, {}, false);
    looks::ShowBadge(levelBadge, nameLabel, nullptr);
    // Nothing above touches the sign, so the last device's would stay up.
    engine::SetActive(updatedSign, false);
}

// ---- described slots ----

void DescribedSlot::ShowTexts(std::string shownTitle, std::string shownDescription) {
    // The full text is kept; only the label gets the wrapped and possibly cut form.
    titleText = std::move(shownTitle);
    descriptionText = std::move(shownDescription);
    engine::SetText(title, titleText);
    engine::SetText(description, Wrapped(descriptionText, wrapChars, wrapLines));
}

void DescribedSlot::SetTextsActive(bool active) {
    engine::SetActive(title, active);
    engine::SetActive(description, active);
}

// ---- building slot ----

void FactoryDevice::FillSlot(const NinjaDevice& shown) {
    PlayClick(*this);
    ShowFrame(object(), looks::kSlotFrame);
    looks::ShowPicture(image, shown.inFactory, false);
    device = shown;
    isSlotEmpty = false;
    UpdateDescription();
}

void FactoryDevice::ExplainUncraftable(const NinjaDevice& shown) {
    // upgradeCosts is measured against the level: with 3 entries, level 3 counts as fully crafted,
    // while level 2 names the scheme part of level 3.
    const bool allCrafted = shown.GetLevel() >= static_cast<std::int32_t>(shown.upgradeCosts.size());
    ShowTexts(LevelTitle(shown, shown.GetLevel()),
              allCrafted ? "Every level is crafted."
                         : "The scheme part of level " + std::to_string(shown.GetLevel() + 1) +
                               " is still to be found in the maps.");
}

void FactoryDevice::UpdateDescription() {
    if (!device) return;
    const bool more = device->GetLevel() < static_cast<std::int32_t>(device->upgradeCosts.size());
    ShowTexts(LevelTitle(*device, device->GetLevel() + 1), more ? UpgradeText(device->GetNextUpgrade()) : "");
}

void FactoryDevice::SetSlotEmpty() {
    ShowFrame(object(), emptySlotImagePrefab);
    looks::ShowPicture(image, {}, false);
    device.reset();
    isSlotEmpty = true;
    ShowTexts("Scheme", "Device description");
}

// ---- equipment slot ----

void EquippedNinjaDevice::SetDevice(const NinjaDevice& shown, std::int32_t idx) {
    device = shown;
    UpdateDeviceDescription();
    ShowFrame(object(), looks::kEquipFrame);
    looks::ShowPicture(image, shown.inInventoryEquipped, false);
    isSlotEmpty = false;
    index = idx;
    ShowSeen(*this, *device, updatedSign);
    PlayClick(*this);
}

void EquippedNinjaDevice::UpdateDeviceDescription() {
    if (!device) return;
    // Level 0 has no crafted upgrade to describe, so GetLastUpgrade is asked only from level 1 on.
    ShowTexts(LevelTitle(*device, device->GetLevel()), device->GetLevel() >= 1 ? UpgradeText(device->GetLastUpgrade()) : "");
}

void EquippedNinjaDevice::SetEmptySlot(std::int32_t idx) {
    ShowFrame(object(), emptySlotImagePrefab);
    device.reset();
    looks::ShowPicture(image, {}, false);
    index = idx;
    isSlotEmpty = true;
    ShowTexts("Add Device", "");
    engine::SetActive(updatedSign, false);
}

}  // namespace quon::base
