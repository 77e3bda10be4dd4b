#include "mission/mission_start.hpp"

#include <utility>

#include "progress/quon_level_mapper.hpp"
#include "rules/mission_rules.hpp"

namespace quon {

MissionState NewMissionFromKeeper(MapDescription map, std::vector<NinjaDevice> devices,
                                  const QuonLevelMapper& keeper, std::uint64_t seed) {
    SetupOptions options;
    options.rewindsPerAttempt = keeper.mapRewindsLimit;
    options.seed = seed;
    options.droidHelpFor = &keeper.droidHelpFor;
    MissionState state = NewMission(MakeMissionSetup(std::move(map), std::move(devices), options));
    state.droidHelpSeen = keeper.DroidHelpID;
    return state;
}

}  // namespace quon
