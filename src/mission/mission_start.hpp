#pragma once

#include <cstdint>
#include <vector>

#include "devices/ninja_device.hpp"
#include "level/map_description.hpp"
#include "rules/mission_state.hpp"

namespace quon {

class QuonLevelMapper;

// A mission's rule state as the keeper starts it: the keeper's rewind allowance and the
// kinds' help pages, with the pages the player has already read.
MissionState NewMissionFromKeeper(MapDescription map, std::vector<NinjaDevice> devices,
                                  const QuonLevelMapper& keeper, std::uint64_t seed);

}  // namespace quon
