#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "content/devices/ninja_device.hpp"
#include "engine/atomic_file.hpp"
#include "engine/scene_object.hpp"
#include "content/map_description.hpp"
#include "progress/map_stats.hpp"
#include "progress/mission_mirror.hpp"
#include "nrbf/save_record.hpp"
#include "progress/quon_analytics.hpp"
#include "progress/saved_game_file.hpp"
#include "progress/saved_progress.hpp"
#include "progress/screen_hand_over.hpp"
#include "progress/settings_music.hpp"

namespace quon {
class Content;
struct CampaignCatalogue;
}  // namespace quon

namespace quon {

// The progress keeper: the one object that lives for the whole run. It is its parts, each with
// one job and a file of its own, whose fields keep the keeper's names, so screens read and change
// `keeper.mapL` or `keeper.devicesToLoad` directly:
//   SavedProgress     the lasting progress, its rules and its saved-game record
//   SavedGameFile     that record as last read or written, and the file in the data folder
//   ScreenHandOver    the next mission's map and the one-shot flags between screens
//   MissionMirror     what the running mission has collected, and its banking
//   SettingsAndMusic  volumes, game speed, the music player
// The catalogues (device templates, notes, level lists) are read from the content, never kept.
// What follows is what needs more than one part, the catalogues or the engine.
//
// In the game it is a component on a persistent object (Create), found by every screen with
// Find. Rules that need no engine (banking, devices, campaigns, save conversions) also work on a
// keeper that is not attached to any object, as tests and tools use it.
class QuonLevelMapper : public engine::Component,
                        public SavedProgress,
                        public SavedGameFile,
                        public ScreenHandOver,
                        public MissionMirror,
                        public SettingsAndMusic {
public:
    // The keeper of this engine, created on its own persistent object when there is none.
    static QuonLevelMapper& Create(engine::Engine& engine);
    // The live keeper, or null.
    static QuonLevelMapper* Find(engine::Engine& engine);

    // Press effect templates, by template name.
    std::string pressBlueButton = "pressBlueButton";
    std::string pressRedButton = "pressRedButton";
    std::string pressBlueArrow = "pressBlueArrow";
    std::string pressYellowArrow = "pressYellowArrow";
    std::string burstBlueDots = "burstBlueDots";
    std::string dropWhiteIcon = "dropWhiteIcon";

    QuonAnalytics _quonAnalytics;

    // Where problems with the player's files are reported (a damaged save, a device kind
    // that no longer exists).
    std::ostream* messages;

    QuonLevelMapper();

    // --- Authored catalogues: read from the game's content, never copied ---
    // Points the keeper at what it reads: the device templates, the notes, the level lists and
    // the key cards per campaign. Both must outlive the keeper; one never pointed reads empty ones.
    void UseCatalogues(const Content& content, const CampaignCatalogue& campaigns);
    const Content& content() const { return *content_; }
    const CampaignCatalogue& campaigns() const { return *campaigns_; }
    // The first template of that kind, or null.
    const NinjaDevice* GetQuonDevicePrefab(QuonDeviceIdentifier kind) const;

    // --- Banking the running mission into the saved progress ---
    // A scheme part new to the owned devices asks for a visit to the factory.
    void RetrieveResources();
    void RetrieveDevices();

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
    // Cards of the current campaign still missing (0 or less: unlocked, and recorded so).
    std::int32_t CardsLeftToUnlock();
    // A successful exit of mapL with `alarms` raised, with what the mission collected.
    void RecordMapRun(std::int32_t alarms);
    // At the exit of a main map: opens the next campaign and loads its hub, or after the last
    // campaign shows the closing story.
    void OpenNextCampaign();

    // --- Music and settings, through the engine ---
    void LoadSoundVolumes();
    void LoadGameSpeed();
    void StartGameMusic();

    // --- Saved game ---
    nrbf::QuonSave ConvertDataForSave() { return ToSave(); }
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
    // The saved game as the run starts on it, for every way in: the splash, and a screen or a
    // mission the window opens at once. The first call reads the file into the keeper (a damaged
    // one is kept aside, and the player is to be told); later ones keep the progress made since
    // and give what that first read found.
    const SaveReadState& ReadSaveAtStart();

protected:
    void Awake() override;
    void Update() override;

private:
    bool removed_ = false;  // a second keeper that gave way to the first
    const Content* content_;
    const CampaignCatalogue* campaigns_;
};

}  // namespace quon
