#pragma once

#include <cstdint>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "content/devices/ninja_device.hpp"
#include "engine/atomic_file.hpp"
#include "engine/scene_object.hpp"
#include "content/map_description.hpp"
#include "content/note.hpp"
#include "progress/map_stats.hpp"
#include "nrbf/save_record.hpp"
#include "progress/quon_analytics.hpp"
#include "progress/volume_tuner.hpp"

namespace quon {
class Content;
struct CampaignCatalogue;
}  // namespace quon

namespace quon::engine {
class Audio;
class DataFolder;
}  // namespace quon::engine

namespace quon {

// The progress keeper: the one object that lives for the whole run. It carries the lasting
// progress (saved game), the hand-over between screens, the authored catalogues and the sound
// settings. Screens read and change its public fields directly.
//
// In the game it is a component on a persistent object (Create), found by every screen with
// Find. Rules that need no engine (banking, devices, campaigns, save conversions) also work on a
// keeper that is not attached to any object, as tests and tools use it.
class QuonLevelMapper : public engine::Component {
public:
    // The keeper of this engine, created on its own persistent object when there is none.
    static QuonLevelMapper& Create(engine::Engine& engine);
    // The live keeper, or null.
    static QuonLevelMapper* Find(engine::Engine& engine);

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
    // The current saved-game record: the one last read, built or written. It is a snapshot of
    // the fields above taken by ConvertDataForSave; the keeper's own fields are the progress, so
    // statistics are read and changed through FindLevelStats / RecordMapRun, not through it.
    std::optional<nrbf::QuonSave> gameSave;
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
    // A run whose equipment the window was given (--devices) plays on a copy of the progress:
    // the saved game is read but never written, so devices the player does not own never reach it.
    bool trialRun = false;

    // Press effect templates, by template name.
    std::string pressBlueButton = "pressBlueButton";
    std::string pressRedButton = "pressRedButton";
    std::string pressBlueArrow = "pressBlueArrow";
    std::string pressYellowArrow = "pressYellowArrow";
    std::string burstBlueDots = "burstBlueDots";
    std::string dropWhiteIcon = "dropWhiteIcon";

    QuonAnalytics _quonAnalytics;

    // --- Sound (music player, fades, volumes) ---
    engine::Audio* musicPlayer = nullptr;  // set when the keeper wakes
    VolumeTuner volumeTuner;
    std::string track01 = "track01";  // menu and hub track
    std::string tutorialTrack = "tutorialTrack";
    std::vector<std::string> gamePlayTracks{"gamePlay01", "gamePlay02", "gamePlay03"};
    std::string steam = "steam";  // hub door sound
    float maxMusicVolume = 0.5f;
    float currentSFXVolume = 1;
    float gameSpeedVolume = 1;

    // Where problems with the player's files are reported (a damaged save, a device kind
    // that no longer exists).
    std::ostream* messages;

    QuonLevelMapper();

    // --- Authored catalogues: read from the game's content, never copied ---
    // Points the keeper at what it reads: the device templates, the notes, the level lists and
    // the key cards per campaign. Both must outlive the keeper; one never pointed reads empty ones.
    void UseCatalogues(const Content& content, const CampaignCatalogue& campaigns);
    // A new game's campaign arrays: the authored ones.
    void StartCampaignsAt(const CampaignCatalogue& campaigns);
    const Content& content() const { return *content_; }
    const CampaignCatalogue& campaigns() const { return *campaigns_; }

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
    // The per-map counters keep their values. Called again in the same mission (a tutorial's
    // abort asked twice, a tutorial exit), it banks only what was collected since: no metal,
    // battery or chip is banked twice. ResetResources starts the count again.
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
    // Sets showFinalScreen and loads the closing story.
    void ShowFinalScreen();

