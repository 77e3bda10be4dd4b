/*
 * Carries a player's progress from the level mapper into the options of a new mission, then builds
 * the mission's starting state from those options, the map and the devices.
 */
#include "mission/mission_start.hpp"

#include <algorithm>
#include <utility>

#include "content/content.hpp"
#include "progress/quon_level_mapper.hpp"
#include "rules/mission_rules.hpp"

namespace quon {

SetupOptions SetupFromKeeper(const QuonLevelMapper& keeper, const std::string& mapName, std::uint64_t seed) {
    SetupOptions options;
    options.rewindsPerAttempt = keeper.mapRewindsLimit;
    options.seed = seed;
    // This and the story notes are borrowed, not copied, so the keeper's content must outlive
    // whatever holds the options.
    options.droidHelpFor = &keeper.content().Notes().droidHelpFor;
    options.storyNotes = &keeper.content().Notes().story;
    options.records.droidHelpSeen = keeper.DroidHelpID;
    options.records.deviceHelpSeen = keeper.DeviceHelpID;
    options.records.notesRead = keeper.TovinNotesID;
    options.records.scenarioNote = keeper.ScenarioNote;
    options.records.storyTold = std::ranges::find(keeper.NotesCoverage, mapName) != keeper.NotesCoverage.end();
    return options;
}

MissionState NewMissionFromKeeper(MapDescription map, std::vector<NinjaDevice> devices,
                                  const QuonLevelMapper& keeper, std::uint64_t seed) {
    // Made before the map is moved into the setup, because map.name is still read here.
    const SetupOptions options = SetupFromKeeper(keeper, map.name, seed);
    return NewMission(MakeMissionSetup(std::move(map), std::move(devices), options));
}

}  // namespace quon
