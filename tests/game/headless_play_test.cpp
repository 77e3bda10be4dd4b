// Scripted play: the move tokens, and quon play --moves and quon replay run as the player runs them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "mission/move_tokens.hpp"
#include "mission/recording_file.hpp"
#include "progress/quon_level_mapper.hpp"
#include "progress/save_file.hpp"
#include "quon_command.hpp"

namespace quon {
namespace {

using Kind = MoveToken::Kind;

// The text mixes leading spaces, a tab, single spaces and a trailing newline, so any of these may
// stand around a move. Six moves must come out in the order written, each filling the fields of
// its kind: a key, a tap's x and y, a button or a wait's seconds.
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
    // A tap may name a negative coordinate; the parser checks the form of the numbers and not
    // whether the tile exists.
    EXPECT_EQ((*tokens)[3].y, -1);
    EXPECT_EQ((*tokens)[4].button, MoveToken::Button::rewind);
    EXPECT_EQ((*tokens)[5].kind, Kind::wait);
    EXPECT_DOUBLE_EQ((*tokens)[5].seconds, 1.5);
    // Empty text is a valid list of no moves. The result must hold a value, since an optional
    // without one is how a bad move is reported.
    EXPECT_TRUE(ParseMoveTokens("", error)->empty());
}

TEST(MoveTokens, ABadMoveIsNamed) {
    // Names are case-sensitive, so "Right" fails where "right" passes. A tap takes exactly two
    // whole numbers, a wait takes a number that is neither negative nor as large as 4000, and key5
    // is refused although key4 is read.
    for (const char* bad : {"jump", "Right", "tap:3", "tap:a,1", "tap:1,2,3", "wait:-1", "wait:x", "wait:4000",
                            "key5"}) {
        SCOPED_TRACE(bad);
        std::string error;
        // Good moves on both sides show that one bad token fails the whole text, and that the
        // error quotes that token and not a neighbour.
        EXPECT_FALSE(ParseMoveTokens(std::string("up ") + bad + " down", error));
        EXPECT_NE(error.find(std::string("'") + bad + "'"), std::string::npos) << error;
    }
}

#ifdef QUON_PATH

namespace fs = std::filesystem;

using test::CommandRun;
using test::Quon;
using test::ReadAll;

const std::string kMap = std::string(QUON_SOURCE_DIR) + "/content/maps/reactor.json";

// The "up" before the bad token is valid, yet no dump appears: the list is refused as a whole with
// the usage code 2.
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
    // The turn count moves with the hero and not with time: "right" makes it 1, "wait:1" leaves it
    // at 1 and "skip" makes it 2.
    const std::vector<int> turns = {1, 1, 2};
    for (std::size_t i = 0; i < run.lines.size(); ++i) {
        EXPECT_EQ(nlohmann::json::parse(run.lines[i])["turn"], turns[i]) << run.lines[i];
    }
    // The same moves without --trace print just the final dump. It must equal the last traced line
    // character for character, so tracing cannot alter the play it reports.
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
    EXPECT_TRUE(EndedAlike(replay["dump"], nlohmann::ordered_json::parse(run.lines.front()), true)) << run.lines.front();

    // The moves are left alone and just the recorded end is changed, so the replay plays as before
    // and its dump no longer matches turn 99.
    replay["dump"]["turn"] = 99;
    // The process id in the name keeps test processes running side by side from writing each
    // other's file.
    const fs::path tampered = fs::temp_directory_path() / ("quon-replay-" + std::to_string(::getpid()) + ".json");
    std::ofstream(tampered) << replay.dump();
    const CommandRun differs = Quon("replay " + tampered.string());
    fs::remove(tampered);
    EXPECT_EQ(differs.exitCode, 1);
    EXPECT_NE(differs.err.find("ended otherwise"), std::string::npos) << differs.err;
}

