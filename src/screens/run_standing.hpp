#pragma once

// How the player's best run of a map stands, as the hub rooms and the level-list cards show it:
// never left through its exit, finished, or as good as the map's best stored run (its whole
// haul with no more alarms).

#include "content/map_description.hpp"
#include "progress/map_stats.hpp"

namespace quon::screens {

enum class RunStanding { unplayed, finished, best };

RunStanding StandingOf(const MapStats* stats, const MapDescription& map);
const char* StandingName(RunStanding standing);

}  // namespace quon::screens
