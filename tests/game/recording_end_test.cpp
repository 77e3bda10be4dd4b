// A recording holds everything the rules start from and the state its session ended in, so
// quon replay plays it to the same end, or says that it did not.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "mission/recording_file.hpp"
#include "progress/quon_level_mapper.hpp"
#include "progress/save_file.hpp"
#include "quon_command.hpp"

#ifdef QUON_PATH

namespace quon::test {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

constexpr const char* kModes[] = {"", " --rules-only"};

fs::path Temp(const std::string& name) {
    return fs::temp_directory_path() / ("quon-" + name + "-" + std::to_string(::getpid()));
}

// The last dump line of a run.
Json LastDump(const CommandRun& run) { return run.lines.empty() ? Json() : Json::parse(run.lines.back()); }

// A story sensor on the row above the hero, on a map whose story a played save has told.
TEST(RecordingEnd, ASessionOnAPlayedSaveReplaysToItsEnd) {
    const fs::path dir = Temp("played");
    const fs::path map = Temp("told.json");
    const fs::path file = Temp("told-recording.json");
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(map) << R"({"name": "told", "XSize": 3, "YSize": 3, "heroXPos": 0, "heroYPos": 2, "ExitX": 2,
        "ExitY": 0, "episode": 1, "index": 4, "droids": [
        {"xpos": 2, "ypos": 1, "index": 1, "droidType": "linecard", "artifactType": "ScenarioTrigger"}]})";
    QuonLevelMapper saved;
    saved.NotesCoverage = {"told"};
    saved.ScenarioNote = 1;
    std::string error;
    const std::optional<engine::Bytes> bytes = SaveFileBytes(saved.ConvertDataForSave(), error);
    ASSERT_TRUE(bytes) << error;
    std::ofstream(dir / "saveGame.sav", std::ios::binary).write(reinterpret_cast<const char*>(bytes->data()),
                                                                 static_cast<std::streamsize>(bytes->size()));
    for (const char* mode : kModes) {
        SCOPED_TRACE(mode);
        const CommandRun played = Quon("play " + map.string() + mode + " --data-dir " + dir.string() +
                                       " --moves \"up skip\" --record " + file.string());
        ASSERT_EQ(played.exitCode, 0) << played.err;
        EXPECT_EQ(LastDump(played)["entities"][0]["shown"], false) << "a told story is not told again";
        const Json recording = Json::parse(ReadAll(file));
        EXPECT_EQ(recording["records"]["storyTold"], true);
        EXPECT_EQ(recording["records"]["scenarioNote"], 1);
        EXPECT_EQ(recording["rewinds"], 3);
        const CommandRun replayed = Quon("replay " + file.string());
        EXPECT_EQ(replayed.exitCode, 0) << replayed.err;
        EXPECT_EQ(LastDump(replayed)["entities"][0]["shown"], false);
    }
    fs::remove_all(dir);
    fs::remove(map);
    fs::remove(file);
}

// Played to the exit, the view is gone by the end of the session; its end state is kept all the
// same, and different commands do not end there.
TEST(RecordingEnd, ASessionLeftThroughTheExitKeepsItsEndAndReplayChecksIt) {
    const fs::path map = Temp("exit.json");
    const fs::path file = Temp("exit-recording.json");
    std::ofstream(map) << R"({"name": "exit", "XSize": 3, "YSize": 3, "heroXPos": 0, "heroYPos": 2, "ExitX": 1,
        "ExitY": 0, "episode": 1, "index": 3, "droids": [
        {"xpos": 1, "ypos": 2, "index": 1, "droidType": "card", "artifactType": "QuonMetall", "lootAmount": 3},
        {"xpos": 1, "ypos": 1, "index": 2, "droidType": "linecard", "artifactType": "ExitTrigger"}]})";
    for (const char* mode : kModes) {
        SCOPED_TRACE(mode);
        const CommandRun played =
            Quon("play " + map.string() + mode + " --moves \"right up up exit yes\" --record " + file.string());
        ASSERT_EQ(played.exitCode, 0) << played.err;
        EXPECT_EQ(LastDump(played)["outcome"], "exit");
        Json recording = Json::parse(ReadAll(file));
        ASSERT_TRUE(recording.contains("dump"));
        EXPECT_EQ(recording["dump"]["outcome"], "exit");
        EXPECT_EQ(recording["dump"]["turn"], 3);
        EXPECT_EQ(recording["dump"]["resources"]["metals"], 3);
        const CommandRun replayed = Quon("replay " + file.string());
        EXPECT_EQ(replayed.exitCode, 0) << replayed.err;
        EXPECT_EQ(LastDump(replayed)["outcome"], "exit");

        recording["commands"].erase(recording["commands"].size() - 1);  // the "yes" left out
        std::ofstream(file, std::ios::trunc) << recording.dump();
        const CommandRun other = Quon("replay " + file.string());
        EXPECT_EQ(other.exitCode, 1);
        EXPECT_NE(other.err.find("ended otherwise"), std::string::npos) << other.err;
    }
    fs::remove(map);
    fs::remove(file);
}

// A recording made before the records and the end state were kept replays as it did.
TEST(RecordingEnd, AnOlderRecordingWithoutRecordsOrEndReplays) {
    const fs::path file = Temp("older.json");
    const Json older = {{"format", "quon-replay"},
                        {"version", 2},
                        {"seed", 1},
                        {"map", {{"file", "reactor.json"}, {"text", ReadAll(QUON_SOURCE_DIR "/content/maps/reactor.json")}}},
                        {"devices", Json::array()},
                        {"commands", {"up", "skip"}}};
    std::ofstream(file) << older.dump();
    const CommandRun replayed = Quon("replay " + file.string());
    fs::remove(file);
    EXPECT_EQ(replayed.exitCode, 0) << replayed.err;
    EXPECT_EQ(LastDump(replayed)["outcome"], nullptr);
    EXPECT_EQ(LastDump(replayed)["rewindsLeft"], 3);
}

}  // namespace
}  // namespace quon::test

#endif  // QUON_PATH