// A session recording plays on the rules, which leave the view's "inputBlocked" open: only the
// rest of the dump is compared.
TEST(QuonReplay, ASessionRecordingEndsAsRecordedOrSaysSo) {
    const std::string pinned = std::string(QUON_SOURCE_DIR) + "/tests/game/data/session.commands.replay.json";
    const CommandRun run = Quon("replay " + pinned);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_EQ(run.lines.size(), 1u);
    nlohmann::ordered_json recording = nlohmann::ordered_json::parse(ReadAll(pinned));
    nlohmann::ordered_json played = nlohmann::ordered_json::parse(run.lines.front());
    EXPECT_TRUE(played["inputBlocked"].is_null());
    played.erase("inputBlocked");
    // Nor the scene and the keeper, and no dialog is open at its end.
    for (const char* later : {"dialog", "scene", "keeper"}) {
        EXPECT_TRUE(played[later].is_null()) << later;
        played.erase(later);
    }
    // The recorded dump loses the same open key as the played one, because a key left on one side
    // alone would count against the comparison.
    nlohmann::ordered_json recorded = recording["dump"];
    recorded.erase("inputBlocked");
    EXPECT_TRUE(EndedAlike(recorded, played, true)) << played;

    const fs::path tampered = fs::temp_directory_path() / ("quon-replay-" + std::to_string(::getpid()) + ".json");
    struct Change {
        const char* key;
        nlohmann::ordered_json value;
        int exitCode;
    };
    // The two changes bracket what replay compares: a false "inputBlocked" value is ignored and
    // exits with 0, while a wrong turn exits with 1 and the "ended otherwise" message.
    for (const Change& change : {Change{"inputBlocked", true, 0}, Change{"turn", 99, 1}}) {
        SCOPED_TRACE(change.key);
        // Each pass starts from a fresh copy of the recording, so the first change cannot leak
        // into the second and blur which key caused the result.
        nlohmann::ordered_json changed = recording;
        changed["dump"][change.key] = change.value;
        std::ofstream(tampered) << changed.dump();
        const CommandRun differs = Quon("replay " + tampered.string());
        EXPECT_EQ(differs.exitCode, change.exitCode) << differs.err;
        EXPECT_EQ(differs.err.find("ended otherwise") != std::string::npos, change.exitCode == 1) << differs.err;
    }
    fs::remove(tampered);
}

TEST(QuonPlay, RulesOnlyRecordsASessionThatReplaysToItsEnd) {
    const fs::path file = fs::temp_directory_path() / ("quon-record-" + std::to_string(::getpid()) + ".json");
    // Seven tokens are played and four end up as commands. The wait leaves no entry either, yet
    // the replay below must still print the very same final line.
    const CommandRun played =
        Quon("play " + kMap + " --rules-only --seed 5 --moves \"up wait:3 enter tap:1,7 skip rewind enter\" --record " +
             file.string());
    ASSERT_EQ(played.exitCode, 0) << played.err;
    ASSERT_EQ(played.lines.size(), 1u);
    const nlohmann::json recording = nlohmann::json::parse(ReadAll(file));
    EXPECT_EQ(recording["version"], 2);
    EXPECT_EQ(recording["seed"], 5);
    // The first Return closes the help page "up" opened, the second, off the exit, asks for
    // nothing: neither is a command.
    EXPECT_EQ(recording["commands"], nlohmann::json({"up", "tap:1,7", "skip", "rewind"}));
    const CommandRun replayed = Quon("replay " + file.string());
    fs::remove(file);
    ASSERT_EQ(replayed.exitCode, 0) << replayed.err;
    ASSERT_EQ(replayed.lines.size(), 1u);
    EXPECT_EQ(replayed.lines.front(), played.lines.front());
}

