#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "devices/ninja_device.hpp"
#include "level/map_description.hpp"
#include "level/note.hpp"
#include "progress/map_stats.hpp"

namespace quon {

// The progress keeper: the one object that lives for the whole run. It carries the lasting
// progress (saved game), the hand-over between screens, the authored catalogues and the sound
// settings. Screens read and change its public fields directly.
class QuonLevelMapper {
public:
    // Campaign numbers run 1..kCampaignCount; the open/unlocked arrays are indexed by number and
    // need one entry past the last campaign.
    static constexpr std::int32_t kCampaignCount = 7;
    static constexpr std::size_t kMinCampaignEntries = 9;
    static constexpr std::size_t kAccessCardLimitCount = 10;
    static constexpr std::size_t kTutorialStepCount = 5;
    static constexpr std::int32_t kDefaultRewindsLimit = 3;

    // --- Lasting progress (goes into the saved game) ---
    std::int32_t currentCampaign = 1;
    std::int32_t lastCampaign = 1;
    std::vector<bool> campaignsOpen;
    std::vector<bool> campaignsUnlocked;
    std::vector<std::int32_t> accessCardLimits = std::vector<std::int32_t>(kAccessCardLimitCount, 0);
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

    // --- Hand-over between screens (not saved) ---
    std::optional<MapDescription> mapL;
    std::int32_t campaignToLoad = 1;
    bool expectMapToLoad = true;
    bool inventoryLoaded = false;
    bool factoryLoaded = false;
    std::vector<NinjaDevice> devicesCollectedThisMap;
    std::vector<MapKey> mapCollectedMapKeys;
    std::int32_t mapCollectedQuonSchemes = 0;
    std::int32_t mapCollectedQuonMetals = 0;
    std::int32_t mapCollectedQuonBatteries = 0;
    std::int32_t mapCollectedQuonChips = 0;
    std::int32_t mapRewindsLimit = kDefaultRewindsLimit;
    bool showHubMessage = false;
    bool showMapMessage = false;
    bool visitFactory = false;
    bool visitInventory = false;
    bool tutorialActive = false;
    bool showFinalScreen = false;

    // --- Authored catalogues ---
    std::vector<SavedMap> Episode1Maps;  // level list of campaign 1, indexed 0..9
    std::vector<SavedMap> Episode2Maps;  // level list of campaign 2
    std::vector<NoteRef> Notes;          // story notes in story order
    std::vector<NoteRef> TovinNotes;
    std::vector<NoteRef> DeviceHelp;
    std::vector<NoteRef> DroidHelp;
    std::vector<NoteRef> DroidHelpAdd;
    // Press effect templates, by template name.
    std::string pressBlueButton = "pressBlueButton";
    std::string pressRedButton = "pressRedButton";
    std::string pressBlueArrow = "pressBlueArrow";
    std::string pressYellowArrow = "pressYellowArrow";
    std::string burstBlueDots = "burstBlueDots";
    std::string dropWhiteIcon = "dropWhiteIcon";

    // Device templates, one per kind; saved devices are rebuilt from them.
    void SetDevicePrefabs(std::vector<NinjaDevice> prefabs) { QuonDevicesPrefabs = std::move(prefabs); }
    const std::vector<NinjaDevice>& DevicePrefabs() const { return QuonDevicesPrefabs; }

    // --- Running mission ---
    void AddDevice(const NinjaDevice& device);
    // The last collected part of the same kind and tier, or null.
    NinjaDevice* FindDevice(const NinjaDevice& device);
    void RemoveDevice(const NinjaDevice& device);
    void AddMapKey(const MapKey& key);
    // The last collected key with the same campaign and map (isCampaignKey not compared), or null.
    MapKey* FindMapKey(const MapKey& key);
    void RemoveMapKey(const MapKey& key);
    void AddThisMapSchemes(std::int32_t count) { mapCollectedQuonSchemes += count; }
    void AddThisMapMetals(std::int32_t count) { mapCollectedQuonMetals += count; }
    void AddThisMapBatteries(std::int32_t count) { mapCollectedQuonBatteries += count; }
    void AddThisMapChips(std::int32_t count) { mapCollectedQuonChips += count; }
    void ResetResources();
    // Sum of the four per-map counters.
    std::int32_t CollectedThisMap() const;

    // Banks the running mission: scheme parts into devices, resources into totals, new keys.
    // The per-map counters keep their values.
    void RetrieveResources();
    void RetrieveDevices();

    // What mapL offers in its first five entity lists (the ones a mission can empty).
    MapResources GetMapResources() const;
    void GetMapResources(std::int32_t& schemes, std::int32_t& metals, std::int32_t& batteries,
                         std::int32_t& chips) const;
    std::int32_t GetMapResourcesCount() const;
    std::int32_t GetMapDifficulty() const;
    std::string GetMapDescription() const;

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
    // The first template of that kind, or null.
    const NinjaDevice* GetQuonDevicePrefab(QuonDeviceIdentifier kind) const;
    // Marks the first `count` upgrade levels crafted (count is clamped to the levels there are).
    static void LoadDeviceUpgrades(NinjaDevice& device, std::int32_t count);

    // --- Records ---
    void AddTovinNoteID(std::int32_t id);
    void AddDeviceHelpID(std::int32_t id);

private:
    std::vector<NinjaDevice> QuonDevicesPrefabs;
};

}  // namespace quon
