// The files quon writes, as the player's programs write them: one game per data folder, nothing
// written through a link or over a device, a file size limit that fails the save instead of
// killing the game, and a word when the player's files fall back to the current folder.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/data_folder.hpp"
#include "nrbf/save_record.hpp"
#include "progress/save_json.hpp"
#include "quon_command.hpp"

#ifdef QUON_PATH

namespace quon {
namespace {

namespace fs = std::filesystem;

struct RunOptions {
    fs::path folder;                       // the working folder, when given
    std::vector<const char*> unset;        // environment variables removed
    std::optional<rlim_t> fileSizeLimit;  // ulimit -f, in bytes
};

struct Ran {
    int exitCode;  // -1 when a signal ended it
    std::string err;
};

class FileSafety : public testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("quon-files-" + std::to_string(::getpid()) + "-" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs quon with `args` as a child of its own, so the limits and the environment end with it.
    Ran Quon(const std::vector<std::string>& args, const RunOptions& options = {}) const {
        const fs::path err = dir / "stderr";
        const pid_t child = ::fork();
        if (child == 0) {
            if (!options.folder.empty() && ::chdir(options.folder.c_str()) != 0) ::_exit(120);
            for (const char* name : options.unset) ::unsetenv(name);
            if (options.fileSizeLimit) {
                const rlimit limit{*options.fileSizeLimit, *options.fileSizeLimit};
                if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(121);
            }
            const int errFd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int nullFd = ::open("/dev/null", O_WRONLY);
            if (errFd < 0 || nullFd < 0 || ::dup2(errFd, 2) < 0 || ::dup2(nullFd, 1) < 0) ::_exit(122);
            std::vector<char*> argv{const_cast<char*>(QUON_PATH)};
            for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
            argv.push_back(nullptr);
            ::execv(QUON_PATH, argv.data());
            ::_exit(123);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        Ran run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, test::ReadAll(err)};
        fs::remove(err);
        return run;
    }

    // A saved game as JSON for quon save make, larger with more map statistics.
    std::string SaveJson(int maps, const std::string& name) const {
        nrbf::QuonSave save;
        save.mtlTotal = maps;
        save.mapStats->assign(static_cast<std::size_t>(maps), nrbf::MapStats{1, 2, 3, 4, 0, false, false});
        const fs::path file = dir / name;
        std::ofstream(file) << SaveToJson(save).dump();
        return file.string();
    }

    fs::path dir;
};

// A second game on a data folder in use is refused before it reads or writes anything there;
// quon play, which never writes, needs no lock.
TEST_F(FileSafety, OneGameAtATimeWritesADataFolder) {
    const fs::path data = dir / "data";
    auto first = std::make_unique<engine::FileDataFolder>(data);
    ASSERT_TRUE(first->Lock());

    const Ran flow = Quon({"flow", "--data-dir", data.string(), "--moves", "wait:0.1"});
    EXPECT_EQ(flow.exitCode, 1) << flow.err;
    EXPECT_NE(flow.err.find("the game is already running"), std::string::npos) << flow.err;
    EXPECT_NE(flow.err.find(data.string()), std::string::npos) << flow.err;

    const Ran window = Quon({"--data-dir", data.string()}, RunOptions{{}, {"DISPLAY", "WAYLAND_DISPLAY"}, {}});
    if (window.err.find("built without a window") == std::string::npos) {
        EXPECT_EQ(window.exitCode, 1) << window.err;
        EXPECT_NE(window.err.find("the game is already running"), std::string::npos) << window.err;
    }

    const Ran play = Quon({"play", std::string(QUON_SOURCE_DIR) + "/content/maps/sample.json", "--data-dir",
                           data.string()});
    EXPECT_EQ(play.exitCode, 0) << play.err;

    first.reset();
    const Ran alone = Quon({"flow", "--data-dir", data.string(), "--moves", "wait:0.1"});
    EXPECT_EQ(alone.exitCode, 0) << alone.err;
}

// quon save make writes only a regular file, into a folder that exists.
TEST_F(FileSafety, SaveMakeReplacesNoLinkOrDeviceAndMakesNoFolder) {
    const std::string json = SaveJson(1, "in.json");
    std::ofstream(dir / "outside") << "not yours";
    fs::create_symlink(dir / "outside", dir / "linked.sav");
    struct Case {
        fs::path target;
        const char* says;
    };
    const Case cases[] = {
        {"/dev/full", "cannot write '/dev/full': it is a device"},
        {dir / "linked.sav", "linked.sav': it is a symbolic link"},
        {dir / "missing" / "saveGame.sav", "there is no folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target.string());
        const Ran run = Quon({"save", "make", json, c.target.string()});
        EXPECT_EQ(run.exitCode, 1) << run.err;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    }
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
    EXPECT_TRUE(fs::is_symlink(dir / "linked.sav"));
    EXPECT_EQ(test::ReadAll(dir / "outside"), "not yours");
    EXPECT_FALSE(fs::exists(dir / "missing"));
}

// Under `ulimit -f` the save stops short: quon reports it (no SIGXFSZ death), keeps the old
// file and removes its temporary one.
TEST_F(FileSafety, AFileSizeLimitFailsTheSaveAndKeepsTheOldOne) {
    const fs::path save = dir / "saveGame.sav";
    ASSERT_EQ(Quon({"save", "make", SaveJson(1, "small.json"), save.string()}).exitCode, 0);
    const std::string before = test::ReadAll(save);
    const std::string big = SaveJson(2000, "big.json");

    const Ran run = Quon({"save", "make", big, save.string()}, RunOptions{{}, {}, before.size() + 1});
    EXPECT_EQ(run.exitCode, 1) << "a signal ended it when -1; " << run.err;
    EXPECT_NE(run.err.find("File too large"), std::string::npos) << run.err;
    EXPECT_EQ(test::ReadAll(save), before);
    for (const auto& entry : fs::directory_iterator(dir)) {
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
    }
}

// With no home folder set the window says where the saved game and the settings go (here it
// then stops, having no display).
TEST_F(FileSafety, AWindowWithNoHomeSaysWhereThePlayersFilesGo) {
    const Ran run = Quon({}, RunOptions{dir, {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "DISPLAY", "WAYLAND_DISPLAY"}, {}});
    if (run.err.find("built without a window") != std::string::npos) GTEST_SKIP() << "no window in this build";
    EXPECT_NE(run.exitCode, 0);
    const std::string told = "so this run keeps the saved game in " + (dir / "quon-data").string() +
                             " and the settings in " + (dir / "quon-config").string() + "\n";
    EXPECT_NE(run.err.find(told), std::string::npos) << run.err;
}

}  // namespace
}  // namespace quon

#endif  // QUON_PATH
