// Leaving a mission through the player's input: the leave dialog and its answers, what reaches
// the keeper, the map's statistics and the scene that follows, read from the headless dump.

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/analytics.hpp"
#include "engine/scene_object.hpp"
#include "input_fixture.hpp"
#include "mission/mission_exit.hpp"
#include "mission/mission_results.hpp"
#include "progress/best_turns.hpp"
#include "progress/map_stats.hpp"
#include "progress/save_json.hpp"

namespace quon::test {
namespace {

using Json = nlohmann::ordered_json;

// A 3 x 2 board, hero at (0, 0), exit at (2, 0); a metal terminal the hero never reaches makes
// the map offer 3 metals.
MapDescription LeaveBoard() {
    MapDescription map = Board(3, 2, 0, 0);
    map.episode = 2;
    map.index = 14;  // a deck no hub room holds, so only the mission end makes its statistics
    DroidDescription metals = Entry(DroidType::card, 2, 1, 0);
    metals.artifactType = ArtifactType::QuonMetall;
    metals.lootAmount = 3;
    map.droids = {metals};
    return map;
}

// Begin starts a mission with a haul in hand, Moves plays the player's input, and Dump reads the
// whole game. Results are read from the dump or the keeper because a successful or aborted leave
// destroys the mission, while those two outlive it.
class MissionEndTest : public InputTest {
protected:
    // The mission on `map`, with 2 metals, 1 battery and 1 scheme already picked up and 1
    // alarm raised; the exit opened when `exitOpen`.
    void Begin(MapDescription map, bool exitOpen) {
        // With 10 banked beforehand, a total of 12 means the haul was added once, 10 that it was
        // dropped, and 14 would mean it was banked twice.
        keeper().totalCollectedQuonMetals = 10;
        // The values below go into the running mission's state, so the mission has to be started
        // first.
        MissionState& state = Start(std::move(map)).State();
        state.exitOpen = exitOpen;  // until an exit sensor opens it
        // Metals, battery and scheme add up to 2 + 1 + 1 = 4, the completion figure a successful
        // run records.
        state.ninjaValues.QuonMetals = 2;
        state.ninjaValues.QuonBatteries = 1;
        state.ninjaValues.QuonSchemes = 1;
        state.ninjaValues.alarms = 1;
    }
    QuonLevelMapper& keeper() { return game->keeper(); }
    Json Dump() { return DumpGame(*game); }
    std::string Text(const engine::SceneObject* label) const { return label->text->text; }
};

struct LeaveCase {
    const char* name;
    bool tutorial;
    bool exitOpen;
    const char* moves;
    const char* scene;   // loaded at the end
    // The final total in the keeper, including the 10 that were there before the mission.
    int metals;          // banked
    const char* dialog;  // open at the end, "" for none
};

class LeaveAnswers : public MissionEndTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveAnswers, EndInTheirSceneWithTheirHaul) {
    const LeaveCase& c = GetParam();
    MapDescription map = LeaveBoard();
    map.isTutorial = c.tutorial;
    Begin(map, c.exitOpen);
    Moves(c.moves);
    const Json dump = Dump();
    EXPECT_EQ(dump["scene"], c.scene);
    EXPECT_EQ(dump["keeper"]["metals"], c.metals);
    // The battery shares the fate of the metals, so a total above 10 also means the one battery
    // was banked.
    EXPECT_EQ(dump["keeper"]["batteries"], c.metals > 10 ? 1 : 0);
    if (*c.dialog == '\0') {
        EXPECT_TRUE(dump["dialog"].is_null()) << dump["dialog"];
    } else {
        EXPECT_EQ(dump["dialog"], c.dialog);
    }
}

// "NinjaTest" as the final scene means the mission is still running. Leaving goes to the
// campaign's hub whether it succeeds or aborts, and the tutorial's success goes to "Story". The
// haul is banked by a success, and by "yes" in a tutorial, where repeated answers still give 12
// and not 14.
INSTANTIATE_TEST_SUITE_P(
    Moves, LeaveAnswers,
    ::testing::Values(
        LeaveCase{"success", false, true, "right right exit yes", "cmp02", 12, ""},
        LeaveCase{"success by Return", false, true, "right right enter enter", "cmp02", 12, ""},
        // The fade takes 1.5 s: a second "yes" and Return in it bank nothing more.
        LeaveCase{"success answered twice", false, true, "right right exit yes yes enter", "cmp02", 12, ""},
        LeaveCase{"abort", false, false, "exit yes", "cmp02", 10, ""},
        LeaveCase{"abort at the closed exit", false, false, "right right enter yes", "cmp02", 10, ""},
        LeaveCase{"no", false, true, "exit no", "NinjaTest", 10, ""},
        LeaveCase{"Escape opens and stays open", false, false, "escape", "NinjaTest", 10, "leave"},
        LeaveCase{"Escape closes the open dialog", false, false, "escape escape", "NinjaTest", 10, ""},
        // A tutorial banks on "yes" but cannot be aborted: only "no" closes the dialog.
        LeaveCase{"tutorial abort", true, false, "escape yes", "NinjaTest", 12, "leave"},
        LeaveCase{"tutorial abort asked again and again", true, false, "escape yes yes enter yes no escape yes",
                  "NinjaTest", 12, "leave"},
        LeaveCase{"tutorial success", true, true, "right right exit yes", "Story", 12, ""}),
    [](const ::testing::TestParamInfo<LeaveCase>& param) {
        std::string name = param.param.name;
        for (char& ch : name) {
            // GoogleTest accepts no spaces in parameter names. The cast is needed because
            // std::isalnum is undefined for negative values, which a plain char can hold. Two case
            // names that differ only in punctuation would collide after this.
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        }
        return name;
    });

TEST_F(MissionEndTest, TheDialogShowsWhereItLeadsAndWhatWasCollectedOfWhatTheMapOffers) {
    Begin(LeaveBoard(), false);
    Moves("exit");
    EXPECT_TRUE(mission->inputBlocked);
    EXPECT_EQ(Text(mission->missionExit.lDialogCaption), "Mission abort");
    EXPECT_EQ(Text(mission->missionExit.lDialogText), "Abort mission and loose all collected resources ?");
    const std::vector<std::string> lines = {Text(mission->missionExit.schmCollected), Text(mission->missionExit.mtlCollected),
                                            Text(mission->missionExit.btrCollected), Text(mission->missionExit.chpCollected)};
    EXPECT_EQ(lines, (std::vector<std::string>{"1/0", "2/3", "1/0", "0/0"}));
    Moves("no right right");
    EXPECT_FALSE(mission->missionExit.leaveDialog->activeSelf()) << "closed 0.6 s after no";
    mission->State().exitOpen = true;
    Moves("exit");
    EXPECT_EQ(Text(mission->missionExit.lDialogCaption), "complete mission ?");
    EXPECT_EQ(Text(mission->missionExit.lDialogText), "Are you sure you want to leave this area ?");
}

TEST_F(MissionEndTest, TheExitButtonStandsOnTheOpenExitOnlyWhileTheHeroDoes) {
    struct Look {
        bool tutorial;
        const char* moves;
        bool shown;
        const char* sprite;
    };
    for (const Look& look : {Look{false, "right", true, "btn_exit"}, Look{false, "right right", true, "exit_open"},
                             Look{true, "right", false, "btn_exit"}, Look{true, "right right", true, "exit_open"}}) {
        SCOPED_TRACE(std::string(look.tutorial ? "tutorial " : "") + look.moves);
        MapDescription map = LeaveBoard();
        map.isTutorial = look.tutorial;
        Begin(map, true);
        Moves(look.moves);
        EXPECT_EQ(mission->missionExit.exitButton->activeSelf(), look.shown);
        EXPECT_EQ(mission->missionExit.exitButton->sprite->name, look.sprite);
    }
}

TEST_F(MissionEndTest, AnAbortDropsTheHaulAndLeavesTheStatisticsAlone) {
    Begin(LeaveBoard(), false);
    keeper().AddHubRoomStats(2, 14);
    Moves("exit yes");
    const Json k = Dump()["keeper"];
    EXPECT_EQ(k["running"], (Json{{"schemes", 0}, {"metals", 0}, {"batteries", 0}, {"chips", 0}}));
    EXPECT_EQ(k["mapStats"], (Json{{"completionStat", 0}, {"alarmsStat", QuonLevelMapper::kUnplayedAlarms}}));
}

// The best run is kept; a map that has no entry yet gets one.
TEST_F(MissionEndTest, ASuccessfulExitRecordsTheRunInTheMapsStatistics) {
    struct Run {
        bool entry;
        int completion, alarms;  // before
        int keptCompletion, keptAlarms;
    };
    for (const Run& run : {Run{false, 0, 0, 4, 1}, Run{true, 0, 5, 4, 1}, Run{true, 4, 3, 4, 1},
                           Run{true, 4, 0, 4, 0}, Run{true, 9, 2, 9, 2}}) {
        SCOPED_TRACE(std::to_string(run.entry) + " " + std::to_string(run.completion) + "/" + std::to_string(run.alarms));
        keeper().mapStats.clear();
        if (run.entry) {
            keeper().mapStats.push_back(
                MapStats{.campIndex = 2, .mapIndex = 14, .completionStat = run.completion, .alarmsStat = run.alarms});
        }
        Begin(LeaveBoard(), true);
        Moves("right right exit yes");
        const Json dump = Dump();
        EXPECT_EQ(dump["keeper"]["mapStats"],
                  (Json{{"completionStat", run.keptCompletion}, {"alarmsStat", run.keptAlarms}}));
        EXPECT_EQ(std::ranges::count_if(keeper().mapStats, [](const MapStats& s) { return s.campIndex == 2 && s.mapIndex == 14; }), 1);
    }
}

TEST_F(MissionEndTest, AMainMapOpensTheNextCampaignAndTheSeventhEndsTheStory) {
    struct Main {
        int episode;
        const char* scene;
        int current, last;
    };
    // Finishing campaign 2 moves both the current and the last campaign to 3. Finishing campaign 7
    // goes to the story, sends the current campaign back to 1 and keeps the last at 7.
    for (const Main& m : {Main{2, "cmp03", 3, 3}, Main{7, "Story", 1, 7}}) {
        SCOPED_TRACE(m.episode);
        keeper().currentCampaign = m.episode;
        keeper().lastCampaign = m.episode;
        // Reached so far: the hub that opens next counts them again.
        for (int n = 1; n <= m.episode; ++n) keeper().campaignsOpen[static_cast<std::size_t>(n)] = true;
        // Both flags start out false so that a true value afterwards comes from this exit.
        keeper().showHubMessage = false;
        keeper().showFinalScreen = false;
        MapDescription map = LeaveBoard();
        map.episode = m.episode;
        map.isMain = true;
        Begin(map, true);
        Moves("right right exit yes");
        const Json dump = Dump();
        EXPECT_EQ(dump["scene"], m.scene);
        EXPECT_EQ(dump["keeper"]["currentCampaign"], m.current);
        EXPECT_EQ(dump["keeper"]["lastCampaign"], m.last);
        // This holds for the seventh campaign too, where it reads entry 8, although no hub
        // follows.
        EXPECT_EQ(dump["keeper"]["campaignsOpen"][m.episode + 1], true);
        // The story scene doesn't show the hub message, so the flag is still waiting after
        // campaign 7.
        if (m.episode == 7) {
            EXPECT_TRUE(keeper().showHubMessage);
        } else {
            // The next hub shows it (and takes the flag back).
            const engine::SceneObject* text = game->engine().root().Find("Canvas/HubMessageDialog/msgText");
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->text->text, "new hub unlocked");
            EXPECT_FALSE(keeper().showHubMessage);
        }
        EXPECT_EQ(keeper().showFinalScreen, m.episode == 7);
        // Headless games keep their analytics events in memory.
        const auto* analytics = dynamic_cast<const engine::RecordingAnalytics*>(&game->engine().analytics());
        // The cast gives null if the game runs with another kind of analytics, and the next line
        // would then dereference it.
        ASSERT_NE(analytics, nullptr);
        ASSERT_FALSE(analytics->events().empty());
        // The number is the next campaign even after the seventh: "hub_load_8" is logged although
        // the scene is "Story".
        EXPECT_EQ(analytics->events().back(), "hub_load_" + std::to_string(m.episode + 1));
    }
}

