// Campaign numbering, key cards, main maps and the per-map statistics: the rules of the saved
// progress alone, and the keeper's that need the catalogues, the played map or the scenes.
#include <algorithm>

#include "engine/engine.hpp"
#include "progress/campaign_catalogue.hpp"
#include "progress/quon_level_mapper.hpp"

namespace quon {

namespace {

// An index below zero or past the end reads as false, so a campaign the array does not cover
// counts as locked.
bool Entry(const std::vector<bool>& flags, std::int32_t index) {
    return index >= 0 && static_cast<std::size_t>(index) < flags.size() &&
           flags[static_cast<std::size_t>(index)];
}

// Flags only ever turn true; an authored array that is too short grows rather than losing one.
void SetEntry(std::vector<bool>& flags, std::int32_t index) {
    // The cast below would turn -1 into the largest size_t, whose i + 1 wraps to 0, and the resize
    // would then empty the array.
    if (index < 0) return;
    const auto i = static_cast<std::size_t>(index);
    if (i >= flags.size()) flags.resize(i + 1, false);
    flags[i] = true;
}

}  // namespace

std::string QuonLevelMapper::HubScene(std::int32_t campaign) {
    return "cmp0" + std::to_string(campaign);
}

// A number outside 1 to kCampaignCount falls back to the current campaign's hub; OpenNextCampaign
// relies on this when the played map's episode + 1 is out of range.
std::string QuonLevelMapper::MapHubScene(std::int32_t campaign) const {
    return HubScene(campaign >= 1 && campaign <= kCampaignCount ? campaign : currentCampaign);
}

// Campaigns 1 and 2 have level lists; another campaign, or an index outside the list, gives null.
// The pointer leads into the catalogue's own list and must not outlive it.
const MapDescription* QuonLevelMapper::GetMap(std::int32_t campaign, std::int32_t map) const {
    const std::vector<SavedMap>* maps = campaign == 1   ? &campaigns().episode1Maps
                                        : campaign == 2 ? &campaigns().episode2Maps
                                                        : nullptr;
    if (maps == nullptr || map < 0 || static_cast<std::size_t>(map) >= maps->size()) return nullptr;
    return &(*maps)[static_cast<std::size_t>(map)].mapDescription;
}

void QuonLevelMapper::SetMap(std::int32_t campaign, std::int32_t map) {
    expectMapToLoad = true;
    campaignToLoad = campaign;
    customMission.reset();
    if (const MapDescription* description = GetMap(campaign, map)) mapL = *description;
}

// Takes a zero-based index: 0 looks for the campaign key of campaign 1. The banked keys decide
// here, not the campaignsUnlocked flags.
bool SavedProgress::IsCampaignUnlocked(std::int32_t index) const {
    return std::ranges::any_of(totalMapKeys, [&](const MapKey& k) {
        return k.isCampaignKey && k.campaign == index + 1;
    });
}

// The pointer goes into mapStats, so a later push_back there can leave it dangling.
MapStats* SavedProgress::FindLevelStats(std::int32_t campaign, std::int32_t map) {
    auto it = std::ranges::find_if(mapStats, [&](const MapStats& s) {
        return s.campIndex == campaign && s.mapIndex == map;
    });
    return it == mapStats.end() ? nullptr : &*it;
}

const MapStats* SavedProgress::FindLevelStats(std::int32_t campaign, std::int32_t map) const {
    return const_cast<SavedProgress*>(this)->FindLevelStats(campaign, map);
}

void SavedProgress::SetOpenCampaigns() {
    for (std::int32_t c = 0; c <= 4; ++c) {
        SetEntry(campaignsOpen, c);
        SetEntry(campaignsUnlocked, c);
    }
}

bool SavedProgress::IsNextCampaignUnlocked() const {
    return Entry(campaignsUnlocked, currentCampaign + 1);
}

// Counts the banked keys of the current campaign, campaign keys included, and also unlocks the
// next campaign once the limit is met. The result can go below zero: a limit of 5 with 7 cards
// gives -2. A campaign outside the authored limits needs 0 cards, so the call unlocks its
// successor at once.
std::int32_t SavedProgress::CardsLeftToUnlock(const CampaignCatalogue& campaigns) {
    const std::int32_t c = currentCampaign;
    const std::int32_t limit = campaigns.CardsNeeded(c);
    const auto cards = static_cast<std::int32_t>(
        std::ranges::count_if(totalMapKeys, [&](const MapKey& k) { return k.campaign == c; }));
    if (cards >= limit) SetEntry(campaignsUnlocked, c + 1);
    return limit - cards;
}

// True while no banked key matches the map's own, which is built with isCampaignKey false.
bool SavedProgress::GetBlockingStatus(std::int32_t cmp, std::int32_t mp) const {
    const MapKey own{false, cmp, mp};
    return std::ranges::none_of(totalMapKeys, [&](const MapKey& k) { return k.IsSameKey(own); });
}

// An existing entry is left alone, so repeated calls do not reset a best run.
void SavedProgress::AddHubRoomStats(std::int32_t cmpIndex, std::int32_t mapIndex) {
    if (FindLevelStats(cmpIndex, mapIndex) == nullptr) {
        mapStats.push_back(MapStats{.campIndex = cmpIndex, .mapIndex = mapIndex, .alarmsStat = kUnplayedAlarms});
    }
}

void SavedProgress::AddLevelListStats(std::int32_t campaign) {
    for (std::int32_t i = 0; i < kLevelListMaps; ++i) {
        if (FindLevelStats(campaign, i) == nullptr) {
            mapStats.push_back(
                MapStats{.campIndex = campaign, .mapIndex = i, .alarmsStat = kUnplayedAlarms});
        }
    }
}

// The larger haul wins even with more alarms, and alarms break ties. From 5 collected with 2
// alarms, a run of 7 with 4 stores 7 and 4; a later 7 with 1 lowers the alarms to 1, and a 6 with
// 0 changes nothing.
void SavedProgress::RecordMapRun(const MapDescription& map, std::int32_t collected, std::int32_t alarms) {
    MapStats* stats = FindLevelStats(map.episode, map.index);
    if (stats == nullptr) {
        mapStats.push_back(MapStats{.campIndex = map.episode,
                                    .mapIndex = map.index,
                                    .completionStat = collected,
                                    .alarmsStat = alarms});
        return;
    }
    if (stats->completionStat < collected) {
        stats->completionStat = collected;
        stats->alarmsStat = alarms;
    }
    if (stats->completionStat == collected && alarms < stats->alarmsStat) stats->alarmsStat = alarms;
}

std::int32_t QuonLevelMapper::CardsLeftToUnlock() { return SavedProgress::CardsLeftToUnlock(campaigns()); }

void QuonLevelMapper::RecordMapRun(std::int32_t alarms) {
    if (mapL) SavedProgress::RecordMapRun(*mapL, CollectedThisMap(), alarms);
}

void QuonLevelMapper::OpenNextCampaign() {
    ++currentCampaign;
    ++lastCampaign;
    showHubMessage = true;
    SetEntry(campaignsOpen, lastCampaign);
    _quonAnalytics.hubLoad(lastCampaign);
    // Stepping past the last campaign wraps to the first, holds lastCampaign at kCampaignCount and
    // returns before the hub load below.
    if (currentCampaign == kCampaignCount + 1) {
        currentCampaign = 1;
        lastCampaign = kCampaignCount;
        ShowFinalScreen();
        return;
    }
    engine().scenes().LoadScene(MapHubScene(mapL ? mapL->episode + 1 : currentCampaign));
}

}  // namespace quon
