#pragma once

#include <filesystem>

#include "content/devices/device_catalogue.hpp"
#include "content/content_error.hpp"
#include "content/json_reader.hpp"
#include "content/map_description.hpp"

namespace quon {

// A map's solutions file sits beside it: maps/NAME.json has maps/NAME.solutions.json.
bool IsSolutionsFile(const std::filesystem::path& file);
std::filesystem::path SolutionsFileOf(const std::filesystem::path& mapFile);
// The map file a solutions file belongs to.
std::filesystem::path MapFileOf(const std::filesystem::path& solutionsFile);

// {"exit": RUN, "complete": RUN} or {"notMeantToBeFinished": "why"}, where "completeNotFound":
// "why" may stand for a complete run the search could not find yet, and RUN is
// {"devices": "QuonIdentifier:LEVEL,..." or "", "moves": "quon play tokens", "turns", "alarms",
//  "haul": {"schemes", "metals", "batteries", "chips", "keys"}}, every key required. The devices
// are kinds of `devices` at levels they have; the complete run's haul is all that `map` holds.
MapSolutions ParseMapSolutions(const Json& document, const MapDescription& map, const DeviceCatalogue& devices,
                               ErrorSink& errors);

}  // namespace quon