// A map of no campaign (one played on its own) leads back to the hub the player came from.
TEST_F(MissionEndTest, AMapOfNoCampaignLeadsBackToTheCurrentHub) {
    // Differs from the map's own episode 0, so "cmp05" can come only from the keeper's current
    // campaign.
    keeper().currentCampaign = 5;
    MapDescription map = LeaveBoard();
    map.episode = 0;
    Begin(map, false);
    Moves("exit yes");
    EXPECT_EQ(Dump()["scene"], "cmp05");
}

TEST_F(MissionEndTest, OnceTheMissionIsLeftItsKeysAreNullAndTheKeeperRemains) {
    Begin(LeaveBoard(), true);
    // Taken while the mission is live, as the list of keys the later dump has to match.
    const Json during = Dump();
    Moves("right right exit yes");
    const Json after = Dump();
    // From here on the fixture's mission must not be touched; the game no longer has one.
    ASSERT_EQ(game->Mission(), nullptr);
    std::vector<std::string> duringKeys;
    std::vector<std::string> afterKeys;
    for (const auto& [key, value] : during.items()) duringKeys.push_back(key);
    for (const auto& [key, value] : after.items()) {
        afterKeys.push_back(key);
        if (key != "scene" && key != "keeper") {
            EXPECT_TRUE(value.is_null()) << key;
        }
    }
    // Comparing the vectors checks the order of the keys as well as their names, which works
    // because ordered_json keeps insertion order.
    EXPECT_EQ(afterKeys, duringKeys);
    EXPECT_EQ(after["keeper"]["metals"], 12);
}

