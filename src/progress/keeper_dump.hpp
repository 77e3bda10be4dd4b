#pragma once

#include <nlohmann/json.hpp>

namespace quon {

class QuonLevelMapper;

// What the keeper carries between screens, as the headless dump shows it (keys in a fixed order):
//   {"metals", "batteries", "chips",                       the banked totals
//    "running": {"schemes", "metals", "batteries", "chips"},  the running mission's counters
//    "mapKeys": [{"campaign", "map", "isCampaignKey"}, ...],  every key card banked
//    "currentCampaign", "lastCampaign", "campaignsOpen", "campaignsUnlocked",
//    "mapStats": {"completionStat", "alarmsStat"} of the map played (mapL), or null}
nlohmann::ordered_json DumpKeeper(const QuonLevelMapper& keeper);

}  // namespace quon
