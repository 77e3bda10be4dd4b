// The factory through the player's input: taps and drags between the row and the building
// slot, the costs and the craft, and where its buttons and keys lead.
#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "engine/analytics.hpp"
#include "progress/save_file.hpp"
#include "screen_flow.hpp"
#include "screens/screen_request.hpp"
#include "screens/screen_scenes.hpp"

namespace quon::test {
namespace {

using Kind = QuonDeviceIdentifier;

// Fixture that fills the keeper with devices and parts, opens the factory and reads the result
// from the JSON dump that Play returns after its moves.
class FactoryTest : public ScreenFlowTest {
protected:
    FactoryTest() : ScreenFlowTest({.seed = 5, .size = {720, 1280}}) {}
    void SetUp() override {
        ScreenFlowTest::SetUp();
        // While this flag is set, the inventory button leads to the briefing, so it is cleared for
        // tests that do not ask for that. The check on game covers a base SetUp that ended without
        // creating one.
        if (game) keeper().expectMapToLoad = false;
    }

    // Replaces the owned devices and totals and then opens the scene. The keeper is filled first
    // so that the screen starts from these values; flags a test needs at opening must be set
    // before this call.
    void Own(std::vector<NinjaDevice> devices, std::int32_t metals = 50, std::int32_t batteries = 50,
             std::int32_t chips = 50) {
        keeper().devicesAvailable = std::move(devices);
        keeper().totalCollectedQuonMetals = metals;
        keeper().totalCollectedQuonBatteries = batteries;
        keeper().totalCollectedQuonChips = chips;
        Open(kFactoryScene);
    }
    // Slots count from 0, like the names in the moves: slot_0 is the first one. The value is a
    // copy and does not depend on the dump afterwards.
    static Json Slot(const Json& dump, int k) { return dump["screen"]["slots"][static_cast<std::size_t>(k)]; }
    static Json Building(const Json& dump) { return dump["screen"]["building"]; }
};

// Opens the factory with two owned devices and one equipped, and checks the row, the empty
// building slot and the flags the visit changes.
TEST_F(FactoryTest, OpensWithEveryOwnedDeviceInElevenSlots) {
    // Raised beforehand so that the test can see the visit clear it.
    keeper().visitFactory = true;
    keeper().devicesToLoad = {Device(Kind::Shield, 1, 1)};
    // The numbers are scheme parts found and level reached. With 2 and 2 nothing is left to craft,
    // so the slot uses the inactive picture set on the next line.
    NinjaDevice done = Device(Kind::Overcharger, 2, 2);
    done.inFactoryInactive = "overcharger_done";
    Own({done, Device(Kind::Hack, 3, 1)});
    const Json dump = Play("");
    EXPECT_EQ(dump["scene"], kFactoryScene);
    // The row has its full length whatever is owned: three devices here, and slot 3 is already
    // empty.
    ASSERT_EQ(dump["screen"]["slots"].size(), 11u);
    EXPECT_EQ(Slot(dump, 0)["device"], "Overcharger");
    EXPECT_EQ(Slot(dump, 0)["upgradeAvailable"], false);
    EXPECT_EQ(Slot(dump, 0)["picture"], "overcharger_done");
    EXPECT_EQ(Slot(dump, 1)["device"], "DroneLink");
    EXPECT_EQ(Slot(dump, 1)["picture"], keeper().devicesAvailable[1].inFactory);
    EXPECT_EQ(Slot(dump, 2)["device"], "Deflector") << "the equipped devices follow the owned ones";
    EXPECT_TRUE(Slot(dump, 3)["device"].is_null());
    EXPECT_EQ(Building(dump)["title"], "Scheme");
    EXPECT_EQ(dump["screen"]["totals"]["mtl"], 50);
    EXPECT_FALSE(keeper().visitFactory);
    EXPECT_TRUE(keeper().factoryLoaded);
    EXPECT_FALSE(keeper().inventoryLoaded);
    EXPECT_TRUE(Enabled(dump, "slot 0")) << "nothing to craft, but a press says why";
    EXPECT_TRUE(Enabled(dump, "slot 1"));
    EXPECT_FALSE(Enabled(dump, "craft"));
}

// Crafts a single level with exactly the parts it costs and follows what that changes in the
// keeper, on the screen and in the analytics.
TEST_F(FactoryTest, CraftingSpendsTheCostAndActivatesTheLevel) {
    NinjaDevice cheap = Device(Kind::Overcharger, 1, 0);
    // Entry 0 is the price of level 1. The costs are set here so that the arithmetic, 3 owned
    // minus 3 paid, does not depend on the content.
    cheap.upgradeCosts[0].mtlCost = 3;
    cheap.upgradeCosts[0].btrCost = 0;
    cheap.upgradeCosts[0].chpCost = 0;
    Own({cheap}, 3, 0, 0);
    Json dump = Play("press:slot_0");
    EXPECT_EQ(Building(dump)["device"], "Overcharger");
    // The title names the level about to be crafted, so a device at level 0 shows 1.
    EXPECT_EQ(Building(dump)["title"], "Overcharger: 1");
    EXPECT_EQ(Building(dump)["costs"]["mtl"], (Json{{"cost", 3}, {"covered", true}}));
    EXPECT_EQ(Building(dump)["craftActive"], true);

    dump = Play("press:craft");
    EXPECT_EQ(dump["screen"]["totals"]["mtl"], 0);
    EXPECT_EQ(keeper().devicesAvailable[0].GetLevel(), 1);
    EXPECT_FALSE(keeper().devicesAvailable[0].seenByUser);
    EXPECT_TRUE(keeper().visitInventory);
    // Checked before the next line reaches into the save.
    ASSERT_TRUE(keeper().gameSave);
    EXPECT_TRUE(keeper().gameSave->tutorialCrafted);
    EXPECT_EQ(dump["screen"]["visitInvSign"], true);
    // Its only scheme part is used up: it goes back to the row by itself.
    EXPECT_TRUE(Building(dump)["device"].is_null());
    EXPECT_EQ(Slot(dump, 0)["device"], "Overcharger");
    EXPECT_EQ(Slot(dump, 0)["upgradeAvailable"], false);
    // The engine hands out its analytics by the interface; the cast reaches the recording type,
    // which keeps the list of events.
    const auto* analytics = dynamic_cast<const engine::RecordingAnalytics*>(&game->engine().analytics());
    ASSERT_NE(analytics, nullptr);
    // The whole list is compared, so an event sent for opening the screen or for choosing the
    // device would fail here too.
    EXPECT_EQ(analytics->events(), std::vector<std::string>{"gdt_crft_Overcharger"});
}

// Closing the game on the factory loses no craft: each one is written at once, but not in the
// tutorial, which a new run starts again.
TEST_F(FactoryTest, EachCraftIsSavedOutsideTheTutorial) {
    // The tutorial first: the data folder starts empty.
    for (const bool tutorial : {true, false}) {
        SCOPED_TRACE(tutorial ? "tutorial" : "hub");
        keeper().tutorialActive = tutorial;
        // Runs again on each pass, so the second craft also starts at level 0 with 10 of each
        // part.
        Own({Device(Kind::Overcharger, 3, 0)}, 10, 10, 10);
        Play("press:slot_0 press:craft");
        std::string error;
        // Reads the file from the data folder, not the keeper, since the point is what would
        // survive closing the game.
        const std::optional<nrbf::QuonSave> save = ReadSaveFileUnchanged(game->engine().dataFolder(), error);
        if (tutorial) {
            EXPECT_FALSE(save) << "the tutorial wrote a saved game";
            // With no save expected there is nothing further to look at on this pass.
            continue;
        }
        ASSERT_TRUE(save) << error;
        ASSERT_TRUE(save->devicesAvailable);
        ASSERT_EQ(save->devicesAvailable->size(), 1u);
        EXPECT_EQ(save->devicesAvailable->front().upgradesDone, 1);
        // Level 1 costs 3 metals by default, so the file should hold 7. The total after paying
        // must be in the same save as the new level, or a reload would give the parts back.
        EXPECT_EQ(save->mtlTotal, 10 - keeper().devicesAvailable[0].upgradeCosts[0].mtlCost);
    }
}

// Each row slot names its device and level, a scheme not crafted yet at level 0; an instant
// level says what instant means.
TEST_F(FactoryTest, RowSlotsNameTheirDeviceAndLevel) {
    // Pressing slot 0 moves the first device to the bench, so its row slot must lose name and
    // level while slot 1 keeps "LV 1".
    Own({Device(Kind::AlarmDegrade, 1, 0), Device(Kind::Hack, 3, 1)});
    const Json dump = Play("press:slot_0");
    for (const auto& [slot, name, level] : {std::tuple{"slot 0", "", ""}, std::tuple{"slot 1", "DroneLink", "LV 1"}}) {
        const engine::SceneObject* row = game->engine().root().Find(std::string("Canvas/constructionArea/") + slot);
        ASSERT_NE(row, nullptr) << slot;
        EXPECT_EQ(row->FindChild("name")->text->text, name) << slot;
        EXPECT_EQ(row->FindChild("level")->text->text, level) << slot;
    }
    EXPECT_NE(Building(dump)["description"].get<std::string>().find("Instant: a press takes no turn"), std::string::npos)
        << Building(dump)["description"];
    // The row object is fetched before the press and read after it: the slot stays the same object
    // and only its texts change.
    const engine::SceneObject* row = game->engine().root().Find("Canvas/constructionArea/slot 0");
    // Pressing the bench returns the device to the row, where slot 0 is the first empty place.
    Play("press:building");
    EXPECT_EQ(row->FindChild("name")->text->text, "Alarm Degrader");
    EXPECT_EQ(row->FindChild("level")->text->text, "LV 0") << "a scheme never crafted";
}

// A dimmed device is not picked up; a press on it says on the bench why it has nothing to craft.
TEST_F(FactoryTest, ADimmedDeviceSaysWhyWhenPressed) {
    // Starts with no parts, then gets all of them and as many levels as there are costs. That
    // makes it finished however many levels the content gives this kind.
    NinjaDevice done = Device(Kind::PhaseDoor, 0, 0);
    done.schemePart.assign(done.schemePart.size(), true);
    QuonLevelMapper::LoadDeviceUpgrades(done, static_cast<std::int32_t>(done.upgradeCosts.size()));
    // Two reasons for a dimmed slot side by side: the Overcharger lacks its third scheme part, the
    // finished device has no level left. The third device can still be crafted and is there to
    // occupy the bench.
    Own({Device(Kind::Overcharger, 2, 2), done, Device(Kind::Hack, 3, 1)});
    Json dump = Play("press:slot_0");
    EXPECT_TRUE(Building(dump)["device"].is_null());
    EXPECT_EQ(Slot(dump, 0)["device"], "Overcharger");
    // With nothing to craft the title shows the level reached, 2, not the next one.
    EXPECT_EQ(Building(dump)["title"], "Overcharger: 2");
    EXPECT_EQ(Building(dump)["description"], "The scheme part of level 3 is still to be found in the maps.");
    // With a device on the bench, that one goes back to the row first.
    dump = Play("press:slot_2 press:slot_1");
    EXPECT_TRUE(Building(dump)["device"].is_null());
    EXPECT_EQ(Building(dump)["title"], "Phase Door: " + std::to_string(done.GetLevel()));
    EXPECT_EQ(Building(dump)["description"], "Every level is crafted.");
    EXPECT_EQ(Slot(dump, 2)["device"], "DroneLink");
}

// With three parts found and one level crafted, the bench keeps the device and moves on to the
// price of level 2.
TEST_F(FactoryTest, AFurtherLevelKeepsTheDeviceInTheBuildingSlot) {
    Own({Device(Kind::Overcharger, 3, 0)});
    const Json dump = Play("drag:slot_0>building press:craft");
    EXPECT_EQ(Building(dump)["device"], "Overcharger");
    EXPECT_EQ(Building(dump)["title"], "Overcharger: 2");
    // These are the costs of level 2. What was paid for level 1 shows in the totals below: 3, 1
    // and 0 taken from 50 each.
    EXPECT_EQ(Building(dump)["costs"]["mtl"]["cost"], 5);
    EXPECT_EQ(Building(dump)["costs"]["btr"]["cost"], 2);
    EXPECT_EQ(Building(dump)["costs"]["chp"]["cost"], 1);
    EXPECT_TRUE(Slot(dump, 0)["device"].is_null());
    EXPECT_EQ(dump["screen"]["totals"], (Json{{"mtl", 47}, {"btr", 49}, {"chp", 50}}));
}

// One metal too few, 2 against 3, is enough to hold the craft back, even though the other costs
// are covered.
TEST_F(FactoryTest, CostsNotCoveredKeepTheCraftButtonPassive) {
    Own({Device(Kind::Overcharger, 3, 0)}, 2, 1, 0);
    const Json dump = Play("press:slot_0 press:craft");
    EXPECT_EQ(Building(dump)["costs"]["mtl"], (Json{{"cost", 3}, {"covered", false}}));
    // Owning exactly the cost counts as covered: 1 against 1.
    EXPECT_EQ(Building(dump)["costs"]["btr"], (Json{{"cost", 1}, {"covered", true}}));
    EXPECT_EQ(Building(dump)["craftActive"], false);
    // The moves did press craft, so the level still at 0 and the unchanged total show that the
    // press had no effect.
    EXPECT_EQ(keeper().devicesAvailable[0].GetLevel(), 0);
    EXPECT_EQ(dump["screen"]["totals"]["mtl"], 2);
}

// One sequence of moves and where the devices should be afterwards. Slots beyond the listed ones
// are not checked, so a case must name each slot it cares about.
struct MoveCase {
    const char* name;
    const char* moves;
    const char* building;                // device in the building slot at the end, "" none
    std::vector<const char*> slots;      // the first slots' devices, "" empty
};

// Row: Overcharger (3 parts, level 0), Alarm Degrader (level 2 of 2 found: nothing to craft),
// DroneLink (3 parts, level 1).
class FactoryMoves : public FactoryTest, public ::testing::WithParamInterface<MoveCase> {};

// Every case starts from the same row, so its expected slots can be read against Overcharger,
// Alarm Degrader, DroneLink.
TEST_P(FactoryMoves, PutDevicesWhereTheyGo) {
    const MoveCase& c = GetParam();
    Own({Device(Kind::Overcharger, 3, 0), Device(Kind::AlarmDegrade, 2, 2), Device(Kind::Hack, 3, 1)});
    const Json dump = Play(c.moves);
    // An empty name stands for an empty slot, which the dump gives as null and not as an empty
    // string.
    if (*c.building == '\0') {
        EXPECT_TRUE(Building(dump)["device"].is_null()) << Building(dump);
    } else {
        EXPECT_EQ(Building(dump)["device"], c.building);
    }
    for (std::size_t k = 0; k < c.slots.size(); ++k) {
        const Json device = Slot(dump, static_cast<int>(k))["device"];
        if (*c.slots[k] == '\0') {
            EXPECT_TRUE(device.is_null()) << "slot " << k << ": " << device;
        } else {
            EXPECT_EQ(device, c.slots[k]) << "slot " << k;
        }
    }
}

// In a swap the device from the bench takes the place the dragged one came from: Overcharger ends
// in slot 2 and slot 0 stays empty. A drop on empty slot 7 fills the first gap instead, slot 2,
// and the fourth value confirms that slot 3 stays empty.
INSTANTIATE_TEST_SUITE_P(
    Factory, FactoryMoves,
    ::testing::Values(
        MoveCase{"TapIntoTheBuildingSlot", "press:slot_2", "DroneLink", {"Overcharger", "Alarm Degrader", ""}},
        MoveCase{"DragOntoTheBuildingSlot", "drag:slot_0>building", "Overcharger", {"", "Alarm Degrader", "DroneLink"}},
        MoveCase{"DropFarAwayReturns", "drag:slot_0>back", "", {"Overcharger", "Alarm Degrader", "DroneLink"}},
        MoveCase{"InactiveCannotBeDragged", "drag:slot_1>building", "", {"Overcharger", "Alarm Degrader", "DroneLink"}},
        MoveCase{"InactiveCannotBeTapped", "press:slot_1", "", {"Overcharger", "Alarm Degrader", "DroneLink"}},
        MoveCase{"TapWhileOccupiedDoesNothing", "press:slot_0 press:slot_2", "Overcharger",
                 {"", "Alarm Degrader", "DroneLink"}},
        MoveCase{"DragOntoAnOccupiedBuildingSlotSwaps", "press:slot_0 drag:slot_2>building", "DroneLink",
                 {"", "Alarm Degrader", "Overcharger"}},
        MoveCase{"TapOnTheBuildingSlotReturnsIt", "press:slot_0 press:building", "",
                 {"Overcharger", "Alarm Degrader", "DroneLink"}},
        MoveCase{"DropOnAnInactiveSlotChangesNothing", "press:slot_0 drag:building>slot_1", "Overcharger",
                 {"", "Alarm Degrader", "DroneLink"}},
        MoveCase{"DropOnAnUpgradableSlotSwaps", "press:slot_0 drag:building>slot_2", "DroneLink",
                 {"", "Alarm Degrader", "Overcharger"}},
        MoveCase{"DropOnEmptySlotSevenGoesToTheFirstEmpty", "press:slot_2 drag:building>slot_7", "",
                 {"Overcharger", "Alarm Degrader", "DroneLink", ""}}),
    [](const auto& test) { return std::string(test.param.name); });

// Eleven devices for eleven slots, the fullest row the screen can show, and a press must still
// pick the right one.
TEST_F(FactoryTest, ElevenDevicesFillTheRow) {
    std::vector<NinjaDevice> all;
    // The kinds are made from the numbers 1 to 11, so this relies on the enum giving each of them
    // a device.
    for (std::int32_t kind = 1; kind <= 11; ++kind) all.push_back(Device(static_cast<Kind>(kind), 3, 0));
    Own(all);
    Json dump = Play("");
    for (int k = 0; k < 11; ++k) EXPECT_FALSE(Slot(dump, k)["device"].is_null()) << k;
    dump = Play("press:slot_4");
    EXPECT_TRUE(Slot(dump, 4)["device"].is_null());
    // Own received a copy, so the local list can still be asked for the name of the fifth device.
    EXPECT_EQ(Building(dump)["device"], all[4].Name);
}

// A way out of the factory: the state it is opened in, the moves and the scene that should follow.
struct LeaveCase {
    const char* name;
    bool briefing;  // expectMapToLoad
    bool tutorial;
    const char* moves;
    const char* scene;
};

class FactoryLeaves : public FactoryTest, public ::testing::WithParamInterface<LeaveCase> {};

// The flags are set after SetUp, which clears expectMapToLoad, and before Own opens the screen.
TEST_P(FactoryLeaves, ForTheirScene) {
    const LeaveCase& c = GetParam();
    keeper().expectMapToLoad = c.briefing;
    keeper().tutorialActive = c.tutorial;
    // Campaign 2 is why leaving by back, escape or backspace should end in "cmp02".
    keeper().currentCampaign = 2;
    Own({Device(Kind::Overcharger, 3, 0)});
    const Json dump = Play(c.moves);
    EXPECT_EQ(dump["scene"], c.scene);
}

// The briefing flag changes where the inventory button leads, but not the tutorial's next button:
// the last case has both flags set and still ends in the inventory. Before a craft, next stays in
// the factory.
INSTANTIATE_TEST_SUITE_P(
    Factory, FactoryLeaves,
    ::testing::Values(LeaveCase{"Back", false, false, "press:back", "cmp02"},
                      LeaveCase{"Escape", false, false, "escape", "cmp02"},
                      LeaveCase{"Backspace", false, false, "backspace", "cmp02"},
                      LeaveCase{"EscapeInTheTutorialStays", false, true, "escape", "NinjaFactory"},
                      LeaveCase{"ToTheInventory", false, false, "press:inventory", "Inventory"},
                      LeaveCase{"ToTheBriefing", true, false, "press:inventory", "MapBrifing"},
                      LeaveCase{"TutorialNextWaitsForACraft", false, true, "press:next", "NinjaFactory"},
                      LeaveCase{"TutorialNextAfterACraft", true, true, "press:slot_0 press:craft press:next",
                                "Inventory"}),
    [](const auto& test) { return std::string(test.param.name); });

// Goes from the level list's request through factory and inventory and then back once.
TEST_F(FactoryTest, BackLeadsToTheScreenThatAskedForTheBaseScreens) {
    // Set directly because Own would open the factory itself, without the level list behind it.
    keeper().devicesAvailable = {Device(Kind::Overcharger, 3, 0)};
    // The first scene is the one opened, and the second is where back should lead.
    Navigator::Of(game->engine()).Go(keeper(), nullptr, {kFactoryScene, kLevelListScene}, 0);
    // Gives the scene change time to finish before the first press.
    game->RunFor(0.5);
    EXPECT_EQ(Play("press:inventory")["scene"], kInventoryScene);
    EXPECT_EQ(Play("press:back")["scene"], kLevelListScene) << "the way back is kept from screen to screen";
}

// Checks the controls offered in the tutorial and that the next button wakes up with the first
// craft.
TEST_F(FactoryTest, TheTutorialShowsOnlyItsNextButton) {
    // Set before the scene opens, since the controls it offers depend on it.
    keeper().tutorialActive = true;
    Own({Device(Kind::Overcharger, 3, 0)});
    Json dump = Play("");
    std::vector<std::string> names;
    // Gathers the names of the controls in the dump, so a missing button can be told by a count of
    // 0.
    for (const auto& c : dump["controls"]) names.push_back(c["name"]);
    EXPECT_EQ(std::count(names.begin(), names.end(), "back"), 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), "inventory"), 0);
    EXPECT_EQ(dump["screen"]["nextActivated"], false);
    dump = Play("press:slot_0 press:craft");
    EXPECT_EQ(dump["screen"]["nextActivated"], true);
    Play("press:next");
    EXPECT_FALSE(keeper().expectMapToLoad);
}

}  // namespace
}  // namespace quon::test
