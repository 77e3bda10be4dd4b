/*
 * Overwrites the keeper's fields with the rules' current values instead of adding to them, so
 * mirroring an unchanged state a second time changes nothing.
 */
#include "mission/keeper_mirror.hpp"

#include <algorithm>

#include "progress/quon_level_mapper.hpp"
#include "rules/mission_state.hpp"

namespace quon {

void MirrorMission(const MissionState& state, QuonLevelMapper& keeper) {
    const NinjaValues& nv = state.ninjaValues;
    keeper.mapCollectedQuonSchemes = nv.QuonSchemes;
    keeper.mapCollectedQuonMetals = nv.QuonMetals;
    keeper.mapCollectedQuonBatteries = nv.QuonBatteries;
    keeper.mapCollectedQuonChips = nv.QuonChips;
    keeper.devicesCollectedThisMap = state.SchemeParts();
    keeper.mapCollectedMapKeys = state.mapKeys;
    // What the player has read is lasting progress, which a map of his own leaves as it was.
    if (keeper.customMission) return;
    // Compared before DeviceHelpID is overwritten below; after that assignment no id would count
    // as new and the inbox would stay unlit.
    const bool newDeviceHelp = std::ranges::any_of(state.deviceHelpSeen, [&](std::int32_t id) {
        return std::ranges::find(keeper.DeviceHelpID, id) == keeper.DeviceHelpID.end();
    });
    if (newDeviceHelp) keeper.InboxTarget = InboxTarget::gadgets;
    keeper.DroidHelpID = state.droidHelpSeen;
    keeper.DeviceHelpID = state.deviceHelpSeen;
    keeper.TovinNotesID = state.notesRead;
    keeper.ScenarioNote = state.scenarioNote;
    std::vector<std::string>& coverage = keeper.NotesCoverage;
    // The name is added once: a later pass with the story still told finds it in the list and
    // leaves the list as it is.
    if (state.storyTold && std::ranges::find(coverage, state.setup->map.name) == coverage.end()) {
        coverage.push_back(state.setup->map.name);
    }
}

}  // namespace quon
