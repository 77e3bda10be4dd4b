// Recordings are checked before anything of them runs: every bad file is refused by quon replay
// with exit 1 and one line that names the file and the place in it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "quon_command.hpp"

#ifdef QUON_PATH

namespace quon::test {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// Two well-formed documents, a version 2 command list here and a version 1 input log below, are
// the starting points for files with a single fault. Changed breaks one thing and returns the
// text, and the table pairs each text with the start of the complaint it must cause. The tests
// write the text to a temporary file, run quon replay on it through Quon and judge only exit code,
// stdout and stderr. Their file names carry the process id, so parallel runs do not overwrite each
// other.
Json Session() {
    return {{"format", "quon-replay"},
            {"version", 2},
            {"seed", 1},
            {"map", {{"file", "reactor.json"}, {"text", ReadAll(QUON_SOURCE_DIR "/content/maps/reactor.json")}}},
            {"devices", Json::array({{{"name", "Shield"}, {"level", 1}}})},
            {"commands", {"up", "rebuild", "tap:3,4"}}};
}

// Ten frames with one event on frame 2, so an event moved to frame 11 lies past the end. The map
// text is a bare object: cases built from this log break another part and must be refused for that
// part, not for the map.
Json InputLog() {
    return {{"format", "quon-replay"}, {"version", 1},  {"seed", 1},
            {"map", {{"file", "reactor.json"}, {"text", "{}"}}},
            {"preferences", {{"GameSpeed", 1}}}, {"frames", 10}, {"screens", Json::array()},
            {"input", Json::array({Json::array({2, "keyDown", "Up"})})}};
}

// Takes the document by value, so a change stays within its own case.
std::string Changed(Json doc, const std::function<void(Json&)>& change) {
    change(doc);
    return doc.dump();
}

// Brackets are balanced, as Nested(2) gives [[]], so depth is the only thing to object to.
std::string Nested(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }

// The place where nesting passes 64 levels: the dump is the first, each array one more.
std::string SixtyFifthLevel() {
    std::string pointer = "/dump";
    // Each array is the sole element of the one around it, hence index 0 at every step down.
    for (int i = 0; i < 63; ++i) pointer += "/0";
    return pointer;
}

struct BadFile {
    const char* name;
    std::string text;
    // Only the beginning of the message is compared, so more detail may follow it.
    std::string said;  // after "FILE: "
};

// Raw text is used where a Json value could not carry the fault: it holds one value per key, so a
// second seed would replace the first, and 1e999 fits no double. Some raw texts lack required keys
// too, and yet the duplicate, the overflow or the depth is what must be reported.
std::vector<BadFile> BadFiles() {
    // Several numbers sit right at a limit. 4294967296 is 2^32, one more than 32 bits hold.
    // 9223372036854775807 still fits a signed 64-bit integer, so it gets the message about 5184000
    // frames (24 * 3600 * 60), while one more does not fit and is out of range. 1e39 is a valid
    // double but exceeds the largest float, about 3.4e38. In the expected texts a doubled
    // backslash stands for the literal characters of the escape, so a control character must not
    // reach the terminal raw.
    return {
        {"not JSON", "{\"format\":", "not a JSON document"},
        {"an array", "[]", "/: must be an object"},
        {"unknown key", Changed(Session(), [](Json& d) { d["extra"] = 1; }), "/extra: unknown key"},
        {"missing key", Changed(Session(), [](Json& d) { d.erase("commands"); }), "/: missing key 'commands'"},
        {"duplicate key",
         R"({"format": "quon-replay", "version": 2, "seed": 1, "seed": 2, "map": {"file": "", "text": ""},
             "devices": [], "commands": []})",
         "/seed: duplicate key \"seed\""},
        {"wrong type", Changed(Session(), [](Json& d) { d["seed"] = "1"; }), "/seed: must be a whole number"},
        {"number out of range", Changed(Session(), [](Json& d) { d["seed"] = -1; }), "/seed: is out of range"},
        {"number beyond a double",
         R"({"format": "quon-replay", "version": 2, "seed": 1e999, "map": {}, "devices": [], "commands": []})",
         "/seed: invalid JSON: number overflow"},
        {"deep nesting in the dump",
         R"({"format": "quon-replay", "version": 2, "dump": )" + Nested(100000) + "}",
         SixtyFifthLevel() + ": nested deeper than 64 levels"},
        {"unknown format", Changed(Session(), [](Json& d) { d["format"] = "quon-save"; }),
         "/format: must be \"quon-replay\""},
        {"unknown version", Changed(Session(), [](Json& d) { d["version"] = 3; }),
         "/version: version 3 is not known"},
        {"unknown command, control characters escaped",
         Changed(Session(), [](Json& d) { d["commands"][1] = "jump\x1b[2J"; }),
         "/commands/1: unknown command 'jump\\x1b[2J'"},
        {"command not a string", Changed(Session(), [](Json& d) { d["commands"][0] = 5; }),
         "/commands/0: must be a string"},
        {"tap beyond 32 bits", Changed(Session(), [](Json& d) { d["commands"][2] = "tap:4294967296,1"; }),
         "/commands/2: unknown command 'tap:4294967296,1'"},
        {"commands not a list", Changed(Session(), [](Json& d) { d["commands"] = "up"; }),
         "/commands: must be an array"},
        {"unknown device, newline escaped", Changed(Session(), [](Json& d) { d["devices"][0]["name"] = "Shi\neld"; }),
         "/devices/0/name: unknown device 'Shi\\x0aeld'"},
        {"device equipped twice",
         Changed(Session(), [](Json& d) { d["devices"].push_back({{"name", "Shield"}, {"level", 2}}); }),
         "/devices/1/name: device 'Shield' is equipped twice"},
        {"device level the content lacks", Changed(Session(), [](Json& d) { d["devices"][0]["level"] = 9; }),
         "/devices/0/level: Shield has 3 levels"},
        {"device without a level", Changed(Session(), [](Json& d) { d["devices"][0].erase("level"); }),
         "/devices/0: missing key 'level'"},
        {"dump not an object", Changed(Session(), [](Json& d) { d["dump"] = 1; }), "/dump: must be an object"},
        {"preference name with '='",
         Changed(InputLog(), [](Json& d) { d["preferences"] = {{"Game=Speed", 1}}; }),
         "/preferences/Game=Speed: unknown preference"},
        {"preference name with a newline",
         Changed(InputLog(), [](Json& d) { d["preferences"] = {{"Game\nSpeed", 1}}; }),
         "/preferences/Game\\x0aSpeed: unknown preference"},
        {"frames for ever", Changed(InputLog(), [](Json& d) { d["frames"] = 9223372036854775807LL; }),
         "/frames: is more than the 5184000 frames of a 24-hour session"},
        {"frames 2^63", Changed(InputLog(), [](Json& d) { d["frames"] = 9223372036854775808ULL; }),
         "/frames: is out of range"},
        {"event after the last frame",
         Changed(InputLog(), [](Json& d) { d["input"][0][0] = 11; }), "/input/0/0: is out of range"},
        {"position beyond a float",
         Changed(InputLog(), [](Json& d) { d["input"] = Json::array({Json::array({1, "pointerDown", 1e39, 0})}); }),
         "/input/0/2: must be a finite number"},
    };
}

