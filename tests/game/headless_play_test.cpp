// Scripted play: the move tokens, and quon play --moves and quon replay run as the player runs them.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "mission/move_tokens.hpp"

namespace quon {
namespace {

using Kind = MoveToken::Kind;

TEST(MoveTokens, ReadEveryKindOfMove) {
    std::string error;
    const auto tokens = ParseMoveTokens("  right key4\tenter tap:3,-1 rewind wait:1.5\n", error);
    ASSERT_TRUE(tokens) << error;
    ASSERT_EQ(tokens->size(), 6u);
    EXPECT_EQ((*tokens)[0].key, engine::Key::Right);
    EXPECT_EQ((*tokens)[1].key, engine::Key::Alpha4);
    EXPECT_EQ((*tokens)[2].key, engine::Key::Return);
    EXPECT_EQ((*tokens)[3].kind, Kind::tap);
    EXPECT_EQ((*tokens)[3].x, 3);
    EXPECT_EQ((*tokens)[3].y, -1);
    EXPECT_EQ((*tokens)[4].button, MoveToken::Button::rewind);
    EXPECT_EQ((*tokens)[5].kind, Kind::wait);
    EXPECT_DOUBLE_EQ((*tokens)[5].seconds, 1.5);
    EXPECT_TRUE(ParseMoveTokens("", error)->empty());
}

TEST(MoveTokens, ABadMoveIsNamed) {
    for (const char* bad : {"jump", "Right", "tap:3", "tap:a,1", "tap:1,2,3", "wait:-1", "wait:x", "wait:4000",
                            "key5"}) {
        SCOPED_TRACE(bad);
        std::string error;
        EXPECT_FALSE(ParseMoveTokens(std::string("up ") + bad + " down", error));
        EXPECT_NE(error.find(std::string("'") + bad + "'"), std::string::npos) << error;
    }
}

#ifdef QUON_PATH

namespace fs = std::filesystem;

struct CommandRun {
    int exitCode;
    std::vector<std::string> lines;
    std::string err;
};

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

CommandRun Quon(const std::string& args) {
    const fs::path dir = fs::temp_directory_path();
    const std::string tag = std::to_string(::getpid());
    const fs::path out = dir / ("quon-play-" + tag + ".out");
    const fs::path err = dir / ("quon-play-" + tag + ".err");
    const std::string command = std::string(QUON_PATH) + " " + args + " >" + out.string() + " 2>" + err.string();
    const int status = std::system(command.c_str());
    CommandRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, {}, ReadAll(err)};
    std::istringstream lines(ReadAll(out));
    for (std::string line; std::getline(lines, line);) run.lines.push_back(line);
    fs::remove(out);
    fs::remove(err);
    return run;
}

const std::string kMap = std::string(QUON_SOURCE_DIR) + "/content/maps/reactor.json";

TEST(QuonPlay, AnUnknownMoveIsAUsageError) {
    const CommandRun run = Quon("play " + kMap + " --moves \"up jump\"");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("'jump'"), std::string::npos) << run.err;
    EXPECT_TRUE(run.lines.empty());
}

TEST(QuonPlay, TracePrintsTheDumpAfterEveryMove) {
    const CommandRun run = Quon("play " + kMap + " --moves \"right wait:1 skip\" --trace");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.lines.size(), 3u);
    const std::vector<int> turns = {1, 1, 2};
    for (std::size_t i = 0; i < run.lines.size(); ++i) {
        EXPECT_EQ(nlohmann::json::parse(run.lines[i])["turn"], turns[i]) << run.lines[i];
    }
    const CommandRun plain = Quon("play " + kMap + " --moves \"right wait:1 skip\"");
    ASSERT_EQ(plain.lines.size(), 1u);
    EXPECT_EQ(plain.lines.front(), run.lines.back());
}

TEST(QuonReplay, EndsAsTheRecordedSessionDidOrSaysSo) {
    const std::string pinned = std::string(QUON_SOURCE_DIR) + "/tests/game/data/session.replay.json";
    const CommandRun run = Quon("replay " + pinned);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.lines.size(), 1u);
    nlohmann::ordered_json replay = nlohmann::ordered_json::parse(ReadAll(pinned));
    EXPECT_EQ(nlohmann::ordered_json::parse(run.lines.front()), replay["dump"]);

    replay["dump"]["turn"] = 99;
    const fs::path tampered = fs::temp_directory_path() / ("quon-replay-" + std::to_string(::getpid()) + ".json");
    std::ofstream(tampered) << replay.dump();
    const CommandRun differs = Quon("replay " + tampered.string());
    fs::remove(tampered);
    EXPECT_EQ(differs.exitCode, 1);
    EXPECT_NE(differs.err.find("ended otherwise"), std::string::npos) << differs.err;
}

#endif

}  // namespace
}  // namespace quon
