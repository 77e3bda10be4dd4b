/*
 * Registers the templates of the skill bar: a blank picture for a device without a button, and
 * four tinted flashes built by WidgetFlash, an accepted and a refused one each for the energy
 * counter and for a device button.
 */
#include "mission/skill_bar_looks.hpp"

#include <string>

#include "engine/scene_object.hpp"
#include "mission/turn_effects.hpp"

namespace quon {

namespace {

using engine::Color;
using engine::SceneObject;

// The device's picture is put on it when the bar is built.
SceneObject& PassiveDevice(SceneObject& parent) {
    SceneObject& entry = parent.AddChild(std::string(kPassiveDeviceTemplate));
    engine::SpriteLook look;
    // Only the way of drawing is set here: whatever picture is put on later keeps its proportions
    // instead of being stretched to the entry's shape.
    look.preserveAspect = true;
    entry.sprite = look;
    return entry;
}

}  // namespace

void RegisterSkillBarLooks(engine::TemplateRegistry& templates) {
    templates.Register(std::string(kPassiveDeviceTemplate), PassiveDevice);
    templates.Register(std::string(kEnergyAcceptedTemplate),
                       WidgetFlash(std::string(kEnergyAcceptedTemplate), Color::Rgb8(56, 140, 255, 140)));
    templates.Register(std::string(kEnergyRefusedTemplate),
                       WidgetFlash(std::string(kEnergyRefusedTemplate), Color::Rgb8(255, 40, 40, 140)));
    templates.Register(std::string(kDeviceAcceptedTemplate),
                       WidgetFlash(std::string(kDeviceAcceptedTemplate), Color::Rgb8(110, 255, 110, 110)));
    templates.Register(std::string(kDeviceRefusedTemplate),
                       WidgetFlash(std::string(kDeviceRefusedTemplate), Color::Rgb8(255, 40, 40, 110)));
}

}  // namespace quon
