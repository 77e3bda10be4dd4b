/*
 * Shows a number with moving dots on a text label: OnEnable starts the Dots loop, which changes
 * the suffix every 0.3 seconds, while SetCounter rewrites the number at once with the current
 * suffix.
 */
#include "entities/freeze_display.hpp"

#include <string>

namespace quon {

void FreezeDisplay::OnEnable() {
    if (Display == nullptr) {
        Display = &object();
    }
    StartSequence(Dots());
}

void FreezeDisplay::SetCounter(std::int32_t value) {
    counter = value;
    // Before OnEnable there may be no label yet; the number is then just stored, and the loop's
    // first Write shows it.
    if (Display != nullptr) {
        Write(dots_);
    }
}

void FreezeDisplay::Write(const char* dots) {
    // The suffix is kept as a bare pointer, so callers must pass string literals or text that
    // lives as long.
    dots_ = dots;
    if (Display->text) {
        Display->text->text = std::to_string(counter) + dots;
    }
}

engine::Sequence FreezeDisplay::Dots() {
    // Deactivating the display ends this loop with its owner.
    while (Display->activeInHierarchy()) {
        Write("...");
        co_await engine::Wait(kDotPause);
        Write(". ");
        co_await engine::Wait(kDotPause);
        Write(".. ");
        co_await engine::Wait(kDotPause);
    }
}

}  // namespace quon
