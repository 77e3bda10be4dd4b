/*
 * Supplies the builders that the mission's effect templates share and registers the turn's own
 * effects with them. Sparks, Mark and WidgetFlash do not build anything themselves: each returns a
 * function that adds a child to the parent it is given. The bolt has its own builder because it
 * also needs movement components.
 */
#include "mission/turn_effects.hpp"

#include <string>

#include "engine/engine.hpp"
#include "entities/board_looks.hpp"
#include "entities/droid_move.hpp"
#include "entities/droid_move_curve.hpp"

namespace quon {

namespace {

using engine::Color;
using engine::SceneObject;

constexpr float kBoltSpeed = 20;

// Both movers are added disabled, so a new bolt stays where it is until the code that fires it
// enables one. The burst is given by template name, so kBurstTemplate has to be registered under
// that same name.
SceneObject& Bolt(SceneObject& parent) {
    SceneObject& bolt = engine::AddSpriteChild(parent, std::string(kBoltTemplate), "bolt", looks::kEffectOrder);
    DroidMoveCurve& curve = bolt.AddComponent<DroidMoveCurve>();
    curve.lghtBurst = std::string(kBurstTemplate);
    curve.SetSpeed(kBoltSpeed);
    curve.SetEnabled(false);
    bolt.AddComponent<DroidMove>().SetEnabled(false);
    return bolt;
}

}  // namespace

engine::TemplateRegistry::Builder Sparks(std::string name, Color colour, float rate,
                                         std::string sprite) {
    // The strings are moved into the builder rather than referred to, because the registry calls
    // it long after Sparks has returned.
    return [name = std::move(name), colour, rate, sprite = std::move(sprite)](
               SceneObject& parent) -> SceneObject& {
        SceneObject& flash = parent.AddChild(name);
        engine::ParticleLook particles;
        particles.color = colour;
        particles.emissionRate = rate;
        particles.sprite = sprite;
        particles.sortingOrder = looks::kEffectOrder;
        // Started before the look is copied into the object, so the copy is already playing and
        // the flash needs no further call.
        particles.Play();
        flash.particles = particles;
        return flash;
    };
}

engine::TemplateRegistry::Builder Mark(std::string name, std::string sprite, int order) {
    return [name = std::move(name), sprite = std::move(sprite), order](SceneObject& parent) -> SceneObject& {
        return engine::AddSpriteChild(parent, name, sprite, order);
    };
}

engine::TemplateRegistry::Builder WidgetFlash(std::string name, Color tint) {
    return [name = std::move(name), tint](SceneObject& parent) -> SceneObject& {
        SceneObject& flash = parent.AddChild(name);
        // Stretched over its parent, so the flash takes the size of whichever widget it is put on.
        flash.rect = engine::RectTransform::Stretch();
        engine::SpriteLook look;
        look.name = "panel";
        look.tint = tint;
        flash.sprite = look;
        return flash;
    };
}

// Each name is given twice: once as the key to find the template by, once as the name of the
// object it builds.
void RegisterTurnEffects(engine::TemplateRegistry& templates) {
    templates.Register(std::string(kAlarmOnDroidTemplate),
                       Mark(std::string(kAlarmOnDroidTemplate), "alarm_mark", looks::kEffectOrder));
    templates.Register(std::string(kAlarmScreenTemplate),
                       Sparks(std::string(kAlarmScreenTemplate), Color::FromHex("#ff3d5a"), 30));
    templates.Register(std::string(kKillExplosionTemplate),
                       Sparks(std::string(kKillExplosionTemplate), Color::FromHex("#ffb03d"), 120));
    templates.Register(std::string(kShieldHitTemplate),
                       Sparks(std::string(kShieldHitTemplate), Color::FromHex("#38e0ff"), 80));
    templates.Register(std::string(kBurstTemplate),
                       Sparks(std::string(kBurstTemplate), Color::FromHex("#e8f6ff"), 60));
    templates.Register(std::string(kBoltTemplate), Bolt);
    templates.Register(std::string(kAlarmIconTemplate),
                       WidgetFlash(std::string(kAlarmIconTemplate), Color::Rgb8(255, 61, 90, 140)));
    templates.Register(std::string(kWhiteDotTemplate),
                       WidgetFlash(std::string(kWhiteDotTemplate), Color::Rgb8(255, 255, 255, 120)));
    templates.Register(std::string(kRedCrossTemplate),
                       WidgetFlash(std::string(kRedCrossTemplate), Color::Rgb8(255, 40, 40, 160)));
    templates.Register(std::string(kPressButtonTemplate),
                       WidgetFlash(std::string(kPressButtonTemplate), Color::Rgb8(56, 224, 255, 120)));
    templates.Register(std::string(kRewindTemplate),
                       Sparks(std::string(kRewindTemplate), Color::FromHex("#38e0ff"), 60));
    templates.Register(std::string(kOpenTemplate), Sparks(std::string(kOpenTemplate), Color::FromHex("#e8f6ff"), 40));
}

}  // namespace quon
