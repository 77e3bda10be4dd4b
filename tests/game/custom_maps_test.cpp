// The "Custom maps" list and the missions played from it: the player's maps folder listed with
// each map's par or its loader error, a broken file never loaded, and a map played to its exit
// changing nothing of the saved game.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/canvas.hpp"
#include "engine/data_folder.hpp"
#include "mission/mission_scene.hpp"
#include "progress/best_turns.hpp"
#include "progress/custom_maps.hpp"
#include "progress/save_file.hpp"
#include "progress/save_json.hpp"
#include "quon_command.hpp"
#include "screen_flow.hpp"
#include "screens/screen_scenes.hpp"

namespace quon::test {
namespace {

namespace fs = std::filesystem;

// Two turns out past a radar's help page, one alarm; the loader takes it.
const fs::path kGoodMap = fs::path(QUON_SOURCE_DIR) / "tests/game/data/solver/alarm_detour.json";
// Well-formed JSON with a number where the name belongs, so the loader's type check rejects it,
// not the parser.
constexpr const char* kBrokenMap = R"({"name": 5})";
// Holds the file's name, so the broken map has to be stored as broken.json for the comparisons to
// match.
constexpr const char* kBrokenError = "maps/broken.json:/name: expected string, got integer";
// From the splash of a game past the tutorial to the list, the good map's briefing, its mission
// and its exit.
constexpr const char* kToTheList = "press:menu press:custom_maps";
// Presses map_1, so it needs a folder where the good map comes second, as PutBoth leaves it.
constexpr const char* kPlayTheGoodMap = "press:map_1 press:go up ok up escape yes wait:3";

// The total of 7 gives the comparisons before and after a mission a value other than the default
// to watch.
nrbf::QuonSave PastTheTutorial() {
    nrbf::QuonSave save;
    save.IsTutorialPassed = true;
    save.mtlTotal = 7;
    return save;
}

class CustomMapsFlow : public ScreenFlowTest {
protected:
    explicit CustomMapsFlow(ScreenOptions options = {}) : ScreenFlowTest(options) {}
    void SetUp() override {
        ScreenFlowTest::SetUp();
        // Only writes the file. The tests add their maps next and call StartFlow last, so both
        // save and maps are in place when the flow begins.
        ASSERT_TRUE(WriteSaveFile(game->engine().dataFolder(), PastTheTutorial(), std::cerr));
    }
    // A failed ASSERT returns from this helper alone; the test goes on, already marked as failed.
    void Put(const std::string& name, const std::string& text) {
        ASSERT_TRUE(CustomMapsFolder(game->engine().dataFolder())->Write(name, engine::Bytes(text.begin(), text.end())));
    }
    // The list is in order of file name: broken.json becomes map 0 and detour.json map 1.
    void PutBoth() {
        Put("broken.json", kBrokenMap);
        Put("detour.json", ReadAll(kGoodMap));
    }
    // Looks the control up by its real name, with a space as in "map 0", not by the underscore
    // form used in moves.
    bool Shown(const Json& dump, const std::string& control) {
        for (const auto& c : dump["controls"]) {
            if (c["name"] == control) return true;
        }
        return false;
    }