// The keeper starts from the saved game in --data-dir, and nothing there changes: the mission
// never saves, not even at a successful exit, and a damaged file is refused where it lies.
TEST(QuonPlay, DataDirGivesTheKeeperItsSavedGameAndIsLeftAsItWas) {
    const fs::path dir = fs::temp_directory_path() / ("quon-data-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Metals on the way to the exit sensor under the exit.
    const fs::path map = fs::temp_directory_path() / ("quon-exit-" + std::to_string(::getpid()) + ".json");
    // The hero starts at (0, 2). "right" takes him to (1, 2) and its 3 metals, the first "up" to
    // the exit sensor at (1, 1) and the second to the exit at (1, 0), where "exit yes" ends the
    // mission.
    std::ofstream(map) << R"({"name": "exit", "XSize": 3, "YSize": 3, "heroXPos": 0, "heroYPos": 2, "ExitX": 1,
        "ExitY": 0, "episode": 1, "index": 3, "droids": [
        {"xpos": 1, "ypos": 2, "index": 1, "droidType": "card", "artifactType": "QuonMetall", "lootAmount": 3},
        {"xpos": 1, "ypos": 1, "index": 2, "droidType": "linecard", "artifactType": "ExitTrigger"}]})";
    QuonLevelMapper saved;
    saved.totalCollectedQuonMetals = 7;
    std::string error;
    const std::optional<engine::Bytes> bytes = SaveFileBytes(saved.ConvertDataForSave(), error);
    ASSERT_TRUE(bytes) << error;
    // Kept as a string so that the same bytes can be written as the case's file and later compared
    // with what ReadAll finds.
    const std::string good(bytes->begin(), bytes->end());
    struct Case {
        const char* name;
        std::string file;  // "" for none
        int exitCode;
        const char* said;
    };
    for (const Case& c : {Case{"saved game", good, 0, ""}, Case{"no saved game", "", 0, ""},
                          Case{"damaged", "not a save", 1, "saveGame.sav: not a readable saved game"}}) {
        SCOPED_TRACE(c.name);
        // The folder is rebuilt for each case but not for each mode, so the second mode starts
        // from whatever the first one left there.
        fs::remove_all(dir);
        fs::create_directories(dir);
        if (!c.file.empty()) {
            std::ofstream(dir / "saveGame.sav", std::ios::binary) << c.file;
        }
        // The mode is pasted into the command line as it stands, which is why the second one
        // begins with a space.
        for (const char* mode : {"", " --rules-only"}) {
            SCOPED_TRACE(mode);
            const CommandRun run = Quon("play " + map.string() + mode + " --data-dir " + dir.string() +
                                        " --moves \"right up up exit yes\"");
            EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
            // For the good cases the expected text is empty, and an empty string is found in any
            // text, so this line tests just the damaged file.
            EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
            if (c.exitCode == 0 && *mode == '\0') {
                ASSERT_EQ(run.lines.size(), 1u);
                const nlohmann::json dump = nlohmann::json::parse(run.lines.front());
                EXPECT_EQ(dump["scene"], "cmp01");
                // The metals picked up are added to those saved: 7 + 3 = 10 with the saved game
                // and 0 + 3 = 3 without one.
                EXPECT_EQ(dump["keeper"]["metals"], c.file.empty() ? 3 : 10);
                EXPECT_EQ(dump["keeper"]["mapStats"], nlohmann::json({{"completionStat", 3}, {"alarmsStat", 0}}));
            }
            std::vector<std::string> files;
            for (const auto& entry : fs::directory_iterator(dir)) files.push_back(entry.path().filename().string());
            // The whole listing is compared, so a new save, a lock or a temporary file left in the
            // folder fails the test as surely as a missing one.
            EXPECT_EQ(files, c.file.empty() ? std::vector<std::string>{} : std::vector<std::string>{"saveGame.sav"});
            if (!c.file.empty()) {
                EXPECT_EQ(ReadAll(dir / "saveGame.sav"), c.file);
            }
        }
    }
    fs::remove_all(dir);
    fs::remove(map);
}

