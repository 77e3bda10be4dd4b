#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "content/devices/ninja_device.hpp"
#include "content/map_description.hpp"
#include "progress/map_stats.hpp"
#include "nrbf/save_record.hpp"

namespace quon {

struct CampaignCatalogue;

// The progress that goes into the saved game, with the rules that change only it, and its
// conversions to and from the saved-game record.
struct SavedProgress {
    // Campaign numbers run 1..kCampaignCount; the open/unlocked arrays are indexed by number and
    // need one entry past the last campaign.
    static constexpr std::int32_t kCampaignCount = 7;
    static constexpr std::size_t kMinCampaignEntries = 9;
    static constexpr std::size_t kAccessCardLimitCount = 10;
    static constexpr std::size_t kTutorialStepCount = 5;
    // Statistics entries start at kUnplayedAlarms, more than an exit can have raised: the
    // entry of a map never left through its exit, which the screens show as not played.
    static constexpr std::int32_t kUnplayedAlarms = 5;
    static constexpr std::int32_t kLevelListMaps = 10;

    std::int32_t currentCampaign = 1;
    std::int32_t lastCampaign = 1;
    std::vector<bool> campaignsOpen;
    std::vector<bool> campaignsUnlocked;
    std::vector<MapKey> totalMapKeys;
    std::vector<MapStats> mapStats;
    std::vector<NinjaDevice> devicesAvailable;
    std::vector<NinjaDevice> devicesToLoad;
    std::int32_t totalCollectedQuonMetals = 0;
    std::int32_t totalCollectedQuonBatteries = 0;
    std::int32_t totalCollectedQuonChips = 0;
    std::vector<bool> tutorialSteps = std::vector<bool>(kTutorialStepCount, false);
    std::int32_t ScenarioNote = 0;
    std::vector<std::string> NotesCoverage;
    std::vector<std::int32_t> TovinNotesID;
    std::vector<std::int32_t> DeviceHelpID;
    std::vector<std::int32_t> DroidHelpID;
    ::quon::InboxTarget InboxTarget = ::quon::InboxTarget::none;

    // A new game's campaign arrays: the authored ones.
    void StartCampaignsAt(const CampaignCatalogue& campaigns);

    // --- Owned resources and devices ---
    bool IsEnoughResources(std::int32_t metals, std::int32_t batteries, std::int32_t chips) const;
    bool IsEnoughMtl(std::int32_t amount) const { return totalCollectedQuonMetals >= amount; }
    bool IsEnoughBtr(std::int32_t amount) const { return totalCollectedQuonBatteries >= amount; }
    bool IsEnoughChp(std::int32_t amount) const { return totalCollectedQuonChips >= amount; }
    // Unchecked: callers test IsEnoughResources first.
    void UseResources(std::int32_t metals, std::int32_t batteries, std::int32_t chips);
    // A device is found in a list by its Name, its identity.
    void MoveToAvailableDevices(const NinjaDevice& device);
    void MoveToEquippedDevices(const NinjaDevice& device);
    void SetDevices(std::vector<NinjaDevice> devices) { devicesToLoad = std::move(devices); }
    // Marks the first `count` upgrade levels crafted (count is clamped to the levels there are).
    static void LoadDeviceUpgrades(NinjaDevice& device, std::int32_t count);

    // --- Records ---
    // Each ID once. The mission mirrors the lists from the rules' state instead, so tests are
    // the callers of these two.
    void AddTovinNoteID(std::int32_t id);
    void AddDeviceHelpID(std::int32_t id);

    // --- Campaigns and statistics ---
    // A campaign key of campaign index + 1 has been banked.
    bool IsCampaignUnlocked(std::int32_t index) const;
    // The statistics of that map, or null.
    MapStats* FindLevelStats(std::int32_t campaign, std::int32_t map);
    const MapStats* FindLevelStats(std::int32_t campaign, std::int32_t map) const;
    // Opens and unlocks the first five campaigns; no screen offers it.
    void SetOpenCampaigns();
    // Main room of the current campaign's hub.
    bool IsNextCampaignUnlocked() const;
    // Cards of the current campaign still missing (0 or less: unlocked, and recorded so).
    std::int32_t CardsLeftToUnlock(const CampaignCatalogue& campaigns);
    // A level-list side map is blocked until its own map key has been banked.
    bool GetBlockingStatus(std::int32_t cmp, std::int32_t mp) const;
    void AddHubRoomStats(std::int32_t cmpIndex, std::int32_t mapIndex);
    void AddLevelListStats(std::int32_t campaign);
    // A successful exit of `map` with `collected` resources and `alarms` raised: keeps the best
    // run (most resources, then fewest alarms). A map without an entry gets one holding this run.
    void RecordMapRun(const MapDescription& map, std::int32_t collected, std::int32_t alarms);

    // --- The saved-game record ---
    // The record of this progress; lastCampaign is counted again from the open campaigns.
    nrbf::QuonSave ToSave();
    // Takes the lasting state from the record, rebuilding each saved device from its kind's
    // template; what cannot be taken as it is (a kind with no template, an unknown campaign) is
    // named on `messages`.
    void TakeSave(const nrbf::QuonSave& save, const std::vector<NinjaDevice>& templates, std::ostream& messages);
};

}  // namespace quon
