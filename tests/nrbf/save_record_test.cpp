// The saved-game record in its MS-NRBF form: round trips, files from .NET's BinaryFormatter,
// and the errors for messages that are sound MS-NRBF but not a QuonSave.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "nrbf/object_model.hpp"
#include "nrbf/reader.hpp"
#include "nrbf/save_record.hpp"
#include "nrbf/writer.hpp"
#include "crafted_saves.hpp"
#include "sample_save.hpp"

namespace quon::nrbf {
namespace {

// The full save covers members with values, the default one covers empty lists and absent ones.
// Both must come back equal, so a member that the writer or reader loses shows up here once the
// sample sets it.
TEST(QuonSaveRecord, FullAndNewSavesRoundTrip) {
  for (const QuonSave& save : {testing::FullSampleSave(), QuonSave{}}) {
    Result<QuonSave> back = ReadQuonSave(WriteQuonSave(save));
    ASSERT_TRUE(back.ok()) << back.error().ToString();
    EXPECT_EQ(back.value(), save);
  }
}

TEST(QuonSaveRecord, NewSaveHasTheDocumentedDefaults) {
  QuonSave s;
  // A new save holds empty lists here, while the four members tested below hold no value at all.
  // The two states are distinct, and a round trip keeps them so.
  EXPECT_EQ(s.mapStats, std::vector<MapStats>{});
  EXPECT_EQ(s.DroidHelpID, std::vector<std::int32_t>{});
  EXPECT_FALSE(s.tutorialSteps || s.campaignsUnlocked || s.campaignsOpen || s.NotesCoverage);
  EXPECT_EQ(s.LastCampaign, 1);
  EXPECT_EQ(s.currentCampaign, 1);
  EXPECT_EQ(s.InboxTarget, 0);
}

TEST(QuonSaveRecord, GetSingleMapStatsFindsTheFirstMatch) {
  QuonSave s;
  // Two entries share campaign 1, map 2, with completion 10 and 99, so the result tells which one
  // the search stops at.
  s.mapStats = std::vector<MapStats>{{1, 2, 10, 0, 0, false, false}, {1, 3, 0, 0, 0, false, false},
                                     {1, 2, 99, 0, 0, false, false}};
  ASSERT_NE(s.GetSingleMapStats(1, 2), nullptr);
  EXPECT_EQ(s.GetSingleMapStats(1, 2)->completionStat, 10);
  EXPECT_EQ(s.GetSingleMapStats(2, 2), nullptr);
  s.mapStats.reset();
  EXPECT_EQ(s.GetSingleMapStats(1, 2), nullptr);
}

// Written by BinaryFormatter under Mono (`QuonInterop.exe write`, tests/interop) from classes in
// another library: list capacities above their counts, null runs, ClassWithId, a scheme array
// shared by two devices, a repeated string, null lists and arrays.
TEST(QuonSaveRecord, ReadsWhatBinaryFormatterWrites) {
  std::ifstream in(std::string(QUON_SOURCE_DIR) + "/tests/nrbf/fixtures/binaryformatter_save.sav", std::ios::binary);
  // The extra parentheses keep this from being parsed as a function declaration. The iterators
  // read raw characters, so bytes that look like white space are kept.
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A fixture that cannot be opened gives no bytes, so the test stops here and not with a reader
  // error.
  ASSERT_FALSE(bytes.empty());
  Result<QuonSave> read = ReadQuonSave(bytes);
  ASSERT_TRUE(read.ok()) << read.error().ToString();
  const QuonSave& s = read.value();
  ASSERT_EQ(s.mapStats->size(), 13u);
  EXPECT_EQ(s.mapStats->at(3), (MapStats{1, 3, 21, 2, -2, false, false}));
  EXPECT_EQ(s.mapStats->at(4), (MapStats{1, 4, 28, 1, 0, true, true}));
  ASSERT_EQ(s.devicesAvailable->size(), 3u);
  EXPECT_EQ(s.devicesAvailable->at(0), (QuonDeviceSave{5, std::vector<bool>{true, false, true, true}, 2, true}));
  EXPECT_EQ(s.devicesAvailable->at(1).schemesAvailable, s.devicesAvailable->at(0).schemesAvailable);
  EXPECT_EQ(s.devicesAvailable->at(2), (QuonDeviceSave{11, std::nullopt, 0, false}));
  EXPECT_EQ(s.devicesToLoad->at(0), (QuonDeviceSave{3, std::vector<bool>{false, true}, 3, false}));
  EXPECT_EQ(*s.mapKeys, (std::vector<MapKey>{{false, 2, 1}, {true, 2, 2}, {false, 2, 3}}));
  EXPECT_EQ(s.mtlTotal, 2147483647);
  EXPECT_EQ(s.btrTotal, -1);
  // 2147483648 does not fit a 32-bit int, so the smallest value is written as a subtraction that
  // stays in range.
  EXPECT_EQ(s.chpTotal, -2147483647 - 1);
  EXPECT_EQ(s.tutorialSteps, std::vector<bool>(5, false));
  EXPECT_FALSE(s.campaignsUnlocked.has_value());
  EXPECT_EQ(s.campaignsOpen->size(), 10u);
  EXPECT_TRUE(s.IsTutorialPassed && s.tutorialCrafted && !s.tutorialPassed);
  EXPECT_EQ(s.LastCampaign, 2);
  EXPECT_EQ(s.currentCampaign, 3);
  EXPECT_EQ(s.ScenarioNote, 4);
  EXPECT_EQ(*s.NotesCoverage, (std::vector<std::string>{"cmp01_map02", "Ядро-7 ✓", "", "cmp01_map02"}));
  EXPECT_EQ(*s.TovinNotesID, (std::vector<std::int32_t>{12, -5, 3}));
  // An empty list and a null one must stay apart: this one has a value with no entries, the next
  // has no value.
  EXPECT_EQ(*s.DeviceHelpID, std::vector<std::int32_t>{});
  EXPECT_FALSE(s.DroidHelpID.has_value());
  EXPECT_EQ(s.InboxTarget, 1);
}

// The layout written before the help lists existed: the same record without DeviceHelpID and
// DroidHelpID, built by the codec from a sound message.
TEST(QuonSaveRecord, AnOlderLayoutWithoutTheHelpListsReadsWithEmptyOnes) {
  QuonSave full = testing::FullSampleSave();
  // If the sample's list were empty, the comparison with an empty one below would prove nothing.
  ASSERT_FALSE(full.DeviceHelpID->empty());
  const std::vector<std::uint8_t> older = testing::WithoutHelpLists(full);
  ASSERT_FALSE(older.empty());
  Result<std::unique_ptr<Graph>> model = ReadMessage(older);
  ASSERT_TRUE(model.ok());
  const ClassObject& root = std::get<ClassObject>(model.value()->root->data);
  // IndexOf answers the number of members when the name is not found.
  EXPECT_EQ(root.layout->IndexOf("DroidHelpID"), root.layout->memberNames.size()) << "the member is gone";
  Result<QuonSave> read = ReadQuonSave(older);
  ASSERT_TRUE(read.ok()) << read.error().ToString();
  QuonSave expect = full;
  expect.DeviceHelpID = std::vector<std::int32_t>{};
  expect.DroidHelpID = std::vector<std::int32_t>{};
  EXPECT_EQ(read.value(), expect);
  Result<QuonSave> again = ReadQuonSave(WriteQuonSave(read.value()));
  ASSERT_TRUE(again.ok()) << "written back in today's layout";
  EXPECT_EQ(again.value(), expect);
}

TEST(QuonSaveRecord, EveryTruncationIsACleanError) {
  std::vector<std::uint8_t> bytes = WriteQuonSave(testing::FullSampleSave());
  // n runs from the empty prefix up to one byte short of the whole message. Wherever the cut
  // falls, the error's offset must stay within the bytes that were given.
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    Result<QuonSave> r = ReadQuonSave(std::span(bytes.data(), n));
    ASSERT_FALSE(r.ok()) << "prefix of " << n << " bytes";
    ASSERT_LE(r.error().offset, n);
  }
}

// --- sound messages that are not a QuonSave -------------------------------------------------

// Changes to a sound QuonSave graph that leave it sound MS-NRBF.
struct Change {
  Graph& graph;
  std::vector<LayoutPtr>& layouts;  // new layouts, kept while the graph is in use