// ---- A whole mission ----

// A 5 x 3 board, hero at (0, 2), exit at (4, 0). Along the bottom row: a terminal with 3
// metals that is the key of the locked door beside it, the door, a scheme part (the device's
// first, so its help opens), a note; above the note, the exit sensor.
MapDescription WholeMission(const Content& content) {
    MapDescription map = Board(5, 3, 0, 2);
    map.episode = 2;
    map.index = 14;  // a deck no hub room holds, so only the mission end makes its statistics
    DroidDescription metals = Entry(DroidType::card, 1, 2, 1);
    metals.artifactType = ArtifactType::QuonMetall;
    metals.lootAmount = 3;
    DroidDescription scheme = Entry(DroidType::card, 3, 2, 2);
    scheme.artifactType = ArtifactType::QuonScheme;
    scheme.lootAmount = 1;
    scheme.QuonSchemeTier = 0;
    scheme.ninjaDevice = *content.Devices().Find("Alarm Degrader");
    DroidDescription note = Entry(DroidType::card, 4, 2, 3);
    note.artifactType = ArtifactType::QuonNote;
    note.note = content.Notes().Find(101);
    DroidDescription sensor = Entry(DroidType::linecard, 4, 1, 4);
    sensor.artifactType = ArtifactType::ExitTrigger;
    map.droids = {metals, scheme, note, sensor};
    map.blocks1 = {Entry(DroidType::blocked, 2, 2, 9)};
    map.keyTileConnections = {{1, 9}};
    return map;
}

