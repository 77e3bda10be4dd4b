/*
 * Registers the looks of the button skills, using the shared Sparks and Mark builders for the
 * simple ones. The shield needs its own builder, because it carries two child pictures that other
 * code reaches through its NinjaShield component.
 */
#include "mission/skill_effects.hpp"

#include <string>

#include "entities/board_looks.hpp"
#include "mission/turn_effects.hpp"

namespace quon {

namespace {

using engine::Color;
using engine::SceneObject;

constexpr float kReflexX = 0.52f;  // world units from the shield's centre: on its rim

SceneObject& Shield(SceneObject& parent) {
    SceneObject& shield = Mark(std::string(kShieldTemplate), "shield", looks::kHeroOverlayOrder)(parent);
    NinjaShield& looks = shield.AddComponent<NinjaShield>();
    // `side` mirrors the offset: -1 puts the left reflex at x = -0.52 and 1 the right one at 0.52.
    // Both start inactive, and the component's pointers do not own them: they are the shield's
    // children.
    auto reflex = [&shield](const char* name, const char* sprite, float side) {
        SceneObject& r = Mark(name, sprite, looks::kHeroOverlayOrder)(shield);
        r.SetLocalPosition({side * kReflexX, 0, 0});
        r.SetActive(false);
        return &r;
    };
    looks.LeftReflex = reflex("LeftReflex", "shield_reflex_left", -1);
    looks.RightReflex = reflex("RightReflex", "shield_reflex", 1);
    return shield;
}

}  // namespace

void RegisterSkillEffects(engine::TemplateRegistry& templates) {
    templates.Register(std::string(kFreezeBombTemplate),
                       Sparks(std::string(kFreezeBombTemplate), Color::FromHex("#aee8ff"), 40));
    templates.Register(std::string(kPhaseDoorTemplate),
                       Sparks(std::string(kPhaseDoorTemplate), Color::FromHex("#b07ae0"), 90));
    templates.Register(std::string(kNoSecretTemplate),
                       Mark(std::string(kNoSecretTemplate), "hole_no_secret", looks::kStepMarkerOrder));
    templates.Register(std::string(kShieldTemplate), Shield);
}

}  // namespace quon
