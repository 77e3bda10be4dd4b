/*
 * Scrolls by moving one content object inside a window and telling a callback which rows lie
 * wholly within it. Drag, wheel and a changed row count all end in MoveTo, which clamps the
 * position, reports each row and switches the edge labels. The position is stored only as the
 * content's y, so there is no second copy to keep in step.
 */
#include "screens/scroll_list.hpp"

#include <algorithm>

#include "engine/canvas.hpp"
#include "engine/engine.hpp"
#include "screens/screen_kit.hpp"

namespace quon::screens {

float ScrollList::position() const { return content != nullptr && content->rect ? content->rect->position.y : 0; }

float ScrollList::ViewHeight() const { return window != nullptr && window->rect ? window->rect->size.y : 0; }

// Here y grows upward, with the window's top at 0 and its bottom at -ViewHeight; half a unit of
// slack absorbs float rounding. With step 90, height 80, top 50 and a view of 300, row 3 has its
// centre at -320 and is hidden at position 0. At position 60 its bottom edge is at -300, so it
// shows.
bool ScrollList::InView(std::size_t k) const {
    const float centre = RowY(k) + position();
    const float half = rows.height / 2;
    return centre + half <= 0.5f && centre - half >= -ViewHeight() - 0.5f;
}

void ScrollList::MoveTo(float to) {
    if (content == nullptr || !content->rect) return;
    const float needed = rows.top * 2 - (rows.step - rows.height) + rows.step * static_cast<float>(count_);
    const float furthest = std::max(0.0f, needed - ViewHeight());
    // When the rows need no more than the window, furthest is 0 and the list stays at its top.
    content->rect->position.y = std::clamp(to, 0.0f, furthest);
    for (std::size_t k = 0; k < count_; ++k) {
        if (showRow) showRow(k, InView(k));
    }
    engine::SetActive(moreAbove, count_ != 0 && !InView(0));
    // The test for 0 comes first because count_ - 1 would wrap round to a huge index on an empty
    // list.
    engine::SetActive(moreBelow, count_ != 0 && !InView(count_ - 1));
}

// Moving to the present position looks idle, but it clamps again after rows are removed and calls
// showRow for the new count. Set showRow before this, or the rows are not told.
void ScrollList::SetCount(std::size_t count) {
    count_ = count;
    MoveTo(position());
}

void ScrollList::Update() {
    if (input().wheel() != 0) MoveTo(position() - input().wheel() * rows.step);
}

ScrollList& AddScrollList(engine::SceneObject& frame, engine::RectTransform rect, ScrollList::Rows rows) {
    using engine::RectTransform;
    engine::SceneObject& window = Widget(frame, "ScrollView", rect);
    auto& list = window.AddComponent<ScrollList>();
    list.rows = rows;
    list.window = &window;
    list.moreAbove = &Label(frame, "MoreAbove", RectTransform::At({0.5f, 1}, {300, 26}, {0, -4}, {0.5f, 1}), "more above",
                            20, engine::TextAlign::Center, look::kDimText);
    list.moreBelow = &Label(frame, "MoreBelow", RectTransform::At({0.5f, 0}, {300, 26}, {0, 4}, {0.5f, 0}), "more below",
                            20, engine::TextAlign::Center, look::kDimText);
    list.moreAbove->SetActive(false);
    list.moreBelow->SetActive(false);
    // Lets the window itself catch a drag that begins between rows.
    window.rect->raycastTarget = true;
    auto& drag = window.AddComponent<engine::PointerEvents>();
    drag.onDrag.AddListener([&list](const engine::PointerEventData& e) {
        const auto* canvas = list.window->GetComponentInParent<engine::Canvas>();
        // The drag arrives in window pixels, the list moves in canvas units: at a scale of 0.5, a
        // pull of 20 pixels up scrolls by 40.
        const float units = canvas != nullptr ? canvas->scaleFactor() : 1;
        // The pointer's y grows downward; pulling the list up shows its later rows.
        list.MoveTo(list.position() - e.delta.y / units);
    });
    // Anchored and pivoted at the window's top with no height, so its y equals the distance
    // scrolled.
    list.content = &Widget(window, "Content", RectTransform::At({0.5f, 1}, {rect.size.x, 0}, {0, 0}, {0.5f, 1}));
    return list;
}

}  // namespace quon::screens
