#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "content/map_description.hpp"

namespace quon {

// What one screen leaves for the next: the map of the next (or running) mission and the
// one-shot flags the next screen reads. Nothing of it is saved.
struct ScreenHandOver {
    static constexpr std::int32_t kDefaultRewindsLimit = 3;

    std::optional<MapDescription> mapL;
    std::int32_t campaignToLoad = 1;
    bool expectMapToLoad = true;
    bool inventoryLoaded = false;
    bool factoryLoaded = false;
    std::int32_t mapRewindsLimit = kDefaultRewindsLimit;
    bool showHubMessage = false;
    bool showMapMessage = false;
    bool visitFactory = false;
    bool visitInventory = false;
    bool tutorialActive = false;
    bool showFinalScreen = false;

    // A map of the player's own, played outside every campaign (the custom maps list, the
    // editor's test play). Its mission banks no haul, records no statistics, best turns, notes
    // or help pages read, and its exit, or abort, loads returnScene.
    struct CustomMission {
        std::string returnScene;
    };
    std::optional<CustomMission> customMission;

    // The hand-over for a custom mission: mapL becomes `map` (played as a plain map, even one
    // marked as a tutorial's), and the mission's way out leads to `returnScene`. The caller then loads the briefing (the player equips what he owns there)
    // or the mission scene (the equipped devices as they are). The mission's way out ends it, as
    // does a campaign or tutorial map set through SetMap or SetTutorialMap.
    void SetCustomMap(MapDescription map, std::string returnScene);

    void SetTutorialMap(const SavedMap& map) {
        customMission.reset();
        mapL = map.mapDescription;
    }
    // The level list to show next; the lists set campaignToLoad themselves through SetMap.
    void SetCampaign(std::int32_t campaign) { campaignToLoad = campaign; }

    // What mapL offers in its first five entity lists (the ones a mission can empty).
    MapResources GetMapResources() const;
    void GetMapResources(std::int32_t& schemes, std::int32_t& metals, std::int32_t& batteries,
                         std::int32_t& chips) const;
    std::int32_t GetMapResourcesCount() const { return GetMapResources().Total(); }
    std::int32_t GetMapDifficulty() const { return mapL ? mapL->complexity : 0; }
    std::string GetMapDescription() const { return mapL ? mapL->description : std::string(); }
};

}  // namespace quon
