/*
 * Builds the widgets of the base screens and repaints them later. RowSlot and Resource create a
 * frame with its children and return plain pointers to them; the structs own nothing. Those
 * pointers go to ShowPicture, ShowBadge and ShowCovered, which change the sprites, tints and texts
 * of existing objects and create none. Backdrop stands apart and lays down the background and
 * title of a screen.
 */
#include "screens/base/base_looks.hpp"

#include <utility>

#include "content/devices/ninja_device.hpp"
#include "screens/screen_kit.hpp"

namespace quon::base::looks {

using engine::Color;
using engine::RectTransform;
using engine::SceneObject;
namespace kit = screens::look;

namespace {

constexpr Color kDimPicture{0.42f, 0.47f, 0.58f, 0.75f};

}  // namespace

SlotParts RowSlot(SceneObject& layer, std::string name, engine::Vec2 size) {
    SlotParts parts;
    SceneObject& slot = screens::Widget(layer, std::move(name), RectTransform::At({0, 0}, size), kSlotFrame);
    slot.sprite->preserveAspect = false;
    parts.root = &slot;
    // Both sides come from the width, so the picture is square whatever the slot's height: a width
    // of 100 gives 78 by 78.
    parts.image = &screens::Widget(slot, "image", RectTransform::At({0.5f, 0.58f}, {size.x * 0.78f, size.x * 0.78f}));
    parts.name = &screens::Label(slot, "name", RectTransform::At({0.5f, 0}, {size.x - 8, 26}, {0, 40}, {0.5f, 0}), "",
                                 16, engine::TextAlign::Center, kit::kText);
    parts.badge = &screens::Label(slot, "level", RectTransform::At({0.5f, 0}, {size.x, 26}, {0, 14}, {0.5f, 0}), "",
                                  20, engine::TextAlign::Center, kit::kGold);
    parts.sign = &screens::Widget(slot, "updated", RectTransform::At({1, 1}, {44, 44}, {-22, -22}), kUpdatedSign);
    // Hidden from the start; filling the slot turns it on for an unseen device.
    parts.sign->SetActive(false);
    return parts;
}

void ShowPicture(SceneObject* image, const std::string& sprite, bool dim) {
    if (image == nullptr) return;
    if (sprite.empty()) {
        // Dropping the sprite hides the old picture but leaves the object, so a later call can
        // show one again.
        image->sprite.reset();
        return;
    }
    // A fresh look replaces the whole sprite, so a dim tint from the call before can't linger.
    engine::SpriteLook look;
    look.name = sprite;
    look.preserveAspect = true;
    look.tint = dim ? kDimPicture : Color::White();
    image->sprite = look;
}

void ShowBadge(SceneObject* badge, SceneObject* name, const NinjaDevice* device) {
    engine::SetText(badge, device != nullptr ? "LV " + std::to_string(device->GetLevel()) : "");
    engine::SetText(name, device != nullptr ? device->Name : "");
}

ResourceParts Resource(SceneObject& parent, std::string name, RectTransform rect, std::string icon,
                       std::string caption) {
    ResourceParts parts;
    SceneObject& back = screens::Panel(parent, std::move(name), rect, Color{0.75f, 0.9f, 1, 1});
    parts.back = &back;
    parts.icon = &screens::Widget(back, "icon", RectTransform::At({0, 0.5f}, {60, 60}, {46, 0}), std::move(icon));
    parts.caption = &screens::Label(back, "caption", RectTransform::At({0, 1}, {120, 30}, {86, -22}, {0, 0.5f}),
                                    std::move(caption), kit::kSmallFont * 0.7f, engine::TextAlign::Left, kit::kDimText);
    // caption was moved into the label above, so its text is read back from there. Without a
    // caption the count stays on the panel's middle line; with one it drops by 12 to make room.
    const float countY = parts.caption->text->text.empty() ? 0.0f : -12.0f;
    parts.count = &screens::Label(back, "count", RectTransform::At({0, 0.5f}, {110, 50}, {86, countY}, {0, 0.5f}), "0",
                                  kit::kTitleFont * 0.75f, engine::TextAlign::Left, kit::kText);
    return parts;
}

void ShowCovered(const ResourceParts& parts, bool covered) {
    if (parts.back != nullptr && parts.back->sprite) {
        // The covered tint repeats the one Resource builds the panel with; change both together,
        // or a panel alters its look at the first covered call.
        parts.back->sprite->tint = covered ? Color{0.75f, 0.9f, 1, 1} : Color{1, 0.55f, 0.6f, 0.8f};
    }
    if (parts.icon != nullptr && parts.icon->sprite) {
        parts.icon->sprite->tint = covered ? Color::White() : kDimPicture;
    }
    const Color text = covered ? kit::kGood : kit::kBad;
    if (parts.count != nullptr && parts.count->text) parts.count->text->color = text;
    if (parts.caption != nullptr && parts.caption->text) parts.caption->text->color = text;
}

void Backdrop(SceneObject& canvas, const std::string& title, bool portrait) {
    screens::Widget(canvas, "backdrop", screens::BackdropRect(portrait), "base_backdrop").sprite->preserveAspect = false;
    screens::Label(canvas, "title", RectTransform::At({0.5f, 1}, {900, 80}, {0, -60}, {0.5f, 0.5f}), title,
                   kit::kTitleFont, engine::TextAlign::Center, kit::kGold);
}

}  // namespace quon::base::looks