  Object* Root() { return graph.root; }
  static ClassObject& Class(Object* o) { return std::get<ClassObject>(o->data); }
  static Value& ValueOf(Object* o, const std::string& name) {
    ClassObject& c = Class(o);
    // Names, types and values share one index. The name must exist: for an unknown one IndexOf
    // gives the member count, which is past the end of values.
    return c.values[c.layout->IndexOf(name)];
  }
  static Object* In(const Value& v) { return std::get<Object*>(v); }
  Object* List(const std::string& name) { return In(ValueOf(Root(), name)); }
  // A list is a class object whose _items array holds the entries and whose _size says how many of
  // them count; the span may reach past _size into spare slots.
  static std::span<Value> Items(Object* list) { return std::get<ArrayObject>(In(ValueOf(list, "_items"))->data).items; }

  // Gives one instance a changed copy of its layout, so that other instances keep theirs.
  void Relayout(Object* o, const std::function<void(ClassLayout&)>& change) {
    auto copy = std::make_shared<ClassLayout>(*Class(o).layout);
    change(*copy);
    // The object holds a bare pointer to its layout, so the shared pointer must be kept here or
    // the copy would be freed when this function returns.
    layouts.push_back(copy);
    Class(o).layout = copy.get();
  }
  // Type and value change together, since a declared type that does not fit its value would make
  // the message itself unsound. The new layout keeps its names, so the member's index still holds.
  void Retype(Object* o, const std::string& name, TypeInfo type, Value value) {
    Relayout(o, [&](ClassLayout& l) { l.memberTypes[l.IndexOf(name)] = std::move(type); });
    ValueOf(o, name) = value;
  }
};

struct MisfitCase {
  const char* says;
  std::function<void(Change&)> change;
};

// Every case edits the full sample, so the indices and counts below depend on it: 70 statistics,
// 30 entries in TovinNotesID, seven devices available and four to load.
const MisfitCase kMisfits[] = {
    {"the root object is not a QuonSave record",
     [](Change& c) { c.Relayout(c.Root(), [](ClassLayout& l) { l.typeName = "OtherSave"; }); }},
    {"QuonSave has no member campaignsOpen",
     [](Change& c) { c.Relayout(c.Root(), [](ClassLayout& l) { l.memberNames[l.IndexOf("campaignsOpen")] = "campaignsShut"; }); }},
    {"QuonSave.mtlTotal is not a 32-bit integer",
     [](Change& c) { c.Retype(c.Root(), "mtlTotal", TypeInfo::Of(PrimitiveType::Boolean), Primitive::Boolean(true)); }},
    {"QuonSave.tutorialSteps is not a boolean array",
     [](Change& c) {
       const Value one[] = {Primitive::Int32(1)};
       c.Retype(c.Root(), "tutorialSteps", TypeInfo::ArrayOf(PrimitiveType::Int32), c.graph.NewArray(TypeInfo::Of(PrimitiveType::Int32), one));
     }},
    {"QuonSave.mapKeys is not a list of MapKey",
     [](Change& c) {
       c.Relayout(c.List("mapKeys"), [](ClassLayout& l) { l.typeName = "System.Collections.Generic.List`1[[MapStats, Quon]]"; });
     }},
    {"QuonSave.mapStats._size 999 does not fit its 70 items",
     [](Change& c) { Change::ValueOf(c.List("mapStats"), "_size") = Primitive::Int32(999); }},
    {"QuonSave.devicesAvailable[2] is null", [](Change& c) { Change::Items(c.List("devicesAvailable"))[2] = std::monostate{}; }},
    {"QuonSave.devicesToLoad[0].QuonIdentifier is not a QuonDeviceIdentifier record",
     [](Change& c) {
       // The identifier is stored as an object of its own, so the case goes through the device to
       // reach it.
       Object* device = Change::In(Change::Items(c.List("devicesToLoad"))[0]);
       c.Relayout(Change::In(Change::ValueOf(device, "QuonIdentifier")), [](ClassLayout& l) { l.typeName = "Other"; });
     }},
    {"QuonSave.mapStats[5] is not a MapStats record",
     [](Change& c) { Change::Items(c.List("mapStats"))[5] = Change::Items(c.List("mapKeys"))[0]; }},
    {"QuonSave.InboxTarget is null", [](Change& c) { Change::ValueOf(c.Root(), "InboxTarget") = std::monostate{}; }},
    // One 1 MiB text named 3000 times: a message of 1 MiB, a record of 3 GB.
    {"the saved game expands beyond the limit of 67108864 bytes",
     [](Change& c) {
       Object* list = c.List("NotesCoverage");
       // NewString runs once, so all 3000 values point at one object. Spelled out they need 3000 *
       // 1048576 = 3145728000 bytes, about 47 times the limit.
       const std::vector<Value> names(3000, c.graph.NewString(std::string(1 << 20, 'n')));
       Change::ValueOf(list, "_items") = c.graph.NewArray(TypeInfo::String(), names);
       // With the old _size of 25 about 25 MiB of text would be read, which is below the limit.
       Change::ValueOf(list, "_size") = Primitive::Int32(3000);
     }},
    {"QuonSave.NotesCoverage[3] is null", [](Change& c) { Change::Items(c.List("NotesCoverage"))[3] = std::monostate{}; }},
    {"QuonSave.TovinNotesID[0] is not a 32-bit integer",
     [](Change& c) {
       // Thirty texts match the old _size, and the new element type allows any object, so the
       // mismatch shows up only at the first entry.
       const std::vector<Value> texts(30, c.graph.NewString("7"));
       c.Retype(c.List("TovinNotesID"), "_items", TypeInfo::AnyObject(), c.graph.NewArray(TypeInfo::AnyObject(), texts));
     }},
};

TEST(QuonSaveRecord, MessagesOfAnotherShapeAreRefused) {
  for (const MisfitCase& c : kMisfits) {
    // Cases edit the graph in place, so each starts from a freshly written message.
    Result<std::unique_ptr<Graph>> model = ReadMessage(WriteQuonSave(testing::FullSampleSave()));
    ASSERT_TRUE(model.ok());
    // These must outlive the WriteMessage call, which follows the graph's pointers to them.
    std::vector<LayoutPtr> layouts;
    Change change{*model.value(), layouts};
    c.change(change);
    Result<QuonSave> r = ReadQuonSave(WriteMessage(*model.value()));
    ASSERT_FALSE(r.ok()) << c.says;
    EXPECT_NE(r.error().message.find(c.says), std::string::npos) << r.error().ToString();
  }
}

}  // namespace
}  // namespace quon::nrbf
