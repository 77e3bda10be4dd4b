// The campaign list and the level list through the player's presses: which campaigns are
// locked, each map button's state and metrics, the saved game written on arrival, and where
// every control leads.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "content/map_description.hpp"
#include "progress/map_stats.hpp"
#include "screen_flow.hpp"
#include "screens/screen_scenes.hpp"

namespace quon::test {
namespace {

// Fixture for the two list scenes. A test first puts the keeper into the wanted state (keys,
// stats, catalogues, campaign), then opens a scene and checks the dump; Play goes on from whatever
// scene is open.
class LevelListsTest : public ScreenFlowTest {
protected:
    // Ten maps for campaign `c`, each offering 3 metals in one terminal.
    static std::vector<SavedMap> TenMaps(std::int32_t c) {
        // The terminal is the only loot, so a map's metals total is 3 and a run that collected 1
        // reads as "1/3".
        std::vector<SavedMap> maps;
        for (std::int32_t i = 0; i < 10; ++i) {
            SavedMap saved;
            saved.mapDescription.name = "deck" + std::to_string(i);
            saved.mapDescription.episode = c;
            saved.mapDescription.index = i;
            DroidDescription terminal;
            terminal.droidType = DroidType::card;
            terminal.artifactType = ArtifactType::QuonMetall;
            terminal.lootAmount = 3;
            saved.mapDescription.droids.push_back(terminal);
            maps.push_back(saved);
        }
        return maps;
    }
    // The level list of campaign `c` holds these maps in place of the authored ones.
    void UseLevelList(std::int32_t c, std::vector<SavedMap> maps) {
        // Starts again from the game's own catalogue on each call, so maps put in by an earlier
        // call do not linger and the other campaign keeps its authored list. Any c other than 1
        // replaces campaign 2's list.
        lists_ = game->campaigns();
        (c == 1 ? lists_.episode1Maps : lists_.episode2Maps) = std::move(maps);
        keeper().UseCatalogues(game->content(), lists_);
    }
    Json OpenLevels(std::int32_t c) {
        // Must be set before the scene opens, because the level list shows the campaign named
        // here.
        keeper().campaignToLoad = c;
        return Open(kLevelListScene);
    }

