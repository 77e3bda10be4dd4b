#pragma once

// A list of rows that scrolls in a window of its own. The canvas clips nothing, so a row shows,
// and takes a press, only while it is wholly inside the window; out of view it keeps its place
// in the gesture, so a drag that began on one goes on. A drag on the window and the mouse wheel
// (one row a notch, up shows the earlier ones) move the list, and the labels on the frame's
// edges say which way there is more.

#include <cstddef>
#include <functional>

#include "engine/rect_transform.hpp"
#include "engine/scene_object.hpp"

namespace quon::screens {

class ScrollList : public engine::Component {
public:
    struct Rows {
        float step = 0;    // from one row's centre to the next one's
        float top = 0;     // the first row's centre below the window's top
        float height = 0;  // a row's own height
    };

    Rows rows;
    engine::SceneObject* window = nullptr;
    engine::SceneObject* content = nullptr;  // the rows' parent, which scrolls
    engine::SceneObject* moreAbove = nullptr;
    engine::SceneObject* moreBelow = nullptr;
    // Shows row k in view or out of it: its pictures, its labels, its press.
    std::function<void(std::size_t k, bool inView)> showRow;

    // Row k's centre on the content, where it is placed.
    float RowY(std::size_t k) const { return -rows.top - rows.step * static_cast<float>(k); }
    // How far the list is scrolled down from its first row.
    float position() const;
    // Scrolls to `position`, kept within what the rows need, and shows the rows in view.
    void MoveTo(float position);
    // The list now has `count` rows (placed at RowY); it stays where it is as far as they allow.
    void SetCount(std::size_t count);
    std::size_t count() const { return count_; }
    bool InView(std::size_t k) const;
    float ViewHeight() const;

protected:
    void Update() override;

private:
    std::size_t count_ = 0;
};

// The list's window inside `frame` at `rect`, with its content, its drag and its edge labels.
ScrollList& AddScrollList(engine::SceneObject& frame, engine::RectTransform rect, ScrollList::Rows rows);

}  // namespace quon::screens