TEST(RecordingCheck, EveryBadFileIsRefusedOnOneLineNamingFileAndPlace) {
    const fs::path file = fs::temp_directory_path() / ("quon-bad-" + std::to_string(::getpid()) + ".json");
    for (const BadFile& bad : BadFiles()) {
        SCOPED_TRACE(bad.name);
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // quon opens it; trunc clears what a longer earlier case left.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bad.text;
        const CommandRun run = Quon("replay " + file.string());
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.lines.empty());
        // rfind with position 0 looks at the start only, which makes this a prefix test.
        EXPECT_EQ(run.err.rfind("quon replay: " + file.string() + ": " + bad.said, 0), 0u) << run.err;
        // The first newline must also be the last character, so there is exactly one line. An
        // empty stderr is caught by the check above.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    }
    fs::remove(file);
}

TEST(RecordingCheck, AFileLargerThanARecordingIsNotRead) {
    const fs::path file = fs::temp_directory_path() / ("quon-huge-" + std::to_string(::getpid()) + ".json");
    // resize_file needs an existing file, so an empty one is made first.
    std::ofstream(file).close();
    // 64 * 2^20 + 1 = 67108865 bytes, a single byte over the limit.
    fs::resize_file(file, (std::uintmax_t{64} << 20) + 1);  // sparse: nothing is written
    const CommandRun run = Quon("replay " + file.string());
    // Removed before the checks, so a failing one leaves no huge file behind.
    fs::remove(file);
    EXPECT_EQ(run.exitCode, 1);
    // A file of zero bytes is no JSON either; the exact text shows that it was refused for its
    // size before any parsing.
    EXPECT_EQ(run.err, "quon replay: " + file.string() +
                           ": cannot read: larger than the 64 MiB allowed for a recording\n");
}

}  // namespace
}  // namespace quon::test

#endif  // QUON_PATH
