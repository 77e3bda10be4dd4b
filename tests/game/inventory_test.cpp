// The inventory and the briefing through the player's input: equipping and unequipping by
// tap and drag, the keeper's lists after each move, the map's briefing and where Go, Back and
// the tutorial's button lead.
#include <algorithm>
#include <string>
#include <vector>

#include "screens/base/base_slots.hpp"
#include "screens/base/inventory.hpp"
#include "engine/scene_object.hpp"
#include "content/map_description.hpp"
#include "progress/save_file.hpp"
#include "screen_flow.hpp"
#include "screens/screen_scenes.hpp"

namespace quon::test {
namespace {

using Kind = QuonDeviceIdentifier;

// Keeps the order of the list, so comparing its result checks the order of the devices as well as
// which ones are there.
std::vector<std::string> Names(const std::vector<NinjaDevice>& devices) {
    std::vector<std::string> names;
    for (const NinjaDevice& d : devices) names.push_back(d.Name);
    return names;
}

class InventoryTest : public ScreenFlowTest {
protected:
    InventoryTest() : ScreenFlowTest({.seed = 5, .size = {720, 1280}}) {}
    void SetUp() override {
        ScreenFlowTest::SetUp();
        // The other tests rely on starting as a plain inventory; those that want a briefing set
        // the flag again themselves. The check on game keeps keeper() from being reached when the
        // base set-up left none.
        if (game) keeper().expectMapToLoad = false;
    }

