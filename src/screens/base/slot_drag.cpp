/*
 * Turns pointer events on a slot into one drag: Begin asks CanPick and records the start, Follow
 * moves the slot, End passes the drop point to Dropped and puts the slot back. The three share
 * picked_, so after a refused Begin the other two return at once.
 */
#include "screens/base/slot_drag.hpp"

#include "screens/base/base_looks.hpp"
#include "screens/base/base_slots.hpp"
#include "screens/screen_kit.hpp"

namespace quon::base {

namespace {

constexpr float kLifted = 1.08f;

}  // namespace

void SlotDrag::Wire(engine::Button& tap) {
    auto& events = object().GetComponent<engine::PointerEvents>() != nullptr
                       ? *object().GetComponent<engine::PointerEvents>()
                       : object().AddComponent<engine::PointerEvents>();
    events.onBeginDrag.AddListener([this](const engine::PointerEventData& data) { Begin(data); });
    events.onDrag.AddListener([this](const engine::PointerEventData& data) { Follow(data); });
    events.onEndDrag.AddListener([this](const engine::PointerEventData& data) { End(data); });
    tap.onClick.AddListener([this] { Tapped(); });
}

engine::Vec2 SlotDrag::PointerOnCanvas(engine::Vec2 pixel) const {
    const auto* canvas = object().GetComponentInParent<engine::Canvas>();
    return canvas != nullptr ? canvas->ScreenToCanvas(pixel) : pixel;
}

void SlotDrag::Begin(const engine::PointerEventData& data) {
    engine::SceneObject& slot = object();
    slot.SetAsLastSibling();
    picked_ = CanPick();
    if (!picked_ || !slot.rect) return;
    initPoint = slot.rect->position;
    // Taken from the press position, so the pressed point stays under the pointer. A slot at (300,
    // 200) pressed at (310, 190) gives (-10, 10); with the pointer at (400, 190), Follow puts it
    // at (390, 200).
    offset = initPoint - PointerOnCanvas(data.pressPosition);
    if (slot.parent() != nullptr) {
        emptySpace = &screens::Widget(*slot.parent(), "emptySpace",
                                      engine::RectTransform::At({0, 0}, placeholderSize, initPoint), looks::kSlotEmpty);
        emptySpace->sprite->preserveAspect = false;
        emptySpace->SetAsFirstSibling();
    }
    // Lifted: a little larger while it is carried.
    slot.SetLocalScale({kLifted, kLifted, 1});
    // Runs after initPoint and the placeholder are set, so an override can rely on both.
    Picked();
    Follow(data);
}

void SlotDrag::Follow(const engine::PointerEventData& data) {
    if (!picked_ || !object().rect) return;
    object().rect->position = PointerOnCanvas(data.position) + offset;
}

void SlotDrag::End(const engine::PointerEventData& data) {
    if (!picked_ || !object().rect) return;
    picked_ = false;
    object().SetLocalScale({1, 1, 1});
    // The drop point is the pointer's, wherever on the picture it was picked up.
    const engine::Vec2 at = PointerOnCanvas(data.position);
    RemovePlaceholder();
    // Dropped gets world units, hence the division. MoveBack comes last, so the slot returns to
    // initPoint whatever the handler did.
    Dropped({at.x / kCanvasPerWorld, at.y / kCanvasPerWorld});
    MoveBack();
}

void SlotDrag::RemovePlaceholder() {
    if (emptySpace != nullptr) emptySpace->Destroy();
    emptySpace = nullptr;
}

void SlotDrag::MoveBack() {
    if (object().rect) object().rect->position = initPoint;
}

}  // namespace quon::base
