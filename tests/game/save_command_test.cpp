// quon save show / make, run as the player runs them.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "content/json_reader.hpp"
#include "nrbf/save_record.hpp"
#include "progress/save_json.hpp"
#include "../nrbf/crafted_saves.hpp"
#include "../nrbf/sample_save.hpp"

#ifdef QUON_PATH

namespace quon {
namespace {

namespace fs = std::filesystem;

// Runs the built program's save subcommand through the shell and checks its exit code, standard
// output and error text. Each test works in a temporary folder: Write puts the input there, Quon
// runs the command with both streams sent to files in that folder, and a CommandRun carries back
// their text. The success tests compare shown JSON with a record built in memory, and the failure
// tests walk a table of bad inputs. Everything is compiled only where QUON_PATH is defined.
struct CommandRun {
    int exitCode;
    std::string out, err;
};

class SaveCommand : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        dir = fs::temp_directory_path() / ("quon-save-cmd-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string Path(const std::string& name) const { return (dir / name).string(); }
    void Write(const std::string& name, const std::string& text) const {
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before a command reads them. Binary mode keeps save bytes unchanged.
        std::ofstream(dir / name, std::ios::binary) << text;
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(dir / name, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    CommandRun Quon(const std::string& args) const {
        // The shell splits args at spaces, so one string can hold the action and its paths. Each
        // run overwrites out and err, which is why the result holds their text and not their
        // paths.
        const std::string command = std::string(QUON_PATH) + " save " + args + " >" + Path("out") +
                                    " 2>" + Path("err");
        const int status = std::system(command.c_str());
        // The status from system is encoded, so the exit code must be extracted. If the shell did
        // not exit normally, -1 matches no expected code.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Read("out"), Read("err")};
    }

    fs::path dir;
};

TEST_F(SaveCommand, MakeThenShowGivesTheSameRecord) {
    nrbf::QuonSave save;
    save.mtlTotal = 9;
    save.mapKeys = std::vector<nrbf::MapKey>{{true, 2, 0}};
    save.devicesAvailable = std::vector<nrbf::QuonDeviceSave>{{5, std::vector<bool>{true}, 1, false}};
    save.NotesCoverage = std::vector<std::string>{"sample"};
    Write("in.json", SaveToJson(save).dump());

    const CommandRun make = Quon("make " + Path("in.json") + " " + Path("saveGame.sav"));
    ASSERT_EQ(make.exitCode, 0) << make.err;
    const CommandRun show = Quon("show " + Path("saveGame.sav"));
    ASSERT_EQ(show.exitCode, 0) << show.err;
    // The expected record takes the same trip through text, so layout and spacing do not affect
    // the comparison.
    EXPECT_EQ(Json::parse(show.out), Json::parse(SaveToJson(save).dump()));
}

// A record of the layout from before the help lists is shown with them empty.
TEST_F(SaveCommand, ShowReadsTheOlderLayoutWithoutTheHelpLists) {
    const nrbf::QuonSave full = nrbf::testing::FullSampleSave();
    const std::vector<std::uint8_t> older = nrbf::testing::WithoutHelpLists(full);
    ASSERT_FALSE(older.empty());
    Write("saveGame.sav", std::string(older.begin(), older.end()));
    const CommandRun show = Quon("show " + Path("saveGame.sav"));
    ASSERT_EQ(show.exitCode, 0) << show.err;
    nrbf::QuonSave expect = full;
    // Both lists are expected to be present and empty, while every other field keeps its sample
    // value.
    expect.DeviceHelpID = std::vector<std::int32_t>{};
    expect.DroidHelpID = std::vector<std::int32_t>{};
    EXPECT_EQ(Json::parse(show.out), Json::parse(SaveToJson(expect).dump()));
}

struct FailureCase {
    const char* name;
    const char* args;       // with {dir} for the test folder
    const char* file;       // written before the run, with `text`
    const char* text;
    int expectExit;
    const char* expectErr;  // a piece of the message
};

// SaveCommand already derives from testing::Test, so only the parameter interface is added.
class SaveCommandFailure : public SaveCommand, public testing::WithParamInterface<FailureCase> {};

TEST_P(SaveCommandFailure, SaysWhatAndWhere) {
    const FailureCase& c = GetParam();
    if (*c.file != '\0') Write(c.file, c.text);
    std::string args = c.args;
    // Each pass replaces one five-character placeholder; "make {dir}/in.json {dir}/made.sav" takes
    // two.
    for (std::size_t at; (at = args.find("{dir}")) != std::string::npos;) args.replace(at, 5, dir.string());
    const CommandRun run = Quon(args);
    EXPECT_EQ(run.exitCode, c.expectExit) << run.err;
    EXPECT_NE(run.err.find(c.expectErr), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(dir / "made.sav")) << "nothing is written on an error";
}

// Exit code 2 marks a wrong command line, 1 a file that could not be used.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveCommandFailure,
    testing::Values(
        FailureCase{"NoAction", "", "", "", 2, "missing action"},
        FailureCase{"UnknownAction", "fix {dir}/x", "", "", 2, "unknown action"},
        FailureCase{"MakeWithoutTarget", "make {dir}/in.json", "", "", 2, "make takes"},
        FailureCase{"ShowMissingFile", "show {dir}/none.sav", "", "", 1, "none.sav"},
        FailureCase{"ShowDamagedFile", "show {dir}/bad.sav", "bad.sav", "garbage", 1,
                    "bad.sav: not a readable saved game"},
        FailureCase{"MakeFromBrokenJson", "make {dir}/in.json {dir}/made.sav", "in.json", "{\"mapStats\": ", 1,
                    "in.json"},
        FailureCase{"MakeFromWrongType", "make {dir}/in.json {dir}/made.sav", "in.json", "{\"mtlTotal\": true}", 1,
                    "in.json:/mtlTotal: expected integer"}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace quon

#endif  // QUON_PATH
