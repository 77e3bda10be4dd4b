/*
 * Checks how a QuonLevelMapper gathers what is picked up in the running mission and turns it into
 * lasting possessions. Most tests use a bare keeper on the stack: they fill the mission side
 * through the Add calls, bank it with RetrieveDevices or RetrieveResources, then read the public
 * totals and lists. Banking leaves the mission's own counters and parts in place, and
 * ResetResources clears them for the next mission, so the order of add, bank and reset decides the
 * expected numbers. The last group runs an engine, because there the keeper is a component that
 * has to outlive scene loads.
 */
#include <gtest/gtest.h>

#include <limits>

#include "progress/campaign_catalogue.hpp"
#include "progress/quon_level_mapper.hpp"
#include "progress_fixtures.hpp"

namespace quon {
namespace {

using test::Device;
using test::Loot;

// Makes one picked-up scheme part. The device is copied and the copy's tier names the part, so one
// template can serve several pick-ups in a test without being changed.
NinjaDevice Part(const NinjaDevice& kind, std::int32_t tier) {
    NinjaDevice part = kind;
    part.tier = tier;
    return part;
}

// ---- Scheme parts into devices ----

struct RetrieveCase {
    const char* name;
    bool ownedAvailable;   // a Shield is owned, not equipped, knowing part 1
    bool ownedEquipped;    // a Shield is equipped, knowing part 2
    std::int32_t tier;     // the part picked up
    // The state of visitFactory after banking: set when the part was new to the player, clear when
    // it was already known or out of range.
    bool expectVisit;
    // Counts devicesAvailable alone. A case where the one owned Shield is equipped therefore
    // expects 0.
    std::size_t expectAvailable;
    // Which list's Shield shows the part afterwards: 'a' available, 'e' equipped, '-' none.
    char marked;
};

class RetrieveDevicesTest : public testing::TestWithParam<RetrieveCase> {};

// Each list gets at most one Shield, and the two Shields know different parts (1 and 2). One
// pick-up is then banked, so the list that received the new part can be told from the other.
TEST_P(RetrieveDevicesTest, RecordsThePartOnTheOwnedDevice) {
    const RetrieveCase& c = GetParam();
    const NinjaDevice shield = Device("Shield", QuonDeviceIdentifier::Shield);
    QuonLevelMapper keeper;
    if (c.ownedAvailable) {
        keeper.devicesAvailable.push_back(shield);
        keeper.devicesAvailable.back().schemePart[1] = true;
    }
    if (c.ownedEquipped) {
        keeper.devicesToLoad.push_back(shield);
        keeper.devicesToLoad.back().schemePart[2] = true;
    }
    keeper.AddDevice(Part(shield, c.tier));
    keeper.RetrieveDevices();

    EXPECT_EQ(keeper.visitFactory, c.expectVisit);
    // Has to stop the test on a mismatch, because back() below is undefined on an empty list.
    ASSERT_EQ(keeper.devicesAvailable.size(), c.expectAvailable);
    // The tier doubles as the index into schemePart. The case with tier 10 has the mark '-', so
    // neither at() call below is reached with an index past the end.
    const std::size_t t = static_cast<std::size_t>(c.tier);
    if (c.marked == 'a') {
        EXPECT_TRUE(keeper.devicesAvailable.back().schemePart.at(t));
    }
    if (c.marked == 'e') {
        EXPECT_TRUE(keeper.devicesToLoad.front().schemePart.at(t));
        // With a copy in both lists the part goes to the equipped one alone, and the available one
        // must stay without it.
        if (c.ownedAvailable) {
            EXPECT_FALSE(keeper.devicesAvailable.front().schemePart.at(t));
        }
    }
    // Holds for the ignored part too: banking reads the pick-up list and does not consume it.
    EXPECT_EQ(keeper.devicesCollectedThisMap.size(), 1u) << "the running mission's parts are kept";
}

// In KnownByEquippedCopyChangesNothing the equipped Shield already knows part 2, so no factory
// visit is due and no second Shield appears. Parts are numbered 0 to 9, so tier 10 is the first
// number outside them and must not make a device owned.
INSTANTIATE_TEST_SUITE_P(
    Parts, RetrieveDevicesTest,
    testing::Values(
        RetrieveCase{"NewKindBecomesOwned", false, false, 2, true, 1, 'a'},
        RetrieveCase{"KnownByEquippedCopyChangesNothing", false, true, 2, false, 0, 'e'},
        RetrieveCase{"EquippedCopyWinsOverAvailable", true, true, 5, true, 1, 'e'},
        RetrieveCase{"NewPartOfAvailableDevice", true, false, 4, true, 1, 'a'},
        RetrieveCase{"TierOutsideThePartsIsIgnored", false, false, 10, false, 0, '-'}),
    [](const auto& p) { return std::string(p.param.name); });

// Tier 2 sets exactly one flag on the new device. Finding a part is not crafting a level: GetLevel
// follows the active upgrades and stays 0.
TEST(RetrieveDevices, NewDeviceKnowsOnlyThePartFound) {
    QuonLevelMapper keeper;
    keeper.AddDevice(Part(Device("Hack", QuonDeviceIdentifier::Hack), 2));
    keeper.RetrieveDevices();
    ASSERT_EQ(keeper.devicesAvailable.size(), 1u);
    EXPECT_EQ(keeper.devicesAvailable[0].FoundSchemeParts(), 1);
    EXPECT_EQ(keeper.devicesAvailable[0].GetLevel(), 0);
}

// ---- Banking a mission ----

TEST(RetrieveResources, BanksTotalsAndNewKeysOnly) {
    QuonLevelMapper keeper;
    // Starting from 5 metals and one owned key lets the test tell adding to the totals from
    // replacing them.
    keeper.totalCollectedQuonMetals = 5;
    keeper.totalMapKeys = {MapKey{false, 1, 4}};
    keeper.AddThisMapMetals(3);
    keeper.AddThisMapBatteries(2);
    keeper.AddThisMapChips(1);
    keeper.AddThisMapSchemes(1);
    keeper.AddMapKey(MapKey{false, 1, 3});
    keeper.AddMapKey(MapKey{false, 1, 3});  // the same card twice
    keeper.AddMapKey(MapKey{true, 1, 3});   // differs only in isCampaignKey
    keeper.AddMapKey(MapKey{false, 1, 4});  // banked before

    keeper.RetrieveResources();

    EXPECT_EQ(keeper.totalCollectedQuonMetals, 8);
    EXPECT_EQ(keeper.totalCollectedQuonBatteries, 2);
    EXPECT_EQ(keeper.totalCollectedQuonChips, 1);
    // Owned keys stay in front and new ones follow in pick-up order. Of the four pick-ups, the
    // repeated {false, 1, 3} and the owned {false, 1, 4} are dropped, so one old key and two new
    // ones remain.
    EXPECT_EQ(keeper.totalMapKeys,
              (std::vector<MapKey>{{false, 1, 4}, {false, 1, 3}, {true, 1, 3}}));
    // 3 metals + 2 batteries + 1 chip + 1 scheme = 7. Map keys are not part of this count.
    EXPECT_EQ(keeper.CollectedThisMap(), 7) << "the mission end still reads the counters";
}

// Totals saturate at the largest 32-bit number: a haul never wraps a total negative.
TEST(RetrieveResources, TotalsStopAtTheLargestNumber) {
    // The rows kMax - 5 and kMax - 4, each with a haul of 5, sit on either side of the limit: the
    // first sum equals it, the second would pass it by one. Signed overflow is undefined in C++,
    // so the limit must take effect without forming that sum in 32 bits. A negative total is not
    // raised to zero first: -5 + 3 = -2.
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    struct Case {
        const char* name;
        std::int32_t total;
        std::int32_t haul;
        std::int32_t expect;
    } cases[] = {
        {"far below", 10, 5, 15},
        {"reaching it exactly", kMax - 5, 5, kMax},
        {"one past it", kMax - 4, 5, kMax},
        {"already there", kMax, 10000, kMax},
        {"a whole map's worth onto a big total", kMax - 1, 40960000, kMax},
        {"a negative total from an older save", -5, 3, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row needs a new keeper, since a keeper remembers what it has already banked in the
        // current mission.
        QuonLevelMapper keeper;
        keeper.totalCollectedQuonMetals = c.total;
        keeper.totalCollectedQuonBatteries = c.total;
        keeper.totalCollectedQuonChips = c.total;
        keeper.AddThisMapMetals(c.haul);
        keeper.AddThisMapBatteries(c.haul);
        keeper.AddThisMapChips(c.haul);
        keeper.RetrieveResources();
        EXPECT_EQ(keeper.totalCollectedQuonMetals, c.expect);
        EXPECT_EQ(keeper.totalCollectedQuonBatteries, c.expect);
        EXPECT_EQ(keeper.totalCollectedQuonChips, c.expect);
        // The record made for saving must carry the limited total as well.
        EXPECT_EQ(keeper.ConvertDataForSave().mtlTotal, c.expect) << "what is saved";
    }
}

// A tutorial banks on every "yes" of its abort and again at its exit: each unit once.
TEST(RetrieveResources, BanksWhatWasCollectedOnceHoweverOftenAsked) {
    QuonLevelMapper keeper;
    keeper.AddThisMapMetals(3);
    keeper.AddThisMapChips(1);
    keeper.RetrieveResources();
    // The counters still read 3 metals and 1 chip here, but nothing was picked up since the first
    // call, so this one must add nothing.
    keeper.RetrieveResources();
    EXPECT_EQ(keeper.totalCollectedQuonMetals, 3);
    EXPECT_EQ(keeper.totalCollectedQuonChips, 1);

    keeper.AddThisMapMetals(2);  // picked up after the dialog was closed
    // Adds just the 2 metals that are new since the last banking: 3 + 2 = 5.
    keeper.RetrieveResources();
    EXPECT_EQ(keeper.totalCollectedQuonMetals, 5);

    // The reset must forget what was banked along with the counters. If 5 metals still counted as
    // banked, the single metal of the next mission would add nothing and the total would stay at
    // 5.
    keeper.ResetResources();  // the next mission
    keeper.AddThisMapMetals(1);
    keeper.RetrieveResources();
    EXPECT_EQ(keeper.totalCollectedQuonMetals, 6);
    EXPECT_EQ(keeper.totalCollectedQuonChips, 1);
}

// Counters, device parts and map keys have to be cleared together. Whatever stayed behind would be
// banked again with the next mission.
TEST(RunningMission, ResetClearsCountersPartsAndKeys) {
    QuonLevelMapper keeper;
    keeper.AddThisMapSchemes(1);
    keeper.AddThisMapChips(4);
    keeper.AddDevice(Device("Shield", QuonDeviceIdentifier::Shield));
    keeper.AddMapKey(MapKey{});
    keeper.ResetResources();
    EXPECT_EQ(keeper.CollectedThisMap(), 0);
    EXPECT_TRUE(keeper.devicesCollectedThisMap.empty());
    EXPECT_TRUE(keeper.mapCollectedMapKeys.empty());
}

TEST(RunningMission, RemoveTakesBackTheLastMatchingPickUp) {
    QuonLevelMapper keeper;
    const NinjaDevice shield = Device("Shield", QuonDeviceIdentifier::Shield);
    keeper.AddDevice(Part(shield, 1));
    keeper.AddDevice(Part(shield, 2));
    NinjaDevice second = Part(shield, 1);
    second.seenByUser = true;  // tells the two copies of part 1 apart
    keeper.AddDevice(second);

    ASSERT_NE(keeper.FindDevice(Part(shield, 1)), nullptr);
    // The flagged copy was added last, so finding it shows that the latest match wins. The probe
    // carries no flag, so seenByUser is not part of the comparison.
    EXPECT_TRUE(keeper.FindDevice(Part(shield, 1))->seenByUser);
    EXPECT_EQ(keeper.FindDevice(Part(Device("Hack", QuonDeviceIdentifier::Hack), 1)), nullptr);
    keeper.RemoveDevice(Part(shield, 1));
    ASSERT_EQ(keeper.devicesCollectedThisMap.size(), 2u);
    // The unflagged first pick-up is still at index 0, so the later copy of part 1 was the one
    // removed.
    EXPECT_FALSE(keeper.devicesCollectedThisMap[0].seenByUser);
    // The device matches but the tier does not, and both are needed for a match.
    keeper.RemoveDevice(Part(shield, 7));  // nothing matches: nothing happens
    EXPECT_EQ(keeper.devicesCollectedThisMap.size(), 2u);

    keeper.AddMapKey(MapKey{false, 2, 1});
    keeper.AddMapKey(MapKey{true, 2, 1});
    ASSERT_NE(keeper.FindMapKey(MapKey{false, 2, 1}), nullptr);
    EXPECT_TRUE(keeper.FindMapKey(MapKey{false, 2, 1})->isCampaignKey) << "isCampaignKey not compared";
    // Asks for the key whose flag is false, yet the one whose flag is true goes, because it is the
    // later of two matches. The earlier key remains.
    keeper.RemoveMapKey(MapKey{false, 2, 1});
    EXPECT_EQ(keeper.mapCollectedMapKeys, (std::vector<MapKey>{{false, 2, 1}}));
    keeper.RemoveMapKey(MapKey{false, 3, 1});
    EXPECT_EQ(keeper.mapCollectedMapKeys.size(), 1u);
}

// ---- What a map offers ----

TEST(MapResources, CountsActiveLootOfTheFirstFiveLists) {
    // The amounts are chosen so that a wrongly counted entry shows in the sums. Metals are 2 + 5 =
    // 7 without the 100 in mines5, and chips are 4 without the inactive 40 or the 100 in notes6.
    MapDescription map;
    map.droids.push_back(Loot(ArtifactType::QuonScheme, 1));
    map.blocks1.push_back(Loot(ArtifactType::QuonMetall, 2));
    map.acess2.push_back(Loot(ArtifactType::QuonBattery, 3));
    map.cards3.push_back(Loot(ArtifactType::QuonChip, 4));
    map.cards3.push_back(Loot(ArtifactType::QuonChip, 40, false));  // inactive terminal
    map.secrets4.push_back(Loot(ArtifactType::QuonMetall, 5));
    map.mines5.push_back(Loot(ArtifactType::QuonMetall, 100));     // mines are not collectable
    map.notes6.push_back(Loot(ArtifactType::QuonChip, 100));
    map.triggers7.push_back(Loot(ArtifactType::QuonBattery, 100));
    map.cards3.push_back(Loot(ArtifactType::smallBattery, 9));     // energy, not a resource
    map.complexity = 4;
    map.description = "Reactor deck";

    QuonLevelMapper keeper;
    EXPECT_EQ(keeper.GetMapResourcesCount(), 0) << "no map chosen";
    keeper.mapL = map;
    // GetMapResources writes to its four arguments. No count here can be -1, so a value left
    // unwritten would be noticed.
    std::int32_t s = -1, m = -1, b = -1, c = -1;
    keeper.GetMapResources(s, m, b, c);
    EXPECT_EQ((MapResources{s, m, b, c}), (MapResources{1, 7, 3, 4}));
    // The single number includes schemes: 1 + 7 + 3 + 4 = 15.
    EXPECT_EQ(keeper.GetMapResourcesCount(), 15);
    EXPECT_EQ(keeper.GetMapDifficulty(), 4);
    EXPECT_EQ(keeper.GetMapDescription(), "Reactor deck");
}

// ---- Owned resources and devices ----

TEST(OwnedResources, EnoughMeansEachTotalCovers) {
    QuonLevelMapper keeper;
    keeper.totalCollectedQuonMetals = 3;
    keeper.totalCollectedQuonBatteries = 2;
    keeper.totalCollectedQuonChips = 1;
    // Amounts equal to the totals are enough. Each refusal below asks for one unit more than a
    // single total holds and zero of the others, so every total is tested by itself.
    EXPECT_TRUE(keeper.IsEnoughResources(3, 2, 1));
    EXPECT_FALSE(keeper.IsEnoughResources(4, 0, 0));
    EXPECT_FALSE(keeper.IsEnoughResources(0, 3, 0));
    EXPECT_FALSE(keeper.IsEnoughResources(0, 0, 2));
    // Spending may take a total down to exactly zero, as with metals (3 - 3) and chips (1 - 1).
    keeper.UseResources(3, 1, 1);
    EXPECT_EQ(keeper.totalCollectedQuonMetals, 0);
    EXPECT_EQ(keeper.totalCollectedQuonBatteries, 1);
    EXPECT_EQ(keeper.totalCollectedQuonChips, 0);
}

// A move takes the device out of one list and appends it to the other. The arguments refer into
// the list being shortened, so the device must be copied before it is erased there.
TEST(OwnedDevices, MoveBetweenListsByName) {
    QuonLevelMapper keeper;
    keeper.devicesAvailable = {Device("Shield", QuonDeviceIdentifier::Shield),
                               Device("Hack", QuonDeviceIdentifier::Hack)};
    keeper.MoveToEquippedDevices(keeper.devicesAvailable[1]);  // a reference into the list it leaves
    ASSERT_EQ(keeper.devicesToLoad.size(), 1u);
    EXPECT_EQ(keeper.devicesToLoad[0].Name, "Hack");
    ASSERT_EQ(keeper.devicesAvailable.size(), 1u);
    keeper.MoveToAvailableDevices(keeper.devicesToLoad[0]);
    EXPECT_TRUE(keeper.devicesToLoad.empty());
    EXPECT_EQ(keeper.devicesAvailable.back().Name, "Hack");
}

// LoadDeviceUpgrades turns a saved count back into flags. Count 2 activates entries 0 and 1 of
// three, and count 7 activates the three that exist.
TEST(OwnedDevices, UpgradesAreRestoredAsAPrefixAndClamped) {
    NinjaDevice d = Device("Shield", QuonDeviceIdentifier::Shield, 3);
    QuonLevelMapper::LoadDeviceUpgrades(d, 2);
    EXPECT_EQ(d.GetLevel(), 2);
    EXPECT_TRUE(d.upgradeCosts[1].isActive);
    EXPECT_FALSE(d.upgradeCosts[2].isActive);
    QuonLevelMapper::LoadDeviceUpgrades(d, 7);
    EXPECT_EQ(d.GetLevel(), 3);
}

// Ids keep the order in which they were first added: 9 stays ahead of 2, and the second 9 is
// dropped.
TEST(Records, IdsAreAddedOnce) {
    QuonLevelMapper keeper;
    keeper.AddTovinNoteID(4);
    keeper.AddTovinNoteID(4);
    keeper.AddDeviceHelpID(9);
    keeper.AddDeviceHelpID(2);
    keeper.AddDeviceHelpID(9);
    EXPECT_EQ(keeper.TovinNotesID, (std::vector<std::int32_t>{4}));
    EXPECT_EQ(keeper.DeviceHelpID, (std::vector<std::int32_t>{9, 2}));
}

// When two templates share a kind, the first one listed is returned. A kind without a template
// gives null, so callers must test the pointer.
TEST(Records, DeviceTemplatesAreFoundByKind) {
    const Content content = test::DevicesContent(
        {Device("Shield", QuonDeviceIdentifier::Shield), Device("Shield II", QuonDeviceIdentifier::Shield)});
    const CampaignCatalogue campaigns;
    QuonLevelMapper keeper;
    keeper.UseCatalogues(content, campaigns);
    ASSERT_NE(keeper.GetQuonDevicePrefab(QuonDeviceIdentifier::Shield), nullptr);
    EXPECT_EQ(keeper.GetQuonDevicePrefab(QuonDeviceIdentifier::Shield)->Name, "Shield");
    EXPECT_EQ(keeper.GetQuonDevicePrefab(QuonDeviceIdentifier::Hack), nullptr);
}

// ---- One keeper for the whole run ----

TEST(KeeperLifetime, OneKeeperSurvivesSceneLoads) {
    test::KeeperWorld world;
    engine::Engine& e = *world.engine;
    QuonLevelMapper& first = *world.keeper;
    // Create on an engine that already has a keeper returns that same object, hence the comparison
    // of addresses.
    EXPECT_EQ(&QuonLevelMapper::Create(e), &first);
    EXPECT_EQ(e.vSyncCount, 0);
    EXPECT_EQ(e.targetFrameRate, 60);

    // A scene that brings its own keeper, even ahead of the first one in the tree: the new one
    // is not found while it waits to wake, and then gives way.
    e.scenes().Register("WithKeeper", [&first](engine::Engine& en, engine::SceneObject& root) {
        engine::SceneObject& second = en.CreateObject("keeper", root);
        second.AddComponent<QuonLevelMapper>();
        second.SetAsFirstSibling();
        EXPECT_EQ(QuonLevelMapper::Find(en), &first);
    });
    // A recognisable value, to show after two scene loads that the data of the first keeper is
    // still the data in use.
    first.totalCollectedQuonChips = 12;
    e.scenes().LoadScene("WithKeeper");
    world.Frames(2);
    EXPECT_EQ(QuonLevelMapper::Find(e), &first);
    // Find could be passing over a leftover component, so the keepers in the whole tree are
    // counted as well.
    EXPECT_EQ(e.root().GetComponentsInChildren<QuonLevelMapper>(true).size(), 1u);
    e.scenes().LoadScene("cmp01");
    world.Frames(1);
    EXPECT_EQ(QuonLevelMapper::Find(e)->totalCollectedQuonChips, 12);
}

// The target rate follows the platform option. No frame is run here, so Create itself must have
// set it.
TEST(KeeperLifetime, EditorRunsAtThirtyFrames) {
    engine::EngineOptions options;
    options.platform = engine::Platform::Editor;
    engine::Engine e(std::move(options));
    QuonLevelMapper::Create(e);
    EXPECT_EQ(e.targetFrameRate, 30);
}

TEST(KeeperLifetime, FinalScreenLoadsTheStory) {
    test::KeeperWorld world;
    // The flag is set at once, while the change of scene is checked after a frame has run.
    world.keeper->ShowFinalScreen();
    EXPECT_TRUE(world.keeper->showFinalScreen);
    world.Frames(1);
    EXPECT_EQ(world.engine->scenes().activeScene(), "Story");
}

}  // namespace
}  // namespace quon
