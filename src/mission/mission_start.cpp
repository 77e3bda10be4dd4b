/*
 * Copies the keeper's allowance, help pages and notes into the setup options, then its record of
 * what was already read into the finished rule state.
 */
#include "mission/mission_start.hpp"

#include <algorithm>
#include <utility>

#include "progress/quon_level_mapper.hpp"
#include "rules/mission_rules.hpp"

namespace quon {

MissionState NewMissionFromKeeper(MapDescription map, std::vector<NinjaDevice> devices,
                                  const QuonLevelMapper& keeper, std::uint64_t seed) {
    SetupOptions options;
    options.rewindsPerAttempt = keeper.mapRewindsLimit;
    options.seed = seed;
    // Only addresses are passed here, so the keeper must outlive whatever reads through them.
    options.droidHelpFor = &keeper.droidHelpFor;
    options.storyNotes = &keeper.Notes;
    // Looked up before the map is moved into the setup, because map.name can't be relied on after
    // the move.
    const bool storyTold = std::find(keeper.NotesCoverage.begin(), keeper.NotesCoverage.end(), map.name) !=
                           keeper.NotesCoverage.end();
    MissionState state = NewMission(MakeMissionSetup(std::move(map), std::move(devices), options));
    state.droidHelpSeen = keeper.DroidHelpID;
    state.deviceHelpSeen = keeper.DeviceHelpID;
    state.notesRead = keeper.TovinNotesID;
    state.scenarioNote = keeper.ScenarioNote;
    state.storyTold = storyTold;
    return state;
}

}  // namespace quon
