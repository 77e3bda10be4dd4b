#pragma once

#include <string>
#include <string_view>

#include "engine/geometry.hpp"
#include "engine/looks.hpp"
#include "engine/templates.hpp"
#include "entities/entity_effects.hpp"

namespace quon {

// Effect templates of the turn: what shows an alarm, a shot, a failure and a rewind (those the
// entities show are in entities/entity_effects.hpp). The fields of NinjaPrefabs and of the
// entities that name them default to these.
inline constexpr std::string_view kAlarmOnDroidTemplate = "alarmOnDroid";
inline constexpr std::string_view kShieldHitTemplate = "shieldHitPrefab";
inline constexpr std::string_view kBurstTemplate = "lghtBurst";     // where a bolt lands
// Interface flashes: drawn over the widget they flash on.
inline constexpr std::string_view kAlarmIconTemplate = "alarmIconVFX";
inline constexpr std::string_view kRedCrossTemplate = "redcrossBlinkVFX";
inline constexpr std::string_view kPressButtonTemplate = "pressButtonVFX";
inline constexpr std::string_view kRewindTemplate = "rewindVFX";
inline constexpr std::string_view kOpenTemplate = "openVFX";  // a skill counter as it goes

void RegisterTurnEffects(engine::TemplateRegistry& templates);

// Builders the mission's template files share. A particle flash that plays at once over the
// board:
engine::TemplateRegistry::Builder Sparks(std::string name, engine::Color colour,
                                         float rate = engine::ParticleLook{}.emissionRate,
                                         std::string sprite = {});
// A picture at a sorting order:
engine::TemplateRegistry::Builder Mark(std::string name, std::string sprite, int order);
// A tinted panel that fills the widget it is put on:
engine::TemplateRegistry::Builder WidgetFlash(std::string name, engine::Color tint);

}  // namespace quon
