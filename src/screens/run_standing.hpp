#pragma once

// How the player's best run of a map stands, as the hub rooms and the level-list cards show it:
// never left through its exit, finished, or as good as the map's best stored run (its whole
// haul with no more alarms).

#include <vector>

#include "content/map_description.hpp"
#include "progress/map_stats.hpp"

namespace quon::screens {

enum class RunStanding { unplayed, finished, best };

RunStanding StandingOf(const MapStats* stats, const MapDescription& map);
const char* StandingName(RunStanding standing);

// The key cards the map's active terminals and containers hold, for the screens that say where
// a missing card is.
std::vector<MapKey> MapKeysHeld(const MapDescription& map);

}  // namespace quon::screens
