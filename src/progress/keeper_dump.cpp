/*
 * Turns the keeper's state into one JSON object without changing the keeper. The key cards are
 * gathered and the record of the map in mapL is looked up first, then the fields are assigned one
 * after another. The JSON type keeps insertion order, so the order of these assignments is the
 * order of the output.
 */
#include "progress/keeper_dump.hpp"

#include "progress/quon_level_mapper.hpp"

namespace quon {

nlohmann::ordered_json DumpKeeper(const QuonLevelMapper& keeper) {
    using Json = nlohmann::ordered_json;
    // An explicit array makes a keeper without key cards show as [] rather than null.
    Json keys = Json::array();
    for (const MapKey& key : keeper.totalMapKeys) {
        keys.push_back({{"campaign", key.campaign}, {"map", key.map}, {"isCampaignKey", key.isCampaignKey}});
    }
    // Null stands for both cases: no map chosen, or a map without a record yet.
    const MapStats* stats = keeper.mapL ? keeper.FindLevelStats(keeper.mapL->episode, keeper.mapL->index) : nullptr;

    Json dump;
    dump["metals"] = keeper.totalCollectedQuonMetals;
    dump["batteries"] = keeper.totalCollectedQuonBatteries;
    dump["chips"] = keeper.totalCollectedQuonChips;
    dump["running"] = {{"schemes", keeper.mapCollectedQuonSchemes},
                       {"metals", keeper.mapCollectedQuonMetals},
                       {"batteries", keeper.mapCollectedQuonBatteries},
                       {"chips", keeper.mapCollectedQuonChips}};
    dump["mapKeys"] = std::move(keys);
    dump["currentCampaign"] = keeper.currentCampaign;
    dump["lastCampaign"] = keeper.lastCampaign;
    dump["campaignsOpen"] = keeper.campaignsOpen;
    dump["campaignsUnlocked"] = keeper.campaignsUnlocked;
    dump["mapStats"] = stats != nullptr
                           ? Json{{"completionStat", stats->completionStat}, {"alarmsStat", stats->alarmsStat}}
                           : Json(nullptr);
    return dump;
}

}  // namespace quon
