// quon flow as the player's tools run it: what it prints, and the bad command lines it refuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../nrbf/crafted_saves.hpp"
#include "quon_command.hpp"
#include "screens/save_notice.hpp"

namespace quon {
namespace {

#ifdef QUON_PATH

// Without --trace the run prints a single line, the state after the last token, so the two waits
// here give one dump and not two. Its exit code and line count are asserted first, as the parse
// needs that line to exist.
TEST(FlowCommand, PrintsTheGameAfterTheTokens) {
    const test::CommandRun once = test::Quon("flow --moves \"wait:0.1 wait:0.1\"");
    ASSERT_EQ(once.exitCode, 0) << once.err;
    ASSERT_EQ(once.lines.size(), 1u);
    const auto dump = nlohmann::json::parse(once.lines[0]);
    for (const char* key : {"scene", "controls", "screen", "mission", "keeper"}) {
        EXPECT_TRUE(dump.contains(key)) << key;
    }
    // After 0.2 s of waiting the game is still on its splash scene. The "mission" key is present
    // by then but holds null, which is why presence and value are checked apart.
    EXPECT_EQ(dump["scene"], "Splash");
    EXPECT_TRUE(dump["mission"].is_null());
    for (const char* key : {"devicesAvailable", "devicesToLoad", "settings"}) {
        EXPECT_TRUE(dump["keeper"].contains(key)) << key;
    }

    // With --trace a dump follows each token, so three waits print three lines.
    const test::CommandRun traced = test::Quon("flow --trace --moves \"wait:0.1 wait:0.1 wait:0.1\"");
    ASSERT_EQ(traced.exitCode, 0) << traced.err;
    EXPECT_EQ(traced.lines.size(), 3u);
}

TEST(FlowCommand, RefusesABadCommandLineSayingWhy) {
    struct Case { const char* args; const char* says; };
    const std::vector<Case> cases{
        {"flow --moves \"jump\"", "'jump'"},
        {"flow --moves \"press:nowhere\"", "no control 'nowhere'"},
        {"flow --moves \"tap:1,1\"", "needs a mission"},
        {"flow --moves \"key:Q\"", "key:C, key:H, key:I, key:P, key:S, key:Y and key:Z"},
        {"flow --moves \"drag:a\"", "drag:FROM>TO"},
        {"flow --seed x --moves wait:1", "--seed"},
        {"flow --moves wait:1 --moves wait:2", "given twice"},
        {"flow --loud", "unknown argument '--loud'"},
        {"flow --moves", "needs a value"},
    };
    for (const Case& c : cases) {
        const test::CommandRun run = test::Quon(c.args);
        // Exit code 2 stands for bad usage, while a run that starts and then fails ends with 1, as
        // in the save test below. The usage text must follow the reason, and standard output stays
        // empty.
        EXPECT_EQ(run.exitCode, 2) << c.args;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << c.args << ": " << run.err;
        EXPECT_NE(run.err.find("usage: quon flow"), std::string::npos) << c.args;
        EXPECT_TRUE(run.lines.empty()) << c.args;
    }
}

// A .NET save naming one statistics entry 600,000 times reads in 3 MB, but written out it would
// pass the saved game's size cap: every save of the run fails, and the player and the exit code
// say so.
TEST(FlowCommand, ASaveThatCannotBeWrittenBackFailsTheRun) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("quon-flow-save-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    nrbf::QuonSave save;
    save.IsTutorialPassed = true;
    save.mapStats->push_back({1, 0, 50, 0, 1, false, false});
    const std::vector<std::uint8_t> shared = nrbf::testing::SharingOneMapStats(save, 600000);
    // This guards the premise: were the crafted save unreadable, the run would fail on loading and
    // prove nothing about writing.
    ASSERT_TRUE(nrbf::ReadQuonSave(shared)) << "the game reads it";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the child process opens the file.
    std::ofstream(dir / "saveGame.sav", std::ios::binary).write(reinterpret_cast<const char*>(shared.data()),
                                                               static_cast<std::streamsize>(shared.size()));

    const test::CommandRun run = test::Quon("flow --data-dir " + dir.string() + " --moves \"space wait:1\"");
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find("quon flow: " + (dir / "saveGame.sav").string() + ": the game could not be saved"),
              std::string::npos)
        << run.err;
    // A failed save does not cut the run short: the final dump is still printed, which lets the
    // notice on the screen be compared with the error text and the exit code.
    ASSERT_EQ(run.lines.size(), 1u) << run.err;
    const auto dump = nlohmann::json::parse(run.lines[0]);
    EXPECT_EQ(dump["scene"], "cmp01");
    EXPECT_EQ(dump["screen"]["notice"], kSaveFailedNotice);
    EXPECT_EQ(test::ReadAll(dir / "saveGame.sav"), std::string(shared.begin(), shared.end())) << "left as it was";
    fs::remove_all(dir);
}

#endif

}  // namespace
}  // namespace quon