// Gives null when the command printed nothing, so that a failed run shows up as a mismatch in the
// caller instead of an exception from the parser.
nlohmann::json BarOf(const CommandRun& run) {
    return run.lines.empty() ? nlohmann::json() : nlohmann::json::parse(run.lines.back())["skillBar"];
}

// --devices equips the run in slot order; without it a saved game's equipped devices are worn.
TEST(QuonPlay, DevicesAreEquippedForTheRun) {
    // The bar has four slots in every case, 170 apart from -250 to 260, and the unused ones hold a
    // null device. Shield carries a cost and a button; PowerBank has neither.
    const nlohmann::json bar = nlohmann::json::parse(R"([
        {"device": "Shield", "x": -250, "cost": 3, "button": true},
        {"device": "PowerBank", "x": -80, "cost": null, "button": false},
        {"device": null, "x": 90, "cost": null, "button": false},
        {"device": null, "x": 260, "cost": null, "button": false}])");
    for (const char* mode : {"", " --rules-only"}) {
        SCOPED_TRACE(mode);
        const CommandRun run = Quon("play " + kMap + mode + " --devices Shield:2,PowerBank:1");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(BarOf(run), bar);
    }

    const fs::path dir = fs::temp_directory_path() / ("quon-devices-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    QuonLevelMapper saved;
    for (const QuonDeviceIdentifier kind : {QuonDeviceIdentifier::Shield, QuonDeviceIdentifier::PowerBank}) {
        NinjaDevice device;
        device.QuonIdentifier = kind;
        // A saved device's level is expressed by its active upgrades: two for Shield and one for
        // PowerBank match "Shield:2,PowerBank:1" above. The order of the pushes gives the slot
        // order, so both routes must produce the same bar.
        device.upgradeCosts.resize(kind == QuonDeviceIdentifier::Shield ? 2 : 1);
        for (NinjaDeviceUpgrade& level : device.upgradeCosts) level.isActive = true;
        saved.devicesToLoad.push_back(device);
    }
    std::string error;
    const std::optional<engine::Bytes> bytes = SaveFileBytes(saved.ConvertDataForSave(), error);
    ASSERT_TRUE(bytes) << error;
    std::ofstream(dir / "saveGame.sav", std::ios::binary).write(reinterpret_cast<const char*>(bytes->data()),
                                                                static_cast<std::streamsize>(bytes->size()));
    for (const char* mode : {"", " --rules-only"}) {
        SCOPED_TRACE(mode);
        const CommandRun worn = Quon("play " + kMap + mode + " --data-dir " + dir.string());
        ASSERT_EQ(worn.exitCode, 0) << worn.err;
        EXPECT_EQ(BarOf(worn), bar);
        // An empty --devices is not the same as leaving it out: it overrides the saved equipment
        // and leaves four empty slots.
        const CommandRun none = Quon("play " + kMap + mode + " --data-dir " + dir.string() + " --devices \"\"");
        EXPECT_EQ(BarOf(none).size(), 4u);
        EXPECT_EQ(BarOf(none)[0]["device"], nullptr);
    }
    fs::remove_all(dir);
}

TEST(QuonPlay, ABadDeviceIsBadUsageNamingIt) {
    // In turn: levels beyond either end of the range, an unknown name, the name for no device, a
    // missing level, one device twice, an empty entry after the last comma, and five devices for
    // four slots.
    for (const char* bad : {"Shield:4", "Shield:0", "Sheild:1", "None:1", "Shield", "Shield:1,Shield:2", "Shield:1,",
                            "Shield:1,Hack:1,PhaseDoor:1,Overcharger:1,Distorter:1"}) {
        SCOPED_TRACE(bad);
        const CommandRun run = Quon("play " + kMap + " --rules-only --devices " + bad);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find("--devices: "), std::string::npos) << run.err;
        EXPECT_TRUE(run.lines.empty());
    }
}

#endif

}  // namespace
}  // namespace quon