// From (0, 2): right to the metals at (1, 2), which opens the door; right through it; right to the
// scheme at (3, 2), whose help the first "ok" closes; right to the note, closed by the second
// "ok"; up to the sensor at (4, 1), which opens the exit. The hero is then one step below the exit
// at (4, 0).
constexpr const char* kCollectAll = "right right right ok right ok up";

struct WholeCase {
    const char* name;
    bool tutorial;
    bool isMain;
    std::int32_t episode;
    const char* end;  // the moves after collecting everything
    const char* scene;
    // Kept apart from the next field because a tutorial banks its haul without recording a run.
    bool banked;
    bool recorded;  // a statistics entry for the map
    const char* dialog;
};

class WholeMissionTest : public MissionEndTest, public ::testing::WithParamInterface<WholeCase> {};

TEST_P(WholeMissionTest, EndsWithItsHaulStatisticsAndScene) {
    const WholeCase& c = GetParam();
    keeper().currentCampaign = c.episode;
    keeper().lastCampaign = c.episode;
    // Marks the campaigns up to this one as reached, since the hub that loads afterwards counts
    // them again.
    for (int n = 1; n <= c.episode; ++n) keeper().campaignsOpen[static_cast<std::size_t>(n)] = true;
    MapDescription map = WholeMission(game->content());
    map.isTutorial = c.tutorial;
    map.isMain = c.isMain;
    map.episode = c.episode;
    // Started without Begin, so the haul consists of what the moves really pick up and the bank
    // starts empty.
    Start(std::move(map));
    Moves(std::string(kCollectAll) + " " + c.end);

    const Json dump = Dump();
    EXPECT_EQ(dump["scene"], c.scene);
    if (*c.dialog == '\0') {
        EXPECT_TRUE(dump["dialog"].is_null()) << dump["dialog"];
    } else {
        EXPECT_EQ(dump["dialog"], c.dialog);
    }
    const Json& k = dump["keeper"];
    EXPECT_EQ(k["metals"], c.banked ? 3 : 0);
    const std::vector<NinjaDevice>& owned = keeper().devicesAvailable;
    const auto device = std::find_if(owned.begin(), owned.end(), [](const NinjaDevice& d) { return d.Name == "Alarm Degrader"; });
    // The end check comes first because a device that was never banked may be missing from the
    // list, and its parts must not be read then.
    EXPECT_EQ(device != owned.end() && device->schemePart[0], c.banked);
    if (c.recorded) {
        EXPECT_EQ(k["mapStats"], (Json{{"completionStat", 4}, {"alarmsStat", 0}}));
    } else {
        EXPECT_TRUE(k["mapStats"].is_null()) << k["mapStats"];
    }
    EXPECT_EQ(keeper().TovinNotesID, std::vector<std::int32_t>{101}) << "the note was read either way";
    if (c.isMain) {
        EXPECT_EQ(k["campaignsOpen"][c.episode + 1], true);
        // The same wrap as above: after campaign 7 the current campaign returns to 1 while the
        // last stays at 7.
        EXPECT_EQ(k["currentCampaign"], c.episode == 7 ? 1 : c.episode + 1);
        EXPECT_EQ(k["lastCampaign"], c.episode == 7 ? 7 : c.episode + 1);
    }
}