    // Twenty maps: the rows in view lie inside the window, clear of Back, and the wheel brings
    // the later ones into view.
    void ScrollThrough(engine::Vec2 window) {
        // The names run from m10 to m29. Starting at 10 keeps two digits in each, so the order by
        // name is also the order by number and entry 19 is m29.json.
        for (int k = 0; k < 20; ++k) Put("m" + std::to_string(10 + k) + ".json", ReadAll(kGoodMap));
        StartFlow(*game);
        const Json top = Play(kToTheList);
        const Json& shown = top["screen"]["shownEntries"];
        ASSERT_FALSE(shown.empty());
        // If all twenty fitted there would be nothing to scroll and the rest would prove nothing.
        EXPECT_LT(shown.size(), 20u);
        EXPECT_EQ(shown[0], 0);
        EXPECT_TRUE(top["screen"]["more"]["below"]);
        engine::Rect back{};
        // A place is added here only for controls not named "back", since just the chosen side of
        // the conditional below runs. Every other control counts as a row, and the size check
        // after the loop then fails on any stray one.
        std::vector<engine::Rect> rows;
        for (const auto& control : screens::ShownControls(game->engine())) {
            const engine::Rect r = control.object->GetComponentInParent<engine::Canvas>()->ScreenRect(*control.object);
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= window.x && r.y + r.height <= window.y) << control.name;
            (control.name == "back" ? back : rows.emplace_back()) = r;
        }
        EXPECT_EQ(rows.size(), shown.size());
        // Screen y grows downward: with Back starting at 600, a row may end at 600 but not lower.
        for (const engine::Rect& r : rows) EXPECT_LE(r.y + r.height, back.y) << "a row over Back";
        // The event only waits in the queue; the short wait played next gives the frames that
        // handle it.
        game->engine().inputQueue().Push(engine::InputEvent::Wheel(-30, game->engine().clock().realTime()));
        const Json bottom = Play("wait:0.1");
        // Entries count from 0, so 19 is the last of the twenty and the wheel has reached the end.
        EXPECT_EQ(bottom["screen"]["shownEntries"].back(), 19);
        EXPECT_TRUE(bottom["screen"]["more"]["above"]);
        EXPECT_FALSE(bottom["screen"]["more"]["below"]);
    }
};

class CustomMapsPortrait : public CustomMapsFlow {
protected:
    CustomMapsPortrait() : CustomMapsFlow({0, {800, 1280}}) {}
};

// The size passed here is only the limit for the checks. The window itself comes from the
// fixture's options, so the two must agree.
TEST_F(CustomMapsFlow, ManyMapsScrollInALandscapeWindow) { ScrollThrough({1280, 720}); }
TEST_F(CustomMapsPortrait, ManyMapsScrollInAPortraitWindow) { ScrollThrough({800, 1280}); }

TEST_F(CustomMapsFlow, ListsEachMapWithItsParAndABrokenOneWithItsErrorThatNoPressLoads) {
    PutBoth();
    StartFlow(*game);
    const Json list = Play(kToTheList);
    ASSERT_EQ(list["scene"], kCustomMapsScene);
    const Json& maps = list["screen"]["maps"];
    ASSERT_EQ(maps.size(), 2u);
    EXPECT_EQ(maps[0]["file"], "broken.json");
    EXPECT_TRUE(maps[0]["par"].is_null());
    // The whole list is compared, so a second error for the same file would fail too.
    EXPECT_EQ(maps[0]["errors"], Json::array({kBrokenError}));
    EXPECT_EQ(maps[1]["title"], "solver_alarm_detour");
    EXPECT_EQ(maps[1]["par"], "par 2 turns") << "searched: no runs are stored beside it";
    EXPECT_TRUE(maps[1]["errors"].is_null());
    EXPECT_FALSE(Shown(list, "map 0")) << "a broken file takes no press";
    EXPECT_TRUE(Shown(list, "map 1"));
    // Looks at the text object itself, so the error must be on screen for the player and not just
    // in the dump.
    const engine::SceneObject* detail = game->engine().root().Find("CustomMaps/Canvas/ListPanel/ScrollView/Content/map 0/detail");
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->text->text, kBrokenError);
}

TEST_F(CustomMapsFlow, AMapPlayedToItsExitLeavesTheSavedGameAsItWasAndComesBack) {
    PutBoth();
    // A campaign map of the same name was left in 9 turns: not this map's record.
    const std::string best = R"({"version": 1, "maps": {"solver_alarm_detour": 9}})";
    // Written before StartFlow, so the flow runs with this record already in the folder.
    ASSERT_TRUE(game->engine().dataFolder().Write(BestTurns::kFile, engine::Bytes(best.begin(), best.end())));
    StartFlow(*game);
    Play(kToTheList);
    // The record is matched to the map by more than its name: the 9 turns stored for the same name
    // must not appear here.
    EXPECT_EQ(Play("press:map_1")["screen"]["briefing"]["record"], "");
    Play("press:back");
    // Both copies are taken with the flow running and the briefing already visited once, so they
    // differ later only if playing the map changes something.
    const Json before = SaveToJson(keeper().ConvertDataForSave());
    const auto file = game->engine().dataFolder().Read(kSaveFile);
    // Drops the scenes visited so far, so index 1 below counts from the press on the map: first
    // its briefing, then the mission.
    scenes.clear();
    const Json after = Play(kPlayTheGoodMap);
    EXPECT_EQ(scenes[1], kMissionScene);
    EXPECT_EQ(after["scene"], kCustomMapsScene);
    EXPECT_EQ(SaveToJson(keeper().ConvertDataForSave()), before);
    // Progress is compared in the keeper, in the save file's bytes and in the best turns file, so
    // a change in just one of them is caught.
    EXPECT_EQ(game->engine().dataFolder().Read(kSaveFile), file);
    EXPECT_EQ(game->engine().dataFolder().Read(BestTurns::kFile), engine::Bytes(best.begin(), best.end()));
    EXPECT_FALSE(keeper().customMission);
}

