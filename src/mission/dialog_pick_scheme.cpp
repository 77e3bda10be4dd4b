/*
 * Fills the pick-up notice and shows it for kShownSeconds. Both setters end in Show, which
 * activates the object, plays its animation and starts the timed SetInactive sequence. `hiding_`
 * holds that sequence's ID so that the next Show can stop it.
 */
#include "mission/dialog_pick_scheme.hpp"

#include "engine/engine.hpp"
#include "mission/ninja_controller.hpp"

namespace quon {

void DialogPickScheme::SetDevice(const NinjaDevice& device, std::int32_t tier) {
    if (deviceImage != nullptr && deviceImage->sprite) {
        deviceImage->sprite->name = device.inFactory;
    }
    engine::SetText(descriptionDisplay, "You picked up:");
    // Tiers count from zero, so tier 0 reads as part# 1.
    engine::SetText(titleDisplay, device.Name + ": scheme part# " + std::to_string(tier + 1));
    Show();
}

void DialogPickScheme::SetMapUnblockDialog(const std::string& caption, const std::string& text) {
    engine::SetText(titleDisplay, caption);
    engine::SetText(descriptionDisplay, text);
    Show();
}

void DialogPickScheme::CloseDialog() {
    // Nothing is hidden here directly; the call only goes on to the controller.
    if (controller != nullptr) {
        controller->ContinuePlay();
    }
}

void DialogPickScheme::Show() {
    object().SetActive(true);
    if (animator != nullptr) {
        animator->Play("deviceNotify");
    }
    // A second notice restarts the time the first one had left.
    StopSequence(hiding_);
    hiding_ = StartSequence(SetInactive());
}

engine::Sequence DialogPickScheme::SetInactive() {
    co_await engine::Wait(kShownSeconds);
    object().SetActive(false);
}

}  // namespace quon
