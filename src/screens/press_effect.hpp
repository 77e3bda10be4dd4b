#pragma once

#include <string>

#include "engine/scene_object.hpp"
#include "engine/templates.hpp"

namespace quon::screens {

// The menu screens' press effects, by template name (the keeper names the first six; the screen
// kit flashes a button's own by its style).
inline constexpr const char* kPressBlueButton = "pressBlueButton";    // any button pressed
inline constexpr const char* kPressRedButton = "pressRedButton";      // the main action taken (GO, the main deck)
inline constexpr const char* kPressBlueArrow = "pressBlueArrow";      // Back
inline constexpr const char* kPressYellowArrow = "pressYellowArrow";  // a level crafted
inline constexpr const char* kBurstBlueDots = "burstBlueDots";        // the crafted device
inline constexpr const char* kDropWhiteIcon = "dropWhiteIcon";        // a device dropped into its slot
inline constexpr const char* kRefusedPress = "RedLongButton";         // a press that cannot be done yet
inline constexpr const char* kPressDangerButton = "pressDangerButton";  // EXIT GAME, RESET TUTORIAL

// Registers the templates above: pictures over the pressed widget that play out and fade in
// about half a second.
void RegisterPressEffects(engine::TemplateRegistry& templates);

// A press or blink effect on a screen's widget: a copy of the effect template over the target,
// following it, removed after `duration` scaled seconds. A widget effect covers the widget, so
// `scale` sizes only an effect drawn in the world. An effect whose template is not registered
// is left out (null): a screen never fails for a missing flourish.
engine::SceneObject* PressEffect(engine::SceneObject& target, const std::string& effect, float scale,
                                 float duration = 1);

}  // namespace quon::screens
