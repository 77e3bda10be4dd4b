#pragma once

// What every slot's drag handler shares: the picture follows the pointer at the offset it was
// picked up at, a placeholder keeps its place, and it goes back there when dropped. What a
// drop or a tap does is the handler's.

#include "engine/canvas.hpp"
#include "engine/geometry.hpp"
#include "engine/scene_object.hpp"

namespace quon::base {

class SlotDrag : public engine::Component {
public:
    engine::Vec2 offset;     // slot minus pointer, canvas units
    engine::Vec2 initPoint;  // the slot's canvas point when the drag began
    engine::Vec2 placeholderSize{165, 210};
    engine::SceneObject* emptySpace = nullptr;

    // Hooks the slot widget's gestures; `tap` is its control's button.
    void Wire(engine::Button& tap);

protected:
    // Whether a drag of the slot now picks its device up.
    virtual bool CanPick() const = 0;
    virtual void Picked() {}
    // The point where the pointer let go, in world units.
    virtual void Dropped(engine::Vec2 world) = 0;
    virtual void Tapped() = 0;

    void RemovePlaceholder();
    void MoveBack();

private:
    void Begin(const engine::PointerEventData& data);
    void Follow(const engine::PointerEventData& data);
    void End(const engine::PointerEventData& data);
    engine::Vec2 PointerOnCanvas(engine::Vec2 pixel) const;
    bool picked_ = false;
};

}  // namespace quon::base
