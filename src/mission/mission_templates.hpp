#pragma once

#include <string_view>

#include "engine/templates.hpp"
#include "entities/entity_effects.hpp"

namespace quon {

// Template names of the mission's own objects (the fields that name them default to these).
inline constexpr std::string_view kHeroTemplate = "ninjaPrefab";
inline constexpr std::string_view kTutorialHeroTemplate = "ninjaPrefabStart";
inline constexpr std::string_view kPortalTemplate = "portalPrefab";

// Registers the hero, exit and flash templates.
void RegisterMissionTemplates(engine::TemplateRegistry& templates);

}  // namespace quon
