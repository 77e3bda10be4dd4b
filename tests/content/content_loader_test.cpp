/*
 * Checks the content loader by feeding it small JSON texts with one thing wrong and comparing the
 * file, JSON pointer and problem text it reports, and by loading good texts and reading the values
 * back. Notes are parsed first, devices against the notes, and maps against both; the fixtures
 * repeat that order. The table tests share ErrorCase and ExpectSingleError, so a case passes when
 * its fault gives one report and no second one. Tests on whole directories use a scratch directory
 * made anew for each test, and when QUON_CHECK_PATH is defined the command line tool runs there
 * too.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "content/content.hpp"
#include "content/json_reader.hpp"
#include "rules/skill_table.hpp"

namespace quon {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// The IDs tell the lists apart: 1 is a story note, 101 a tovinNotes entry, 201 a deviceHelp page,
// 301 a droidHelp page. Cases below rely on this, for instance by giving note 1 where a deviceHelp
// page is needed. Of the droid kinds, robot alone has a help page here, so a lookup for turret
// finds none.
constexpr const char* kNotes = R"({
  "story": [{"ID": 1, "Title": "Wake-up"}],
  "tovinNotes": [{"ID": 101, "Title": "Maintenance"}],
  "deviceHelp": [{"ID": 201, "isDeviceHelp": true, "deviceHelp": "help_cryo"}],
  "droidHelp": [{"ID": 301, "isDeviceHelp": true, "deviceHelp": "help_droid_robot"}],
  "droidHelpFor": {"robot": 301}
})";

// The one device uses "fr" at both levels and "en" at the second, which lets a test see that its
// skill list holds "fr" once. deviceHelp 201 must exist in kNotes, and the three scheme parts make
// QuonSchemeTier 3 the first one refused, while tier 2 loads.
constexpr const char* kDevices = R"({
  "skills": {
    "fr": {"type": "freeze", "isActive": true, "power": 2, "consumption": 2},
    "en": {"type": "addEnergyAndLimit", "power": 1}
  },
  "devices": [{
    "Name": "Cryo", "QuonIdentifier": "Overcharger", "deviceHelp": 201, "schemePartCount": 3,
    "upgradeCosts": [{"mtlCost": 2, "deviceSkill": "fr"}, {"deviceSkill": "fr", "enterSkill": "en"}]
  }]
})";

// For fixture text that is meant to be valid JSON. A syntax error fails the test through a list of
// its own, so it is not mixed with the errors a case expects, and an empty object is returned to
// let the test go on.
Json Parse(const std::string& text) {
    ContentErrors errors;
    ErrorSink sink("fixture", errors);
    auto document = ParseJsonText(text, sink);
    EXPECT_TRUE(errors.empty()) << errors.front().ToString();
    return document.value_or(Json::object());
}

// Fails the test by itself when kNotes stops being valid, so a fault in the fixture is not
// mistaken for one in the code under test.
NoteCatalogue FixtureNotes() {
    ContentErrors errors;
    ErrorSink sink("notes", errors);
    NoteCatalogue notes = ParseNoteCatalogue(Parse(kNotes), sink);
    EXPECT_TRUE(errors.empty());
    return notes;
}

// The devices are parsed while `notes` is still a local, because deviceHelp 201 is looked up in
// it; both are then moved into the Content. A device's help pointer has to survive that move:
// ReadsEveryFieldAndResolvesReferences compares it with the address Notes().Find(201) returns
// afterwards.
Content FixtureContent() {
    NoteCatalogue notes = FixtureNotes();
    ContentErrors errors;
    ErrorSink sink("devices", errors);
    DeviceCatalogue devices = ParseDeviceCatalogue(Parse(kDevices), &notes, SkillShapeOfType, sink);
    EXPECT_TRUE(errors.empty());
    return Content(std::move(notes), std::move(devices));
}

// One row of a table test. `json` is a std::string because many texts are put together at run
// time, while the other fields are bare pointers that must outlive the run: literals, or the
// c_str() of a global such as kDeepPointer.
struct ErrorCase {
    // Becomes part of the test name, so it is made of letters, digits and underscores and must not
    // occur twice in one suite.
    const char* name;
    std::string json;
    // Compared whole; an empty pointer stands for the root of the document.
    const char* pointer;
    // Compared as a substring, so a case can leave out the parts of the message that do not matter
    // to it.
    const char* problem;
};

// googletest would number the cases without this; with it a single case can be picked by its name
// in a filter.
std::string CaseName(const ::testing::TestParamInfo<ErrorCase>& info) {
    return info.param.name;
}

// ASSERT_EQ guards the reads of errors[0] below; when it fails it leaves this helper and not the
// calling test. The lambda that joins the reports into one text runs when the count is wrong, so a
// failure shows what was reported instead of the single expected entry.
void ExpectSingleError(const ContentErrors& errors, const ErrorCase& c, const char* file) {
    ASSERT_EQ(errors.size(), 1u) << [&] {
        std::string all;
        for (const auto& e : errors) all += e.ToString() + "\n";
        return all;
    }();
    EXPECT_EQ(errors[0].file, file);
    EXPECT_EQ(errors[0].pointer, c.pointer);
    EXPECT_THAT(errors[0].problem, HasSubstr(c.problem));
}

// `times` counts copies and not bytes: an accented e of two bytes repeated 100 times is 100
// characters in 200 bytes, which lets the cap tests tell the two ways of counting apart.
std::string Repeat(std::string_view piece, std::size_t times) {
    std::string out;
    for (std::size_t i = 0; i < times; ++i) out += piece;
    return out;
}

// A 5x5 board; a case adds its own keys after it.
std::string Board(const std::string& rest) {
    // `rest` is given without a leading comma or closing brace; both are added here. Board("") is
    // {"XSize": 5, "YSize": 5}, and valid coordinates on it run from 0 to 4.
    return R"({"XSize": 5, "YSize": 5)" + (rest.empty() ? "" : ", " + rest) + "}";
}

// `n` containers, each the key of a door of its own.
std::string KeyLinks(int n) {
    // Containers get indices from 10 and fill rows 0 and 1, doors get indices from 20 and fill
    // rows 2 and 3, so no index or cell is used twice. That holds up to n = 10; an eleventh
    // container would take index 20, the first door's. For i = 6 the container is index 16 at (1,
    // 1), the door index 26 at (1, 3), and the link joins 16 to 26.
    std::string cards, doors, links;
    for (int i = 0; i < n; ++i) {
        const std::string sep = i == 0 ? "" : ", ";
        const std::string x = std::to_string(i % 5);
        cards += sep + R"({"droidType": "card", "index": )" + std::to_string(10 + i) + R"(, "xpos": )" + x +
                 R"(, "ypos": )" + std::to_string(i / 5) + "}";
        doors += sep + R"({"droidType": "blocked", "index": )" + std::to_string(20 + i) + R"(, "xpos": )" + x +
                 R"(, "ypos": )" + std::to_string(2 + i / 5) + "}";
        links += sep + R"({"key": )" + std::to_string(10 + i) + R"(, "tile": )" + std::to_string(20 + i) + "}";
    }
    return Board(R"("cards3": [)" + cards + R"(], "blocks1": [)" + doors + R"(], "keyTileConnections": [)" +
                 links + "]");
}

// Where the first value past the depth limit sits in the nested_too_deep case. The root is level
// 1, droids 2, the entry 3 and the outermost array of mapKey 4, so the base pointer names level 4.
// The loop adds "/0" 61 times, for levels 4 to 64, and ends at level 65. It is a global because an
// ErrorCase keeps its c_str().
const std::string kDeepPointer = [] {
    std::string pointer = "/droids/0/mapKey";
    for (int level = 4; level < 65; ++level) pointer += "/0";
    return pointer;
}();

class MapErrorTest : public ::testing::TestWithParam<ErrorCase> {};

// Both suites below run through this body. A map with an error must come back empty and leave its
// report in `errors`; no warnings list is passed, so the case is judged by its errors.
TEST_P(MapErrorTest, ReportsFilePointerAndProblem) {
    const Content content = FixtureContent();
    ContentErrors errors;
    EXPECT_FALSE(content.ParseMapText(GetParam().json, "maps/t.json", errors));
    ExpectSingleError(errors, GetParam(), "maps/t.json");
}

// Faults of form: bad JSON, wrong types, unknown keys and names, references to nothing, and texts
// or lists past their caps. The pointer goes as deep as the fault: /tileReplaces/0/3 is the fourth
// number of the first piece, while a key that is absent is reported at the object that lacks it.
// Text and list sizes sit one past the limit, kMaxNameChars + 1 giving 101 characters where 100
// are allowed, and the number 1e400 is refused because it is more than a double can hold.
INSTANTIATE_TEST_SUITE_P(
    Structure, MapErrorTest,
    ::testing::Values(
        ErrorCase{"syntax", R"({"a": [1,)", "", "invalid JSON: parse error at line 1"},
        ErrorCase{"not_an_object", "[]", "", "expected object, got array"},
        ErrorCase{"unknown_key", Board(R"("bogus": 1)"), "/bogus", "unknown key \"bogus\""},
        ErrorCase{"string_for_int", R"({"XSize": "5"})", "/XSize", "expected integer, got string"},
        ErrorCase{"float_for_int", R"({"XSize": 2.5})", "/XSize", "expected integer, got number"},
        ErrorCase{"int_out_of_range", R"({"YSize": 3000000000})", "/YSize", "32-bit range"},
        ErrorCase{"int_for_bool", Board(R"("heroLookR": 1)"), "/heroLookR",
                  "expected boolean, got integer"},
        ErrorCase{"list_not_array", Board(R"("droids": {})"), "/droids",
                  "expected array, got object"},
        ErrorCase{"entry_not_object", Board(R"("mines5": [3])"), "/mines5/0",
                  "expected object, got integer"},
        ErrorCase{"unknown_enum_name", Board(R"("droids": [{"droidType": "robo"}])"),
                  "/droids/0/droidType", "unknown DroidType \"robo\""},
        ErrorCase{"enum_by_number", Board(R"("droids": [{"artifactType": 10}])"),
                  "/droids/0/artifactType", "expected a ArtifactType name (string), got integer"},
        ErrorCase{"unknown_room", Board(R"("_tileType": "reactor")"), "/_tileType",
                  "unknown hubDoorType \"reactor\""},
        ErrorCase{"unknown_entry_key", Board(R"("droids": [{"speed": 1}])"), "/droids/0/speed",
                  "unknown key \"speed\""},
        ErrorCase{"map_key_field_type", Board(R"("cards3": [{"mapKey": {"map": "1"}}])"),
                  "/cards3/0/mapKey/map", "expected integer, got string"},
        ErrorCase{"missing_device", Board(R"("cards3": [{"ninjaDevice": "Nope"}])"),
                  "/cards3/0/ninjaDevice", "unknown device \"Nope\""},
        ErrorCase{"device_by_number", Board(R"("cards3": [{"ninjaDevice": 7}])"),
                  "/cards3/0/ninjaDevice", "expected string, got integer"},
        ErrorCase{"missing_note", Board(R"("notes6": [{"note": 999}])"), "/notes6/0/note",
                  "unknown note 999"},
        ErrorCase{"floor_piece_short", Board(R"("tileReplaces": [[1, 2, 0]])"), "/tileReplaces/0",
                  "expected [x, y, variant, width], got an array of 3"},
        ErrorCase{"floor_piece_component", Board(R"("tileReplaces": [[1, 2, 0, "2"]])"),
                  "/tileReplaces/0/3", "expected number, got string"},
        ErrorCase{"floor_piece_not_array", Board(R"("tileReplaces": [7])"), "/tileReplaces/0",
                  "got integer"},
        ErrorCase{"connection_missing_tile", Board(R"("keyTileConnections": [{"key": 1}])"),
                  "/keyTileConnections/0", "missing key \"tile\""},
        ErrorCase{"duplicate_key", Board(R"("name": "a", "name": "b")"), "/name",
                  "duplicate key \"name\""},
        ErrorCase{"duplicate_key_in_entry",
                  Board(R"("droids": [{"index": 0}, {"index": 1, "xpos": 1, "xpos": 2}])"),
                  "/droids/1/xpos", "duplicate key \"xpos\""},
        ErrorCase{"number_beyond_double", R"({"XSize": 1e400, "YSize": 5})", "/XSize",
                  "invalid JSON: number overflow parsing '1e400'"},
        ErrorCase{"number_beyond_double_in_array", Board(R"("tileReplaces": [[0, 1e400, 0, 2]])"),
                  "/tileReplaces/0/1", "number overflow"},
        ErrorCase{"nested_too_deep", Board(R"("droids": [{"mapKey": )" + std::string(70, '[') +
                                           std::string(70, ']') + "}]"),
                  // The root, droids and the entry take three of the 64 levels.
                  kDeepPointer.c_str(), "nested deeper than 64 levels"},
        ErrorCase{"floor_piece_fraction", Board(R"("tileReplaces": [[0, 0, 0, 2.9]])"),
                  "/tileReplaces/0/3", "expected a whole number of cells, got 2.9"},
        ErrorCase{"floor_piece_far_away", Board(R"("tileReplaces": [[1e10, 0, 0, 2]])"),
                  "/tileReplaces/0/0", "is out of range"},
        ErrorCase{"description_past_its_cap",
                  Board(R"("description": ")" + std::string(kMaxDescriptionChars + 1, 'a') + "\""), "/description",
                  "text of 2001 characters is longer than the 2000 allowed here"},
        // Characters, not bytes: each of these is two.
        ErrorCase{"name_past_its_cap", Board(R"("name": ")" + Repeat("\u00e9", kMaxNameChars + 1) + "\""), "/name",
                  "text of 101 characters is longer than the 100 allowed here"},
        ErrorCase{"title_past_its_cap", Board(R"("title": ")" + std::string(kMaxNameChars + 1, 't') + "\""), "/title",
                  "text of 101 characters is longer than the 100 allowed here"},
        ErrorCase{"entity_help_image_past_its_cap",
                  Board(R"("droids": [{"droidHelpImage": ")" + std::string(kMaxNameChars + 1, 'x') + "\"}]"),
                  "/droids/0/droidHelpImage", "longer than the 100 allowed here"},
        ErrorCase{"too_many_floor_pieces",
                  Board(R"("tileReplaces": [)" + [] {
                      // One piece without a comma and 4096 with one make 4097, the smallest count
                      // that is refused. The piece itself is valid, width 2 at (0, 0), so the
                      // count is the one fault.
                      std::string pieces = "[0, 0, 0, 2]";
                      for (int i = 0; i < 4096; ++i) pieces += ", [0, 0, 0, 2]";
                      return pieces;
                  }() + "]"),
                  "/tileReplaces", "holds 4097 entries; a map has at most 4096"},
        ErrorCase{"too_many_entities",
                  Board(R"("droids": [)" + [] {
                      // 4001 droids here and 96 mines below add up to 4097. Neither list passes
                      // 4096 by itself, so the case holds the loader to a total over the lists,
                      // and the report points at the root, since no single list is at fault.
                      std::string entries = "{}";
                      for (int i = 0; i < 4000; ++i) entries += ", {}";
                      return entries;
                  }() + R"(], "mines5": [)" + [] {
                      std::string entries = "{}";
                      for (int i = 0; i < 95; ++i) entries += ", {}";
                      return entries;
                  }() + "]"),
                  "", "4097 entity entries; a map has at most 4096"}),
    CaseName);

// Well-formed maps whose values contradict each other or the board. In trap_at_wrong_position
// index 5 sits at position 1 of droids; in floor_piece_off_board a piece of width 2 at x = 4 needs
// column 5, one past the last. KeyLinks(7) is refused at /keyTileConnections/6, the seventh link.
// Two cases set active to false, which shows that inactive entries are held to the same limits.
// The huge loot, radius and width must be reported with their number.
INSTANTIATE_TEST_SUITE_P(
    Rules, MapErrorTest,
    ::testing::Values(
        ErrorCase{"empty_board", R"({"XSize": 0, "YSize": 3})", "/XSize",
                  "the board needs at least one cell"},
        ErrorCase{"board_too_wide", R"({"XSize": 1000000000, "YSize": 3})", "/XSize",
                  "the board is 1000000000 cells wide; at most 256 are allowed"},
        ErrorCase{"board_too_high", R"({"XSize": 3, "YSize": 257})", "/YSize",
                  "the board is 257 cells high; at most 256 are allowed"},
        ErrorCase{"loot_beyond_limit",
                  Board(R"("cards3": [{"droidType": "card", "artifactType": "QuonChip",
                                       "lootAmount": 2147483647}])"),
                  "/cards3/0/lootAmount", "lootAmount 2147483647 is outside 0 to 10000"},
        ErrorCase{"negative_loot",
                  Board(R"("cards3": [{"droidType": "card", "artifactType": "QuonChip",
                                       "lootAmount": -1, "active": false}])"),
                  "/cards3/0/lootAmount", "lootAmount -1 is outside 0 to 10000"},
        ErrorCase{"negative_radar_radius",
                  Board(R"("droids": [{"droidType": "droidRadar", "RadarRadius": -1}])"),
                  "/droids/0/RadarRadius", "RadarRadius -1 is outside 0 to 256"},
        ErrorCase{"radar_radius_beyond_any_board",
                  Board(R"("droids": [{"droidType": "droidRadar", "RadarRadius": 2147483647}])"),
                  "/droids/0/RadarRadius", "RadarRadius 2147483647 is outside 0 to 256"},
        ErrorCase{"negative_alarm_suppression",
                  Board(R"("cards3": [{"droidType": "card", "artifactType": "alarmSupress",
                                       "alarmSupressFactor": -2147483648}])"),
                  "/cards3/0/alarmSupressFactor", "is negative"},
        ErrorCase{"hero_off_board", Board(R"("heroXPos": 5)"), "/heroXPos",
                  "hero start cell (5, 0) is outside the 5x5 board"},
        ErrorCase{"exit_off_board", Board(R"("ExitY": -1)"), "/ExitX",
                  "exit cell (0, -1) is outside"},
        ErrorCase{"entity_off_board", Board(R"("droids": [{"ypos": 5}])"), "/droids/0",
                  "entity cell (0, 5) is outside"},
        ErrorCase{"inactive_entity_off_board",
                  Board(R"("cards3": [{"xpos": 9, "active": false}])"), "/cards3/0", "outside"},
        ErrorCase{"duplicate_index_across_lists",
                  Board(R"("droids": [{"index": 3}], "cards3": [{"index": 3, "xpos": 1}])"),
                  "/cards3/0/index", "duplicate index 3 (also at /droids/0)"},
        ErrorCase{"trap_at_wrong_position",
                  Board(R"("droids": [{"index": 0}, {"index": 5, "xpos": 1, "droidType": "trap"}])"),
                  "/droids/1/index", "a trap must sit in droids at the position equal to its index"},
        ErrorCase{"trap_outside_droids", Board(R"("cards3": [{"index": 0, "droidType": "trap"}])"),
                  "/cards3/0/index", "a trap must sit in droids"},
        ErrorCase{"trap_in_bottom_row",
                  Board(R"("droids": [{"index": 0, "droidType": "trap", "ypos": 4}])"),
                  "/droids/0/ypos", "a trap cannot be in the bottom row"},
        ErrorCase{"link_to_missing_door",
                  Board(R"("cards3": [{"index": 1, "droidType": "card"}],
                          "keyTileConnections": [{"key": 1, "tile": 2}])"),
                  "/keyTileConnections/0/tile", "no entry with index 2"},
        ErrorCase{"link_from_missing_key",
                  Board(R"("blocks1": [{"index": 2, "droidType": "blocked"}],
                          "keyTileConnections": [{"key": 1, "tile": 2}])"),
                  "/keyTileConnections/0/key", "no entry with index 1"},
        ErrorCase{"link_to_a_non_door",
                  Board(R"("cards3": [{"index": 1, "droidType": "card"},
                                      {"index": 2, "xpos": 1, "droidType": "card"}],
                          "keyTileConnections": [{"key": 1, "tile": 2}])"),
                  "/keyTileConnections/0/tile", "entry 2 is a card, not a locked door (blocked)"},
        ErrorCase{"droid_key_carrying_nothing",
                  Board(R"("droids": [{"index": 0}],
                          "blocks1": [{"index": 1, "xpos": 1, "droidType": "blocked"}],
                          "keyTileConnections": [{"key": 0, "tile": 1}])"),
                  "/keyTileConnections/0/key", "carries nothing"},
        ErrorCase{"key_with_no_door", Board(R"("droids": [{"index": 0, "artifactType": "access"}])"),
                  "/droids/0/artifactType",
                  "entry 0 carries a key (access) that no keyTileConnections entry links to a door"},
        ErrorCase{"more_key_links_than_colours", KeyLinks(7), "/keyTileConnections/6",
                  "a map has at most 6 key links, one per key colour"},
        ErrorCase{"train_off_the_board", Board(R"("droids": [{"index": 0, "droidType": "train", "ypos": 5}])"),
                  "/droids/0", "entity cell (0, 5) is outside the 5x5 board"},
        ErrorCase{"scheme_without_device",
                  Board(R"("cards3": [{"droidType": "card", "artifactType": "QuonScheme"}])"),
                  "/cards3/0", "a QuonScheme entry needs a ninjaDevice"},
        ErrorCase{"scheme_part_out_of_range",
                  Board(R"("cards3": [{"droidType": "card", "artifactType": "QuonScheme",
                                       "ninjaDevice": "Cryo", "QuonSchemeTier": 3}])"),
                  "/cards3/0/QuonSchemeTier", "device \"Cryo\" has no scheme part 3 (it has 3)"},
        ErrorCase{"key_card_without_key",
                  Board(R"("cards3": [{"droidType": "card", "artifactType": "QuonMapKey"}])"),
                  "/cards3/0", "a QuonMapKey entry needs a mapKey"},
        ErrorCase{"note_terminal_with_story_note",
                  Board(R"("notes6": [{"droidType": "card", "artifactType": "QuonNote", "note": 1}])"),
                  "/notes6/0/note", "note 1 is not one of the tovinNotes"},
        ErrorCase{"sensor_artifact_on_a_card",
                  Board(R"("cards3": [{"droidType": "card", "artifactType": "ExitTrigger"}])"),
                  "/cards3/0/artifactType", "ExitTrigger needs a linecard"},
        ErrorCase{"droid_help_without_picture",
                  Board(R"("triggers7": [{"droidType": "linecard", "artifactType": "DroidHelp"}])"),
                  "/triggers7/0", "a DroidHelp sensor needs a droidHelpImage"},
        ErrorCase{"exit_sensor_with_picture",
                  Board(R"("triggers7": [{"droidType": "linecard", "artifactType": "ExitTrigger",
                                          "droidHelpImage": "x"}])"),
                  "/triggers7/0/droidHelpImage", "an ExitTrigger sensor has no droidHelpImage"},
        ErrorCase{"floor_piece_off_board", Board(R"("tileReplaces": [[4, 0, 0, 2]])"),
                  "/tileReplaces/0", "floor piece at (4, 0) of width 2 leaves the board"}),
    CaseName);

// The loader must go on after a fault. A string for XSize, an unknown kind in the first droid, a
// number for a boolean in the second and an unknown key at the end are four reports from one call.
TEST(MapLoaderTest, CollectsEveryStructuralErrorOfAFile) {
    const Content content = FixtureContent();
    ContentErrors errors;
    // The returned map is ignored; the test looks at the list of reports.
    content.ParseMapText(
        R"({"XSize": "7", "droids": [{"droidType": "robo"}, {"lookR": 0}], "extra": null})",
        "m.json", errors);
    std::vector<std::string> pointers;
    for (const auto& e : errors) pointers.push_back(e.pointer);
    // Sorted, so the test does not depend on the order of reporting. The expected list is in byte
    // order, where the capital X comes before the lower-case letters.
    std::ranges::sort(pointers);
    EXPECT_EQ(pointers, (std::vector<std::string>{"/XSize", "/droids/0/droidType",
                                                  "/droids/1/lookR", "/extra"}));
}

// The reverse of the error tables: one map that uses lists, links, references and flags together,
// whose parsed fields are then read back. A new field is covered once it stands in the text and in
// the checks under it.
TEST(MapLoaderTest, ReadsEveryFieldAndResolvesReferences) {
    const Content content = FixtureContent();
    ContentErrors errors;
    // The text has to satisfy the rules across entries as well as the types: entry 1 carries
    // access and is linked to door 9, the scheme card names Cryo with tier 2 of its three parts,
    // and the indices are distinct across the lists. A whole number written as a float, such as
    // 1.0, is accepted in tileReplaces.
    const auto map = content.ParseMapText(R"({
      "name": "m", "title": "Mess Hall", "complexity": 2, "description": "d", "isTutorial": true, "showResources": true,
      "showAlarms": true, "isMain": true, "episode": 2, "index": 4, "XSize": 6, "YSize": 4,
      "heroXPos": 1, "heroYPos": 3, "ExitX": 5, "ExitY": 0, "heroLookR": false, "cardsToUnlock": 2,
      "droids": [{"xpos": 1, "ypos": 1, "lookR": false, "index": 0, "droidType": "droidRadar",
                  "artifactType": "alarmSupress", "RadarRadius": 2, "lookD": false},
                 {"xpos": 3, "ypos": 1, "index": 1, "droidType": "turret", "artifactType": "access"}],
      "blocks1": [{"xpos": 2, "index": 9, "droidType": "blocked", "_BlockType": "red",
                   "isBlockFull": true}],
      "cards3": [{"xpos": 3, "index": 10, "droidType": "card", "artifactType": "QuonScheme",
                  "ninjaDevice": "Cryo", "QuonSchemeTier": 2, "lootAmount": 1},
                 {"xpos": 4, "index": 11, "droidType": "card", "artifactType": "QuonMapKey",
                  "mapKey": {"isCampaignKey": true, "campaign": 2, "map": 5}, "active": false}],
      "secrets4": [{"xpos": 5, "ypos": 2, "index": 12, "droidType": "secretCard",
                    "artifactType": "alarmSupress", "alarmSupressFactor": 2, "secretType": "r_perthro"}],
      "notes6": [{"ypos": 2, "index": 13, "droidType": "card", "artifactType": "QuonNote", "note": 101}],
      "triggers7": [{"ypos": 3, "index": 14, "droidType": "linecard", "artifactType": "DroidHelp",
                     "droidHelpImage": "help_picture_robot"}],
      "keyTileConnections": [{"key": 1, "tile": 9}],
      "tileReplaces": [[1.0, 2, 0, 3]],
      "_tileType": "Reactor"
    })", "m.json", errors);
    // errors.front() is evaluated just when the assertion fails, that is when no map came back, so
    // an empty list is not read on success.
    ASSERT_TRUE(map) << errors.front().ToString();
    EXPECT_EQ(map->name, "m");
    EXPECT_EQ(map->DisplayTitle(), "Mess Hall");
    EXPECT_TRUE(map->isTutorial && map->showResources && map->showAlarms && map->isMain);
    EXPECT_FALSE(map->heroLookR);
    EXPECT_EQ(map->episode, 2);
    EXPECT_EQ(map->cardsToUnlock, 2);
    EXPECT_EQ(map->_tileType, hubDoorType::Reactor);
    EXPECT_EQ(map->droids[0].droidType, DroidType::droidRadar);
    EXPECT_EQ(map->droids[0].RadarRadius, 2);
    EXPECT_FALSE(map->droids[0].lookD);
    EXPECT_EQ(map->blocks1[0]._BlockType, blockType::red);
    EXPECT_TRUE(map->blocks1[0].isBlockFull);
    const DroidDescription& scheme = map->cards3[0];
    EXPECT_EQ(scheme.ninjaDevice.Name, "Cryo");
    // The two levels come from kDevices, so the entry holds the resolved device and not just its
    // name.
    EXPECT_EQ(scheme.ninjaDevice.upgradeCosts.size(), 2u);
    // The entry's device is its own copy; skills and help stay shared with the template.
    const NinjaDevice* templ = content.Devices().Find("Cryo");
    // Stops the test on null, since `templ` is dereferenced below.
    ASSERT_NE(templ, nullptr);
    EXPECT_NE(&scheme.ninjaDevice, templ);
    // Compared by address: equal pointers mean one shared skill, where equal contents could also
    // come from a copy.
    EXPECT_EQ(scheme.ninjaDevice.upgradeCosts[0].deviceSkill, templ->upgradeCosts[0].deviceSkill);
    // The help page was looked up before FixtureContent moved the notes into the Content, so equal
    // addresses show that the pointer is still good after the move.
    EXPECT_EQ(scheme.ninjaDevice.deviceHelp, content.Notes().Find(201));
    // The three values are isCampaignKey, campaign and map, in that order.
    EXPECT_EQ(map->cards3[1].mapKey, (MapKey{true, 2, 5}));
    EXPECT_FALSE(map->cards3[1].active);
    EXPECT_EQ(map->secrets4[0].secretType, SecretType::r_perthro);
    EXPECT_EQ(map->secrets4[0].alarmSupressFactor, 2);
    EXPECT_EQ(map->notes6[0].note, content.Notes().Find(101));
    EXPECT_EQ(map->triggers7[0].droidHelpImage, "help_picture_robot");
    // Key first, then tile: entry 1 opens door 9.
    EXPECT_EQ(map->keyTileConnections, (std::vector<KeyTileConnection>{{1, 9}}));
    ASSERT_EQ(map->tileReplaces.size(), 1u);
    EXPECT_FLOAT_EQ(map->tileReplaces[0][0], 1.0f);
    // MapResources lists schemes, metals, batteries and chips in that order. The scheme card is
    // the one entry that counts; the access key, the alarm items, the note and the inactive map
    // key add nothing to the four numbers.
    EXPECT_EQ(map->GetMapResources(), (MapResources{1, 0, 0, 0}));
}

// What loads but is rarely meant: one warning each, and the map still loads.
class MapWarningTest : public ::testing::TestWithParam<ErrorCase> {};

// Warnings must not stop a map from loading, so the result has to be there and `errors` empty,
// while the list passed as the fourth argument receives the one report. ExpectSingleError is
// reused on that list.
TEST_P(MapWarningTest, LoadsAndWarnsWithPointer) {
    const Content content = FixtureContent();
    ContentErrors errors;
    ContentErrors warnings;
    EXPECT_TRUE(content.ParseMapText(GetParam().json, "maps/t.json", errors, &warnings));
    EXPECT_TRUE(errors.empty()) << errors.front().ToString();
    ExpectSingleError(warnings, GetParam(), "maps/t.json");
    // The prefix is part of the problem text itself. The cases leave it out, which works because
    // their text is matched as a substring.
    EXPECT_THAT(warnings.front().problem, ::testing::StartsWith("warning: "));
}

// Each case causes one warning and avoids the others, which takes care with cells and links. In
// two_entities_on_one_cell three entries lie on (1, 0), but card 1 is inactive, so the one report
// is for /cards3/1 against /droids/0. In floor_piece_width the piece would also leave the board;
// being ignored for its width of 4, it is not checked for that. Two doors on one key are reported
// at the later link's key, two keys for one door at the later link's tile.
INSTANTIATE_TEST_SUITE_P(
    Cases, MapWarningTest,
    ::testing::Values(
        // Floor pieces in a room without them are not bounds checked either.
        ErrorCase{"floor_piece_in_a_room_without_pieces",
                  Board(R"("_tileType": "Bio", "tileReplaces": [[4, 0, 0, 2]])"), "/tileReplaces/0",
                  "a Bio room has no floor pieces; this one is ignored"},
        ErrorCase{"floor_piece_width", Board(R"("tileReplaces": [[4, 0, -1, 4]])"),
                  "/tileReplaces/0/3", "a floor piece is 2 or 3 cells wide; this one (4) is ignored"},
        ErrorCase{"entity_on_the_hero",
                  Board(R"("heroXPos": 2, "heroYPos": 3, "mines5": [{"xpos": 2, "ypos": 3, "droidType": "mine"}])"),
                  "/mines5/0", "entity stands on the hero's start cell (2, 3)"},
        ErrorCase{"link_from_an_inactive_key",
                  Board(R"("cards3": [{"index": 1, "droidType": "card", "active": false}],
                          "blocks1": [{"index": 2, "xpos": 1, "droidType": "blocked"}],
                          "keyTileConnections": [{"key": 1, "tile": 2}])"),
                  "/keyTileConnections/0/key", "key entry 1 is not active: its door never opens"},
        ErrorCase{"link_to_an_inactive_door",
                  Board(R"("cards3": [{"index": 1, "xpos": 1, "droidType": "card"}],
                          "blocks1": [{"index": 2, "xpos": 2, "droidType": "blocked", "active": false}],
                          "keyTileConnections": [{"key": 1, "tile": 2}])"),
                  "/keyTileConnections/0/tile", "door 2 is not active: its key opens nothing"},
        ErrorCase{"link_to_a_full_block",
                  Board(R"("cards3": [{"index": 1, "xpos": 1, "droidType": "card"}],
                          "blocks1": [{"index": 2, "xpos": 2, "droidType": "blocked", "isBlockFull": true}],
                          "keyTileConnections": [{"key": 1, "tile": 2}])"),
                  "/keyTileConnections/0/tile", "door 2 is a full block: it shows no lock in its key's colour"},
        ErrorCase{"a_lock_no_key_opens", Board(R"("blocks1": [{"index": 2, "xpos": 2, "droidType": "blocked"}])"),
                  "/blocks1/0", "door 2 shows a lock that no key opens (a wall is drawn with isBlockFull)"},
        ErrorCase{"two_entities_on_one_cell",
                  Board(R"("droids": [{"index": 0, "xpos": 1}],
                          "cards3": [{"index": 1, "xpos": 1, "droidType": "card", "active": false},
                                     {"index": 2, "xpos": 1, "droidType": "card"}])"),
                  "/cards3/1", "entity shares cell (1, 0) with /droids/0"},
        ErrorCase{"radar_without_a_radius", Board(R"("droids": [{"xpos": 1, "droidType": "droidRadar"}])"),
                  "/droids/0/RadarRadius", "RadarRadius 0: the radar sees only its own cell"},
        ErrorCase{"secret_card_holding_what_no_search_gives",
                  Board(R"("secrets4": [{"xpos": 1, "droidType": "secretCard", "artifactType": "smallBattery"}])"),
                  "/secrets4/0/artifactType", "a searched secretCard gives nothing for smallBattery"},
        // Key links the level model takes, though rarely meant.
        ErrorCase{"radar_as_a_key",
                  Board(R"("droids": [{"index": 0, "xpos": 3, "ypos": 3, "droidType": "droidRadar",
                                       "RadarRadius": 1, "artifactType": "access"}],
                          "blocks1": [{"index": 1, "xpos": 1, "droidType": "blocked"}],
                          "keyTileConnections": [{"key": 0, "tile": 1}])"),
                  "/keyTileConnections/0/key",
                  "key entry 0 is a droidRadar, which is rarely a key: the link takes no colour, and door 1 opens "
                  "only if a blast or a hack takes it"},
        ErrorCase{"mine_as_a_key",
                  Board(R"("mines5": [{"index": 0, "xpos": 1, "ypos": 1, "droidType": "mine"}],
                          "blocks1": [{"index": 1, "xpos": 1, "droidType": "blocked"}],
                          "keyTileConnections": [{"key": 0, "tile": 1}])"),
                  "/keyTileConnections/0/key", "key entry 0 is a mine, which is rarely a key"},
        ErrorCase{"door_as_a_key",
                  Board(R"("blocks1": [{"index": 1, "xpos": 1, "droidType": "blocked"},
                                       {"index": 2, "xpos": 2, "droidType": "blocked", "isBlockFull": true}],
                          "keyTileConnections": [{"key": 2, "tile": 1}])"),
                  "/keyTileConnections/0/key", "key entry 2 is a blocked, which is rarely a key"},
        ErrorCase{"one_key_two_doors",
                  Board(R"("blocks1": [{"index": 1, "xpos": 1, "droidType": "blocked"},
                                       {"index": 2, "xpos": 2, "droidType": "blocked"}],
                          "cards3": [{"index": 3, "ypos": 2, "droidType": "card"}],
                          "keyTileConnections": [{"key": 3, "tile": 1}, {"key": 3, "tile": 2}])"),
                  "/keyTileConnections/1/key",
                  "entry 3 is already the key of door 1: a key opens one door, the last linked (door 2)"},
        ErrorCase{"door_with_two_keys",
                  Board(R"("cards3": [{"index": 1, "ypos": 2, "droidType": "card"},
                                      {"index": 2, "xpos": 1, "droidType": "card"}],
                          "blocks1": [{"index": 3, "xpos": 2, "droidType": "blocked"}],
                          "keyTileConnections": [{"key": 1, "tile": 3}, {"key": 2, "tile": 3}])"),
                  "/keyTileConnections/1/tile", "door 3 already opens with key 1: either key opens it"},
        ErrorCase{"linecard_of_no_sensor_kind",
                  Board(R"("triggers7": [{"xpos": 1, "droidType": "linecard", "artifactType": "QuonMetall"}])"),
                  "/triggers7/0/artifactType",
                  "a linecard of QuonMetall never fires (it fires as DroidHelp, ExitTrigger or ScenarioTrigger)"}),
    CaseName);

// The accepting side of the cap cases: exactly 100 characters of name and 2000 of description
// load, where one more of either is refused. The description is made of two-byte characters, 4000
// bytes in all, so a cap counted in bytes would refuse it.
TEST(MapLoaderTest, TextsUpToTheirCapsLoad) {
    const Content content = FixtureContent();
    ContentErrors errors;
    const std::string description = Repeat("\u00e9", kMaxDescriptionChars);
    const auto map = content.ParseMapText(
        Board(R"("name": ")" + std::string(kMaxNameChars, 'n') + R"(", "description": ")" + description + "\""),
        "m.json", errors);
    ASSERT_TRUE(map) << errors.front().ToString();
    // Counted in characters, since the size of the string in bytes is twice this number.
    EXPECT_EQ(CountChars(map->description), kMaxDescriptionChars);
    // A map without a title is shown by its name.
    EXPECT_EQ(map->DisplayTitle(), std::string(kMaxNameChars, 'n'));
}

TEST(MapLoaderTest, LootOnAnyKindLoadsAndCountsAsTheMapOffersIt) {
    const Content content = FixtureContent();
    ContentErrors errors;
    // A droid, a mine and a linecard may all carry loot. The 10000 batteries are the most that the
    // range of 0 to 10000 for lootAmount admits.
    const auto map = content.ParseMapText(Board(R"(
        "droids": [{"index": 0, "artifactType": "QuonMetall", "lootAmount": 2}],
        "mines5": [{"index": 1, "xpos": 1, "droidType": "mine", "artifactType": "QuonChip", "lootAmount": 3}],
        "triggers7": [{"index": 2, "xpos": 2, "droidType": "linecard", "artifactType": "QuonBattery",
                       "lootAmount": 10000}])"),
                                          "m.json", errors);
    ASSERT_TRUE(map) << errors.front().ToString();
    // By position: no schemes, 2 metals from the droid, 10000 batteries from the linecard and 3
    // chips from the mine.
    EXPECT_EQ(map->GetMapResources(), (MapResources{0, 2, 10000, 3}));
    // The argument limits the count to the first lists of the map. The droid's metals remain,
    // while the loot of mines5 and triggers7 lies beyond kCollectableListCount and drops out.
    EXPECT_EQ(map->CountResources(MapDescription::kCollectableListCount), (MapResources{0, 2, 0, 0}));
}

// A catalogue one note over the cap: the story full, one author note more.
std::string OneNoteTooMany() {
    // Story notes take the IDs 1 to kMaxNotes, so tovinNotes brings number 10001 under the unused
    // ID 0 and is where the error is expected. The droidHelp entry after it has neither the flag
    // nor the panel template of a help page; as the case allows one error, checking has to stop at
    // the cap and not go on to report that too.
    std::string story;
    for (std::size_t id = 1; id <= NoteCatalogue::kMaxNotes; ++id) {
        story += (id == 1 ? "" : ",") + std::string(R"({"ID": )") + std::to_string(id) + "}";
    }
    return R"({"story": [)" + story + R"(], "tovinNotes": [{"ID": 0}], "droidHelp": [{"ID": -1}]})";
}

class NoteErrorTest : public ::testing::TestWithParam<ErrorCase> {};

// Calls the note parser directly. Parse has an error list of its own, so a case text must be JSON
// that ParseJsonText accepts; `errors` then receives just what ParseNoteCatalogue reports.
TEST_P(NoteErrorTest, ReportsFilePointerAndProblem) {
    ContentErrors errors;
    ErrorSink sink("notes.json", errors);
    ParseNoteCatalogue(Parse(GetParam().json), sink);
    ExpectSingleError(errors, GetParam(), "notes.json");
}

// The list a note stands in decides what it must look like: a help page needs its flag and its
// panel template, a tovinNotes entry must leave the flag false. IDs are unique over the lists
// together, hence the report that names /story/0 as the other place. droidHelpFor goes from kind
// names to IDs, and the ID has to belong to droidHelp: note 1 exists in help_for_a_story_note, but
// in the wrong list.
INSTANTIATE_TEST_SUITE_P(
    Cases, NoteErrorTest,
    ::testing::Values(
        ErrorCase{"unknown_list", R"({"stories": []})", "/stories", "unknown key \"stories\""},
        ErrorCase{"missing_id", R"({"story": [{"Title": "t"}]})", "/story/0", "missing key \"ID\""},
        ErrorCase{"unknown_note_key", R"({"story": [{"ID": 1, "title": "t"}]})", "/story/0/title",
                  "unknown key \"title\""},
        ErrorCase{"duplicate_id_across_lists",
                  R"({"story": [{"ID": 1}], "tovinNotes": [{"ID": 1}]})", "/tovinNotes/0/ID",
                  "duplicate note ID 1 (also at /story/0)"},
        ErrorCase{"help_page_flag", R"({"deviceHelp": [{"ID": 2, "deviceHelp": "p"}]})",
                  "/deviceHelp/0/isDeviceHelp", "a help page must have isDeviceHelp true"},
        ErrorCase{"note_flag", R"({"tovinNotes": [{"ID": 2, "isDeviceHelp": true}]})",
                  "/tovinNotes/0/isDeviceHelp", "a note must have isDeviceHelp false"},
        ErrorCase{"help_page_without_panel", R"({"droidHelp": [{"ID": 2, "isDeviceHelp": true}]})",
                  "/droidHelp/0", "a help page needs its deviceHelp panel template"},
        ErrorCase{"text_past_its_cap",
                  R"({"tovinNotes": [{"ID": 2, "Text": ")" + std::string(kMaxPageChars + 1, 'a') + "\"}]}",
                  "/tovinNotes/0/Text", "text of 4001 characters is longer than the 4000 allowed here"},
        ErrorCase{"title_past_its_cap",
                  R"({"story": [{"ID": 2, "Title": ")" + std::string(kMaxNameChars + 1, 'a') + "\"}]}",
                  "/story/0/Title", "longer than the 100 allowed here"},
        ErrorCase{"help_for_unknown_kind", R"({"droidHelpFor": {"robo": 1}})",
                  "/droidHelpFor/robo", "unknown DroidType \"robo\""},
        ErrorCase{"help_for_a_story_note",
                  R"({"story": [{"ID": 1}], "droidHelpFor": {"robot": 1}})", "/droidHelpFor/robot",
                  "note 1 is not a droidHelp page"},
        ErrorCase{"more_notes_than_the_cap", OneNoteTooMany(), "/tovinNotes/0",
                  "more than 10000 notes in all lists, the most a catalogue holds"}),
    CaseName);

class DeviceErrorTest : public ::testing::TestWithParam<ErrorCase> {};

// The notes come from the fixture because help pages are named by ID: help_is_not_a_help_page
// points at note 1, which exists but stands in the story list, so the report is about its kind and
// not about a missing note.
TEST_P(DeviceErrorTest, ReportsFilePointerAndProblem) {
    const NoteCatalogue notes = FixtureNotes();
    ContentErrors errors;
    ErrorSink sink("devices.json", errors);
    ParseDeviceCatalogue(Parse(GetParam().json), &notes, SkillShapeOfType, sink);
    ExpectSingleError(errors, GetParam(), "devices.json");
}

// A devices.json with the skill "fr" (freeze) and "en" (mission start) and one device whose
// fields and first level are given.
std::string OneDevice(const std::string& device, const std::string& level = R"("deviceSkill": "fr")") {
    // Both arguments are bare JSON fields with no outer commas or braces. `device` goes between
    // QuonIdentifier and upgradeCosts, and `level` becomes the whole content of the single level,
    // so errors land under /devices/0 or /devices/0/upgradeCosts/0. The default level is valid, so
    // a case that gives just device fields has no second fault.
    return R"({"skills": {"fr": {"type": "freeze", "isActive": true}, "en": {"type": "distantCharge"}},
               "devices": [{"Name": "D", "QuonIdentifier": "Hack")" +
           (device.empty() ? "" : ", " + device) + R"(, "upgradeCosts": [{)" + level + "}]}]}";
}

// Freeze has a button effect and no mission-start effect, distantCharge the other way round, so
// swapping "fr" and "en" gives the two misplacement cases. second_button_skill_alone adds an
// enterSkill to meet the rule that a level needs a button or an enter skill, leaving deviceSkill2
// as the one fault. In the duplicate cases the other identifier differs: the same Name with kinds
// Hack and Shield, then the names D and E with the kind Hack.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeviceErrorTest,
    ::testing::Values(
        ErrorCase{"unknown_skill", OneDevice("", R"("deviceSkill": "zz")"),
                  "/devices/0/upgradeCosts/0/deviceSkill", "unknown skill \"zz\""},
        ErrorCase{"mission_start_skill_as_button", OneDevice("", R"("deviceSkill": "en")"),
                  "/devices/0/upgradeCosts/0/deviceSkill",
                  "skill \"en\" of type distantCharge has no button effect"},
        ErrorCase{"button_skill_at_mission_start", OneDevice("", R"("enterSkill": "fr")"),
                  "/devices/0/upgradeCosts/0/enterSkill", "has no mission-start effect"},
        ErrorCase{"level_without_button_or_enter_skill", OneDevice("", R"("mtlCost": 1)"),
                  "/devices/0/upgradeCosts/0", "a level needs a deviceSkill or an enterSkill"},
        ErrorCase{"second_button_skill_alone", OneDevice("", R"("enterSkill": "en", "deviceSkill2": "fr")"),
                  "/devices/0/upgradeCosts/0/deviceSkill2", "deviceSkill2 needs a deviceSkill"},
        ErrorCase{"negative_cost", OneDevice("", R"("deviceSkill": "fr", "btrCost": -1)"),
                  "/devices/0/upgradeCosts/0/btrCost", "a cost cannot be negative"},
        ErrorCase{"crafted_state_is_not_authored",
                  OneDevice("", R"("deviceSkill": "fr", "isActive": true)"),
                  "/devices/0/upgradeCosts/0/isActive", "unknown key \"isActive\""},
        ErrorCase{"unknown_kind",
                  R"({"skills": {"fr": {"type": "freeze"}}, "devices": [
                      {"Name": "D", "QuonIdentifier": "Hax", "upgradeCosts": [{"deviceSkill": "fr"}]}]})",
                  "/devices/0/QuonIdentifier", "unknown QuonDeviceIdentifier \"Hax\""},
        ErrorCase{"help_is_not_a_help_page", OneDevice(R"("deviceHelp": 1)"), "/devices/0/deviceHelp",
                  "note 1 is not a deviceHelp page"},
        ErrorCase{"device_description_past_its_cap",
                  OneDevice(R"("Description": ")" + std::string(kMaxDescriptionChars + 1, 'a') + "\""),
                  "/devices/0/Description", "longer than the 2000 allowed here"},
        ErrorCase{"level_description_past_its_cap",
                  OneDevice("", R"("deviceSkill": "fr", "Description": ")" + std::string(kMaxDescriptionChars + 1, 'a') + "\""),
                  "/devices/0/upgradeCosts/0/Description", "longer than the 2000 allowed here"},
        ErrorCase{"skill_description_past_its_cap",
                  R"({"skills": {"x": {"type": "freeze", "Description": ")" + std::string(kMaxDescriptionChars + 1, 'a') + "\"}}}",
                  "/skills/x/Description", "longer than the 2000 allowed here"},
        ErrorCase{"device_name_past_its_cap", OneDevice(R"("sprite": ")" + std::string(kMaxNameChars + 1, 'a') + "\""),
                  "/devices/0/sprite", "longer than the 100 allowed here"},
        ErrorCase{"too_few_scheme_parts", OneDevice(R"("schemePartCount": 0)"),
                  "/devices/0/schemePartCount", "at least one scheme part"},
        ErrorCase{"skill_type_missing", R"({"skills": {"x": {"power": 1}}})", "/skills/x",
                  "missing key \"type\""},
        ErrorCase{"skill_type_unknown", R"({"skills": {"x": {"type": "frezze"}}})",
                  "/skills/x/type", "unknown SkillType \"frezze\""},
        ErrorCase{"no_levels", R"({"devices": [{"Name": "D", "QuonIdentifier": "Hack"}]})",
                  "/devices/0/upgradeCosts", "a device needs at least one upgrade level"},
        ErrorCase{"duplicate_name",
                  R"({"skills": {"fr": {"type": "freeze"}}, "devices": [
                      {"Name": "D", "QuonIdentifier": "Hack", "upgradeCosts": [{"deviceSkill": "fr"}]},
                      {"Name": "D", "QuonIdentifier": "Shield", "upgradeCosts": [{"deviceSkill": "fr"}]}]})",
                  "/devices/1/Name", "duplicate device Name \"D\""},
        ErrorCase{"duplicate_kind",
                  R"({"skills": {"fr": {"type": "freeze"}}, "devices": [
                      {"Name": "D", "QuonIdentifier": "Hack", "upgradeCosts": [{"deviceSkill": "fr"}]},
                      {"Name": "E", "QuonIdentifier": "Hack", "upgradeCosts": [{"deviceSkill": "fr"}]}]})",
                  "/devices/1/QuonIdentifier", "duplicate device kind Hack"}),
    CaseName);

// None is a name the enum knows, so it passes the lookup that refuses "Hax" and needs a rule of
// its own. The problem text is compared whole here, not as a substring.
TEST(DeviceLoaderTest, DeviceKindNoneIsRejected) {
    const NoteCatalogue notes = FixtureNotes();
    ContentErrors errors;
    ErrorSink sink("devices.json", errors);
    ParseDeviceCatalogue(Parse(R"({"skills": {"fr": {"type": "freeze"}}, "devices": [
        {"Name": "D", "QuonIdentifier": "None", "upgradeCosts": [{"deviceSkill": "fr"}]}]})"),
                         &notes, SkillShapeOfType, sink);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].pointer, "/devices/0/QuonIdentifier");
    EXPECT_EQ(errors[0].problem, "a device kind cannot be None");
}

// A number a skill's type never reads is a slip: the file loads, with a warning that says so.
TEST(DeviceLoaderTest, ANumberTheTypeDoesNotReadIsWarnedOf) {
    // Three numbers are given and one warning is expected: search does not read power, while
    // massfreeze reads both power and intArg1.
    const NoteCatalogue notes = FixtureNotes();
    ContentErrors errors;
    ContentErrors warnings;
    ErrorSink sink("devices.json", errors, &warnings);
    ParseDeviceCatalogue(Parse(R"({"skills": {"s": {"type": "search", "power": 2},
                                              "m": {"type": "massfreeze", "power": 2, "intArg1": 1}}})"),
                         &notes, SkillShapeOfType, sink);
    EXPECT_TRUE(errors.empty());
    ASSERT_EQ(warnings.size(), 1u);
    // The full printed form: the file, the pointer, then the problem with its prefix, joined by
    // colons.
    EXPECT_EQ(warnings[0].ToString(), "devices.json:/skills/s/power: warning: power means nothing to a search skill");
}

TEST(DeviceLoaderTest, TemplatesStartUncraftedWithTheirSchemePartsAndSkillList) {
    const Content content = FixtureContent();
    const NinjaDevice* cryo = content.Devices().Find(QuonDeviceIdentifier::Overcharger);
    ASSERT_NE(cryo, nullptr);
    EXPECT_EQ(cryo->GetLevel(), 0);
    // One false flag for each of the three parts of schemePartCount, so no part counts as found at
    // the start.
    EXPECT_EQ(cryo->schemePart, std::vector<bool>(3, false));
    EXPECT_EQ(cryo->upgradeCosts[0].mtlCost, 2);
    ASSERT_EQ(cryo->ninjaDeviceSkills.size(), 2u);  // "fr" once, then "en"
    // The list keeps the order of first use and holds the catalogue's own skill objects, which the
    // comparison by address shows.
    EXPECT_EQ(cryo->ninjaDeviceSkills[0], content.Devices().FindSkill("fr"));
    EXPECT_EQ(cryo->ninjaDeviceSkills[1]->type, SkillType::addEnergyAndLimit);
    EXPECT_EQ(content.Notes().DroidHelpFor(DroidType::robot), content.Notes().Find(301));
    // A kind without an entry in droidHelpFor gives null, so callers have to expect it.
    EXPECT_EQ(content.Notes().DroidHelpFor(DroidType::turret), nullptr);
}

// The tests read from here and copy from here; what they write goes to a scratch directory.
fs::path RepoContent() {
    return fs::path(QUON_SOURCE_DIR) / "content";
}

TEST(ShippedContentTest, LoadsWithoutErrors) {
    ContentErrors errors;
    const Content content = Content::Load(RepoContent(), SkillShapeOfType, errors);
    // Lists the errors one by one. The count check after it keeps an empty or misplaced directory
    // from passing, since that could give a short list of maps without a fault in any of them.
    for (const auto& e : errors) ADD_FAILURE() << e.ToString();
    EXPECT_GE(content.Maps().size(), 4u);
}

// Holds the shipped devices to the enum: the loop runs over the names of QuonDeviceIdentifier, so
// a kind added there fails until devices.json has a device for it with a help page and two to four
// levels.
TEST(ShippedContentTest, HasEveryDeviceKindWithHelpAndUsableLevels) {
    ContentErrors errors;
    const Content content = Content::Load(RepoContent(), SkillShapeOfType, errors);
    for (const auto& [kind, name] : EnumTraits<QuonDeviceIdentifier>::entries) {
        // The loader refuses a device of kind None, so there is none to look for.
        if (kind == QuonDeviceIdentifier::None) continue;
        const NinjaDevice* device = content.Devices().Find(kind);
        ASSERT_NE(device, nullptr) << name;
        EXPECT_FALSE(device->Name.empty());
        // The expected value follows from the kind's name in lower case: PhaseDoor gives
        // device_phasedoor. Renaming a kind therefore means renaming this entry in devices.json as
        // well.
        EXPECT_EQ(device->inInventoryEquipped, "device_" + [&] {
            std::string low(name);
            // std::tolower takes an int that must be an unsigned char value or EOF, hence the
            // inner cast for characters that are negative as plain char.
            for (char& c : low) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            return low;
        }());
        ASSERT_NE(device->deviceHelp, nullptr) << name;
        EXPECT_TRUE(device->deviceHelp->isDeviceHelp);
        EXPECT_GE(device->upgradeCosts.size(), 2u) << name;
        EXPECT_LE(device->upgradeCosts.size(), 4u) << name;
        for (const auto& level : device->upgradeCosts) {
            EXPECT_TRUE(level.deviceSkill || level.enterSkill) << name;
            for (const auto& skill : device->ninjaDeviceSkills) {
                EXPECT_FALSE(skill->Description.empty()) << name;
            }
        }
    }
}

TEST(ShippedContentTest, SampleMapIsTheDefaultWindowBoard) {
    ContentErrors errors;
    const Content content = Content::Load(RepoContent(), SkillShapeOfType, errors);
    const MapDescription* sample = content.FindMap("sample");
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(sample->XSize, 7);
    EXPECT_EQ(sample->YSize, 13);
    EXPECT_EQ(sample->_tileType, hubDoorType::Power);
    // y grows downwards, the bottom row being YSize - 1, so the hero starts below the exit.
    EXPECT_GT(sample->heroYPos, sample->ExitY);
    // 1 scheme, 3 metals, 2 batteries and 2 chips; new loot in the sample map means a change to
    // this line.
    EXPECT_EQ(sample->GetMapResources(), (MapResources{1, 3, 2, 2}));
    const MapDescription* test = content.FindMap("test_inactive");
    ASSERT_NE(test, nullptr);
    EXPECT_EQ(test->GetMapResources(), (MapResources{0, 0, 0, 1}));
    // GetAllSchemes finds two schemes on a map whose resource count has none, so the two calls do
    // not follow the same rule for what counts.
    EXPECT_EQ(test->GetAllSchemes().size(), 2u);
    const auto campaign = content.MapsOfEpisode(1);
    ASSERT_GE(campaign.size(), 3u);
    // The empty braces stand for the default comparison, less-than, and the projection compares
    // the maps by index: MapsOfEpisode has to return them in index order.
    EXPECT_TRUE(std::ranges::is_sorted(campaign, {}, &MapDescription::index));
}

// A scratch content directory: the shipped catalogue plus the maps a test writes.
class ContentDirTest : public ::testing::Test {
protected:
    // Runs before each test. The directory is removed first because process ids are reused and a
    // run that was killed leaves its files behind. The shipped notes and devices are copied
    // because a load without notes.json reports an error of its own, which would upset the counts
    // the tests compare, and because some cases name shipped devices such as Overcharger.
    void SetUp() override {
        // Unique per process: other builds may run the same tests at the same time.
        dir_ = fs::temp_directory_path() /
               ("quon_content_" + std::to_string(getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "maps");
        fs::copy_file(RepoContent() / "notes.json", dir_ / "notes.json");
        fs::copy_file(RepoContent() / "devices.json", dir_ / "devices.json");
    }
    // googletest calls this after a failed test as well, so the directory stays behind just when
    // the process dies.
    void TearDown() override { fs::remove_all(dir_); }

    // Replaces a file that is already there, which the tests use to put a changed devices.json or
    // hub over the copy. `relative` may name directories that do not exist yet.
    void Write(const fs::path& relative, const std::string& text) {
        fs::create_directories((dir_ / relative).parent_path());
        // The temporary stream is closed at the end of the statement, so the text is written out
        // before the loader or the command line tool opens the file.
        std::ofstream(dir_ / relative) << text;
    }

    fs::path dir_;
};

// A faulty file is left out and named by its full path, while its neighbour still loads. The bad
// map lies in maps/deep, so the search has to go into subdirectories.
TEST_F(ContentDirTest, NamesTheBrokenFileAndKeepsTheGoodOnes) {
    Write("maps/good.json", Board(R"("name": "good")"));
    Write("maps/deep/bad.json", Board(R"("name": "bad", "droids": [{"droidType": "robo"}])"));
    ContentErrors errors;
    const Content content = Content::Load(dir_, SkillShapeOfType, errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].ToString(),
              (dir_ / "maps/deep/bad.json").generic_string() +
                  ":/droids/0/droidType: unknown DroidType \"robo\"");
    EXPECT_NE(content.FindMap("good"), nullptr);
    EXPECT_EQ(content.FindMap("bad"), nullptr);
}

// Four files, three faults: b takes a's name, c takes a's place in episode 2, and d has no name.
// The checks go by position, so the reports must come in the order of the file names, with the
// first user of a name or place keeping it and the later file being reported. b and d set no
// episode or index and are not reported for sharing one.
TEST_F(ContentDirTest, MapNamesAndCampaignIndicesAreUnique) {
    Write("maps/a.json", Board(R"("name": "same", "episode": 2, "index": 1)"));
    Write("maps/b.json", Board(R"("name": "same")"));
    Write("maps/c.json", Board(R"("name": "other", "episode": 2, "index": 1)"));
    Write("maps/d.json", Board(""));
    ContentErrors errors;
    Content::Load(dir_, SkillShapeOfType, errors);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_THAT(errors[0].ToString(), HasSubstr("b.json:/name: map name \"same\" is also used by"));
    EXPECT_THAT(errors[1].ToString(), HasSubstr("c.json:/index: episode 2 index 1 is also used by"));
    EXPECT_THAT(errors[2].ToString(), HasSubstr("d.json:/name: a map of the catalogue needs a name"));
}

TEST_F(ContentDirTest, BrokenNotesAreReportedOnceNotThroughEveryDeviceAndMap) {
    fs::remove(dir_ / "notes.json");
    Write("maps/uses_a_note.json", Board(R"("name": "n", "notes6": [{"note": 101}])"));
    ContentErrors errors;
    const Content content = Content::Load(dir_, SkillShapeOfType, errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].ToString(), (dir_ / "notes.json").generic_string() + ": no such file");
    EXPECT_FALSE(content.CatalogueClean());
}

// A stored run as a solutions file writes it, `change` spliced over its fields.
std::string StoredRunText(const std::string& change = "") {
    // A run of one turn that takes nothing, which suits a map without loot. `change` is added
    // after the other fields, so it can bring in a new key, such as an unknown one, but not
    // replace a value; cases with another value write the run out in full.
    return R"({"devices": "", "moves": "right exit yes", "turns": 1, "alarms": 0,
               "haul": {"schemes": 0, "metals": 0, "batteries": 0, "chips": 0, "keys": 0})" +
           (change.empty() ? "" : ", " + change) + "}";
}

// Both arguments are complete JSON objects, such as StoredRunText returns.
std::string Solutions(const std::string& exit, const std::string& complete) {
    return R"({"exit": )" + exit + R"(, "complete": )" + complete + "}";
}

// Covers three shapes of a solutions file: both runs, an exit run with the reason why no complete
// run is stored, and a map that is not meant to be finished. The file belongs to its map by name,
// m.solutions.json beside m.json.
TEST_F(ContentDirTest, SolutionsBesideAMapGiveItsParAndBestRun) {
    // The map has to offer what the complete run takes, 2 metals and 1 key: card 30 holds the 2
    // metals and card 31 a map key.
    Write("maps/m.json", Board(R"("name": "m", "ExitX": 1, "cards3": [
        {"droidType": "card", "index": 30, "xpos": 2, "artifactType": "QuonMetall", "lootAmount": 2},
        {"droidType": "card", "index": 31, "xpos": 3, "artifactType": "QuonMapKey",
         "mapKey": {"campaign": 1, "map": 2}}])"));
    Write("maps/m.solutions.json",
          Solutions(StoredRunText(), R"({"devices": "Overcharger:2", "moves": "skip right exit yes", "turns": 2, "alarms": 1,
                              "haul": {"schemes": 0, "metals": 2, "batteries": 0, "chips": 0, "keys": 1}})"));
    Write("maps/big.json", Board(R"("name": "big")"));
    Write("maps/big.solutions.json", R"({"exit": )" + StoredRunText() + R"(, "completeNotFound": "too big to search"})");
    Write("maps/test.json", Board(R"("name": "test")"));
    Write("maps/test.solutions.json", R"({"notMeantToBeFinished": "a board for the loader"})");
    ContentErrors errors;
    const Content content = Content::Load(dir_, SkillShapeOfType, errors);
    for (const auto& e : errors) ADD_FAILURE() << e.ToString();
    const MapDescription* m = content.FindMap("m");
    ASSERT_NE(m, nullptr);
    // Par is the turns of the exit run, 1, and not the 2 turns of the complete run.
    EXPECT_EQ(m->Par(), 1);
    ASSERT_NE(m->BestRun(), nullptr);
    EXPECT_EQ(m->BestRun()->devices, "Overcharger:2");
    EXPECT_EQ(m->BestRun()->moves, "skip right exit yes");
    EXPECT_EQ(m->BestRun()->alarms, 1);
    // The haul in the file has five numbers but MapResources has four, so the count of keys is
    // kept in a field of its own and checked on the next line.
    EXPECT_EQ(m->BestRun()->haul, (MapResources{0, 2, 0, 0}));
    EXPECT_EQ(m->BestRun()->keys, 1);
    const MapDescription* test = content.FindMap("test");
    ASSERT_NE(test, nullptr);
    // No exit run means no par: the optional is empty and not 0.
    EXPECT_EQ(test->Par(), std::nullopt);
    EXPECT_EQ(test->solutions.notMeantToBeFinished, "a board for the loader");
    const MapDescription* big = content.FindMap("big");
    ASSERT_NE(big, nullptr);
    // Par needs the exit run alone, so it is there even though BestRun is null for want of a
    // complete run.
    EXPECT_EQ(big->Par(), 1);
    EXPECT_EQ(big->BestRun(), nullptr);
    EXPECT_EQ(big->solutions.completeNotFound, "too big to search");
    // A single map file reads the solutions beside it too.
    ContentErrors single;
    const auto alone = content.LoadMapFile(dir_ / "maps/m.json", single);
    ASSERT_TRUE(alone);
    EXPECT_EQ(alone->solutions, m->solutions);
}

TEST_F(ContentDirTest, ABrokenSolutionsFileIsNamedWithItsPointer) {
    struct Case {
        std::string text;
        std::string error;  // after "maps/m.solutions.json:"
    };
    // Texts with the messages they must give. A message that begins with a space has no pointer,
    // as the colon then follows the file name directly. The runs are checked against map and
    // devices: Overcharger has 3 levels, so :9 is refused, and the board has no loot, so a haul of
    // 1 metal is more than there is. The first report is the one compared, so the order of checks
    // matters: the text with turns "7" also has an empty haul, the fault of the next row.
    const Case cases[] = {
        {Solutions(StoredRunText(R"("speed": 1)"), StoredRunText()), R"(/exit/speed: unknown key "speed")"},
        {Solutions(StoredRunText(), R"({"devices": "", "moves": "up", "turns": "7", "alarms": 0, "haul": {}})"),
         "/complete/turns: expected integer, got string"},
        {Solutions(StoredRunText(), R"({"devices": "", "moves": "up", "turns": 7, "alarms": 0, "haul": {}})"),
         R"(/complete/haul: missing key "schemes")"},
        {Solutions(StoredRunText(), R"({"devices": "", "moves": "up", "turns": 7, "alarms": -1,
                              "haul": {"schemes": 0, "metals": 0, "batteries": 0, "chips": 0, "keys": 0, "gold": 1}})"),
         "/complete/alarms: alarms -1 is below 0"},
        {Solutions(StoredRunText(), R"({"devices": "Overcharger:9", "moves": " ", "turns": 7, "alarms": 0,
                              "haul": {"schemes": 0, "metals": 0, "batteries": 0, "chips": 0, "keys": 0}})"),
         "/complete/devices: device 'Overcharger:9': Overcharger has levels 1 to 3"},
        {Solutions(StoredRunText(), R"({"devices": "Laser:1", "moves": "up", "turns": 7, "alarms": 0,
                              "haul": {"schemes": 0, "metals": 0, "batteries": 0, "chips": 0, "keys": 0}})"),
         "/complete/devices: unknown device 'Laser:1'; the devices are Overcharger, AlarmDegrade (Alarm Degrader), "
         "PhaseDoor (Phase Door), Invisibility (Cloak), Shield (Deflector), WallScanner (Wall Scanner), "
         "Hack (DroneLink), PowerBank (Power Bank), Distorter, ShellInductor (Shell Inductor), "
         "DistantCharge (Distant Charger)"},
        {R"({"exit": )" + StoredRunText() + "}", R"( missing key "complete" (or "completeNotFound"))"},
        {R"({"complete": )" + StoredRunText() + "}", R"( missing key "exit" (or "notMeantToBeFinished"))"},
        {R"({"exit": )" + StoredRunText() + R"(, "completeNotFound": "", "complete": )" + StoredRunText() + "}",
         "/completeNotFound: the complete run is there"},
        {R"({"notMeantToBeFinished": "", "exit": )" + StoredRunText() + "}", "/notMeantToBeFinished: says not why"},
        {Solutions(StoredRunText(), R"({"devices": "", "moves": "up", "turns": 7, "alarms": 0,
                              "haul": {"schemes": 0, "metals": 1, "batteries": 0, "chips": 0, "keys": 0}})"),
         "/complete/haul: takes schemes 0, metals 1, batteries 0, chips 0, keys 0 of the map's schemes 0, metals 0, "
         "batteries 0, chips 0, keys 0"},
        {"[]", " expected object, got array"},
    };
    // One map without loot serves the whole table; the loop replaces the solutions file beside it
    // and loads the directory afresh.
    Write("maps/m.json", Board(R"("name": "m")"));
    for (const Case& c : cases) {
        // Adds the case's text to failure messages, since the rows have no names.
        SCOPED_TRACE(c.text);
        Write("maps/m.solutions.json", c.text);
        ContentErrors errors;
        Content::Load(dir_, SkillShapeOfType, errors);
        ASSERT_FALSE(errors.empty());
        EXPECT_EQ(errors[0].ToString(), (dir_ / "maps/m.solutions.json").generic_string() + ":" + c.error);
    }
}

// The name ends in .json like a map's, so the test makes sure that the file is neither taken for a
// map nor passed over in silence.
TEST_F(ContentDirTest, SolutionsWithoutTheirMapAreRefused) {
    Write("maps/ghost.solutions.json", Solutions(StoredRunText(), StoredRunText()));
    ContentErrors errors;
    const Content content = Content::Load(dir_, SkillShapeOfType, errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].ToString(), (dir_ / "maps/ghost.solutions.json").generic_string() + ": no map ghost.json beside it");
    EXPECT_TRUE(content.Maps().empty());
}

#ifdef QUON_CHECK_PATH
// What one run of the tool left behind. exitCode is -1 when no pipe could be opened or the command
// did not end by exiting, for instance when a signal killed it.
struct RunResult {
    int exitCode;
    std::string out;
};

// Runs the tool through the shell, which splits `args` at spaces: "--frobnicate x" arrives as two
// arguments. Standard error is dropped, so `out` holds what the tool wrote to standard output.
RunResult RunQuonCheck(const std::string& args) {
    const std::string command = std::string(QUON_CHECK_PATH) + " " + args + " 2>/dev/null";
    RunResult r{-1, {}};
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return r;
    // A line longer than the buffer arrives in several pieces; appending them joins it again.
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe) != nullptr) r.out += buffer;
    // pclose waits for the command to end and returns a wait status, not the exit code itself.
    // WEXITSTATUS has a meaning just when WIFEXITED is true, hence the test before it.
    const int status = pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// The output is compared whole, so a failing check must print the problem line and no summary
// beside it.
TEST_F(ContentDirTest, QuonCheckListsOneLinePerProblem) {
    Write("maps/bad.json", Board(R"("name": "bad", "cards3": [{"ninjaDevice": "Nope"}])"));
    const RunResult r = RunQuonCheck((dir_ / "maps/bad.json").string());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, (dir_ / "maps/bad.json").generic_string() +
                         ":/cards3/0/ninjaDevice: unknown device \"Nope\"\n");
}

// A skill where its type does nothing would be a button or a start that does nothing.
TEST_F(ContentDirTest, QuonCheckRefusesASkillWhereItsTypeHasNoEffect) {
    // Swaps one skill in the scratch copy of the shipped devices.json, so the rest of the
    // catalogue stays valid. The device's place in the list is left open: the two checks on the
    // output match the text before and after the device number.
    std::ifstream in(dir_ / "devices.json");
    // The extra parentheses around the first iterator keep the line from being read as the
    // declaration of a function.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string enter = R"("enterSkill": "energy_1")";
    // replace would throw on npos, so a shipped file in which this text no longer occurs must stop
    // the test here with a plain failure.
    ASSERT_NE(text.find(enter), std::string::npos);
    text.replace(text.find(enter), enter.size(), R"("enterSkill": "freeze_2")");
    Write("devices.json", text);
    const RunResult r = RunQuonCheck(dir_.string());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_THAT(r.out, HasSubstr((dir_ / "devices.json").generic_string() + ":/devices/"));
    EXPECT_THAT(r.out, HasSubstr(R"(/upgradeCosts/0/enterSkill: skill "freeze_2" of type freeze has no mission-start effect)"));
}

TEST_F(ContentDirTest, QuonCheckReadsAnimationsWithTheWindowsLoader) {
    Write("animations.json", R"({"hop": {"keys": [{"t": 0, "wobble": 1}]}})");
    const std::string expected =
        (dir_ / "animations.json").generic_string() + ":/hop/keys/0/wobble: unknown key \"wobble\"\n";
    // The same line is expected whether the directory or the file itself is named, and it must be
    // the whole output.
    for (const fs::path& path : {dir_, dir_ / "animations.json"}) {
        const RunResult r = RunQuonCheck(path.string());
        EXPECT_EQ(r.exitCode, 1) << path;
        EXPECT_EQ(r.out, expected) << path;
    }
    // Without the extra key the file is good and is counted in the summary. One state gives the
    // singular form, and the line end in the expected text rules out "states".
    Write("animations.json", R"({"hop": {"keys": [{"t": 0}]}})");
    EXPECT_THAT(RunQuonCheck(dir_.string()).out, HasSubstr(", 1 animation state\n"));
}

// A hub names maps of its directory, so its file is checked with the whole directory.
TEST_F(ContentDirTest, QuonCheckNamesTheBrokenHubFileAndPointer) {
    // SetUp copies no maps, so the shipped ones are brought in; the hub's references to them would
    // otherwise lead nowhere.
    fs::copy(RepoContent() / "maps", dir_ / "maps", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    std::ifstream in(RepoContent() / "hubs/cmp01.json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string door = R"("hubDoor": "Reactor")";
    ASSERT_NE(text.find(door), std::string::npos);
    // Replaces the first match, which has to be the third tile of tilesLine1 for the expected
    // pointer /tilesLine1/2 to hold; moving doors in cmp01.json can therefore break this test.
    text.replace(text.find(door), door.size(), R"("hubDoor": "Attic")");
    Write("hubs/cmp01.json", text);
    const std::string expected = (dir_ / "hubs/cmp01.json").generic_string() +
                                 ":/tilesLine1/2/hubDoor: unknown hubDoorType \"Attic\"\n";
    // The shipped maps' warnings come along; the hub's error is the only problem.
    for (const fs::path& path : {dir_, dir_ / "hubs/cmp01.json"}) {
        const RunResult r = RunQuonCheck(path.string());
        EXPECT_EQ(r.exitCode, 1) << path;
        EXPECT_THAT(r.out, HasSubstr(expected)) << path;
    }
}

TEST_F(ContentDirTest, QuonCheckNamesABrokenHubLook) {
    fs::copy(RepoContent() / "maps", dir_ / "maps", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    std::ifstream in(RepoContent() / "hubs/cmp01.json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The search text stops after the opening quote of the value, so one edit can make two faults:
    // walls becomes "amber", and the colour that stood there becomes the value of a new key "old".
    // The JSON stays valid, and both reports are expected from one run.
    const std::string walls = R"("walls": ")";
    ASSERT_NE(text.find(walls), std::string::npos);
    text.replace(text.find(walls), walls.size(), R"("walls": "amber", "old": ")");
    Write("hubs/cmp01.json", text);
    const RunResult r = RunQuonCheck(dir_.string());
    EXPECT_EQ(r.exitCode, 1);
    const std::string file = (dir_ / "hubs/cmp01.json").generic_string();
    EXPECT_THAT(r.out, HasSubstr(file + R"(:/look/walls: expected a colour "#rrggbb", got "amber")"));
    EXPECT_THAT(r.out, HasSubstr(file + R"(:/look/old: unknown key "old")"));
}

// A player's map with a description of 15 M characters (within the file cap) is refused by name
// before any screen has to show it.
TEST_F(ContentDirTest, QuonCheckRefusesATextBombWithItsCap) {
    Write("maps/bomb.json", Board(R"("name": "bomb", "description": ")" + std::string(15'000'000, 'w') + "\""));
    const RunResult r = RunQuonCheck((dir_ / "maps/bomb.json").string());
    EXPECT_EQ(r.exitCode, 1);
    // The whole output is one short line: the report gives the count of characters and leaves the
    // text itself out.
    EXPECT_EQ(r.out, (dir_ / "maps/bomb.json").generic_string() +
                         ":/description: text of 15000000 characters is longer than the 2000 allowed here\n");
}

// A solutions file is checked with its map, whichever of the two is named.
TEST_F(ContentDirTest, QuonCheckNamesTheBrokenSolutionsFileAndPointer) {
    Write("maps/m.json", Board(R"("name": "m")"));
    // The exit run is good and the complete run has the unknown key, so the pointer must begin
    // with /complete.
    Write("maps/m.solutions.json", Solutions(StoredRunText(), StoredRunText(R"("speed": 1)")));
    const std::string expected = (dir_ / "maps/m.solutions.json").generic_string() + ":/complete/speed: unknown key \"speed\"\n";
    for (const fs::path& path : {dir_, dir_ / "maps/m.solutions.json", dir_ / "maps/m.json"}) {
        const RunResult r = RunQuonCheck(path.string());
        EXPECT_EQ(r.exitCode, 1) << path;
        EXPECT_EQ(r.out, expected) << path;
    }
}

// Key links the level model takes load with their warnings: a mine as a key, two keys for one
// door.
TEST_F(ContentDirTest, QuonCheckPassesRareKeyLinksWithTheirWarnings) {
    // Both links lead to door 2. The first is reported at its key, since entry 0 is a mine; the
    // second at its tile, since the door already opens with key 0.
    Write("maps/keys.json", Board(R"("name": "keys",
        "mines5": [{"index": 0, "xpos": 1, "ypos": 1, "droidType": "mine"}],
        "cards3": [{"index": 1, "xpos": 3, "ypos": 3, "droidType": "card"}],
        "blocks1": [{"index": 2, "xpos": 2, "droidType": "blocked"}],
        "keyTileConnections": [{"key": 0, "tile": 2}, {"key": 1, "tile": 2}])"));
    const std::string file = (dir_ / "maps/keys.json").generic_string();
    const RunResult r = RunQuonCheck(file);
    // Warnings are printed to standard output but leave the exit code at 0.
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_THAT(r.out, HasSubstr(file + ":/keyTileConnections/0/key: warning: key entry 0 is a mine"));
    EXPECT_THAT(r.out, HasSubstr(file + ":/keyTileConnections/1/tile: warning: door 2 already opens with key 0"));
}

// Pins the exit codes that scripts can go by: 0 for content without errors, 1 for a problem in the
// content or a file that is not there, 2 for wrong usage, here no argument at all and an unknown
// option.
TEST_F(ContentDirTest, QuonCheckPassesTheShippedContentAndRejectsBadUsage) {
    const RunResult ok = RunQuonCheck(RepoContent().string());
    EXPECT_EQ(ok.exitCode, 0) << ok.out;
    EXPECT_THAT(ok.out, HasSubstr("OK: "));
    // The number of hubs in the shipped content, so adding or removing one means a change to this
    // line.
    EXPECT_THAT(ok.out, HasSubstr(", 7 hubs,"));
    EXPECT_EQ(RunQuonCheck("").exitCode, 2);
    EXPECT_EQ(RunQuonCheck("--frobnicate x").exitCode, 2);
    EXPECT_EQ(RunQuonCheck((dir_ / "missing.json").string()).exitCode, 1);
}
#endif

}  // namespace
}  // namespace quon
