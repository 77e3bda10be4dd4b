// An installed program finds its content beside it (../share/quon), wherever the install was
// put; a program without one there falls back to the source tree's.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/content_location.hpp"

namespace quon::engine {
namespace {

namespace fs = std::filesystem;

// Each test starts with a program file and no share folder beside it.
class ContentLocationTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("quon-content-location-" + std::to_string(::getpid()));
        // Clears what an earlier run with the same process id may have left; a stale share/quon
        // would spoil the fallback check.
        fs::remove_all(root_);
        fs::create_directories(root_ / "bin");
        std::ofstream(root_ / "bin/quon") << "";
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path root_;
};

TEST_F(ContentLocationTest, InstalledContentBesideTheProgramWinsOverTheSourceTree) {
    EXPECT_EQ(ContentBeside(root_ / "bin/quon", "/src/content"), "/src/content");
    fs::create_directories(root_ / "share/quon");
    // Compares the folders on disk, not their spelling, so a result such as bin/../share/quon also
    // matches.
    EXPECT_TRUE(fs::equivalent(ContentBeside(root_ / "bin/quon", "/src/content"), root_ / "share/quon"));
    // share/quon exists by now, yet an empty program path still gives the fallback.
    EXPECT_EQ(ContentBeside("", "/src/content"), "/src/content");
}

TEST_F(ContentLocationTest, AFileWhereTheFolderShouldBeIsNoContent) {
    fs::create_directories(root_ / "share");
    // The right name is not enough: a plain file there must be passed over.
    std::ofstream(root_ / "share/quon") << "";
    EXPECT_EQ(ContentBeside(root_ / "bin/quon", "/src/content"), "/src/content");
}

TEST(RunningProgram, IsThisTestProgram) {
    EXPECT_EQ(RunningProgram().filename(), fs::path(::program_invocation_short_name));
}

}  // namespace
}  // namespace quon::engine
