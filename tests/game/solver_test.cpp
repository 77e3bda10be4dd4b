// The solver and the hint as the player runs them: small boards with known answers through
// quon-solve (answers, exit codes, and the moves replayed through quon play), and the hint token.
// The hint's moves and the search's equality on the rules alone are in tests/rules.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "quon_command.hpp"

namespace quon {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

const fs::path kBoards = fs::path(QUON_SOURCE_DIR) / "tests/game/data/solver";
const fs::path kMaps = fs::path(QUON_SOURCE_DIR) / "content/maps";

#if defined(QUON_PATH) && defined(QUON_SOLVE_PATH)

test::CommandRun Solve(const std::string& args) { return test::Run(QUON_SOLVE_PATH, args); }

struct BoardCase {
    const char* name;
    fs::path map;
    const char* devices;  // "" for none
    const char* goal;
    int exitCode;
    int turns = 0;
    int alarms = 0;
    const char* moves = nullptr;  // pinned where the board leaves one best answer
};

std::string DeviceArgs(const BoardCase& c) {
    return std::string(c.devices).empty() ? "" : std::string(" --devices ") + c.devices;
}

class SolverBoards : public ::testing::TestWithParam<BoardCase> {};

// The answer, its exit code, and a solved board's moves ending in that exit through quon play.
TEST_P(SolverBoards, AnswerAndReplay) {
    const BoardCase& c = GetParam();
    const test::CommandRun run = Solve(c.map.string() + DeviceArgs(c) + " --goal " + c.goal + " --json");
    ASSERT_EQ(run.exitCode, c.exitCode) << run.err;
    ASSERT_EQ(run.lines.size(), 1u) << run.err;
    const Json out = Json::parse(run.lines[0]);
    EXPECT_EQ(out["goal"], c.goal);
    EXPECT_EQ(out["solved"], c.exitCode == 0);
    if (c.exitCode != 0) {
        EXPECT_TRUE(out["moves"].is_null());
        return;
    }
    EXPECT_EQ(out["turns"], c.turns);
    EXPECT_EQ(out["alarms"], c.alarms);
    if (c.moves != nullptr) {
        EXPECT_EQ(out["moves"], c.moves);
    }
    const test::CommandRun played = test::Quon("play " + c.map.string() + " --rules-only" + DeviceArgs(c) +
                                               " --moves \"" + out["moves"].get<std::string>() + "\"");
    ASSERT_EQ(played.exitCode, 0) << played.err;
    const Json end = Json::parse(played.lines.back());
    EXPECT_EQ(end["outcome"], "exit");
    EXPECT_EQ(end["turn"], c.turns);
    EXPECT_EQ(end["attempt"], 1);
    EXPECT_EQ(end["alarms"], c.alarms);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, SolverBoards,
    ::testing::Values(
        BoardCase{"NoWayOut", kBoards / "no_way_out.json", "", "exit", 3},
        BoardCase{"NeedsADeviceWithout", kBoards / "needs_device.json", "", "exit", 3},
        BoardCase{"NeedsADeviceWith", kBoards / "needs_device.json", "Distorter:1", "exit", 0, 1, 0,
                  "key1 tap:1,0 escape yes"},
        BoardCase{"AlarmShortestForExit", kBoards / "alarm_detour.json", "", "exit", 0, 2, 1, "up ok up escape yes"},
        // Two shortest ways out, the first one tried crossing the radar: the quiet one is taken.
        BoardCase{"AlarmTieForExit", kBoards / "alarm_tie.json", "", "exit", 0, 3, 0},
        BoardCase{"AlarmDetourForComplete", kBoards / "alarm_detour.json", "", "complete", 0, 4, 0,
                  "right up ok up left escape yes"},
        // Only a rewind would give back a waiting jump's energy for the second door.
        BoardCase{"RewindTrickNotTaken", kBoards / "rewind_trick.json", "PowerBank:2,PhaseDoor:2", "exit", 3},
        // The jump clears four cells in one turn: the distance still to go counts a stride of its reach.
        BoardCase{"PhaseJumpBeatsTheCells", kBoards / "phase_jump.json", "PowerBank:2,PhaseDoor:3", "exit", 0, 4, 0},
        // A blast takes a terminal and its metal off the board: it never hands the loot over.
        BoardCase{"BlastTakesTheLootAway", kBoards / "blast_loot.json", "ShellInductor:2", "complete", 3},
        BoardCase{"SampleExit", kMaps / "sample.json", "", "exit", 0, 19, 2},
        BoardCase{"TutorialComplete", kMaps / "tutorial3.json", "", "complete", 0, 13, 0}),
    [](const ::testing::TestParamInfo<BoardCase>& board) { return std::string(board.param.name); });

TEST(SolverBoards, TheRewindTrickIsRealOnTheRulesPath) {
    const test::CommandRun played =
        test::Quon("play " + (kBoards / "rewind_trick.json").string() +
                   " --rules-only --devices PowerBank:2,PhaseDoor:2 --moves "
                   "\"right skip key2 backspace tap:3,0 right key2 tap:6,0 escape yes\"");
    ASSERT_EQ(played.exitCode, 0) << played.err;
    EXPECT_EQ(Json::parse(played.lines.back())["outcome"], "exit");
}

TEST(SolverCommand, ExitCodes) {
    const struct {
        std::string args;
        int exitCode;
    } cases[] = {
        {"--help", 0},
        // No time at all: the search stops at its first state, however big the map.
        {(kMaps / "hazards.json").string() + " --goal complete --seconds 0", 4},
        {(kMaps / "sample.json").string() + " --goal sideways", 2},
        {(kMaps / "sample.json").string() + " --devices Nothing:1", 2},
        {(kMaps / "sample.json").string() + " --max-turns many", 2},
        {"", 2},
        {(kBoards / "missing.json").string(), 1},
        {(kBoards / "no_way_out.json").string() + " --max-turns 0", 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Solve(c.args).exitCode, c.exitCode) << c.args;
    }
}

TEST(SolverCommand, TextNamesTheAnswer) {
    const test::CommandRun run = Solve((kBoards / "alarm_detour.json").string());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_GE(run.lines.size(), 4u);
    EXPECT_EQ(run.lines[0], "solved (goal exit): 2 turns, 1 alarms");
    EXPECT_EQ(run.lines[2], "moves: up ok up escape yes");  // the radar's help page closed
    const test::CommandRun none = Solve((kBoards / "no_way_out.json").string() + " --max-turns 9");
    ASSERT_FALSE(none.lines.empty());
    EXPECT_EQ(none.lines[0], "no solution (goal exit) within 9 turns");
}

// The hint token on both paths: the next move's tokens, null where there is no way out.
TEST(HintToken, DumpedOnBothPaths) {
    for (const char* path : {" --rules-only", ""}) {
        const test::CommandRun run =
            test::Quon("play " + (kBoards / "needs_device.json").string() + path + " --devices Distorter:1 --moves hint");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(Json::parse(run.lines.back())["hint"], "key1 tap:1,0") << path;
        const test::CommandRun none =
            test::Quon("play " + (kBoards / "no_way_out.json").string() + path + " --moves \"up hint\"");
        ASSERT_EQ(none.exitCode, 0) << none.err;
        const Json dump = Json::parse(none.lines.back());
        EXPECT_TRUE(dump.contains("hint") && dump["hint"].is_null()) << path;
        EXPECT_EQ(dump["turn"], 1) << path;  // the hint is no turn
    }
}

#endif  // QUON_PATH && QUON_SOLVE_PATH

}  // namespace
}  // namespace quon