    // Owned, not equipped: Overcharger, Alarm Degrader, Phase Door, Cloak, Deflector (all level 1).
    void OwnFive() {
        for (Kind kind : {Kind::Overcharger, Kind::AlarmDegrade, Kind::PhaseDoor, Kind::Invisibility, Kind::Shield}) {
            // The last argument is the level. At 0 the device would count as uncrafted and get no
            // slot in the row, and slot_0 to slot_4 would no longer match the order of this list.
            keeper().devicesAvailable.push_back(Device(kind, 1, 1));
        }
    }
    // An empty slot becomes "" instead of being skipped, so a name's index in the result is its
    // slot number on the screen.
    static std::vector<std::string> Column(const Json& dump, const char* list) {
        std::vector<std::string> names;
        for (const auto& slot : dump["screen"][list]) names.push_back(slot["device"].is_null() ? "" : slot["device"]);
        return names;
    }
    // The single active droid with two chips is the map's only loot, which is where the briefing's
    // count of 2 chips and 0 of everything else comes from.
    static MapDescription Map(std::int32_t complexity) {
        MapDescription map;
        map.name = "briefed";
        map.complexity = complexity;
        map.description = "Mind the mines.";
        DroidDescription chips;
        chips.active = true;
        chips.artifactType = ArtifactType::QuonChip;
        chips.lootAmount = 2;
        map.droids = {chips};
        return map;
    }
};

// One row of the table: moves is a list of tokens separated by spaces, where press:X taps a
// control and drag:A>B drops A on B.
struct EquipCase {
    const char* name;
    const char* moves;
    std::vector<std::string> equipment;  // the four slots' devices, "" empty
    // In order of equipping, which can differ from the slot order above: a device put into a freed
    // slot 0 stands first on the screen but last here.
    std::vector<std::string> devicesToLoad;
};

class Equipping : public InventoryTest, public ::testing::WithParamInterface<EquipCase> {};

TEST_P(Equipping, MovesDevicesAndMirrorsThemInTheKeeper) {
    const EquipCase& c = GetParam();
    OwnFive();
    Open(kInventoryScene);
    const Json dump = Play(c.moves);
    EXPECT_EQ(Column(dump, "equipment"), c.equipment);
    EXPECT_EQ(Names(keeper().devicesToLoad), c.devicesToLoad);
    // A move only shifts a device between the two lists, so the five owned ones must still add up
    // to five; a lost or doubled device shows here even when the names match.
    EXPECT_EQ(keeper().devicesAvailable.size() + keeper().devicesToLoad.size(), 5u);
}

// The row does not close up when a device leaves it, so slot_1 is still Alarm Degrader after
// slot_0 was tapped. In UnequippedSlotZeroTakesTheNextOne, Overcharger and Alarm Degrader fill
// slots 0 and 1, Overcharger goes back, and Phase Door takes slot 0 while the keeper appends it
// after Alarm Degrader. A swap appends too: in AFifthDragSwaps Deflector replaces Phase Door in
// slot 2 but ends the keeper's list. Case names become part of the test names, so they must be
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Inventory, Equipping,
    ::testing::Values(
        EquipCase{"TapEquipsInTheFirstEmptySlot", "press:slot_2", {"Phase Door", "", "", ""}, {"Phase Door"}},
        EquipCase{"DragEquipsInTheFirstEmptySlot", "drag:slot_0>equip_3", {"Overcharger", "", "", ""}, {"Overcharger"}},
        EquipCase{"UnequippedSlotZeroTakesTheNextOne", "press:slot_0 press:slot_1 press:equip_0 press:slot_2",
                  {"Phase Door", "Alarm Degrader", "", ""}, {"Alarm Degrader", "Phase Door"}},
        EquipCase{"AFifthTapDoesNothing", "press:slot_0 press:slot_1 press:slot_2 press:slot_3 press:slot_4",
                  {"Overcharger", "Alarm Degrader", "Phase Door", "Cloak"},
                  {"Overcharger", "Alarm Degrader", "Phase Door", "Cloak"}},
        EquipCase{"AFifthDragSwaps", "press:slot_0 press:slot_1 press:slot_2 press:slot_3 drag:slot_4>equip_2",
                  {"Overcharger", "Alarm Degrader", "Deflector", "Cloak"},
                  {"Overcharger", "Alarm Degrader", "Cloak", "Deflector"}},
        EquipCase{"DragBackToTheRow", "press:slot_0 press:slot_1 drag:equip_0>slot_6", {"", "Alarm Degrader", "", ""},
                  {"Alarm Degrader"}},
        EquipCase{"DragOntoAnOwnedSlotSwaps", "press:slot_0 drag:equip_0>slot_2", {"Phase Door", "", "", ""},
                  {"Phase Door"}},
        EquipCase{"ADropNearNoSlotReturns", "drag:slot_0>slot_5 press:slot_1 drag:equip_0>equip_2",
                  {"Alarm Degrader", "", "", ""}, {"Alarm Degrader"}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(InventoryTest, ShowsOnlyCraftedDevicesPackedToTheLeft) {
    // The uncrafted Hack stands between two crafted devices on purpose: Phase Door has to move up
    // to index 1 instead of leaving a gap.
    keeper().devicesAvailable = {Device(Kind::Overcharger, 1, 1), Device(Kind::Hack, 2, 0),
                                 Device(Kind::PhaseDoor, 1, 1)};
    keeper().devicesToLoad = {Device(Kind::Shield, 1, 1)};
    keeper().visitFactory = true;
    // Set before opening, so that finding it false afterwards shows that opening the screen
    // cleared it.
    keeper().visitInventory = true;
    Open(kInventoryScene);
    // No tokens means no input: the dump shows the screen just as it opened.
    const Json dump = Play("");
    EXPECT_EQ(Column(dump, "inventory"),
              (std::vector<std::string>{"Overcharger", "Phase Door", "", "", "", "", "", "", "", "", ""}));
    EXPECT_EQ(dump["screen"]["equipment"][0]["title"], "Deflector: 1");
    EXPECT_EQ(dump["screen"]["equipment"][1]["title"], "Add Device");
    EXPECT_TRUE(dump["screen"]["briefing"].is_null());
    EXPECT_EQ(dump["screen"]["visitSign"], true);
    EXPECT_FALSE(keeper().visitInventory);
    EXPECT_TRUE(keeper().inventoryLoaded);
    EXPECT_FALSE(keeper().factoryLoaded);
}

TEST_F(InventoryTest, ABriefingWithoutAMapIsThePlainInventory) {
    OwnFive();
    // The flag alone is set and mapL is left as it was, so the briefing scene opens with nothing
    // to brief; Enter must then stay on the scene, and no go button may be listed.
    keeper().expectMapToLoad = true;
    Open(kBriefingScene);
    const Json dump = Play("enter");
    EXPECT_EQ(dump["scene"], kBriefingScene);
    EXPECT_TRUE(dump["screen"]["briefing"].is_null());
    for (const auto& c : dump["controls"]) EXPECT_NE(c["name"], "go");
}

TEST_F(InventoryTest, ANewDeviceIsMarkedSeen) {
    NinjaDevice fresh = Device(Kind::Overcharger, 1, 1);
    fresh.seenByUser = false;
    keeper().devicesAvailable = {fresh};
    Open(kInventoryScene);
    // Checked before any input, since opening the screen is enough to mark the device. The second
    // check, after the tap, makes sure that the mark moves along into the other list.
    EXPECT_TRUE(keeper().devicesAvailable[0].seenByUser);
    Play("press:slot_0");
    EXPECT_TRUE(keeper().devicesToLoad[0].seenByUser);
}

TEST_F(InventoryTest, GoTakesTheSlotsInOrderToTheMission) {
    OwnFive();
    keeper().expectMapToLoad = true;
    keeper().mapL = Map(2);
    Open(kBriefingScene);
    // Equipped in the order Phase Door, Cloak, but Cloak stands in slot 1 and Phase Door in 2.
    Json dump = Play("press:slot_0 press:slot_1 press:slot_2 press:equip_1");
    // Three taps fill slots 0 to 2 and the tap on equip_1 sends Alarm Degrader back, which leaves
    // slot 1 empty between the two.
    EXPECT_EQ(Names(keeper().devicesToLoad), (std::vector<std::string>{"Overcharger", "Phase Door"}));
    // Cloak drops into the free slot 1 and is appended to the list, then Overcharger leaves slot
    // 0. The list now reads Phase Door, Cloak while the slots read Cloak, Phase Door, and Go has
    // to rewrite it in slot order.
    dump = Play("press:slot_3 press:equip_0 press:go");
    EXPECT_EQ(dump["scene"], "NinjaTest");
    EXPECT_EQ(Names(keeper().devicesToLoad), (std::vector<std::string>{"Cloak", "Phase Door"}))
        << "slot order, not the order of equipping";
}

TEST_F(InventoryTest, GoKeepsAnUncraftedDeviceTheListHeld) {
    // Hack at level 0 is uncrafted, yet it sits in the list of equipped devices. Go takes only
    // Deflector to the mission and must hand the other back to devicesAvailable, where it appears
    // under its display name DroneLink.
    keeper().devicesToLoad = {Device(Kind::Hack, 1, 0), Device(Kind::Shield, 1, 1)};
    keeper().expectMapToLoad = true;
    keeper().mapL = Map(1);
    Open(kBriefingScene);
    Play("press:go");
    EXPECT_EQ(Names(keeper().devicesToLoad), std::vector<std::string>{"Deflector"});
    EXPECT_EQ(Names(keeper().devicesAvailable), std::vector<std::string>{"DroneLink"}) << "owned still, not lost";
}

// From the hub's rooms: craft in the factory, equip in the inventory, brief a map and go.
TEST_F(InventoryTest, TheBaseScreensFromTheHub) {
    keeper().devicesAvailable = {Device(Kind::Shield, 2, 0)};
    // Ten of each resource is enough for the craft below to go through; the level of 1 read in the
    // inventory is the proof of it.
    keeper().totalCollectedQuonMetals = 10;
    keeper().totalCollectedQuonBatteries = 10;
    keeper().totalCollectedQuonChips = 10;
    Open("cmp01");
    Json dump = Play("press:room_1.1");
    // An assertion that stops the test, because the next presses name controls that only this
    // screen has.
    ASSERT_EQ(dump["scene"], kFactoryScene);
    dump = Play("press:slot_0 press:craft press:inventory");
    ASSERT_EQ(dump["scene"], kInventoryScene);
    EXPECT_EQ(dump["screen"]["inventory"][0]["level"], 1);
    // Equips in the plain inventory, returns to the hub and enters a map's room. The briefing is a
    // newly opened scene, so Deflector in its slot 0 has come through the keeper.
    dump = Play("press:slot_0 press:back press:room_1.2");
    ASSERT_EQ(dump["scene"], kBriefingScene);
    EXPECT_EQ(dump["screen"]["equipment"][0]["device"], "Deflector");
    EXPECT_EQ(Play("press:go")["scene"], "NinjaTest");
    EXPECT_EQ(Names(keeper().devicesToLoad), std::vector<std::string>{"Deflector"});
}

// The marks follow the map's complexity up to five: 3 gives 3, and 7 still gives 5.
struct BriefingCase {
    std::int32_t complexity;
    int marks;
};

class Briefing : public InventoryTest, public ::testing::WithParamInterface<BriefingCase> {};

TEST_P(Briefing, ShowsTheMap) {
    keeper().expectMapToLoad = true;
    keeper().mapL = Map(GetParam().complexity);
    Open(kBriefingScene);
    const Json map = Play("")["screen"]["briefing"];
    EXPECT_EQ(map["name"], "briefed");
    EXPECT_EQ(map["marks"], GetParam().marks);
    EXPECT_EQ(map["description"], "Mind the mines.");
    EXPECT_EQ(map["resources"], (Json{{"schemes", 0}, {"metals", 0}, {"batteries", 0}, {"chips", 2}}));
}

// The description label holds four lines of 62 characters: a longer description is cut there,
// and says so.
TEST_F(InventoryTest, TheBriefingWrapsWhatItsDescriptionLabelHolds) {
    keeper().expectMapToLoad = true;
    MapDescription map = Map(1);
    // The loop below adds a sentence of 43 characters until there are at least 2000, far beyond
    // the 4 x 62 = 248 that fit, so the cut is certain to happen.
    map.description.clear();
    while (map.description.size() < 2000) map.description += "Mind the mines and the droids beyond them. ";
    keeper().mapL = map;
    Open(kBriefingScene);
    const auto* inventory = game->engine().FindComponent<base::Inventory>();
    ASSERT_NE(inventory, nullptr);
    const std::string shown = inventory->descDisplay->text->text;
    // Three line breaks separate four lines; a trailing break would make it four.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), '\n'), 3) << shown;
    EXPECT_TRUE(shown.ends_with("\u2026")) << shown;
    // One whole sentence with its space is 43 characters and "Mind the mines and" adds 18, which
    // makes 61. The next word would need 65, so the line breaks before it.
    EXPECT_EQ(shown.substr(0, shown.find('\n')), "Mind the mines and the droids beyond them. Mind the mines and");
}

// At width 10, "one two" with " three" would be 13 characters and breaks, while "three four" is
// exactly 10 and fits. The ellipsis is put on the last kept line without counting towards the
// width, so that line may grow to 11. Line breaks already in the text use up lines as well, as the
// last case shows.
TEST(Wrapped, BreaksAtSpacesAndCutsPastItsLines) {
    struct Case {
        const char* text;
        std::size_t width, lines;
        const char* shown;
    } cases[] = {
        {"Mind the mines.", 62, 4, "Mind the mines."},
        {"one two three four", 10, 2, "one two\nthree four"},
        {"one two three four five", 10, 2, "one two\nthree four\u2026"},
        {"ab cd", 2, 2, "ab\ncd"},
        {"ab\ncd\nef", 10, 2, "ab\ncd\u2026"},
    };
    for (const Case& c : cases) EXPECT_EQ(base::Wrapped(c.text, c.width, c.lines), c.shown) << c.text;
}

INSTANTIATE_TEST_SUITE_P(Inventory, Briefing, ::testing::Values(BriefingCase{0, 0}, BriefingCase{3, 3},
                                                                BriefingCase{5, 5}, BriefingCase{7, 5}));

// Par and the best run come from the map's stored solutions, and so do the devices its way out
// needs, which the briefing names.
TEST_F(InventoryTest, BriefingNamesTheDevicesTheWayOutNeeds) {
    keeper().expectMapToLoad = true;
    MapDescription map = Map(1);
    map.solutions.exit.emplace();
    // The stored list uses the identifiers' names with a level each; the briefing has to turn
    // Shield into the display name Deflector.
    map.solutions.exit->devices = "Shield:2,PhaseDoor:1";
    map.solutions.exit->turns = 12;
    map.solutions.complete.emplace();
    // The turns differ from the exit's 12 so that par and best cannot be mixed up unnoticed: par
    // is read from exit, best from complete.
    map.solutions.complete->turns = 20;
    map.solutions.complete->alarms = 1;
    keeper().mapL = map;
    Open(kBriefingScene);
    const Json shown = Play("")["screen"]["briefing"];
    EXPECT_EQ(shown["needs"], "Take along: Deflector 2, Phase Door 1");
    EXPECT_EQ(shown["par"], 12);
    EXPECT_EQ(shown["best"], (Json{{"turns", 20}, {"alarms", 1}}));

    // The same scene again with a map that has no solutions: the text must be empty and both
    // numbers null, with nothing left over from the map before.
    keeper().mapL = Map(1);
    Open(kBriefingScene);
    const Json plain = Play("")["screen"]["briefing"];
    EXPECT_EQ(plain["needs"], "");
    EXPECT_TRUE(plain["par"].is_null());
    EXPECT_TRUE(plain["best"].is_null());
}

// The briefing flag picks the scene to open and whether a map is waiting; scene is where the moves
// must end.
struct LeaveCase {
    const char* name;
    bool briefing;
    const char* moves;
    const char* scene;
};

class InventoryLeaves : public InventoryTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(InventoryLeaves, ForTheirScene) {
    const LeaveCase& c = GetParam();
    keeper().expectMapToLoad = c.briefing;
    if (c.briefing) keeper().mapL = Map(1);
    // Campaign 3 rather than the first, so that cmp03 in the cases proves that leaving follows the
    // current campaign and not a fixed hub.
    keeper().currentCampaign = 3;
    OwnFive();
    Open(c.briefing ? kBriefingScene : kInventoryScene);
    EXPECT_EQ(Play(c.moves)["scene"], c.scene);
}

// Return leads to the mission only from the briefing; in the plain inventory the same key leaves
// the player where he is. The Return case also starts the mission with nothing equipped.
INSTANTIATE_TEST_SUITE_P(
    Inventory, InventoryLeaves,
    ::testing::Values(LeaveCase{"Back", false, "press:back", "cmp03"},
                      LeaveCase{"Escape", true, "escape", "cmp03"},
                      LeaveCase{"Backspace", false, "backspace", "cmp03"},
                      LeaveCase{"Factory", false, "press:factory", "NinjaFactory"},
                      LeaveCase{"Go", true, "press:slot_0 press:go", "NinjaTest"},
                      LeaveCase{"Return", true, "enter", "NinjaTest"},
                      LeaveCase{"ReturnOutsideTheBriefing", false, "enter", "Inventory"}),
    [](const auto& test) { return std::string(test.param.name); });

// Closing the game on the inventory loses no equipment change: each one is written at once.
TEST_F(InventoryTest, EachEquipmentChangeIsSaved) {
    OwnFive();
    Open(kInventoryScene);
    std::string error;
    // The steps build on one another in the same open screen. Overcharger is dropped over slot_6
    // in the second but is picked up from slot_0 in the third, since a returned device takes the
    // first empty place in the row.
    for (const auto& [moves, equipped] : std::vector<std::pair<const char*, std::vector<std::string>>>{
             {"press:slot_0 press:slot_1", {"Overcharger", "Alarm Degrader"}},
             {"drag:equip_0>slot_6", {"Alarm Degrader"}},
             {"drag:slot_0>equip_0", {"Alarm Degrader", "Overcharger"}}}) {
        SCOPED_TRACE(moves);
        Play(moves);
        // Read from the disk after every step while the game is still running, so a save made only
        // on leaving the screen would fail here.
        const std::optional<nrbf::QuonSave> save = ReadSaveFileUnchanged(game->engine().dataFolder(), error);
        ASSERT_TRUE(save && save->devicesToLoad) << error;
        std::vector<std::string> names;
        for (const auto& device : *save->devicesToLoad) {
            // The save holds an identifier number and not a name, so the keeper's prefab for it
            // supplies the name to compare.
            names.push_back(keeper().GetQuonDevicePrefab(static_cast<Kind>(device.QuonIdentifier))->Name);
        }
        EXPECT_EQ(names, equipped);
    }
}

TEST_F(InventoryTest, TheTutorialEndsOnceADeviceIsEquipped) {
    OwnFive();
    keeper().tutorialActive = true;
    engine::SceneObject& tutorial = game->engine().CreateObject("Tutorial");
    // Persistent objects outlive a change of scene, so finding it gone at the end means the
    // tutorial's end removed it, not the loading of cmp01.
    tutorial.MarkPersistent();
    Open(kInventoryScene);
    // With nothing equipped, neither Escape nor the tutorial's button may leave, and there must be
    // no back button that would offer a way round it.
    Json dump = Play("escape press:next");
    EXPECT_EQ(dump["scene"], kInventoryScene) << "passive until a device is equipped";
    EXPECT_TRUE(keeper().tutorialActive);
    for (const auto& c : dump["controls"]) EXPECT_NE(c["name"], "back");

    dump = Play("press:slot_0 press:next");
    EXPECT_EQ(dump["scene"], "cmp01");
    EXPECT_FALSE(keeper().tutorialActive);
    // Stops here when there is no save, as the next line reads through the pointer.
    ASSERT_TRUE(keeper().gameSave);
    EXPECT_TRUE(keeper().gameSave->IsTutorialPassed);
    EXPECT_EQ(game->engine().FindObject("Tutorial"), nullptr);
}

}  // namespace
}  // namespace quon::test