// The "abort" case leaves from (4, 1): the sensor has already opened the exit, but the hero is not
// standing on it, so the haul is lost. The others that succeed take one more "up" first. The
// tutorial answers "yes" twice and still banks 3 metals, not 6.
INSTANTIATE_TEST_SUITE_P(
    Ends, WholeMissionTest,
    ::testing::Values(WholeCase{"exit", false, false, 2, "up exit yes", "cmp02", true, true, ""},
                      WholeCase{"abort", false, false, 2, "exit yes", "cmp02", false, false, ""},
                      WholeCase{"no", false, false, 2, "up exit no", "NinjaTest", false, false, ""},
                      WholeCase{"tutorial abort", true, false, 2, "escape yes yes", "NinjaTest", true, false, "leave"},
                      WholeCase{"main map", false, true, 2, "up exit yes", "cmp03", true, true, ""},
                      WholeCase{"main map of the last campaign", false, true, 7, "up exit yes", "Story", true, true,
                                ""}),
    [](const ::testing::TestParamInfo<WholeCase>& param) {
        std::string name = param.param.name;
        for (char& ch : name) {
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        }
        return name;
    });

// A map of the player's own: whether it is left through its exit or aborted, marked main or
// tutorial, its mission changes nothing the saved game or the best turns keep and goes back to
// the scene it was started from.
TEST_F(MissionEndTest, ACustomMissionChangesNoProgressAndGoesBackWhereItWasStarted) {
    struct Custom {
        const char* end;  // the moves after collecting everything
        bool isMain, tutorial;
        bool results;  // the results panel over the shade
    };
    for (const Custom& c : {Custom{"up exit yes", false, false, true}, Custom{"exit yes", false, false, false},
                            Custom{"up exit yes", true, false, true}, Custom{"up exit yes", false, true, true}}) {
        SCOPED_TRACE(std::string(c.end) + (c.isMain ? " main" : "") + (c.tutorial ? " tutorial" : ""));
        SetUp();  // a fresh game and data folder
        MapDescription map = WholeMission(game->content());
        map.isMain = c.isMain;
        map.isTutorial = c.tutorial;
        map.solutions.exit = StoredRun{.devices = "", .moves = "", .turns = 5, .alarms = 0, .haul = {}, .keys = 0};
        // A campaign map of the same name was left in 9 turns.
        const std::string best = R"({"version": 1, "maps": {"test": 9}})";
        ASSERT_TRUE(game->engine().dataFolder().Write(BestTurns::kFile, engine::Bytes(best.begin(), best.end())));
        keeper().mapStats.push_back(MapStats{.campIndex = 2, .mapIndex = 14, .completionStat = 1, .alarmsStat = 3});
        keeper().customMission = ScreenHandOver::CustomMission{"StartScreen"};
        Start(std::move(map));
        const Json before = SaveToJson(keeper().ConvertDataForSave());
        Moves(kCollectAll);
        Input(c.end);
        const auto* results = mission->object().GetComponent<MissionResults>();
        ASSERT_NE(results, nullptr);
        ASSERT_EQ(results->Shown().has_value(), c.results);
        if (c.results) {
            EXPECT_EQ(results->Shown()->turns, "Turns: 6 (par 5)") << "set against the par alone";
        }
        Pass(MissionExit::kLeaveShadeSeconds + MissionResults::kSeconds + 0.1);
        EXPECT_EQ(Dump()["scene"], "StartScreen");
        EXPECT_EQ(SaveToJson(keeper().ConvertDataForSave()), before);
        EXPECT_FALSE(keeper().customMission) << "the hand-over is spent";
        EXPECT_EQ(game->engine().dataFolder().Read(BestTurns::kFile), engine::Bytes(best.begin(), best.end()));
    }
}

}  // namespace
}  // namespace quon::test
