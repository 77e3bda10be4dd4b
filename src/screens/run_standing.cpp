/*
 * Ranks a player's stored result against the map's best stored run, and collects the keys a map
 * holds.
 */
#include "screens/run_standing.hpp"

#include "progress/saved_progress.hpp"

namespace quon::screens {

RunStanding StandingOf(const MapStats* stats, const MapDescription& map) {
    if (stats == nullptr || stats->alarmsStat >= SavedProgress::kUnplayedAlarms) return RunStanding::unplayed;
    const StoredRun* best = map.BestRun();
    // Both halves must match: equal completion with 2 alarms against the best run's 1 is still
    // only finished.
    if (best != nullptr && stats->completionStat >= best->haul.Total() && stats->alarmsStat <= best->alarms) {
        return RunStanding::best;
    }
    return RunStanding::finished;
}

std::vector<MapKey> MapKeysHeld(const MapDescription& map) {
    std::vector<MapKey> keys;
    for (const DroidDescription* entry : map.AllEntries()) {
        // mapKey may be unset, so it is tested before being read.
        if (entry->active && entry->artifactType == ArtifactType::QuonMapKey && entry->mapKey) keys.push_back(*entry->mapKey);
    }
    return keys;
}

const char* StandingName(RunStanding standing) {
    switch (standing) {
        case RunStanding::unplayed: return "unplayed";
        case RunStanding::finished: return "finished";
        case RunStanding::best: return "best";
    }
    return "unplayed";
}

}  // namespace quon::screens