    // --- Campaigns and unlocking ---
    // The hub scene of a campaign: "cmp0" followed by the number.
    static std::string HubScene(std::int32_t campaign);
    // The hub a map of that campaign leads back to; a map of no campaign (one played on its own)
    // leads back to the current hub.
    std::string MapHubScene(std::int32_t campaign) const;
    // Level-list map `map` of campaign 1 or 2, or null.
    const MapDescription* GetMap(std::int32_t campaign, std::int32_t map) const;
    void SetMap(std::int32_t campaign, std::int32_t map);
    void SetTutorialMap(const SavedMap& map) { mapL = map.mapDescription; }
    void SetCampaign(std::int32_t campaign) { campaignToLoad = campaign; }
    // A campaign key of campaign index + 1 has been banked.
    bool IsCampaignUnlocked(std::int32_t index) const;
    // The statistics of that map, or null.
    MapStats* FindLevelStats(std::int32_t campaign, std::int32_t map);
    const MapStats* FindLevelStats(std::int32_t campaign, std::int32_t map) const;
    void SetOpenCampaigns();
    // Main room of the current campaign's hub.
    bool IsNextCampaignUnlocked() const;
    // Cards of the current campaign still missing (0 or less: unlocked, and recorded so).
    std::int32_t CardsLeftToUnlock();
    // A level-list side map is blocked until its own map key has been banked.
    bool GetBlockingStatus(std::int32_t cmp, std::int32_t mp) const;
    // Statistics entries: a hub map room's starts at 0 alarms, a level list's at
    // kUnplayedAlarms, which the list shows as not played.
    static constexpr std::int32_t kUnplayedAlarms = 5;
    static constexpr std::int32_t kLevelListMaps = 10;
    void AddHubRoomStats(std::int32_t cmpIndex, std::int32_t mapIndex);
    void AddLevelListStats(std::int32_t campaign);
    // A successful exit of mapL with `alarms` raised: keeps the best run (most resources, then
    // fewest alarms). A map without an entry gets one holding this run.
    void RecordMapRun(std::int32_t alarms);
    // At the exit of a main map: opens the next campaign and loads its hub, or after the last
    // campaign shows the closing story.
    void OpenNextCampaign();

    // --- Music and settings ---
    void LoadSoundVolumes();
    // The game speed preference into gameSpeedVolume and the clock's time scale.
    void LoadGameSpeed();
    void StartMusic();
    void StartTutorialMusic();
    void StopMusic();
    void StartGameMusic();
    void StartCampaignMusic();
    void ReStartTutorialMusic();

    // --- Saved game ---
    nrbf::QuonSave ConvertDataForSave();
    // Takes the lasting state from the record; none keeps the defaults and authored arrays.
    void ConvertDataFromSave(const nrbf::QuonSave* save);
    void ConvertDataFromSave(const std::optional<nrbf::QuonSave>& save) {
        ConvertDataFromSave(save ? &*save : nullptr);
    }
    // The record in the data folder, or none (no file, or a damaged one, which is renamed aside).
    std::optional<nrbf::QuonSave> LoadDataFromDisk();
    // Writes gameSave (when there is one) atomically; the failure names the file and says why.
    // A trial run writes nothing and succeeds.
    [[nodiscard]] engine::IoResult SaveDataOnDisk();
    // What the hub and the level list do on arrival: gameSave becomes a record of the progress
    // now, with the tutorial passed, and is written.
    [[nodiscard]] engine::IoResult SaveProgress();
    // The failure of the run's last write that failed ("" when none has): `quon flow` exits on it.
    const std::string& LastFailedSave() const { return lastFailedSave_; }
    // What the last LoadDataFromDisk found, for the screen that tells the player: a file that
    // was there but could not be read, and the name it was kept as ("" when it could not be
    // renamed and stays in place, unsaved over).
    struct SaveReadState {
        bool found = false;  // a saved game was there and read
        bool damaged = false;
        std::string keptAs;
    };
    const SaveReadState& LastSaveRead() const { return lastSaveRead_; }

    // The saved game as the run starts on it, for every way in: the splash, and a screen or a
    // mission the window opens at once. The first call reads the file into the keeper (a damaged
    // one is kept aside, and the player is to be told); later ones keep the progress made since
    // and give what that first read found.
    const SaveReadState& ReadSaveAtStart();
    // What the player has yet to be told of the start's read (a damaged file), once: the first
    // screen able to tell takes it. "" when there is nothing, or nothing left, to tell.
    std::string TakeSaveNotice();
    // What the player is told about an unreadable saved game.
    static std::string DamagedSaveMessage(const SaveReadState& read);

protected:
    void Awake() override;
    void Update() override;

private:
    void StartTrack(const std::string& clip);
    void ChangeTrack(const std::string& clip);
    void RebuildDevices(const std::vector<nrbf::QuonDeviceSave>& saved,
                        std::vector<NinjaDevice>& into);

    bool removed_ = false;      // a second keeper that gave way to the first
    bool saveBlocked_ = false;  // an unreadable save is in place and could not be renamed
    SaveReadState lastSaveRead_;
    std::optional<SaveReadState> startRead_;  // what ReadSaveAtStart found, once it has run
    bool startNoticeTold_ = false;
    std::string lastFailedSave_;
    // Of the per-map counters, how much RetrieveResources has banked already.
    MapResources bankedThisMap_{};
    const Content* content_;
    const CampaignCatalogue* campaigns_;
};

}  // namespace quon
