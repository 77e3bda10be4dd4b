#pragma once

// How the base screens look: slot frames, device pictures, level badges, cost displays and the
// screens' common frame (title, back button, navigation tabs). Looks only; no rule here.

#include <string>

#include "engine/geometry.hpp"
#include "engine/scene_object.hpp"

namespace quon {
struct NinjaDevice;
}

namespace quon::base::looks {

inline constexpr const char* kSlotFrame = "base_slot";
inline constexpr const char* kSlotEmpty = "base_slot_empty";
inline constexpr const char* kEquipFrame = "base_equip";
inline constexpr const char* kEquipEmpty = "base_equip_empty";
inline constexpr const char* kUpdatedSign = "base_updated";
inline constexpr const char* kMarkActive = "base_mark_on";
inline constexpr const char* kMarkPassive = "base_mark_off";

// A row slot: frame, picture, level badge and updated sign, at canvas point `at`.
struct SlotParts {
    engine::SceneObject* root = nullptr;
    engine::SceneObject* image = nullptr;
    engine::SceneObject* badge = nullptr;
    engine::SceneObject* name = nullptr;
    engine::SceneObject* sign = nullptr;
};
SlotParts RowSlot(engine::SceneObject& layer, std::string name, engine::Vec2 size);

// The picture of a device (dimmed when no level can be crafted); no sprite hides it.
void ShowPicture(engine::SceneObject* image, const std::string& sprite, bool dim);
// The device's name and "LV 2" under its picture (level 0 too: a scheme not crafted yet); no
// device clears both.
void ShowBadge(engine::SceneObject* badge, engine::SceneObject* name, const NinjaDevice* device);

// One resource of a cost or a total: icon, figure, caption.
struct ResourceParts {
    engine::SceneObject* back = nullptr;
    engine::SceneObject* icon = nullptr;
    engine::SceneObject* count = nullptr;
    engine::SceneObject* caption = nullptr;
};
ResourceParts Resource(engine::SceneObject& parent, std::string name, engine::RectTransform rect, std::string icon,
                       std::string caption);
// A cost shown as covered by the owned total (bright) or not (red, dim icon).
void ShowCovered(const ResourceParts& parts, bool covered);

// The common frame of a base screen: the starry backdrop and the title; on a portrait canvas
// the backdrop keeps its shape at the canvas's full height.
void Backdrop(engine::SceneObject& canvas, const std::string& title, bool portrait);

}  // namespace quon::base::looks
