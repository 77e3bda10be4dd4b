#pragma once

#include <string_view>

#include "engine/templates.hpp"

namespace quon {

struct NoteCatalogue;

// Templates of the player's input and of the help dialog; the fields of NinjaPrefabs that name
// them default to these.
inline constexpr std::string_view kPathTileTemplate = "pathTile";      // a step marker
inline constexpr std::string_view kAttackTileTemplate = "attackTile";  // a target marker
inline constexpr std::string_view kRedDotTemplate = "redDotBlinkVFX";  // a wrong target tap
inline constexpr std::string_view kWrongPlacementTemplate = "wrongPlacement";
// Drawn over the dialog button it flashes on.
inline constexpr std::string_view kBlueLongButtonTemplate = "BlueLongButton";
inline constexpr std::string_view kBlueLongButtonOpaqueTemplate = "BlueLongButtonOpaque";
inline constexpr std::string_view kLogoutBlinkTemplate = "logoutBlinkVFX";  // leaving at the exit

void RegisterInputTemplates(engine::TemplateRegistry& templates);

// One help panel per help page that names one (its `deviceHelp`): the page's picture, title
// and text, laid out to fill the dialog's container.
void RegisterHelpPanels(engine::TemplateRegistry& templates, const NoteCatalogue& notes);

}  // namespace quon
