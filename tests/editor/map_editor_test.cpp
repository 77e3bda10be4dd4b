/*
 * Tests the map editor from single edits up to files on disk. Edits are held as functions on a
 * MapEditor, so a table can list a sequence and one test can play it, undo it and redo it. Maps
 * are mostly compared as the text WriteMapJson gives, which takes in every field that is written.
 * An edit returns an empty EditResult when it is accepted and the reason when it is refused. The
 * MapSave tests then pass edited and shipped maps through SaveMap, which checks them as the loader
 * would, and read the files back.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "../content/shipped_content.hpp"
#include "editor/map_editor.hpp"
#include "editor/map_save.hpp"
#include "editor/map_writer.hpp"

namespace quon {
namespace {

using test::ShippedContent;
using Edit = std::function<EditResult(MapEditor&)>;
using Expect = std::function<void(MapDescription&)>;

// A 5x4 board with the hero at (0, 3) and the exit at (4, 0), as the refusal texts below show.
// Tests that shrink it have to move both out of the way first.
MapEditor EmptyBoard() {
    const Content& content = ShippedContent();
    return MapEditor(content.Devices(), content.Notes(), MapEditor::NewMap(5, 4));
}

// Everything beyond place, index and kind keeps its default, so comparing with it also shows that
// placing an entity sets nothing else.
DroidDescription Entry(std::int32_t x, std::int32_t y, std::int32_t index, DroidType type) {
    DroidDescription d;
    d.xpos = x;
    d.ypos = y;
    d.index = index;
    d.droidType = type;
    return d;
}

// A sequence of edits that must each be accepted, and the map they add up to.
struct EditCase {
    const char* name;
    std::vector<Edit> edits;
    // Applied to a second new map and not to the edited one, so it has to state every difference
    // the edits make.
    Expect expected;  // the new 5x4 map as the edits should leave it
};

// Captures by value, because the returned function runs long after the arguments of this call are
// gone.
Edit Place(Placeable what, std::int32_t x, std::int32_t y) {
    return [=](MapEditor& e) { return e.Place(what, x, y); };
}
// The index is the entity's own number on the board, not its position in a list, so a case must
// know in which order its entities were placed.
Edit Set(std::int32_t index, EntityProperty p, PropertyValue v) {
    return [=](MapEditor& e) { return e.SetProperty(index, p, v); };
}

const std::vector<EditCase>& EditCases() {
    using P = EntityProperty;
    // Built on the first call and shared afterwards. Indices in the cases count up from 0 in the
    // order of the Place calls, whatever list the entity goes to.
    static const std::vector<EditCase> cases{
        {"hero and exit move",
         {Place(HeroStart{}, 2, 2), Place(ExitCell{}, 0, 0)},
         [](MapDescription& m) { m.heroXPos = 2, m.heroYPos = 2, m.ExitX = 0, m.ExitY = 0; }},
        {"each kind goes to its list under the next index",
         {Place(DroidType::robot, 1, 0), Place(DroidType::blocked, 2, 0), Place(DroidType::card, 3, 0),
          Place(DroidType::secretCard, 1, 1), Place(DroidType::mine, 2, 1), Place(DroidType::linecard, 3, 1)},
         [](MapDescription& m) {
             // One counter serves all the lists: each list has a single entry at position 0, yet
             // the indices run from 0 to 5.
             m.droids = {Entry(1, 0, 0, DroidType::robot)};
             m.blocks1 = {Entry(2, 0, 1, DroidType::blocked)};
             m.cards3 = {Entry(3, 0, 2, DroidType::card)};
             m.secrets4 = {Entry(1, 1, 3, DroidType::secretCard)};
             m.mines5 = {Entry(2, 1, 4, DroidType::mine)};
             m.triggers7 = {Entry(3, 1, 5, DroidType::linecard)};
         }},
        {"a trap takes its place in droids as its index",
         {Place(DroidType::turret, 1, 0), Place(DroidType::trap, 0, 1)},
         [](MapDescription& m) { m.droids = {Entry(1, 0, 0, DroidType::turret), Entry(0, 1, 1, DroidType::trap)}; }},
        {"move and remove",
         {Place(DroidType::hunter, 1, 0), Place(DroidType::mine, 2, 0),
          [](MapEditor& e) { return e.Move(0, 4, 1); }, [](MapEditor& e) { return e.Remove(1); }},
         [](MapDescription& m) { m.droids = {Entry(4, 1, 0, DroidType::hunter)}; }},
        {"properties of a droid, a container, a door, a sensor and a radar",
         {Place(DroidType::alerted, 1, 0), Set(0, P::facing, false), Set(0, P::artifactType, std::string("QuonMetall")),
          Place(DroidType::card, 2, 0), Set(1, P::artifactType, std::string("QuonScheme")),
          Set(1, P::device, std::string("Cloak")), Set(1, P::schemeTier, 0), Set(1, P::lootAmount, 3),
          Place(DroidType::blocked, 3, 0), Set(2, P::blockColour, std::string("red")), Set(2, P::blockFull, true),
          Place(DroidType::linecard, 1, 1), Set(3, P::artifactType, std::string("ExitTrigger")),
          Place(DroidType::droidRadar, 2, 1), Set(4, P::radarRadius, 2), Set(4, P::active, false)},
         [](MapDescription& m) {
             // The radar is stored in droids like the robots, so it is droids[1] although its
             // index is 4.
             m.droids = {Entry(1, 0, 0, DroidType::alerted), Entry(2, 1, 4, DroidType::droidRadar)};
             m.droids[0].lookR = false;
             m.droids[0].artifactType = ArtifactType::QuonMetall;
             m.droids[1].RadarRadius = 2;
             m.droids[1].active = false;
             m.cards3 = {Entry(2, 0, 1, DroidType::card)};
             m.cards3[0].artifactType = ArtifactType::QuonScheme;
             // The property is set by name but stored as the device found in the catalogue, so the
             // expectation looks it up there as well.
             m.cards3[0].ninjaDevice = *ShippedContent().Devices().Find("Cloak");
             m.cards3[0].QuonSchemeTier = 0;
             m.cards3[0].lootAmount = 3;
             m.blocks1 = {Entry(3, 0, 2, DroidType::blocked)};
             m.blocks1[0]._BlockType = blockType::red;
             m.blocks1[0].isBlockFull = true;
             m.triggers7 = {Entry(1, 1, 3, DroidType::linecard)};
             m.triggers7[0].artifactType = ArtifactType::ExitTrigger;
         }},
        {"a key link is one per key and goes with its key",
         {Place(DroidType::card, 1, 0), Place(DroidType::blocked, 2, 0), Place(DroidType::blocked, 3, 0),
          Set(0, P::keyLink, 1), Set(0, P::keyLink, 2), Place(DroidType::card, 1, 1), Set(3, P::keyLink, 1),
          [](MapEditor& e) { return e.Remove(3); }},
         [](MapDescription& m) {
             m.cards3 = {Entry(1, 0, 0, DroidType::card)};
             m.blocks1 = {Entry(2, 0, 1, DroidType::blocked), Entry(3, 0, 2, DroidType::blocked)};
             // Card 0 is linked to door 1 and then to door 2, and the second link replaces the
             // first. Card 3 links to door 1 and is removed, which takes its link along, so just
             // the pair 0 and 2 is left.
             m.keyTileConnections = {{0, 2}};
         }},
        {"resizing clips the entities that fall off and their links",
         {Place(HeroStart{}, 0, 0), Place(ExitCell{}, 1, 0), Place(DroidType::card, 4, 0), Place(DroidType::blocked, 1, 1),
          Set(0, P::keyLink, 1), Place(DroidType::robot, 2, 3), [](MapEditor& e) { return e.Resize(3, 3); }},
         [](MapDescription& m) {
             // At 3x3 the card at x 4 and the robot at y 3 fall off, and the card's link goes with
             // it. The door keeps index 1: clipping does not renumber what stays.
             m.XSize = 3, m.YSize = 3, m.ExitX = 1, m.ExitY = 0, m.heroXPos = 0, m.heroYPos = 0;
             m.blocks1 = {Entry(1, 1, 1, DroidType::blocked)};
         }},
        {"the map's texts, difficulty and floor",
         {[](MapEditor& e) { return e.SetMapField(MapField::name, std::string("mine")); },
          [](MapEditor& e) { return e.SetMapField(MapField::title, std::string("My Map")); },
          [](MapEditor& e) { return e.SetMapField(MapField::description, std::string("Get out.")); },
          [](MapEditor& e) { return e.SetMapField(MapField::complexity, 3); },
          [](MapEditor& e) { return e.SetMapField(MapField::floor, std::string("Armory")); },
          [](MapEditor& e) { return e.SetMapField(MapField::heroFacing, false); }},
         [](MapDescription& m) {
             m.name = "mine", m.title = "My Map", m.description = "Get out.", m.complexity = 3;
             m._tileType = hubDoorType::Armory;
             m.heroLookR = false;
         }},
    };
    return cases;
}

// Plays each sequence, keeping the map's text after every edit, then walks back and forward
// through those texts. This shows that undo and redo restore each step in full and not just the
// end result.
TEST(MapEditor, EditSequencesGiveTheirMapsAndUndoAndRedoEveryStep) {
    for (const EditCase& c : EditCases()) {
        SCOPED_TRACE(c.name);
        MapEditor editor = EmptyBoard();
        // Entry 0 is the untouched board, so entry i is the state after i edits.
        std::vector<std::string> steps{WriteMapJson(editor.Map())};
        for (const Edit& edit : c.edits) {
            const EditResult refused = edit(editor);
            // The reason is read only if the check fails, and then the result does hold one.
            ASSERT_FALSE(refused) << *refused;
            steps.push_back(WriteMapJson(editor.Map()));
        }
        // Starts from a fresh map, so a change the case does not mention shows up as a difference.
        MapDescription expected = MapEditor::NewMap(5, 4);
        c.expected(expected);
        EXPECT_EQ(steps.back(), WriteMapJson(expected));
        // Back to the empty board a step at a time, and forward again.
        for (std::size_t i = steps.size() - 1; i > 0; --i) {
            // Undoing step i must bring back the text stored before it, at i - 1.
            ASSERT_TRUE(editor.Undo());
            EXPECT_EQ(WriteMapJson(editor.Map()), steps[i - 1]);
        }
        // Nothing may be left over: one edit makes exactly one undo step, even where it also
        // changes links or drops entities.
        EXPECT_FALSE(editor.Undo());
        for (std::size_t i = 1; i < steps.size(); ++i) {
            ASSERT_TRUE(editor.Redo());
            EXPECT_EQ(WriteMapJson(editor.Map()), steps[i]);
        }
        EXPECT_FALSE(editor.Redo());
    }
}

TEST(MapEditor, AnEditAfterUndoForgetsTheRedo) {
    MapEditor editor = EmptyBoard();
    ASSERT_FALSE(editor.Place(DroidType::robot, 1, 1));
    ASSERT_TRUE(editor.Undo());
    ASSERT_FALSE(editor.Place(DroidType::mine, 2, 2));
    // The robot that was undone cannot come back, since redoing it on top of the mine would
    // rebuild a state that never was.
    EXPECT_FALSE(editor.CanRedo());
    EXPECT_EQ(editor.Map().mines5.size(), 1u);
    EXPECT_TRUE(editor.Map().droids.empty());
}

// Every refusal is tried on a board with three known entities and must give its exact reason. The
// text of the map and the undo history are both checked, because a refused edit could leave a
// trace in either.
TEST(MapEditor, RefusedEditsChangeNothingAndLeaveNothingToUndo) {
    using P = EntityProperty;
    // The reason is compared whole, unlike the loader tests that look for a part of the message.
    struct Refusal {
        Edit edit;
        const char* reason;
    };
    const std::vector<Refusal> refusals{
        {Place(DroidType::robot, 5, 0), "cell (5, 0) is outside the 5x4 board"},
        {Place(DroidType::vlrobot, 1, 0), "a vlrobot is never built on a board"},
        {[](MapEditor& e) { return e.Move(7, 1, 1); }, "no entity with index 7"},
        {[](MapEditor& e) { return e.Move(0, 0, -1); }, "cell (0, -1) is outside the 5x4 board"},
        {[](MapEditor& e) { return e.Remove(9); }, "no entity with index 9"},
        {[](MapEditor& e) { return e.Resize(5, 3); }, "the hero's start (0, 3) would fall off the board"},
        {[](MapEditor& e) { return e.Resize(4, 4); }, "the exit (4, 0) would fall off the board"},
        {[](MapEditor& e) { return e.Resize(0, 4); }, "a board side is 1 to 256 cells"},
        {Set(1, P::facing, false), "a blocked has no such property"},
        {Set(0, P::radarRadius, 3), "a robot has no such property"},
        {Set(0, P::facing, 1), "the value is of the wrong type for this property"},
        {Set(0, P::artifactType, std::string("gold")), "unknown value \"gold\""},
        {Set(2, P::device, std::string("Nothing")), "unknown device \"Nothing\""},
        {Set(2, P::note, 99999), "unknown note 99999"},
        {Set(2, P::keyLink, 0), "entity 0 is not a locked door"},
        {[](MapEditor& e) { return e.SetMapField(MapField::floor, std::string("Attic")); }, "unknown value \"Attic\""},
        {[](MapEditor& e) { return e.SetMapField(MapField::complexity, std::string("hard")); },
         "the value is of the wrong type for this field"},
        {[](MapEditor& e) { return e.SetMapField(MapField::heroFacing, 1); }, "the value is of the wrong type for this field"},
        {[](MapEditor& e) { return e.SetMapField(MapField::name, true); }, "the value is of the wrong type for this field"},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.reason);
        MapEditor editor = EmptyBoard();
        // These three get the indices 0, 1 and 2 that the table uses. That is why a key link to 0
        // is refused: entity 0 is the robot, not a door.
        ASSERT_FALSE(editor.Place(DroidType::robot, 1, 0));
        ASSERT_FALSE(editor.Place(DroidType::blocked, 2, 0));
        ASSERT_FALSE(editor.Place(DroidType::card, 3, 0));
        const std::string before = WriteMapJson(editor.Map());
        const EditResult refused = r.edit(editor);
        // Must stop here if the edit went through, as the next line reads the reason.
        ASSERT_TRUE(refused);
        EXPECT_EQ(*refused, r.reason);
        EXPECT_EQ(WriteMapJson(editor.Map()), before);
        // The last accepted edit placed the card, so one undo must remove it. Had the refusal left
        // a step of its own, the undo would use that up and the card would still be there.
        ASSERT_TRUE(editor.Undo());
        EXPECT_EQ(editor.Map().cards3.size(), 0u) << "the refusal left an undo step";
    }
}

TEST(MapEditor, ResizingDropsTheFloorPiecesThatLeaveTheBoard) {
    const Content& content = ShippedContent();
    MapDescription map = MapEditor::NewMap(5, 4);
    // Hero and exit are brought inside the coming 3x3 board first, or the resize would be refused.
    map.heroYPos = 2;
    map.ExitX = 2;
    // Of the three only the first is kept. The second goes although its leading numbers, 2 and 1,
    // are both below 3, so these alone do not decide whether a piece still fits.
    map.tileReplaces = {{0, 0, 0, 3}, {2, 1, 0, 2}, {0, 3, 0, 2}};
    MapEditor editor(content.Devices(), content.Notes(), std::move(map));
    ASSERT_FALSE(editor.Resize(3, 3));
    EXPECT_EQ(editor.Map().tileReplaces, (std::vector<std::array<float, 4>>{{0, 0, 0, 3}}));
    // The dropped pieces come back with the same undo that restores the size.
    ASSERT_TRUE(editor.Undo());
    EXPECT_EQ(editor.Map().tileReplaces.size(), 3u);
}

// A trap's index must equal its position in droids. With one robot there that position is 1, but
// the shared counter has already given 1 to the door, so the trap cannot be placed.
TEST(MapEditor, ATrapWhoseIndexIsTakenIsRefused) {
    MapEditor editor = EmptyBoard();
    ASSERT_FALSE(editor.Place(DroidType::mine, 1, 0));  // index 0
    ASSERT_FALSE(editor.Place(DroidType::blocked, 2, 0));  // index 1
    ASSERT_FALSE(editor.Place(DroidType::robot, 3, 0));  // droids[0]
    const EditResult refused = editor.Place(DroidType::trap, 0, 1);
    ASSERT_TRUE(refused);
    EXPECT_EQ(*refused, "a trap here needs index 1, which is taken");
}

TEST(MapEditor, EachKindOffersOnlyItsOwnProperties) {
    using P = EntityProperty;
    // Tells whether the kind's property list contains the one asked for.
    auto has = [](DroidType type, P p) { return std::ranges::count(PropertiesOf(type), p) > 0; };
    EXPECT_TRUE(has(DroidType::robot, P::facing));
    EXPECT_TRUE(has(DroidType::robot, P::keyLink));
    EXPECT_FALSE(has(DroidType::mine, P::keyLink));
    EXPECT_TRUE(has(DroidType::card, P::mapKey));
    EXPECT_FALSE(has(DroidType::card, P::facing));
    EXPECT_TRUE(has(DroidType::secretCard, P::secretType));
    EXPECT_FALSE(has(DroidType::card, P::secretType));
    EXPECT_TRUE(has(DroidType::blocked, P::blockColour));
    EXPECT_FALSE(has(DroidType::robot, P::blockFull));
    EXPECT_TRUE(has(DroidType::linecard, P::helpImage));
    EXPECT_FALSE(has(DroidType::card, P::helpImage));
    EXPECT_TRUE(has(DroidType::droidRadar, P::radarRadius));
    // Runs over the editor's own table, so a kind added there is covered without a change here.
    for (const KindEntry& row : kKindEntries) EXPECT_TRUE(has(row.type, P::active)) << row.name;
}

// Gives each test an empty folder of its own to save into.
class MapSave : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep parallel runs apart.
        dir_ = std::filesystem::temp_directory_path() /
               ("quon-editor-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an aborted run may have left, which would upset the check that a refused
        // save writes no file.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
};

// Builds maps the editor accepts edit by edit but the loader would not, and checks that saving is
// where they are stopped. Single edits cannot be held to these rules, since a scheme card has no
// device until a later edit sets one.
TEST_F(MapSave, RefusesWhatTheLoaderRefusesWithItsMessageAndWritesNothing) {
    using P = EntityProperty;
    struct Case {
        std::vector<Edit> edits;
        std::string message;  // the loader's, after the file name
    };
    const std::vector<Case> cases{
        {{Place(DroidType::card, 1, 0), Set(0, P::artifactType, std::string("QuonScheme"))},
         ":/cards3/0: a QuonScheme entry needs a ninjaDevice"},
        {{Place(DroidType::card, 1, 0), Set(0, P::artifactType, std::string("access"))},
         ":/cards3/0/artifactType: entry 0 carries a key (access) that no keyTileConnections entry links to a door"},
        {{Place(DroidType::linecard, 1, 0), Set(0, P::artifactType, std::string("DroidHelp"))},
         ":/triggers7/0: a DroidHelp sensor needs a droidHelpImage"},
        {{Place(DroidType::card, 1, 0), Set(0, P::lootAmount, -1)},
         ":/cards3/0/lootAmount: lootAmount -1 is outside 0 to 10000"},
    };
    const std::filesystem::path file = dir_ / "refused.json";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        MapEditor editor = EmptyBoard();
        for (const Edit& edit : c.edits) ASSERT_FALSE(edit(editor));
        // Every case uses the same path, which works because none of them may create it.
        const SaveResult result = SaveMap(editor.Map(), ShippedContent(), file);
        EXPECT_FALSE(result.saved);
        ASSERT_EQ(result.errors.size(), 1u);
        // The message is the full path followed by the case's text, and it must be the only error.
        EXPECT_EQ(result.errors[0].ToString(), file.generic_string() + c.message);
        EXPECT_FALSE(std::filesystem::exists(file));
    }
}

// Both maps' oddities are legal to load, so they come back as warnings and the file is still
// written.
TEST_F(MapSave, SavesWithTheCheckWarningsAtTheCellsTheyName) {
    MapEditor editor = EmptyBoard();
    ASSERT_FALSE(editor.Place(DroidType::robot, 0, 3));  // on the hero's start
    ASSERT_FALSE(editor.Place(DroidType::blocked, 2, 1));  // a lock no key opens
    const std::filesystem::path file = dir_ / "warned.json";
    const SaveResult result = SaveMap(editor.Map(), ShippedContent(), file);
    ASSERT_TRUE(result.saved) << (result.errors.empty() ? "" : result.errors[0].ToString());
    // The warnings are expected in this order, the droid before the door.
    ASSERT_EQ(result.warnings.size(), 2u);
    EXPECT_EQ(result.warnings[0].warning.pointer, "/droids/0");
    // The cell belongs to the entity the pointer names: /droids/0 is the robot at (0, 3).
    EXPECT_EQ(result.warnings[0].cell, std::pair(0, 3));
    EXPECT_EQ(result.warnings[1].warning.pointer, "/blocks1/0");
    EXPECT_EQ(result.warnings[1].cell, std::pair(2, 1));
    // Binary mode, so line ends reach the comparison exactly as they are in the file.
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), result.text);
}

// Each shipped map, loaded into the editor and saved unedited, says what its file says; the
// shipped files order their keys freely, so the first save normalises and every later save of
// it gives the same bytes.
TEST_F(MapSave, EveryShippedMapRoundTrips) {
    const Content& content = ShippedContent();
    // Without maps the loop below would run zero times and the test would pass without checking
    // anything.
    ASSERT_FALSE(content.Maps().empty());
    // What the loader assumes for a key an entry leaves out. It has to match the values the writer
    // skips, or a dropped key is reported as lost.
    const Json entryDefaults = {{"lookR", true}, {"artifactType", "none"}, {"QuonSchemeTier", 1},
                                {"active", true}, {"alarmSupressFactor", 0}, {"lookD", true},
                                {"lootAmount", 0}, {"secretType", "field1"}, {"isBlockFull", false},
                                {"_BlockType", "blue"}, {"droidHelpImage", ""}, {"RadarRadius", 0}};
    const Json mapDefaults = {{"title", ""}, {"complexity", 0}, {"description", ""}, {"isTutorial", false},
                              {"showResources", false}, {"showAlarms", false}, {"isMain", false},
                              {"episode", 0}, {"index", 0}, {"heroLookR", true}, {"cardsToUnlock", 0},
                              {"_tileType", "Power"}};
    // Compares by key and not by text, since the order may differ. A key may be missing from the
    // written object only if it held its default or an empty list.
    auto sameAs = [](const Json& original, const Json& written, const Json& defaults) {
        for (const auto& [key, value] : original.items()) {
            if (written.contains(key)) {
                // Lists are passed over here and compared separately further down, entry by entry
                // or as a whole.
                if (!value.is_array()) {
                    EXPECT_EQ(written[key], value) << key;
                }
            } else if (value.is_array()) {
                EXPECT_TRUE(value.empty()) << key;
            } else {
                // A key without a listed default yields null here, so dropping an unknown key
                // fails unless its value was null.
                EXPECT_EQ(defaults.value(key, Json()), value) << key << " is dropped";
            }
        }
        EXPECT_LE(written.size(), original.size() + 1);  // at most the floor, written always
    };
    for (std::size_t i = 0; i < content.Maps().size(); ++i) {
        // Maps() and MapFiles() run in parallel: the same position is the same map.
        const std::filesystem::path& source = content.MapFiles()[i];
        SCOPED_TRACE(source.filename().string());
        // Works on the loaded description, so the round trip covers the loader as well as the
        // writer.
        MapEditor editor(content.Devices(), content.Notes(), content.Maps()[i].mapDescription);
        const std::filesystem::path file = dir_ / source.filename();
        const SaveResult first = SaveMap(editor.Map(), content, file);
        ASSERT_TRUE(first.saved) << (first.errors.empty() ? "" : first.errors[0].ToString());
        ContentErrors errors;
        const std::optional<MapDescription> again = content.LoadMapFile(file, errors);
        ASSERT_TRUE(again && errors.empty());
        // Writes over the same file, which is fine because `again` has already been read from it.
        // Equal text means that saving has settled.
        EXPECT_EQ(SaveMap(*again, content, file).text, first.text);

        // Made relative because ShippedJson joins the path to the content folder itself.
        const Json original = test::ShippedJson(std::filesystem::relative(source, test::RepoContent()));
        const Json written = Json::parse(first.text);
        sameAs(original, written, mapDefaults);
        for (std::string_view list : kEntityListNames) {
            const std::string key(list);
            // A list the shipped file leaves out is not compared here; the size check on the whole
            // map limits what may be added.
            if (!original.contains(key)) continue;
            // Stops on a different length, as the loop below uses the same position in both lists.
            ASSERT_EQ(written[key].size(), original[key].size()) << key;
            for (std::size_t e = 0; e < original[key].size(); ++e) sameAs(original[key][e], written[key][e], entryDefaults);
        }
        for (const char* key : {"keyTileConnections", "tileReplaces"}) {
            if (original.contains(key)) {
                // Links and floor pieces have no defaults to leave out, so they must match
                // exactly, order included.
                EXPECT_EQ(written[key], original[key]) << key;
            }
        }
    }
}

}  // namespace
}  // namespace quon
