// The hint and the search's equality on the rules alone: the hint's next move checked against
// the best way out from where it is asked.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <stop_token>
#include <string>
#include <vector>

#include "rules/hint.hpp"
#include "rules/mission_rules.hpp"
#include "rules/solver.hpp"
#include "rules_fixture.hpp"

namespace quon {
namespace {

namespace fs = std::filesystem;

const fs::path kBoards = fs::path(QUON_SOURCE_DIR) / "tests/game/data/solver";
const fs::path kMaps = fs::path(QUON_SOURCE_DIR) / "content/maps";

class SolverRules : public ::testing::Test {
protected:
    static MissionState Start(const fs::path& file) { return test::StartOnRules(file); }
    static void Play(MissionState& state, const std::vector<MissionCommand>& commands) {
        for (const MissionCommand& command : commands) {
            Apply(state, command);
        }
    }
};

// From three places on each of three maps, the hint's move leaves a best way out exactly its
// turns shorter: it is the first move of a best solution from there.
TEST_F(SolverRules, HintIsTheFirstMoveOfABestWayOut) {
    for (const char* name : {"tutorial2", "sample", "hazards"}) {
        const MissionState start = Start(kMaps / (std::string(name) + ".json"));
        const Solution best = quon::Solve(start, {});
        ASSERT_EQ(best.status, Solution::Status::solved) << name;
        for (const std::size_t played : {std::size_t{0}, std::size_t{3}, best.commands.size() / 2}) {
            MissionState here = start;
            Play(here, {best.commands.begin(), best.commands.begin() + static_cast<std::ptrdiff_t>(played)});
            const std::int32_t toGo = quon::Solve(here, {}).turns;
            const Hint hint = NextMove(here, {});
            ASSERT_EQ(hint.status, Hint::Status::move) << name << " after " << played;
            ASSERT_FALSE(hint.commands.empty());
            MissionState next = here;
            Play(next, hint.commands);
            const std::int32_t taken = next.stepStorage.steps - here.stepStorage.steps;
            EXPECT_EQ(taken, 1) << name << " after " << played;
            EXPECT_EQ(quon::Solve(next, {}).turns, toGo - taken) << name << " after " << played;
        }
    }
}

TEST_F(SolverRules, NoHintWhereThereIsNoWayOut) {
    MissionState state = Start(kBoards / "no_way_out.json");
    EXPECT_EQ(NextMove(state, {}).status, Hint::Status::noWayOut);
    Play(state, {MissionCommand::Step(MoveDir::up)});
    EXPECT_EQ(NextMove(state, {}).status, Hint::Status::noWayOut);
    // A stop asked before the search gives up at once.
    std::stop_source stop;
    stop.request_stop();
    EXPECT_EQ(NextMove(Start(kMaps / "sample.json"), {}, stop.get_token()).status, Hint::Status::stopped);
}

// A bound on the states expanded stops the search where it stands, the same on every machine:
// just short of what the solution took it stops, at that many it is found.
TEST_F(SolverRules, AStatesBoundStopsTheSearchAtThatManyStates) {
    const MissionState start = Start(kMaps / "sample.json");
    const Solution free = quon::Solve(start, {});
    ASSERT_EQ(free.status, Solution::Status::solved);
    ASSERT_GT(free.expanded, 1u);
    const Solution cut = quon::Solve(start, {.maxStates = free.expanded - 1});
    EXPECT_EQ(cut.status, Solution::Status::stopped);
    EXPECT_EQ(cut.expanded, free.expanded - 1);
    const Solution enough = quon::Solve(start, {.maxStates = free.expanded});
    EXPECT_EQ(enough.status, Solution::Status::solved);
    EXPECT_EQ(enough.turns, free.turns);
}

// A turn taken back by a rewind is the same node as before it, whatever the history, the rewinds
// left and the messages say, and so is one that differs only in what the view shows; a
// different turn is not. (On a board of droids a rewind may leave
// what a kind keeps beyond its turn record, which is another node.)
TEST_F(SolverRules, SamePlayLeavesOutWhatOnlyARewindReads) {
    const MissionState start = Start(kBoards / "no_way_out.json");  // one setup: one map
    MissionState once = start;
    Play(once, {MissionCommand::Step(MoveDir::right)});
    MissionState rewound = start;
    Play(rewound, {MissionCommand::Step(MoveDir::right), MissionCommand::Skip(), MissionCommand::Rewind()});
    ASSERT_NE(once, rewound);
    EXPECT_TRUE(SamePlay(once, rewound));
    EXPECT_EQ(PlayHash(once), PlayHash(rewound));
    MissionState forgotten = once;
    ForgetHistory(forgotten);
    EXPECT_TRUE(SamePlay(once, forgotten));
    EXPECT_EQ(PlayHash(once), PlayHash(forgotten));
    // Nor what only the view reads: the hero's facing, the search marks, the pages read.
    MissionState seen = once;
    seen.heroLookRight = !seen.heroLookRight;
    seen.noSecrets.push_back({0, 0});
    seen.droidHelpSeen.push_back(1);
    seen.deviceHelpSeen.push_back(2);
    seen.notesRead.push_back(3);
    EXPECT_TRUE(SamePlay(once, seen));
    EXPECT_EQ(PlayHash(once), PlayHash(seen));
    MissionState other = once;
    Play(other, {MissionCommand::Step(MoveDir::left)});
    EXPECT_FALSE(SamePlay(once, other));
    EXPECT_NE(PlayHash(once), PlayHash(other));
}

}  // namespace
}  // namespace quon
