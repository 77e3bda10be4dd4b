// The map editor's screen driven by flow tokens, as the player drives it: from the start menu,
// placing, stepping properties, typing the map's name, undo and redo, the live proof and the save.
#include <unistd.h>

#include <iostream>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "progress/save_file.hpp"
#include "quon_command.hpp"
#include "screen_flow.hpp"

namespace quon {
namespace {

namespace fs = std::filesystem;

fs::path TestDataDir() {
    return fs::temp_directory_path() / ("quon-editor-test-" + std::to_string(::getpid()));
}

class MapEditorScreenTest : public test::ScreenFlowTest {
protected:
    MapEditorScreenTest() : ScreenFlowTest({.size = {1920, 1080}, .dataDir = TestDataDir()}) {}
    ~MapEditorScreenTest() override {
        std::error_code ignored;
        fs::remove_all(TestDataDir(), ignored);
    }

    Json Screen(const Json& dump) { return dump["screen"]; }
    static std::string Row(const Json& screen, const std::string& name) {
        for (const auto& row : screen["rows"]) {
            if (row["name"] == name) return row["value"];
        }
        return "(no row " + name + ")";
    }
};

TEST_F(MapEditorScreenTest, StartMenuOpensANewMap) {
    Open("StartScreen");
    const Json editor = Play("press:map_editor");
    ASSERT_EQ(editor["scene"], "MapEditor");
    EXPECT_EQ(Screen(editor)["map"]["size"], Json({8, 8}));
    EXPECT_EQ(Screen(editor)["map"]["entities"], Json::array());
    EXPECT_EQ(Screen(editor)["selected"], "map");
    // A new board's exit waits for a sensor that opens it.
    EXPECT_EQ(Screen(editor)["proof"], "no way out");
    EXPECT_FALSE(Screen(editor)["canUndo"]);
}

TEST_F(MapEditorScreenTest, PlacesEditsUndoesProvesAndSaves) {
    Open("MapEditor");
    // A sensor on the way to the exit that opens it: the map can be finished.
    Json screen = Screen(Play("press:palette_linecard press:cell_3.3 press:palette_linecard"));
    ASSERT_EQ(screen["map"]["entities"].size(), 1u);
    EXPECT_EQ(screen["map"]["entities"][0]["kind"], "linecard");
    EXPECT_EQ(screen["map"]["entities"][0]["cell"], Json({3, 3}));
    EXPECT_EQ(screen["selected"], 0);
    EXPECT_EQ(Row(screen, "prop gives"), "Gives: none");
    screen = Screen(Play("press:prop_gives_- press:prop_gives_- press:prop_gives_- press:prop_gives_- press:prop_gives_-"));
    EXPECT_EQ(Row(screen, "prop gives"), "Gives: ExitTrigger");
    EXPECT_EQ(screen["proof"], "par 14 turns; complete run 14 turns, 0 alarms");

    // Dragged off the board it is gone; undo brings it back, redo takes it away again.
    screen = Screen(Play("drag:cell_3.3>palette_hero"));
    EXPECT_EQ(screen["map"]["entities"], Json::array());
    EXPECT_EQ(screen["proof"], "no way out");
    screen = Screen(Play("press:undo"));
    EXPECT_EQ(screen["map"]["entities"].size(), 1u);
    EXPECT_EQ(screen["canRedo"], true);
    EXPECT_EQ(Screen(Play("press:redo"))["map"]["entities"], Json::array());
    screen = Screen(Play("press:undo"));

    // Moved by a drag, the hero's start too; the proof follows.
    screen = Screen(Play("drag:cell_0.7>cell_3.4"));
    EXPECT_EQ(screen["map"]["hero"], Json({3, 4}));
    EXPECT_EQ(screen["selected"], "hero");
    EXPECT_EQ(Row(Screen(Play("press:hero_facing_+")), "hero facing"), "Facing: left");
    screen = Screen(Play("press:undo"));
    EXPECT_EQ(Row(screen, "hero facing"), "Facing: right");
    EXPECT_EQ(screen["proof"], "par 8 turns; complete run 8 turns, 0 alarms");

    // The par run plays on the board a turn at a time, and stops at the next press.
    screen = Screen(Play("press:play_solution"));
    ASSERT_NE(screen["solution"], nullptr);
    EXPECT_EQ(screen["solution"]["of"], 10) << "the 8 turns, the leave and its yes";
    const int step = screen["solution"]["step"];
    EXPECT_GT(Screen(Play("wait:1"))["solution"]["step"].get<int>(), step);
    EXPECT_EQ(Screen(Play("press:play_solution"))["solution"], nullptr);

    // Typed into the name field, saved into the data folder's maps folder.
    screen = Screen(Play("press:cell_6.6 press:field_name type:_first press:field_name"));
    EXPECT_EQ(screen["map"]["name"], "newmap first");
    screen = Screen(Play("press:save"));
    const fs::path file = TestDataDir() / "maps" / "newmap first.json";
    EXPECT_EQ(screen["saved"], "maps/newmap first.json") << screen["notice"];
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("\"name\": \"newmap first\""), std::string::npos) << text.str();

