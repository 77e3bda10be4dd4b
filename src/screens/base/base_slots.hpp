#pragma once

// The slots of the base screens: a device row slot (factory and inventory), the factory's
// building slot and the inventory's equipment slots, with the texts they show and the rules
// that match a drop to a slot.
//
// Places. Slot positions are laid out in layout units (a row slot every 180); the screens draw
// the layout at kLayoutScale so eleven slots fit the 1920-wide canvas, and one world unit, the
// unit of the drop distances, is kLayoutPerWorld layout units (40, so 36 canvas units).

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "screens/base/base_looks.hpp"
#include "content/devices/ninja_device.hpp"
#include "engine/canvas.hpp"
#include "engine/geometry.hpp"
#include "engine/scene_object.hpp"

namespace quon {
class QuonLevelMapper;
}

namespace quon::base {

inline constexpr float kLayoutScale = 0.9f;
inline constexpr float kLayoutPerWorld = 40;
inline constexpr float kCanvasPerWorld = kLayoutPerWorld * kLayoutScale;

// The device's kind in both lists of the keeper, by its Name; null when the player has none.
NinjaDevice* OwnedDevice(QuonLevelMapper& keeper, const std::string& name);

// "Shield: 2": a name and a level number.
std::string LevelTitle(const NinjaDevice& device, std::int32_t level);
// One line per skill of the level ("Passive: " before the passive and mission-start ones),
// then "Instant" for an instant level; each line ends in "\n".
std::string UpgradeText(const NinjaDeviceUpgrade& upgrade);
// The text broken into lines of at most `width` characters, at spaces (engine::WrapText), and
// no more than `maxLines` of them, as many as its label holds: a text cut short ends in "...".
std::string Wrapped(const std::string& text, std::size_t width, std::size_t maxLines);

// Which slot a drop falls to: of the slots whose column is within `halfWidth` of the point and
// which lie on their catching side of it (or within `band` of it vertically), the one of the
// row nearest the point, the first in slot order within a row.
struct SlotCatch {
    bool catchesBelow = true;  // true: a drop anywhere below the slot is caught
    float band = 0;
    float halfWidth = 0;
};
std::int32_t ClosestSlot(const std::map<std::int32_t, engine::Vec2>& slots, engine::Vec2 point, SlotCatch reach);

// Where the slots of a screen stand, in layout units: slot k in row k / columns, the rows
// `step.y` apart (negative: read top down), the first slot at `first`.
struct SlotGrid {
    engine::Vec2 first;
    engine::Vec2 step;
    std::int32_t columns = 1;

    engine::Vec3 Place(std::int32_t k) const;
};

// The sound of a slot or button, at the keeper's effects volume.
void PlayClick(engine::Component& from, float pitch = 1);

// What every slot keeps of its place: the layout point it stands on and its world position.
class SlotPlace : public engine::Component {
public:
    engine::Vec2 areaOrigin;  // canvas point of layout (0, 0)
    engine::Vec3 localPos, pos;
    // Moves the slot's widget to layout point v and stores its world position.
    void SetLocalPosition(engine::Vec3 v);
    engine::Vec2 world() const { return {pos.x, pos.y}; }
};

// What every slot shows: its device, or the empty frame and no picture.
class DeviceSlot : public SlotPlace {
public:
    explicit DeviceSlot(std::string emptyFrame) : emptySlotImagePrefab(std::move(emptyFrame)) {}

    std::string emptySlotImagePrefab;
    engine::SceneObject* image = nullptr;
    bool isSlotEmpty = true;
    std::optional<NinjaDevice> device;
};

// One slot of a device row.
class InventoryDevice : public DeviceSlot {
public:
    InventoryDevice() : DeviceSlot(looks::kSlotEmpty) {}

    engine::SceneObject* updatedSign = nullptr;
    engine::SceneObject* levelBadge = nullptr;
    engine::SceneObject* nameLabel = nullptr;
    std::int32_t index = 0;

    // Factory: the picture says whether a level can be crafted.
    void SetScheme(const NinjaDevice& shown, std::int32_t idx);
    // Inventory: marks a device not seen yet as seen, in the keeper too.
    void SetDevice(const NinjaDevice& shown, std::int32_t idx);
    void SetEmptySlot(std::int32_t idx);

private:
    void Show(const NinjaDevice& shown, std::int32_t idx, const std::string& sprite, bool dim);
};

// A slot that names its device and describes a level of it in two labels.
class DescribedSlot : public DeviceSlot {
public:
    DescribedSlot(std::string emptyFrame, std::size_t wrap, std::size_t lines)
        : DeviceSlot(std::move(emptyFrame)), wrapChars(wrap), wrapLines(lines) {}

    engine::SceneObject* title = nullptr;
    engine::SceneObject* description = nullptr;
    std::size_t wrapChars;  // the description label breaks its lines here
    std::size_t wrapLines;  // and holds this many
    std::string titleText, descriptionText;

protected:
    void ShowTexts(std::string shownTitle, std::string shownDescription);
    // Both labels shown or hidden, as while the device is dragged away.
    void SetTextsActive(bool active);
};

// The factory's building slot.
class FactoryDevice : public DescribedSlot {
public:
    FactoryDevice() : DescribedSlot(looks::kSlotEmpty, 60, 5) {}

    void FillSlot(const NinjaDevice& shown);
    // While empty: why `shown` has no level to craft (all crafted, or a scheme part missing).
    void ExplainUncraftable(const NinjaDevice& shown);
    void UpdateDescription();
    void SetSlotEmpty();
    void HideText() { SetTextsActive(false); }
    void ShowText() { SetTextsActive(true); }
};

// One of the inventory's four equipment slots.
class EquippedNinjaDevice : public DescribedSlot {
public:
    EquippedNinjaDevice() : DescribedSlot(looks::kEquipEmpty, 30, 6) {}

    engine::SceneObject* updatedSign = nullptr;
    std::int32_t index = 0;

    void SetDevice(const NinjaDevice& shown, std::int32_t idx);
    void UpdateDeviceDescription();
    void SetEmptySlot(std::int32_t idx);
    void SetTextInvisible() { SetTextsActive(false); }
    void SetTextVisible() { SetTextsActive(true); }
};

// Where a device row slot stands and how big it is; `origin` is the canvas point of the row's
// layout (0, 0) and `place` the slot's layout point.
struct RowSlotSpec {
    engine::Vec2 size;
    engine::Vec2 origin;
    engine::Vec3 place;
    engine::Vec2 placeholderSize;
};

// The first slot, in slot order, that shows no device (the first slot when all are full).
template <class Slot>
std::int32_t FirstEmptySlot(const std::map<std::int32_t, Slot*>& slots) {
    for (const auto& [number, slot] : slots) {
        if (slot->isSlotEmpty) return slot->index;
    }
    return 0;
}

// The widget of row slot "slot <n>" on `layer`, with its tap control.
struct RowSlotWidget {
    InventoryDevice& slot;
    engine::Button& button;
};
RowSlotWidget MakeRowSlotWidget(engine::SceneObject& layer, std::int32_t n, const RowSlotSpec& spec);

// A row slot moved by a `Drag`, which the screen then points at itself.
template <class Drag>
Drag& MakeRowSlot(engine::SceneObject& layer, std::int32_t n, const RowSlotSpec& spec) {
    const RowSlotWidget widget = MakeRowSlotWidget(layer, n, spec);
    auto& drag = widget.slot.object().AddComponent<Drag>();
    drag.inventoryDevice = &widget.slot;
    drag.placeholderSize = spec.placeholderSize;
    drag.Wire(widget.button);
    return drag;
}

}  // namespace quon::base
