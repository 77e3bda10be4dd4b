// Bad input, run through quon and quon-check as the player runs them: every case ends with exit
// 1 (2 for bad usage) and a message naming what and where, in bounded memory.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "nrbf/object_model.hpp"
#include "nrbf/reader.hpp"
#include "nrbf/save_record.hpp"
#include "nrbf/writer.hpp"
#include "progress/save_json.hpp"

#if defined(QUON_PATH) && defined(QUON_CHECK_PATH)

namespace quon {
namespace {

namespace fs = std::filesystem;

const fs::path kContent = fs::path(QUON_SOURCE_DIR) / "content";

// Puts the keys a case cares about into an otherwise plain 5 by 5 map. `rest` is raw JSON members
// without the outer braces, so `"a": 1` gives {"name": "bad", "XSize": 5, "YSize": 5, "a": 1}. The
// separating comma depends on `rest` being non-empty, since a trailing comma would make the text
// invalid JSON.
std::string Board(const std::string& rest) {
    return R"({"name": "bad", "XSize": 5, "YSize": 5)" + (rest.empty() ? "" : ", " + rest) + "}";
}

// The parent folders come first because an ofstream does not create them. The stream is a
// temporary, so the file is flushed and closed when the statement ends, before a command reads it.
void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// A file that cannot be opened gives an empty string rather than an error, so a missing `out` or
// `err` shows up as a message that was not found.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A copy of the shipped content whose `file` gets an extra first key holding a number no double
// can hold.
void ContentWithOverflowIn(const fs::path& dir, const std::string& file) {
    // The case edits its own copy, so the shipped files stay as they are for the other cases and
    // for the commands that read them directly.
    fs::copy(kContent, dir / "content", fs::copy_options::recursive);
    const fs::path target = dir / "content" / file;
    std::string text = ReadAll(target);
    // The new member goes right after the first brace, so {"a": 1} becomes {"zz": 1e400, "a": 1}.
    // The comma at its end needs the object to have at least one member already; the overflowing
    // number is then the only thing wrong with the file.
    text.insert(text.find('{') + 1, R"("zz": 1e400, )");
    Write(target, text);
}

// A legal saved game of about 1 MiB whose notes list names one 1 MiB text 3000 times, as
// BinaryFormatter writes a list holding one string many times: 3 GB once every use is a copy.
void SaveNamingOneTextThousandsOfTimes(const fs::path& file) {
    nrbf::QuonSave save;
    save.NotesCoverage = std::vector<std::string>{std::string(1 << 20, 'n')};
    // The save is written and read back to get an object graph that can be edited below the level
    // of QuonSave, which has no way to say that list entries share one text. The pointers taken
    // below lead into this graph, so it has to live until WriteMessage is done.
    nrbf::Result<std::unique_ptr<nrbf::Graph>> graph = nrbf::ReadMessage(nrbf::WriteQuonSave(save));
    ASSERT_TRUE(graph.ok());
    // Returns a reference into the object's value slots, so assigning to the result changes the
    // graph in place. std::get throws if the object is not a class instance.
    auto member = [](nrbf::Object* o, std::string_view name) -> nrbf::Value& {
        auto& c = std::get<nrbf::ClassObject>(o->data);
        return c.values[c.layout->IndexOf(name)];
    };
    nrbf::Object* list = std::get<nrbf::Object*>(member(graph.value()->root, "NotesCoverage"));
    nrbf::Object* items = std::get<nrbf::Object*>(member(list, "_items"));
    // Taken out before `_items` is replaced, because this value fills the new array.
    const nrbf::Value text = std::get<nrbf::ArrayObject>(items->data).items[0];
    member(list, "_items") = graph.value()->NewArray(nrbf::TypeInfo::String(), std::vector<nrbf::Value>(3000, text));
    // A .NET list keeps its count apart from its backing array, so `_size` has to change together
    // with `_items`; left at 1, the list would hold one note whatever the array's length.
    member(list, "_size") = nrbf::Primitive::Int32(3000);
    const std::vector<std::uint8_t> bytes = nrbf::WriteMessage(*graph.value());
    // Shows that the text was written once and then referred to: 3000 copies of 1 MiB would be
    // about 3 GB, far over these 2 MiB. The case is about growth while reading, so the file itself
    // has to stay small.
    ASSERT_LT(bytes.size(), std::size_t{2} << 20);
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

// A folder under maps/ whose path is longer than the system takes, so opening it fails for
// every user, root too. Made one level at a time, relative to the last.
void UnreadableFolderIn(const fs::path& maps) {
    fs::create_directories(maps);
    int fd = ::open(maps.c_str(), O_RDONLY | O_DIRECTORY);
    const std::string level(200, 'd');
    // 25 levels of 200 characters, with their slashes, come to 5025 characters, past the 4096 that
    // Linux takes in one path. Each call here names a single level relative to `fd`, so none of
    // them meets that limit. A failed mkdirat shows as a failed openat, which ends the loop.
    for (int depth = 0; depth < 25 && fd >= 0; ++depth) {
        ::mkdirat(fd, level.c_str(), 0755);
        const int next = ::openat(fd, level.c_str(), O_RDONLY | O_DIRECTORY);
        ::close(fd);
        // The parent is closed before its child takes over, so the depth of the tree does not add
        // up to open descriptors.
        fd = next;
    }
    if (fd >= 0) ::close(fd);
}

// The shipped content, a folder under maps/ that cannot be read and, after it, a broken map.
void ContentWithUnreadableMapFolder(const fs::path& dir) {
    fs::copy(kContent, dir / "content", fs::copy_options::recursive);
    UnreadableFolderIn(dir / "content/maps/a");
    // The folder `a` sorts before `z.json`, and xpos 9 lies outside a board 5 cells wide. One case
    // expects the folder's error and another this map's, which shows that the first does not stop
    // the check.
    Write(dir / "content/maps/z.json", Board(R"("name": "z", "mines5": [{"xpos": 9}])"));
}

// One row of the table. `name` becomes both the test's name and part of its folder's name, so it
// must be unique and made of letters and digits.
struct BadInput {
    const char* name;
    std::function<void(const fs::path& dir)> make;  // writes the files of the case
    const char* command;                             // {dir}, {quon} and {check} are filled in
    int exitCode;
    // Searched for in standard output and standard error together, so a case does not fix which of
    // the two carries the message.
    const char* says;                                // a piece of the message, {dir} filled in
};

// googletest finds this by argument lookup and uses it to print the parameter; without it, a
// failure would show the struct's raw bytes.
void PrintTo(const BadInput& c, std::ostream* os) { *os << c.name; }

std::string Fill(std::string text, const fs::path& dir) {
    const std::pair<std::string, std::string> fills[] = {
        {"{dir}", dir.string()}, {"{quon}", QUON_PATH}, {"{check}", QUON_CHECK_PATH}};
    for (const auto& [key, value] : fills) {
        // Each search starts again from the front, so a replacement must not contain its own key
        // or the loop would not end.
        for (std::size_t at; (at = text.find(key)) != std::string::npos;) text.replace(at, key.size(), value);
    }
    return text;
}

// The closure owns the text, so a row can be built from a temporary string and still write it when
// the test runs, long after the table was initialised.
auto MapFile(std::string text) {
    return [text = std::move(text)](const fs::path& dir) { Write(dir / "map.json", text); };
}

// Each row pairs a way of making files with the command to run on them. Rows with an empty `make`
// need no file of their own: /dev/zero never reaches an end, so it has to be refused before it is
// read, and the repeated --moves is a usage error, hence exit code 2.
const BadInput kCases[] = {
    {"MapNumberBeyondDouble", MapFile(R"({"XSize": 1e400, "YSize": 5})"), "{check} {dir}/map.json", 1,
     "map.json:/XSize: invalid JSON: number overflow parsing '1e400'"},
    {"PlayNumberBeyondDouble", MapFile(R"({"XSize": 1e400, "YSize": 5})"), "{quon} play {dir}/map.json", 1,
     "map.json:/XSize: invalid JSON: number overflow"},
    {"DevicesNumberBeyondDouble", [](const fs::path& d) { ContentWithOverflowIn(d, "devices.json"); },
     "{check} {dir}/content", 1, "content/devices.json:/zz: invalid JSON: number overflow"},
    {"NotesNumberBeyondDouble", [](const fs::path& d) { ContentWithOverflowIn(d, "notes.json"); },
     "{check} {dir}/content", 1, "content/notes.json:/zz: invalid JSON: number overflow"},
    {"CampaignsNumberBeyondDouble", [](const fs::path& d) { ContentWithOverflowIn(d, "campaigns.json"); },
     "{check} {dir}/content", 1, "content/campaigns.json:/zz: invalid JSON: number overflow"},
    {"AnimationsNumberBeyondDouble", [](const fs::path& d) { ContentWithOverflowIn(d, "animations.json"); },
     "{check} {dir}/content", 1, "content/animations.json:/zz: invalid JSON: number overflow"},
    {"SaveMakeNumberBeyondDouble", [](const fs::path& d) { Write(d / "in.json", R"({"mtlTotal": 1e400})"); },
     "{quon} save make {dir}/in.json {dir}/made.sav", 1, "in.json:/mtlTotal: invalid JSON: number overflow"},
    {"NestedTooDeep", MapFile("{\"droids\": " + std::string(100000, '[') + std::string(100000, ']') + "}"),
     "{check} {dir}/map.json", 1, "nested deeper than 64 levels"},
    {"BoardOfAThousandMillionCells", MapFile(R"({"XSize": 1000000000, "YSize": 1})"), "{check} {dir}/map.json", 1,
     "map.json:/XSize: the board is 1000000000 cells wide; at most 256 are allowed"},
    {"PlayBoardOfAThousandMillionCells", MapFile(R"({"XSize": 1000000000, "YSize": 1})"),
     "{quon} play {dir}/map.json", 1, "at most 256 are allowed"},
    {"PlayBoardOf3000By3000", MapFile(R"({"XSize": 3000, "YSize": 3000})"), "{quon} play {dir}/map.json", 1,
     "map.json:/XSize: the board is 3000 cells wide"},
    {"SaveNamingOneTextThousandsOfTimes", [](const fs::path& d) { SaveNamingOneTextThousandsOfTimes(d / "big.sav"); },
     "{quon} save show {dir}/big.sav", 1, "the saved game expands beyond the limit of 67108864 bytes"},
    {"CheckDevZero", [](const fs::path&) {}, "{check} /dev/zero", 1, "/dev/zero: not a regular file"},
    {"PlayDevZero", [](const fs::path&) {}, "{quon} play /dev/zero", 1, "/dev/zero: not a regular file"},
    {"SaveShowDevZero", [](const fs::path&) {}, "{quon} save show /dev/zero", 1, "/dev/zero: not a regular file"},
    {"SaveMakeFromDevZero", [](const fs::path&) {}, "{quon} save make /dev/zero {dir}/made.sav", 1,
     "/dev/zero: not a regular file"},
    {"LootBeyondTheSum", MapFile(Board(R"("cards3": [{"droidType": "card", "artifactType": "QuonMetall",
                                          "lootAmount": 2147483647}])")),
     "{check} {dir}/map.json", 1, "map.json:/cards3/0/lootAmount: lootAmount 2147483647 is outside 0 to 10000"},
    {"NegativeLoot", MapFile(Board(R"("cards3": [{"droidType": "card", "artifactType": "QuonMetall",
                                      "lootAmount": -3}])")),
     "{check} {dir}/map.json", 1, "lootAmount -3 is outside 0 to 10000"},
    {"FloorPieceFarOff", MapFile(Board(R"("tileReplaces": [[1e10, 0, 0, 2]])")), "{check} {dir}/map.json", 1,
     "map.json:/tileReplaces/0/0: number 10000000000.0 is out of range"},
    {"FloorPieceFractionalWidth", MapFile(Board(R"("tileReplaces": [[0, 0, 0, 2.9]])")), "{check} {dir}/map.json", 1,
     "map.json:/tileReplaces/0/3: expected a whole number of cells, got 2.9"},
    {"SaveMakeNotesOverTheReadersLimits",
     [](const fs::path& d) {
         nlohmann::ordered_json save = SaveToJson(nrbf::QuonSave{});
         // One character more than 1 << 20. The shared-text case above reads a note of exactly 1
         // << 20 characters back successfully, so this length sits just past what the reader
         // takes.
         save["NotesCoverage"] = nlohmann::json::array({std::string((1 << 20) + 1, 'n')});
         Write(d / "in.json", save.dump());
     },
     "{quon} save make {dir}/in.json {dir}/made.sav", 1, "in.json: the saved game could not be read back"},
    {"UnreadableMapFolder", ContentWithUnreadableMapFolder, "{check} {dir}/content", 1,
     "cannot read the folder: File name too long"},
    {"UnreadableMapFolderHidesNoLaterMap", ContentWithUnreadableMapFolder, "{check} {dir}/content", 1,
     "content/maps/z.json:/mines5/0: entity cell (9, 0) is outside"},
    {"ControlCharactersInANameAreEscaped", MapFile(Board("\"\\u001b[2Jname\": 1")), "{check} {dir}/map.json", 1,
     "map.json:/\\x1b[2Jname: unknown key \"\\x1b[2Jname\""},
    {"LinkToAMissingDoor", MapFile(Board(R"("cards3": [{"index": 1, "droidType": "card"}],
                                           "keyTileConnections": [{"key": 1, "tile": 7}])")),
     "{check} {dir}/map.json", 1, "map.json:/keyTileConnections/0/tile: no entry with index 7"},
    {"PlayAKeyWithNoDoor", MapFile(Board(R"("droids": [{"index": 0, "artifactType": "access"}])")),
     "{quon} play {dir}/map.json", 1, "map.json:/droids/0/artifactType: entry 0 carries a key (access)"},
    {"TrainOffTheBoard", MapFile(Board(R"("droids": [{"index": 0, "droidType": "train", "xpos": -1}])")),
     "{check} {dir}/map.json", 1, "map.json:/droids/0: entity cell (-1, 0) is outside"},
    {"SecondMoves", [](const fs::path&) {}, "{quon} play " QUON_SOURCE_DIR "/content/maps/reactor.json --moves up --moves down",
     2, "--moves given twice"},
};

class BadInputRun : public testing::TestWithParam<BadInput> {
protected:
    void SetUp() override {
        // The process id and case name keep test processes running side by side out of each
        // other's files.
        dir = fs::temp_directory_path() /
              ("quon-bad-input-" + std::to_string(::getpid()) + "-" + GetParam().name);
        // Clears what an earlier run with the same process id may have left; an old made.sav would
        // fail the last check of the test.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    // `rm` walks folders deeper than a path may be; remove_all does not.
    void TearDown() override { std::system(("rm -rf '" + dir.string() + "'").c_str()); }

    fs::path dir;
};

TEST_P(BadInputRun, EndsWithTheExitCodeAndSaysWhatAndWhere) {
    const BadInput& c = GetParam();
    c.make(dir);
    // Memory is bounded by the address space the command may take; the sanitizers' shadow
    // memory needs more than any bound, so there the heap is watched instead.
#if defined(__SANITIZE_ADDRESS__)
    const std::string bound = "ASAN_OPTIONS=\"$ASAN_OPTIONS:hard_rss_limit_mb=1024\" ";
#else
    // The unit is KiB, so this is 1 GiB. It is set in the shell that std::system starts and
    // inherited by the command, leaving the test process itself unlimited.
    const std::string bound = "ulimit -v 1048576; ";
#endif
    const std::string command =
        bound + Fill(c.command, dir) + " >" + (dir / "out").string() + " 2>" + (dir / "err").string();
    const int status = std::system(command.c_str());
    const std::string out = ReadAll(dir / "out"), err = ReadAll(dir / "err");
    // This sees only the fate of the shell. When the command dies by a signal and the shell lives
    // on, the shell exits with 128 plus the signal's number, 134 for an abort, and the exit code
    // comparison below catches that.
    ASSERT_TRUE(WIFEXITED(status)) << "killed: " << err;
    EXPECT_EQ(WEXITSTATUS(status), c.exitCode) << out << err;
    const std::string says = Fill(c.says, dir);
    EXPECT_NE((out + err).find(says), std::string::npos) << "expected: " << says << "\n" << out << err;
    // Has force for the `save make` cases, which name made.sav as their output; the others never
    // ask for the file.
    EXPECT_FALSE(fs::exists(dir / "made.sav")) << "nothing is written on bad data";
}

INSTANTIATE_TEST_SUITE_P(Cases, BadInputRun, testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace quon

#endif
