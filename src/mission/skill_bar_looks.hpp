#pragma once

#include <string_view>

#include "engine/templates.hpp"

namespace quon {

// Templates of the skill bar; the fields of NinjaPrefabs that name them default to these.
inline constexpr std::string_view kPassiveDeviceTemplate = "passiveDeviceBlink";  // a device without a button
// Drawn over the widget they flash on: the energy counter and the button of a press.
inline constexpr std::string_view kEnergyAcceptedTemplate = "blueDotBlinkUI";
inline constexpr std::string_view kEnergyRefusedTemplate = "redDotBlinkUI";
inline constexpr std::string_view kDeviceAcceptedTemplate = "greenDeviceBlink";
inline constexpr std::string_view kDeviceRefusedTemplate = "redDeviceBlink";

void RegisterSkillBarLooks(engine::TemplateRegistry& templates);

}  // namespace quon