    // As a member it outlives the UseLevelList call that hands it to the keeper.
    CampaignCatalogue lists_;
};

TEST_F(LevelListsTest, CampaignsOpenWithACampaignKeyOfTheirOwn) {
    struct Case {
        const char* name;
        // Each key reads as campaign-key flag, campaign, map index: {true, 2, 4} opens campaign 2,
        // while {false, 2, 4} is a plain key to one map.
        std::vector<MapKey> keys;
        std::vector<bool> blocked;  // campaigns 1..3
    };
    // Keys do not add up: the last case opens campaign 3 and still leaves campaign 2 blocked.
    const std::vector<Case> cases{
        {"new game", {}, {false, true, true}},
        {"campaign key of campaign 2", {{true, 2, 4}}, {false, false, true}},
        {"a plain key of campaign 2 opens nothing", {{false, 2, 4}}, {false, true, true}},
        {"campaign key of campaign 3 only", {{true, 3, 1}}, {false, true, false}},
    };
    for (const Case& c : cases) {
        keeper().totalMapKeys = c.keys;
        const Json dump = Open(kCampaignListScene);
        ASSERT_EQ(dump["screen"]["buttons"].size(), 3u) << c.name;
        for (std::size_t i = 0; i < 3; ++i) {
            const Json& button = dump["screen"]["buttons"][i];
            EXPECT_EQ(button["index"], i + 1) << c.name;
            EXPECT_EQ(button["blocked"], c.blocked[i]) << c.name << ", campaign " << i + 1;
        }
        EXPECT_EQ(dump["screen"]["buttons"][1]["name"], "Armory");
    }
    EXPECT_EQ(game->engine().audio().musicClip(), keeper().track01);
}

TEST_F(LevelListsTest, EveryVisitRereadsTheSaveWithoutTheFurthestCampaignDrifting) {
    // The position is the campaign number: slot 0 stays false and slots 1 to 3 are open, so the
    // furthest campaign is 3.
    keeper().campaignsOpen = {false, true, true, true, false, false, false, false, false};
    OpenLevels(1);  // writes the saved game
    // Wiping the flags in memory after the save is written means that the values checked below can
    // only come from reading it back.
    keeper().campaignsOpen.assign(9, false);
    // One visit would not show a drift; a value that grew with each reading would still be right
    // the first time.
    for (int visit = 0; visit < 3; ++visit) {
        Open(kCampaignListScene);
        EXPECT_EQ(keeper().lastCampaign, 3) << "visit " << visit;
    }
    EXPECT_EQ(std::count(keeper().campaignsOpen.begin(), keeper().campaignsOpen.end(), true), 3);
}

TEST_F(LevelListsTest, TheMenuMusicFadesOutWhenTheGameQuitsOnTheList) {
    Open(kCampaignListScene);
    engine::Audio& audio = game->engine().audio();
    // Without this check the last expectation would also pass if the music had never started.
    ASSERT_TRUE(audio.isMusicPlaying());
    game->engine().Quit();
    game->RunFor(5);
    EXPECT_FALSE(audio.isMusicPlaying());
}

TEST_F(LevelListsTest, ABlockedCampaignTakesNoPressAnOpenOneShowsItsLevels) {
    const Json shown = Open(kCampaignListScene)["controls"];
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown[1], (Json{{"name", "campaign 2"}, {"enabled", false}}));
    // The blocked press comes first and must leave the scene open, so that the next press still
    // finds the campaign list.
    EXPECT_EQ(Play("press:campaign_2")["scene"], kCampaignListScene);
    const Json dump = Play("press:campaign_1");
    EXPECT_EQ(dump["scene"], kLevelListScene);
    EXPECT_EQ(dump["screen"]["campaign"], 1);
    EXPECT_EQ(keeper().campaignToLoad, 1);
}

// A map never left through its exit shows no figures, however its entry was made; a run as good
// as the map's stored best is marked.
TEST_F(LevelListsTest, MapButtonsShowTheBestRun) {
    struct Case {
        const char* name;
        std::int32_t map;
        std::optional<MapStats> stats;  // none: no entry
        std::vector<MapKey> keys;
        const char* state;
        Json percent;  // null: not shown
        Json alarms;
        Json colour;
        Json standing;  // null: blocked
    };
    const auto run = [](std::int32_t map, std::int32_t collected, std::int32_t alarms) {
        return MapStats{.campIndex = 1, .mapIndex = map, .completionStat = collected, .alarmsStat = alarms};
    };
    // A run is "complete" only with all 3 metals and no alarm: 3/3 with two alarms stays "normal".
    // The colours are pinned at 0 alarms, at 1 and 2, and at 4. An entry holding kUnplayedAlarms
    // must look the same as no entry at all.
    const std::vector<Case> cases{
        {"never played", 0, std::nullopt, {}, "normal", nullptr, nullptr, nullptr, "unplayed"},
        {"an entry the hub made", 0, run(0, 0, QuonLevelMapper::kUnplayedAlarms), {}, "normal", nullptr, nullptr, nullptr,
         "unplayed"},
        {"everything, no alarm", 1, run(1, 3, 0), {}, "complete", "3/3", "0", "#6dff89", "finished"},
        {"everything, two alarms", 2, run(2, 3, 2), {}, "normal", "3/3", "2", "#e6e65a", "finished"},
        {"part of it, four alarms", 3, run(3, 1, 4), {}, "normal", "1/3", "4", "#ff1c68", "finished"},
        {"the map's best, one alarm", 4, run(4, 3, 1), {}, "normal", "3/3", "1", "#e6e65a", "best"},
        {"short of the map's best", 4, run(4, 3, 2), {}, "normal", "3/3", "2", "#e6e65a", "finished"},
        {"the main map stays main", 7, run(7, 3, 0), {}, "main", "3/3", "0", "#6dff89", "finished"},
        {"a side map without its key", 6, std::nullopt, {}, "blocked", nullptr, nullptr, nullptr, nullptr},
        {"a side map with its key", 8, std::nullopt, {{false, 1, 8}}, "secret", nullptr, nullptr, nullptr, "unplayed"},
    };
    for (const Case& c : cases) {
        // Built anew for each case, since maps 2 and 4 are changed below and the vector is then
        // moved away.
        std::vector<SavedMap> maps = TenMaps(1);
        // Map 4's best stored run takes its three metals with one alarm.
        StoredRun best;
        best.alarms = 1;
        // The second place of haul counts the metals. A run of 3 metals and 1 alarm equals this
        // best and is marked; 3 metals and 2 alarms falls short by one alarm.
        best.haul = {0, 3, 0, 0};
        maps[4].mapDescription.solutions.complete = best;
        // Map 2 holds the key card of side map 6.
        DroidDescription key;
        key.droidType = DroidType::card;
        key.artifactType = ArtifactType::QuonMapKey;
        key.mapKey = MapKey{false, 1, 6};
        // The blocked button names the map that holds its key, so map 6 must say "key in deck2".
        maps[2].mapDescription.cards3.push_back(key);
        UseLevelList(1, std::move(maps));
        // Opening the level list makes entries for the campaign's maps, so those of the previous
        // case have to go before this one adds its own.
        keeper().mapStats.clear();
        if (c.stats) keeper().mapStats.push_back(*c.stats);
        keeper().totalMapKeys = c.keys;
        const Json dump = OpenLevels(1);
        ASSERT_EQ(dump["screen"]["maps"].size(), 10u) << c.name;
        const Json& map = dump["screen"]["maps"][static_cast<std::size_t>(c.map)];
        EXPECT_EQ(map["state"], c.state) << c.name;
        EXPECT_EQ(map["percent"], c.percent) << c.name;
        EXPECT_EQ(map["alarms"], c.alarms) << c.name;
        EXPECT_EQ(map["alarmsColor"], c.colour) << c.name;
        EXPECT_EQ(map["standing"], c.standing) << c.name;
        EXPECT_EQ(map["blocked"], c.standing.is_null()) << c.name;
        EXPECT_EQ(map["alarmIcon"], !c.percent.is_null()) << c.name;
        const engine::SceneObject* card = game->engine().root().Find("ChooseLevel/Canvas/MapList/map " + std::to_string(c.map));
        ASSERT_NE(card, nullptr);
        const engine::SceneObject* note = card->FindChild("Note");
        // Only unplayed and blocked maps carry a note; for "finished" and "best" the expected text
        // is empty.
        const std::string said = c.standing == "unplayed" ? "NOT PLAYED" : c.standing.is_null() ? "key in deck2" : "";
        // A hidden note counts as empty, whatever text it still holds.
        EXPECT_EQ(note->activeSelf() ? note->text->text : "", said) << c.name;
        EXPECT_EQ(card->FindChild("BestMark")->activeSelf(), c.standing == "best") << c.name;
    }
}

TEST_F(LevelListsTest, ABlockedSideMapTakesNoPress) {
    UseLevelList(1, TenMaps(1));
    OpenLevels(1);
    const Json dump = Play("press:map_6");
    EXPECT_EQ(dump["scene"], kLevelListScene);
    // A press that got through would have chosen a map and filled mapL.
    EXPECT_FALSE(keeper().mapL.has_value());
}

TEST_F(LevelListsTest, CampaignTwoHasNoSideMaps) {
    UseLevelList(2, TenMaps(2));
    const Json dump = OpenLevels(2);
    ASSERT_EQ(dump["screen"]["maps"].size(), 10u);
    for (const Json& map : dump["screen"]["maps"]) {
        // Without any keys, places 6 and 8 are open here, and the main map is at index 8 instead
        // of campaign 1's 7.
        EXPECT_EQ(map["state"], map["index"] == 8 ? "main" : "normal") << map;
    }
}

// A level list of three maps: the other list places are empty slots that take no press.
TEST_F(LevelListsTest, AListPlaceWithoutAMapIsAnEmptySlot) {
    std::vector<SavedMap> three = TenMaps(2);
    three.resize(3);
    UseLevelList(2, three);
    const Json dump = OpenLevels(2);
    for (const Json& map : dump["screen"]["maps"]) {
        const bool authored = map["index"] < 3;
        EXPECT_EQ(map["state"], authored ? "normal" : "absent") << map;
        EXPECT_EQ(map["blocked"], !authored);
    }
    // Place 5 lies beyond the three maps, so its press must not leave the list.
    EXPECT_EQ(Play("press:map_5")["scene"], kLevelListScene);
    EXPECT_EQ(OpenLevels(3)["screen"]["maps"].size(), 0u) << "only campaigns 1 and 2 have level lists";
}

// The shipped campaign 1 fills its list: side maps 6 and 8 wait for their key cards, 7 is the main map.
TEST_F(LevelListsTest, TheShippedCampaignOneFillsItsList) {
    // With no UseLevelList call, the list shows the authored maps.
    const Json dump = OpenLevels(1);
    ASSERT_EQ(dump["screen"]["maps"].size(), 10u);
    for (const Json& map : dump["screen"]["maps"]) {
        const int i = map["index"];
        EXPECT_EQ(map["state"], i == 6 || i == 8 ? "blocked" : i == 7 ? "main" : "normal") << map;
    }
}

TEST_F(LevelListsTest, ArrivingWritesTheSaveAndShowsTotalsAndSigns) {
    // Three different totals, so that a mix-up between the counters would show.
    keeper().totalCollectedQuonMetals = 7;
    keeper().totalCollectedQuonBatteries = 8;
    keeper().totalCollectedQuonChips = 9;
    keeper().visitFactory = true;
    const Json dump = OpenLevels(1);
    EXPECT_EQ(dump["screen"]["totals"], (Json{{"metals", 7}, {"batteries", 8}, {"chips", 9}}));
    EXPECT_EQ(dump["screen"]["signs"], (Json{{"factory", true}, {"inventory", false}}));
    EXPECT_TRUE(game->engine().dataFolder().Exists("saveGame.sav"));
    ASSERT_TRUE(keeper().gameSave);
    EXPECT_TRUE(keeper().gameSave->IsTutorialPassed);
    // Arrival alone gives all ten maps an entry, and kUnplayedAlarms keeps them apart from maps
    // finished with no alarm.
    for (std::int32_t i = 0; i < 10; ++i) {
        const MapStats* stats = keeper().FindLevelStats(1, i);
        ASSERT_NE(stats, nullptr) << i;
        EXPECT_EQ(stats->alarmsStat, QuonLevelMapper::kUnplayedAlarms);
    }
}

TEST_F(LevelListsTest, ControlsLeadWhereTheySay) {
    struct Case {
        const char* press;
        const char* scene;
        bool expectMapToLoad;
    };
    const std::vector<Case> cases{
        {"press:map_0", kBriefingScene, true},
        {"press:back", kCampaignListScene, true},
        {"press:inventory", kInventoryScene, false},
        {"press:factory", kFactoryScene, false},
        {"press:reset_tutorial", kLevelListScene, true},
    };
    for (const Case& c : cases) {
        // Set again for each case because the inventory and factory presses clear it; the other
        // controls must leave it true.
        keeper().expectMapToLoad = true;
        keeper().tutorialSteps.assign(QuonLevelMapper::kTutorialStepCount, true);
        OpenLevels(1);
        EXPECT_EQ(Play(c.press)["scene"], c.scene) << c.press;
        EXPECT_EQ(keeper().expectMapToLoad, c.expectMapToLoad) << c.press;
    }
    // Holds only while reset_tutorial is the last case, since each pass sets every step to true
    // before its press.
    EXPECT_EQ(keeper().tutorialSteps, std::vector<bool>(QuonLevelMapper::kTutorialStepCount, false));

    // The map_0 press above also chose a map; emptying mapL proves that the map found below comes
    // from map_1.
    keeper().mapL.reset();
    OpenLevels(1);
    Play("press:map_1");
    ASSERT_TRUE(keeper().mapL);
    EXPECT_EQ(keeper().mapL->name, "corridor");
    EXPECT_EQ(keeper().campaignToLoad, 1);
}

}  // namespace
}  // namespace quon::test
