#pragma once

// The campaign list ("ChooseCampaign") and the level list ("ChooseLevel"): a second way into
// the maps of campaigns 1 and 2, beside the hubs. Each button's rules are members that decide
// its state; the widgets only show them.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene_object.hpp"
#include "screens/run_standing.hpp"
#include "screens/screen_kit.hpp"

namespace quon {

class QuonLevelMapper;

// The campaigns the list offers, by index 1..3.
inline constexpr std::array<const char*, 3> kListedCampaigns{"Cargo Hold", "Armory", "Energy Storage"};

// One campaign button.
class NinjaCampaignLoader : public engine::Component {
public:
    std::string imageNormal;  // the campaign's own emblem
    std::string imageBlocked = "sector_locked";
    engine::SceneObject* campImage = nullptr;
    engine::SceneObject* nameDisplay = nullptr;
    std::string CampaignName;
    std::int32_t index = 0;
    bool blocked = false;
    QuonLevelMapper* levelMapper = nullptr;
    engine::SceneObject* shade = nullptr;

    void LoadCampaign();
    void SetAsBlocked();
    void SetAsNormal();

protected:
    void Start() override;
};

class ChooseCampaign : public screens::ScreenState {
public:
    std::vector<NinjaCampaignLoader*> campaignLoaders;
    QuonLevelMapper* levelMapper = nullptr;
    engine::SceneObject* list = nullptr;  // parent of the campaign buttons
    engine::SceneObject* shade = nullptr;
    bool portrait = false;  // two cards above the third in a window taller than wide

    std::string backScene;  // where Back leads

    void LoadCampaignsList();
    void Back();
    // {"buttons": [{"index", "name", "blocked"}]}
    nlohmann::ordered_json DumpScreen() const override;

protected:
    void Start() override;
    void Update() override;

private:
    bool musicStopped_ = false;
    bool leaving_ = false;
};

class ChooseLevel;

// One map button of the level list.
class NinjaMapLoader : public engine::Component {
public:
    // How the button shows its map; `absent` is a list index with no authored map: nothing to
    // play, so it shows an empty slot and takes no press.
    enum class State { normal, complete, secret, main, blocked, absent };

    std::string imageComplete = "level_complete";
    std::string imageNormal = "level_normal";
    std::string imageBlocked = "level_blocked";
    std::string imageSecret = "level_secret";
    std::string imageMain = "level_main";
    std::string imageAbsent = "level_absent";
    std::string imageLevBlocked = "level_link_off";
    std::string imageLevUnblocked = "level_link_on";
    engine::SceneObject* mapImage = nullptr;
    engine::SceneObject* percent = nullptr;
    engine::SceneObject* number = nullptr;
    engine::SceneObject* levelConnect = nullptr;
    engine::SceneObject* alarmImage = nullptr;
    // In the figures' place: NOT PLAYED until the first exit, or where a blocked map's key is.
    engine::SceneObject* note = nullptr;
    engine::SceneObject* bestMark = nullptr;      // the run matches the map's best
    std::int32_t campaignN = 0;
    std::int32_t index = 0;
    bool isMain = false;
    bool isBlocked = false;
    bool isComplete = false;
    QuonLevelMapper* levelMapper = nullptr;
    ChooseLevel* levelList = nullptr;

    static constexpr engine::Color kManyAlarms = engine::Color::Rgb8(255, 28, 104);
    static constexpr engine::Color kSomeAlarms = engine::Color::Rgb8(230, 230, 90);
    static constexpr engine::Color kNoAlarms = engine::Color::Rgb8(109, 255, 137);

    void SetAsNormal();
    void SetAsComplete();
    void SetAsSecret();
    void SetAsMain();
    void SetAsBlocked();
    // A blocked map's note: the map whose terminal holds its key card.
    void TellKeyHolder(const std::string& holder);
    void SetAsAbsent();
    void SwitchOnLevel(bool on);
    // "C/T": the best run's resources over what the map offers; sets isComplete when equal.
    std::string GetCollectedResourcesMetric();
    // The best run's alarms ("-" when never played), colouring `number`; keeps isComplete only
    // for a run without alarms.
    std::string GetAlarmsMetric();
    // Unplayed: no figures and a dimmed card; best: the mark. Blocked and absent maps show
    // neither.
    void ShowStanding();
    void Press();

    State state() const { return state_; }
    screens::RunStanding standing() const { return standing_; }
    engine::Color alarmsColor() const { return alarmsColor_; }

protected:
    void Start() override;

private:
    void ShowPicture(const std::string& sprite, engine::Vec2 size);
    State state_ = State::normal;
    screens::RunStanding standing_ = screens::RunStanding::unplayed;
    engine::Color alarmsColor_ = kManyAlarms;
};

class ChooseLevel : public screens::ScreenState {
public:
    std::vector<NinjaMapLoader*> ninjaMapLoaders;
    QuonLevelMapper* levelMapper = nullptr;
    engine::SceneObject* visitSign = nullptr;
    engine::SceneObject* visitInvSign = nullptr;
    engine::SceneObject* mtlDisp = nullptr;
    engine::SceneObject* btrDisp = nullptr;
    engine::SceneObject* chpDisp = nullptr;
    engine::SceneObject* BackButton = nullptr;
    engine::SceneObject* list = nullptr;   // parent of the map buttons
    engine::SceneObject* title = nullptr;  // the campaign's name
    engine::SceneObject* shade = nullptr;
    engine::SceneObject* saveNotice = nullptr;  // a saved game that could not be read or written
    std::int32_t campaign = 0;  // whose maps are shown; 0 for none
    bool portrait = false;      // three cards a row, top down, in a window taller than wide

    void LoadCampaign(std::int32_t index);
    void SetCampaign1();
    void SetCampaign2();
    bool GetBlockingStatus(std::int32_t cmp, std::int32_t mp) const;
    // Once: a second press or key while the shade closes does nothing.
    void BackToCampaigns();
    void LoadInventory();
    void LoadEquipment();
    void ResetTutorial();
    // The map chosen: after the press effect, the briefing of that map.
    void LoadMap(NinjaMapLoader& map);

    // {"campaign", "maps": [{"index", "state", "percent", "alarms", "alarmsColor", "alarmIcon", "blocked"}],
    //  "totals": {"metals", "batteries", "chips"}, "signs": {"factory", "inventory"}}
    nlohmann::ordered_json DumpScreen() const override;

protected:
    void Start() override;
    void Update() override;

private:
    bool leaving_ = false;
    void PlaceMaps(std::int32_t c);
    NinjaMapLoader* Map(std::int32_t i) const;
    engine::Vec2 MapPosition(std::int32_t i) const;  // in the list, at the card's centre
    float ColumnStep() const;
};

// The scene builders.
void BuildCampaignList(engine::Engine& engine, engine::SceneObject& root);
void BuildLevelList(engine::Engine& engine, engine::SceneObject& root);

}  // namespace quon
