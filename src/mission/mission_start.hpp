#pragma once

#include <cstdint>
#include <vector>

#include "devices/ninja_device.hpp"
#include "level/map_description.hpp"
#include "rules/mission_state.hpp"

namespace quon {

class QuonLevelMapper;

// A mission's rule state as the keeper starts it: the keeper's rewind allowance, the kinds'
// help pages and the story notes, with the pages and notes the player has already read and
// the story told so far.
MissionState NewMissionFromKeeper(MapDescription map, std::vector<NinjaDevice> devices,
                                  const QuonLevelMapper& keeper, std::uint64_t seed);

}  // namespace quon
