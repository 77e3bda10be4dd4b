// The stored solutions of every shipped map, played through quon play on both paths as the player
// runs it: each still ends in a successful exit with the turns, alarms and haul it records, so a
// rule change that breaks or alters a map fails here.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/content.hpp"
#include "content/map_solutions.hpp"
#include "quon_command.hpp"
#include "rules/skill_table.hpp"

#ifdef QUON_PATH

namespace quon {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

const fs::path kContent = fs::path(QUON_SOURCE_DIR) / "content";

enum class Goal { exit, complete };

struct SolutionCase {
    std::string map;  // the file's stem under content/maps
    Goal goal;
    bool rulesOnly;
};

// Every solutions file, by name only: the cases are listed in every run of this program, so they
// must be cheap. quon-check holds every shipped map to having one.
std::vector<SolutionCase> Cases() {
    std::vector<SolutionCase> cases;
    ContentErrors errors;
    for (const fs::path& file : JsonFilesUnder(kContent / Content::kMapsDir, errors)) {
        if (!IsSolutionsFile(file)) continue;
        for (Goal goal : {Goal::exit, Goal::complete}) {
            for (bool rulesOnly : {true, false}) cases.push_back({MapFileOf(file).stem().string(), goal, rulesOnly});
        }
    }
    return cases;
}

std::string CaseName(const SolutionCase& c) {
    return c.map + (c.goal == Goal::exit ? "_exit" : "_complete") + (c.rulesOnly ? "_rulesOnly" : "_inputPath");
}

void PrintTo(const SolutionCase& c, std::ostream* out) { *out << CaseName(c); }

const Content& Shipped() {
    static const Content content = [] {
        ContentErrors errors;
        Content loaded = Content::Load(kContent, SkillShapeOfType, errors);
        for (const auto& e : errors) ADD_FAILURE() << e.ToString();
        return loaded;
    }();
    return content;
}

struct ShippedMap {
    const MapDescription* map = nullptr;
    fs::path file;
};

ShippedMap FindShipped(const std::string& stem) {
    const Content& content = Shipped();
    for (std::size_t i = 0; i < content.Maps().size(); ++i) {
        if (content.MapFiles()[i].stem() == stem) return {&content.Maps()[i].mapDescription, content.MapFiles()[i]};
    }
    return {};
}

Json Haul(const StoredRun& run) {
    return {{"schemes", run.haul.schemes}, {"metals", run.haul.metals}, {"batteries", run.haul.batteries},
            {"chips", run.haul.chips}};
}

class StoredSolutionTest : public ::testing::TestWithParam<SolutionCase> {};

TEST_P(StoredSolutionTest, EndsInTheRecordedExit) {
    const SolutionCase& c = GetParam();
    const ShippedMap shipped = FindShipped(c.map);
    ASSERT_NE(shipped.map, nullptr) << c.map << " did not load";
    const MapSolutions& solutions = shipped.map->solutions;
    if (!solutions.notMeantToBeFinished.empty()) {
        EXPECT_FALSE(solutions.exit || solutions.complete);
        return;  // a test board, and it says so
    }
    if (c.goal == Goal::complete && !solutions.completeNotFound.empty()) {
        EXPECT_FALSE(solutions.complete);
        return;  // quon-check lists it
    }
    const std::optional<StoredRun>& stored = c.goal == Goal::exit ? solutions.exit : solutions.complete;
    ASSERT_TRUE(stored) << c.map << " has no stored solutions";
    const StoredRun& run = *stored;

    const std::string args = "play " + shipped.file.string() + " --devices '" + run.devices + "' --moves '" +
                             run.moves + "' --trace" + (c.rulesOnly ? " --rules-only" : "");
    SCOPED_TRACE("quon " + args);
    const test::CommandRun r = test::Quon(args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::vector<Json> dumps;
    for (const std::string& line : r.lines) dumps.push_back(Json::parse(line));
    ASSERT_FALSE(dumps.empty());
    // The last state of the mission, and what came after it.
    auto last = dumps.rbegin();
    while (last != dumps.rend() && (*last)["turn"].is_null()) ++last;
    ASSERT_NE(last, dumps.rend()) << "the mission never ran";
    const Json& mission = *last;

    EXPECT_EQ(mission["hero"]["x"], shipped.map->ExitX);
    EXPECT_EQ(mission["hero"]["y"], shipped.map->ExitY);
    EXPECT_EQ(mission["exitOpen"], true);
    EXPECT_EQ(mission["attempt"], 1) << "an attempt failed on the way";
    EXPECT_EQ(mission["turn"], run.turns);
    EXPECT_EQ(mission["alarms"], run.alarms);
    EXPECT_EQ(mission["resources"], Haul(run));
    EXPECT_EQ(mission["mapKeys"].size(), static_cast<std::size_t>(run.keys));
    for (const Json& dump : dumps) {
        if (!dump["outcome"].is_null()) {
            EXPECT_EQ(dump["outcome"], "exit");
        }
    }
    if (c.rulesOnly) {
        // The rules alone keep the mission to its end, left through the open exit.
        EXPECT_EQ(last, dumps.rbegin());
        EXPECT_EQ(mission["outcome"], "exit");
    } else {
        // The window left the mission from the leave dialog at the open exit, and banked the haul.
        ASSERT_NE(last, dumps.rbegin()) << "the mission scene was never left";
        EXPECT_EQ(mission["dialog"], "leave");
        const Json& keeper = dumps.back()["keeper"];
        ASSERT_TRUE(keeper.is_object());
        EXPECT_EQ(keeper["running"], Haul(run));
        EXPECT_EQ(keeper["metals"], run.haul.metals);
        EXPECT_EQ(keeper["batteries"], run.haul.batteries);
        EXPECT_EQ(keeper["chips"], run.haul.chips);
        EXPECT_EQ(keeper["mapKeys"].size(), static_cast<std::size_t>(run.keys));
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedMaps, StoredSolutionTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<SolutionCase>& param) { return CaseName(param.param); });

#ifdef QUON_SOLVE_PATH
// The search over the rules, bounded by the stored run's turns: it finds no shorter way out and no
// take-everything run with fewer alarms or, with as many, fewer turns, or the stored one is no
// longer the best and its file is written again (scripts/solve_maps.sh). Each search has a time
// budget, so that the suite stays bounded however many maps the content holds: a search that runs
// past it (a slow build, a sanitizer) skips its map and says so.
constexpr int kSearchSeconds = 10;

class BestSolutionTest : public ::testing::TestWithParam<SolutionCase> {};

TEST_P(BestSolutionTest, IsStillTheBest) {
    const SolutionCase& c = GetParam();
    const ShippedMap shipped = FindShipped(c.map);
    ASSERT_NE(shipped.map, nullptr) << c.map << " did not load";
    const std::optional<StoredRun>& stored =
        c.goal == Goal::exit ? shipped.map->solutions.exit : shipped.map->solutions.complete;
    if (!stored) return;  // a test board, or a complete run not found yet: quon-check lists them
    const std::string args = shipped.file.string() + " --devices '" + stored->devices + "' --goal " +
                             (c.goal == Goal::exit ? "exit" : "complete") + " --max-turns " +
                             std::to_string(stored->turns) + " --seconds " + std::to_string(kSearchSeconds) +
                             " --json";
    SCOPED_TRACE("quon-solve " + args);
    const test::CommandRun r = test::Run(QUON_SOLVE_PATH, args);
    if (r.exitCode == 4) {
        GTEST_SKIP() << "the search ran past its " << kSearchSeconds << " s";
    }
    ASSERT_EQ(r.exitCode, 0) << "no run within the stored one's turns: " << r.err;
    ASSERT_EQ(r.lines.size(), 1u);
    const Json found = Json::parse(r.lines[0]);
    EXPECT_EQ(found["turns"], stored->turns) << "the search finds a shorter run: " << found["moves"];
    if (c.goal == Goal::complete) {
        EXPECT_EQ(found["alarms"], stored->alarms) << "the search finds a quieter run: " << found["moves"];
    }
}

std::vector<SolutionCase> Goals() {
    std::vector<SolutionCase> goals;
    for (const SolutionCase& c : Cases()) {
        if (c.rulesOnly) goals.push_back(c);
    }
    return goals;
}

INSTANTIATE_TEST_SUITE_P(ShippedMaps, BestSolutionTest, ::testing::ValuesIn(Goals()),
                         [](const ::testing::TestParamInfo<SolutionCase>& param) {
                             return param.param.map + (param.param.goal == Goal::exit ? "_exit" : "_complete");
                         });
#endif  // QUON_SOLVE_PATH

// Par and the best run are the stored solutions, as the content loader reads them into the record.
TEST(StoredSolutions, GiveTheMapsParAndBestRun) {
    const ShippedMap corridor = FindShipped("corridor");
    ASSERT_NE(corridor.map, nullptr);
    EXPECT_EQ(corridor.map->Par(), 12);
    ASSERT_NE(corridor.map->BestRun(), nullptr);
    EXPECT_EQ(corridor.map->BestRun()->turns, 24);
    EXPECT_EQ(corridor.map->BestRun()->haul, (MapResources{0, 2, 1, 0}));
    const ShippedMap board = FindShipped("test_inactive");
    ASSERT_NE(board.map, nullptr);
    EXPECT_EQ(board.map->Par(), std::nullopt);
    EXPECT_EQ(board.map->BestRun(), nullptr);
}

}  // namespace
}  // namespace quon

#endif  // QUON_PATH