TEST_F(CustomMapsFlow, TheBriefingsBackComesBackAndTheListsBackGoesToTheStartMenu) {
    PutBoth();
    StartFlow(*game);
    Play(kToTheList);
    EXPECT_EQ(Play("press:map_1 press:back")["scene"], kCustomMapsScene);
    // The flag must be cleared when leaving by Back as well as by the map's exit, or it would
    // still be set for whatever is played next.
    EXPECT_FALSE(keeper().customMission) << "the briefing left unplayed";
    EXPECT_EQ(Play("escape wait:1")["scene"], kStartMenuScene);
}

// A map marked as a tutorial's plays as a plain one: the equipped devices make its skill bar,
// and an abort leaves it.
TEST_F(CustomMapsFlow, AMapMarkedAsATutorialsPlaysAsAPlainOne) {
    Json map = Json::parse(ReadAll(kGoodMap));
    map["isTutorial"] = true;
    Put("tutorial.json", map.dump());
    StartFlow(*game);
    // Set on the running keeper before the mission opens; this is the device the skill bar should
    // hold.
    keeper().devicesToLoad = {Device(QuonDeviceIdentifier::Shield, 3, 1)};
    Play(kToTheList);
    // The only file in the folder, so it is map 0 here.
    const Json mission = Play("press:map_0 press:go");
    ASSERT_EQ(mission["scene"], kMissionScene);
    const Json& bar = mission["mission"]["skillBar"];
    // Stops before bar[0] is read from an empty list.
    ASSERT_FALSE(bar.empty()) << "a tutorial's suit has no bar";
    EXPECT_FALSE(bar[0]["device"].is_null()) << bar;
    EXPECT_EQ(Play("escape yes wait:2")["scene"], kCustomMapsScene);
}

TEST_F(CustomMapsFlow, AnEmptyFolderSaysHowToMakeMaps) {
    StartFlow(*game);
    const Json list = Play(kToTheList);
    EXPECT_TRUE(list["screen"]["maps"].empty());
    EXPECT_TRUE(list["screen"]["empty"]);
    const engine::SceneObject* text = game->engine().root().Find("CustomMaps/Canvas/ListPanel/Empty");
    ASSERT_NE(text, nullptr);
    // Only the command's name is looked for, so the wording around it may change.
    EXPECT_NE(text->text->text.find("quon edit"), std::string::npos);
}

#ifdef QUON_PATH

// `quon flow` on a data folder of its own: the file it saves is the player's.
TEST(CustomMapsCommand, FlowListsBothPlaysTheGoodOneAndRefusesTheBrokenOne) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("quon-custom-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    {
        // Lives in a block of its own, so this object is gone before another process works on the
        // same folder.
        engine::FileDataFolder data(dir);
        ASSERT_TRUE(WriteSaveFile(data, PastTheTutorial(), std::cerr));
    }
    fs::create_directories(dir / "maps");
    fs::copy_file(kGoodMap, dir / "maps" / "detour.json");
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // command runs.
    std::ofstream(dir / "maps" / "broken.json") << kBrokenMap;
    // The file's bytes before the run, to compare with what the command leaves behind.
    const std::string save = ReadAll(dir / "saveGame.sav");
    const std::string flow = "flow --data-dir " + dir.string() + " --trace --moves ";

    // The quotes keep all the moves together as one argument. With --trace there is a line for
    // each move: index 1 is the list after press:custom_maps, index 3 the mission after press:go.
    const CommandRun run = Quon(flow + "\"" + kToTheList + " " + kPlayTheGoodMap + "\"");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_GE(run.lines.size(), 3u);
    const auto list = nlohmann::json::parse(run.lines[1]);
    EXPECT_EQ(list["screen"]["maps"][0]["errors"], nlohmann::json::array({kBrokenError}));
    EXPECT_EQ(nlohmann::json::parse(run.lines[3])["scene"], kMissionScene);
    EXPECT_EQ(nlohmann::json::parse(run.lines.back())["scene"], kCustomMapsScene);
    EXPECT_EQ(ReadAll(dir / "saveGame.sav"), save) << "progress and statistics as they were";
    // No record of best turns is even created, though the map was played to its end.
    EXPECT_FALSE(fs::exists(dir / BestTurns::kFile));

    // The broken map is listed but takes no press, so the move finds no control and the command
    // ends with code 2, naming the control as it was typed.
    const CommandRun broken = Quon(flow + "\"" + kToTheList + " press:map_0\"");
    EXPECT_EQ(broken.exitCode, 2);
    EXPECT_NE(broken.err.find("no control 'map_0'"), std::string::npos) << broken.err;
    fs::remove_all(dir);
}

#endif

}  // namespace
}  // namespace quon::test
