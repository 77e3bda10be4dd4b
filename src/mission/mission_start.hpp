#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "content/devices/ninja_device.hpp"
#include "content/map_description.hpp"
#include "rules/mission_setup.hpp"
#include "rules/mission_state.hpp"

namespace quon {

class QuonLevelMapper;

// What the keeper gives a mission on `mapName`: its rewind allowance, the kinds' help pages and
// the story notes, with the pages and notes the player has already read and the story told so
// far. The pointers are into the keeper.
SetupOptions SetupFromKeeper(const QuonLevelMapper& keeper, const std::string& mapName, std::uint64_t seed);

// A mission's rule state as the keeper starts it.
MissionState NewMissionFromKeeper(MapDescription map, std::vector<NinjaDevice> devices,
                                  const QuonLevelMapper& keeper, std::uint64_t seed);

}  // namespace quon