    // The custom maps list shows it with its par.
    const Json list = Play("press:back press:custom_maps wait:1");
    ASSERT_EQ(list["scene"], "CustomMaps");
    ASSERT_EQ(list["screen"]["maps"].size(), 1u);
    EXPECT_EQ(list["screen"]["maps"][0]["file"], "newmap first.json");
    EXPECT_EQ(list["screen"]["maps"][0]["par"], "par 8 turns");
}

TEST_F(MapEditorScreenTest, SavingShowsTheLoadersRefusalAndTheChecksWarningsByTheirCells) {
    Open("MapEditor");
    // A trap cannot stand in the bottom row: the loader's own words, with the file and pointer.
    Json screen = Screen(Play("press:field_name type:_bad press:field_name press:palette_trap press:cell_4.7 press:save"));
    EXPECT_EQ(screen["saved"], nullptr);
    const std::string notice = screen["notice"];
    EXPECT_NE(notice.find("Not saved: "), std::string::npos) << notice;
    EXPECT_NE(notice.find("Not saved: maps/newmap bad.json:/droids/0/ypos: a trap cannot be in the bottom row"),
              std::string::npos)
        << notice;
    EXPECT_FALSE(fs::exists(TestDataDir() / "maps" / "newmap bad.json"));
    // Nor is it test played.
    const Json refused = Play("key:P");
    EXPECT_EQ(refused["scene"], "MapEditor");
    EXPECT_NE(Screen(refused)["notice"].get<std::string>().find("Not playable yet: newmap bad.json:/droids/0/ypos"),
              std::string::npos)
        << Screen(refused)["notice"];

    // Moved up it saves, and a radar that sees only its own cell is warned of at its cell.
    screen = Screen(Play("press:palette_trap drag:cell_4.7>cell_4.6 press:palette_droidRadar press:cell_2.2 press:save"));
    EXPECT_NE(screen["saved"], nullptr) << screen["notice"];
    ASSERT_EQ(screen["warnings"].size(), 1u) << screen["warnings"];
    EXPECT_EQ(screen["warnings"][0]["cell"], Json({2, 2}));
    EXPECT_NE(screen["warnings"][0]["warning"].get<std::string>().find("RadarRadius 0"), std::string::npos);
    EXPECT_EQ(Row(Screen(Play("press:palette_droidRadar press:cell_2.2")), "warning"),
              "warning: RadarRadius 0: the radar sees only its own cell");
    // The next edit makes them stale.
    EXPECT_EQ(Screen(Play("press:undo"))["warnings"], Json::array());
}

TEST_F(MapEditorScreenTest, KeysUndoRedoSaveAndRemoveAndEscapeLetsGoFirst) {
    Open("MapEditor");
    Play("press:palette_robot press:cell_2.2");
    auto withControl = [this](engine::Key key) {
        engine::InputQueue& queue = game->engine().inputQueue();
        const double now = game->engine().clock().realTime();
        queue.Push(engine::InputEvent::KeyDown(engine::Key::Control, now));
        queue.Press(key, now);
        queue.Push(engine::InputEvent::KeyUp(engine::Key::Control, now));
        game->RunFor(0.5);
        return Screen(Dump());
    };
    EXPECT_EQ(withControl(engine::Key::Z)["map"]["entities"], Json::array());
    EXPECT_EQ(withControl(engine::Key::Y)["map"]["entities"].size(), 1u);
    EXPECT_EQ(withControl(engine::Key::S)["saved"], "maps/newmap.json");
    EXPECT_EQ(Screen(Play("key:Z"))["map"]["entities"].size(), 1u) << "Z alone is no undo";
    // Escape puts the palette entry down, then lets go of the selection, then leaves; Delete
    // removes the selection.
    EXPECT_EQ(Screen(Play("escape"))["brush"], nullptr);
    EXPECT_EQ(Screen(Play("press:cell_2.2"))["selected"], 0);
    game->engine().inputQueue().Press(engine::Key::Delete, game->engine().clock().realTime());
    game->RunFor(0.5);
    EXPECT_EQ(Screen(Dump())["map"]["entities"], Json::array());
    EXPECT_EQ(Screen(Play("press:undo press:cell_2.2"))["selected"], 0);
    EXPECT_EQ(Screen(Play("escape"))["selected"], "map");
    EXPECT_EQ(Play("escape wait:1")["scene"], "StartScreen");
}

TEST_F(MapEditorScreenTest, TestPlayIsAMissionOnTheMapAndLeavingItComesBackToTheMapUnchanged) {
    Open("MapEditor");
    const Json before = Screen(Play("press:palette_linecard press:cell_0.6 press:palette_linecard press:prop_gives_- "
                                    "press:prop_gives_- press:prop_gives_- press:prop_gives_- press:prop_gives_-"));
    const Json mission = Play("key:P");
    ASSERT_EQ(mission["scene"], "NinjaTest");
    EXPECT_EQ(mission["mission"]["hero"]["x"], 0);
    EXPECT_EQ(mission["mission"]["hero"]["y"], 7);
    const Json back = Play("escape yes wait:3");
    ASSERT_EQ(back["scene"], "MapEditor");
    EXPECT_EQ(Screen(back)["map"], before["map"]);
    EXPECT_TRUE(Screen(back)["canUndo"]) << "the edits are kept with their history";
    EXPECT_EQ(keeper().customMission, std::nullopt);
}

#ifdef QUON_PATH

// The public `quon flow` reaches the editor from the start menu and presses its controls; the
// map it saves is in the data folder given, and the player's progress file is left as it was.
TEST(MapEditorCommand, FlowBuildsProvesAndSavesAMap) {
    const fs::path dir = TestDataDir();
    fs::remove_all(dir);
    {
        engine::FileDataFolder data(dir);
        nrbf::QuonSave save;
        save.IsTutorialPassed = true;
        ASSERT_TRUE(WriteSaveFile(data, save, std::cerr));
    }
    const std::string save = test::ReadAll(dir / "saveGame.sav");
    const test::CommandRun run = test::Run(
        QUON_PATH, "flow --data-dir " + dir.string() +
                       " --moves \"press:menu press:map_editor press:palette_linecard press:cell_6.1 press:prop_gives_- "
                       "press:prop_gives_- press:prop_gives_- press:prop_gives_- press:prop_gives_- press:save\"");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.lines.size(), 1u);
    const nlohmann::json dump = nlohmann::json::parse(run.lines[0]);
    EXPECT_EQ(dump["scene"], "MapEditor");
    EXPECT_EQ(dump["screen"]["proof"], "par 14 turns; complete run 14 turns, 0 alarms");
    EXPECT_EQ(dump["screen"]["saved"], "maps/newmap.json");
    EXPECT_TRUE(fs::exists(dir / "maps" / "newmap.json"));
    EXPECT_EQ(test::ReadAll(dir / "saveGame.sav"), save);
    fs::remove_all(dir);
}

#endif

}  // namespace
}  // namespace quon
