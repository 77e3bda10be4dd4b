/*
 * Registers builders by template name, so that the engine can create the hero, the exit portal,
 * the flashes and the mission's effects on demand. Each builder adds a small object tree under the
 * given parent, puts a behaviour component on its root, and connects that component to the
 * children it drives. Parts that start hidden are switched off here and left for the behaviour to
 * show.
 */
#include "mission/mission_templates.hpp"

#include <string>

#include "engine/engine.hpp"
#include "entities/board_looks.hpp"
#include "entities/droid_exit.hpp"
#include "mission/input_templates.hpp"
#include "mission/ninja_hero.hpp"
#include "mission/skill_bar_looks.hpp"
#include "mission/skill_views.hpp"
#include "mission/turn_effects.hpp"

namespace quon {

namespace {

using engine::SceneObject;

constexpr engine::Vec3 kMessageOffset{0, 0.95f, 0};

// The hero: root -> animatedPart (mirrored for facing) -> picture; plus the message bubble.
engine::TemplateRegistry::Builder Hero(std::string sprite) {
    // The sprite name is moved into the returned builder, which owns it and can run many times.
    // The two hero templates share this tree and differ in the picture alone.
    return [sprite = std::move(sprite)](SceneObject& parent) -> SceneObject& {
        SceneObject& root = parent.AddChild("Ninja");
        SceneObject& animatedPart = root.AddChild("animatedPart");
        // The animation must exist before its address is taken for the hero's anim below; the
        // bubble's follows the same rule.
        animatedPart.animation.emplace();
        engine::AddSpriteChild(animatedPart, "picture", sprite, looks::kHeroOrder);

        SceneObject& bubble = root.AddChild("message");
        bubble.SetLocalPosition(kMessageOffset);
        bubble.animation.emplace();
        engine::TextLook text;
        text.sortingOrder = looks::kHeroOverlayOrder;
        bubble.text = text;
        bubble.SetActive(false);

        NinjaHero& hero = root.AddComponent<NinjaHero>();
        hero.animatedPart = &animatedPart;
        hero.anim = &*animatedPart.animation;
        // The bubble object and its text are the same object, so both fields point to it.
        hero._playMessage = &bubble;
        hero._playMessageText = &bubble;
        hero.msgAnim = &*bubble.animation;
        return root;
    };
}

// Builds one portal that holds a dressing for each of seven rooms plus an open look, all on the
// same sorting order. The DroidExit on the root gets a pointer to each of them.
SceneObject& Portal(SceneObject& parent) {
    SceneObject& root = parent.AddChild("portal");
    root.animation.emplace();
    DroidExit& exit = root.AddComponent<DroidExit>();
    exit._animator = &*root.animation;
    // The sprite comes from the room's name and the child's name is given apart, so the two can
    // differ: the Power room's dressing is the child CargoBattery. The lambda holds root by
    // reference and is used within this call only.
    auto dressing = [&root](hubDoorType room, const char* name) {
        return &engine::AddSpriteChild(root, name, "exit_" + std::string(looks::RoomName(room)),
                           looks::kExitOrder);
    };
    exit.CargoBattery = dressing(hubDoorType::Power, "CargoBattery");
    exit.Reactor = dressing(hubDoorType::Reactor, "Reactor");
    exit.Bio = dressing(hubDoorType::Bio, "Bio");
    exit.Cargo = dressing(hubDoorType::Cargo, "Cargo");
    exit.Armory = dressing(hubDoorType::Armory, "Armory");
    exit.Command = dressing(hubDoorType::Command, "Command");
    exit.Living = dressing(hubDoorType::Living, "Living");
    exit.openLook = &engine::AddSpriteChild(root, "open", "exit_open", looks::kExitOrder);
    // The portal starts closed; the seven dressings are not switched off here.
    exit.openLook->SetActive(false);
    return root;
}

}  // namespace

void RegisterMissionTemplates(engine::TemplateRegistry& templates) {
    templates.Register(std::string(kHeroTemplate), Hero("hero"));
    templates.Register(std::string(kTutorialHeroTemplate), Hero("hero_start"));
    templates.Register(std::string(kPortalTemplate), Portal);
    // The flash's name serves twice, as the key it is registered under and as the argument to
    // Sparks.
    templates.Register(std::string(kBlueBlinkTemplate),
                       Sparks(std::string(kBlueBlinkTemplate), engine::Color::FromHex("#38a0ff")));
    templates.Register(std::string(kYellowBlinkTemplate),
                       Sparks(std::string(kYellowBlinkTemplate), engine::Color::FromHex("#ffd23d")));
    RegisterTurnEffects(templates);
    RegisterInputTemplates(templates);
    RegisterSkillLooks(templates);
    RegisterSkillBarLooks(templates);
}

}  // namespace quon
