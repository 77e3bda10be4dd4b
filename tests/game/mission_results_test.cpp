// The results shown after a successful exit, and the player's best turns kept beside the save.
#include <gtest/gtest.h>

#include <string>

#include "mission/mission_results.hpp"
#include "progress/best_turns.hpp"
#include "turn_fixture.hpp"

namespace quon::test {
namespace {

// Plays a short mission to its exit and compares the results panel and the best-turns file with
// what the run should give. The file is written before the run and read back after it, both
// through the engine's data folder, so one run tests how the old best is shown and how the new one
// is stored. An aborted run must show no results.
class MissionResultsTest : public TurnTest {
protected:
    // Five turns to the exit, which the sensor on the first step opens; `detour` skips first.
    void RunToTheExit(std::int32_t detour) {
        // The hero starts at (0, 1) and the exit is at (4, 0): four steps right and one up make
        // the five turns of par. Each "space" in the detour spends one more turn, so a detour of 2
        // gives 7. The closing "enter yes" takes the exit and confirms it.
        MapDescription map = Board(5, 2, 0, 1);
        DroidDescription sensor = Entry(DroidType::linecard, 1, 1, 1);
        sensor.artifactType = ArtifactType::ExitTrigger;
        map.droids = {sensor};
        map.solutions.exit = StoredRun{.devices = "", .moves = "", .turns = 5, .alarms = 0, .haul = {}, .keys = 0};
        Start(map);
        std::string moves;
        for (std::int32_t i = 0; i < detour; ++i) moves += "space ";
        Input(moves + "right right right right up enter yes");
    }
    const RunResults& Shown() {
        const auto* results = mission->object().GetComponent<MissionResults>();
        EXPECT_TRUE(results != nullptr && results->Shown());
        return *results->Shown();
    }
    engine::DataFolder& Folder() { return game->engine().dataFolder(); }
    std::string FileText() {
        const auto bytes = Folder().Read(BestTurns::kFile);
        return bytes ? std::string(bytes->begin(), bytes->end()) : "";
    }
};

TEST_F(MissionResultsTest, TheRunIsShownAgainstParAndTheBestAndANewBestIsKept) {
    struct Case {
        const char* kept;  // the file before the run, or null
        std::int32_t detour;
        const char* turns;
        bool newBest;
        std::int32_t best;  // in the file after
    };
    // The cases are no file, a beaten best, a best that stands, and an entry that is not a number.
    // In the third, 7 turns against a kept 5 leaves 5 in the file. In the last, the unreadable
    // best is not shown and the run counts as a new best.
    const Case cases[] = {
        {nullptr, 1, "Turns: 6 (par 5)", true, 6},
        {R"({"version": 1, "maps": {"test": 6}})", 0, "Turns: 5 (par 5, your best 6)", true, 5},
        {R"({"version": 1, "maps": {"test": 5}})", 2, "Turns: 7 (par 5, your best 5)", false, 5},
        {R"({"version": 1, "maps": {"test": "five"}})", 0, "Turns: 5 (par 5)", true, 5},  // kept aside
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.turns);
        SetUp();  // a fresh game and data folder
        if (c.kept != nullptr) {
            const std::string text = c.kept;
            ASSERT_TRUE(Folder().Write(BestTurns::kFile, engine::Bytes(text.begin(), text.end())));
        }
        RunToTheExit(c.detour);
        const RunResults& shown = Shown();
        EXPECT_EQ(shown.turns, c.turns);
        EXPECT_EQ(shown.newBest, c.newBest);
        EXPECT_EQ(shown.alarms, "Alarms: 0");
        EXPECT_EQ(shown.haul, "Haul: 0/0 schemes, 0/0 metals, 0/0 batteries, 0/0 chips");
        // An empty problem means the file reads cleanly after the run, even where the one before
        // it was damaged.
        std::string problem;
        EXPECT_EQ(BestTurns::Read(Folder(), problem).Of("test"), c.best);
        EXPECT_EQ(problem, "");
        // Only the last case has both this turns text and a file beforehand, so it alone must
        // leave a ".damaged" copy.
        EXPECT_EQ(Folder().Exists(std::string(BestTurns::kFile) + ".damaged"), std::string(c.turns) == "Turns: 5 (par 5)" && c.kept != nullptr);
    }
}

TEST_F(MissionResultsTest, AnAbortShowsNoResults) {
    Start(Board(5, 2, 0, 1));
    Input("right escape yes");
    // Leaving may have taken the mission away already, so a missing mission, a missing panel and a
    // panel that was not shown all pass.
    const auto* results = mission != nullptr ? mission->object().GetComponent<MissionResults>() : nullptr;
    EXPECT_TRUE(results == nullptr || !results->Shown());
}

}  // namespace
}  // namespace quon::test
