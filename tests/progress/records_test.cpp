/*
 * Checks the plain records behind the game's content: map descriptions with their eight entity
 * lists, map keys, droid entries, devices with upgrades and scheme parts, and the enum name
 * tables. No engine or keeper runs here; the tests build records in place and read them back
 * through their own methods. Two rules recur. Whether loot is counted depends on its entry being
 * active and on the list that holds it, and a device's level is worked out from its upgrade flags,
 * so changing a flag changes the level.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/devices/ninja_device.hpp"
#include "content/droid_prefab.hpp"
#include "content/enum_names.hpp"
#include "content/map_description.hpp"
#include "progress_fixtures.hpp"

namespace quon {
namespace {

using test::Loot;

// A description nobody has filled in must already be usable: its lists are empty, so counting
// gives zeros and there are no schemes to list.
TEST(MapDescriptionTest, NewDescriptionHasTheDocumentedDefaults) {
    const MapDescription m;
    EXPECT_TRUE(m.heroLookR);
    EXPECT_EQ(m._tileType, hubDoorType::Power);
    EXPECT_EQ(m.XSize, 0);
    EXPECT_TRUE(m.name.empty());
    EXPECT_TRUE(m.AllEntries().empty());
    EXPECT_TRUE(m.tileReplaces.empty());
    EXPECT_EQ(m.GetMapResources(), MapResources{});
    EXPECT_TRUE(m.GetAllSchemes().empty());
}

// Several defaults are not zero-like: both facing flags and active are true, and the scheme tier
// is 1. An entry therefore takes part in the map unless something switches it off.
TEST(MapDescriptionTest, NewEntryHasTheDocumentedDefaults) {
    const DroidDescription d;
    EXPECT_TRUE(d.lookR);
    EXPECT_TRUE(d.lookD);
    EXPECT_TRUE(d.active);
    EXPECT_EQ(d.droidType, DroidType::robot);
    EXPECT_EQ(d.artifactType, ArtifactType::none);
    EXPECT_EQ(d.QuonSchemeTier, 1);
    EXPECT_EQ(d.secretType, SecretType::field1);
    EXPECT_EQ(d._BlockType, blockType::blue);
    // No key is an empty optional, which is different from a default MapKey; that one is a value
    // and equals another default key.
    EXPECT_FALSE(d.mapKey.has_value());
    EXPECT_EQ(d.note, nullptr);
    EXPECT_TRUE(d.ninjaDevice.Name.empty());
}

struct ResourceCase {
    const char* name;
    std::vector<std::pair<std::size_t, DroidDescription>> entries;  // (list, entry)
    MapResources all;
    // The count over lists 0 to 4. It differs from the full count when lists 5 to 7 hold active
    // loot.
    MapResources firstFive;
    // The size of GetAllSchemes, which lists entries instead of adding amounts and does not leave
    // out inactive ones.
    std::size_t schemeEntries;
};

class MapResourcesTest : public ::testing::TestWithParam<ResourceCase> {};

TEST_P(MapResourcesTest, CountsActiveResourceEntries) {
    const ResourceCase& c = GetParam();
    MapDescription m;
    // The list number picks a member pointer from kEntityLists, so a case can place loot in any of
    // the eight lists.
    for (const auto& [list, entry] : c.entries) {
        (m.*kEntityLists[list]).push_back(entry);
    }
    EXPECT_EQ(m.GetMapResources(), c.all);
    EXPECT_EQ(m.CountResources(MapDescription::kCollectableListCount), c.firstFive);
    EXPECT_EQ(m.GetAllSchemes().size(), c.schemeEntries);
}

// Resources are given in the order schemes, metals, batteries, chips. In the last case the full
// count is {1, 1, 1, 2}, but the first five lists hold just the battery in list 4, which gives {0,
// 0, 1, 0}. An inactive scheme and a scheme with amount 0 add nothing to the counts, yet
// GetAllSchemes still lists each of them.
INSTANTIATE_TEST_SUITE_P(
    Cases, MapResourcesTest,
    ::testing::Values(
        ResourceCase{"each_resource_type",
                     {{3, Loot(ArtifactType::QuonScheme, 1)},
                      {3, Loot(ArtifactType::QuonMetall, 3)},
                      {3, Loot(ArtifactType::QuonBattery, 2)},
                      {3, Loot(ArtifactType::QuonChip, 4)}},
                     {1, 3, 2, 4}, {1, 3, 2, 4}, 1},
        ResourceCase{"inactive_left_out_but_scheme_listed",
                     {{3, Loot(ArtifactType::QuonScheme, 2, false)},
                      {4, Loot(ArtifactType::QuonMetall, 5, false)}},
                     {}, {}, 1},
        ResourceCase{"scheme_with_zero_loot_still_listed",
                     {{0, Loot(ArtifactType::QuonScheme, 0)}}, {}, {}, 1},
        ResourceCase{"other_artifacts_add_nothing",
                     {{3, Loot(ArtifactType::smallBattery, 3)},
                      {3, Loot(ArtifactType::money, 3)},
                      {3, Loot(ArtifactType::QuonMapKey, 1)}},
                     {}, {}, 0},
        ResourceCase{"last_three_lists_only_in_the_full_count",
                     {{5, Loot(ArtifactType::QuonMetall, 1)},
                      {6, Loot(ArtifactType::QuonChip, 2)},
                      {7, Loot(ArtifactType::QuonScheme, 1)},
                      {4, Loot(ArtifactType::QuonBattery, 1)}},
                     {1, 1, 1, 2}, {0, 0, 1, 0}, 1}),
    [](const ::testing::TestParamInfo<ResourceCase>& param) { return std::string(param.param.name); });

TEST(MapDescriptionTest, EntriesComeInCreationOrderOverTheEightLists) {
    MapDescription m;
    // Fills the lists from 7 down to 0, so the ascending order checked below must come from the
    // lists and not from the time of insertion. The condition compares before it decrements: the
    // body sees 7 to 0, and the unsigned counter is not used after it passes zero.
    for (std::size_t l = MapDescription::kEntityListCount; l-- > 0;) {
        DroidDescription d = Loot(ArtifactType::QuonScheme, 1);
        d.index = static_cast<int>(l);
        (m.*kEntityLists[l]).push_back(d);
    }
    std::vector<int> order;
    for (const auto& d : m.GetAllSchemes()) {
        order.push_back(d.index);
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    ASSERT_NE(m.FindEntry(5), nullptr);
    // Comparing addresses shows that FindEntry points into the map and does not return a copy.
    // Adding to that list afterwards may invalidate the pointer.
    EXPECT_EQ(m.FindEntry(5), &m.mines5[0]);
    EXPECT_EQ(m.FindEntry(99), nullptr);
}

// Each row that expects false changes a single field, and both directions are tried because
// equality has to be symmetric. Unlike the keeper's FindMapKey and RemoveMapKey, IsSameKey does
// compare the campaign flag.
TEST(MapKeyTest, SameKeyNeedsAllThreeFieldsEqual) {
    struct Case {
        MapKey a, b;
        bool same;
    };
    const Case cases[] = {
        {{false, 1, 2}, {false, 1, 2}, true},
        {{true, 1, 2}, {false, 1, 2}, false},
        {{false, 1, 2}, {false, 2, 2}, false},
        {{false, 1, 2}, {false, 1, 3}, false},
        {{}, {}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.IsSameKey(c.b), c.same);
        EXPECT_EQ(c.b.IsSameKey(c.a), c.same);
    }
}

TEST(DroidPrefabTest, EveryCreatableKindHasATemplateAndTheOthersNone) {
    const DroidPrefab prefabs;
    const std::pair<DroidType, const char*> creatable[] = {
        {DroidType::robot, "DroidRobot"},         {DroidType::alerted, "DroidAlerted"},
        {DroidType::hunter, "DroidHunter"},       {DroidType::turret, "DroidTurret"},
        {DroidType::fastalerted, "DroidAlertedF"}, {DroidType::mine, "DroidMine"},
        {DroidType::droidRadar, "DroidRadar"},    {DroidType::droidDisguise, "DroidDisguise"},
        {DroidType::card, "DroidCard"},           {DroidType::trap, "DroidTrap"},
        {DroidType::blocked, "DroidBlocked"},     {DroidType::secretCard, "DroidSecretCard"},
        {DroidType::train, "DroidTrain"},         {DroidType::linecard, "DroidLineCard"},
    };
    for (const auto& [kind, name] : creatable) {
        // The expected name is wrapped as a string_view so that characters are compared; two plain
        // char pointers would be compared by address.
        EXPECT_EQ(prefabs.GetPrefabType(kind), std::optional<std::string_view>(name))
            << EnumLabel(kind);
    }
    // A kind without a template gives an empty optional, also for numbers cast to the type, so a
    // caller has to test the result before creating a droid from it.
    for (auto kind : {DroidType::vlrobot, DroidType::small, DroidType::exit,
                      static_cast<DroidType>(15), static_cast<DroidType>(35)}) {
        EXPECT_EQ(prefabs.GetPrefabType(kind), std::nullopt) << EnumLabel(kind);
    }
}

// The constructor takes one argument list for every type. Among the types tried, card alone keeps
// the alarm factor, loot amount and map key, and secretCard alone keeps the secret type.
TEST(DroidDescriptionTest, ConstructorSetsTypeSpecificFieldsOnlyForTheirType) {
    struct Case {
        DroidType type;
        bool takesCardFields;
        bool takesSecretType;
    };
    const Case cases[] = {
        {DroidType::card, true, false},
        {DroidType::secretCard, false, true},
        {DroidType::robot, false, false},
        {DroidType::linecard, false, false},
        {DroidType::blocked, false, false},
    };
    NinjaDevice device;
    device.Name = "Cloak";
    const MapKey key{true, 2, 3};
    for (const Case& c : cases) {
        // The type-specific arguments (2, 9, the key and spark2) all differ from the defaults, so
        // a field that was set can be told from one left alone.
        const DroidDescription d(4, 5, false, 17, c.type, ArtifactType::QuonChip, false, 2, 9,
                                 device, key, SecretType::spark2);
        SCOPED_TRACE(EnumLabel(c.type));
        EXPECT_EQ(d.xpos, 4);
        EXPECT_EQ(d.ypos, 5);
        EXPECT_FALSE(d.lookR);
        EXPECT_EQ(d.index, 17);
        EXPECT_EQ(d.droidType, c.type);
        EXPECT_EQ(d.artifactType, ArtifactType::QuonChip);
        EXPECT_FALSE(d.active);
        EXPECT_EQ(d.ninjaDevice.Name, "Cloak");
        // For a linecard, for example, the 2, the 9 and the key are dropped: both numbers read 0
        // and mapKey is empty.
        EXPECT_EQ(d.alarmSupressFactor, c.takesCardFields ? 2 : 0);
        EXPECT_EQ(d.lootAmount, c.takesCardFields ? 9 : 0);
        EXPECT_EQ(d.mapKey, c.takesCardFields ? std::optional(key) : std::nullopt);
        EXPECT_EQ(d.secretType, c.takesSecretType ? SecretType::spark2 : SecretType::field1);
        // The constructor has no parameter for the scheme tier or for lookD, so their member
        // defaults show through.
        EXPECT_EQ(d.QuonSchemeTier, 1);
        EXPECT_TRUE(d.lookD);
    }
}

// A device with `levels` upgrade entries, the first `crafted` active, and the given parts found.
NinjaDevice Device(int levels, int crafted, std::vector<int> foundParts) {
    NinjaDevice d;
    d.Name = "Test device";
    for (int i = 0; i < levels; ++i) {
        NinjaDeviceUpgrade u;
        u.mtlCost = i + 1;
        // Active levels form an unbroken run from the first entry, the same shape that
        // LoadDeviceUpgrades restores.
        u.isActive = i < crafted;
        d.upgradeCosts.push_back(u);
    }
    for (int p : foundParts) {
        // Part numbers must be 0 to 9, since this index is not checked against the size of the
        // list.
        d.schemePart[static_cast<std::size_t>(p)] = true;
    }
    return d;
}

// All ten flags exist from the start, so a part can be marked without resizing. With no upgrade
// entries there is no next level to offer.
TEST(NinjaDeviceTest, CodeCreatedDeviceHasTenUnfoundParts) {
    const NinjaDevice d;
    EXPECT_EQ(d.schemePart, std::vector<bool>(10, false));
    EXPECT_EQ(d.GetLevel(), 0);
    EXPECT_FALSE(d.IsUpgradeAvailable());
}

TEST(NinjaDeviceTest, LevelAndUpgradeAvailability) {
    struct Case {
        const char* what;
        int levels, crafted;
        std::vector<int> parts;
        int level;
        bool available;
    };
    // An upgrade is on offer when a further level exists and more parts are found than levels are
    // crafted. Five parts at level 2 of 3 allow level 3, two parts at level 2 do not (2 is not
    // more than 2), and at level 3 of 3 nothing is left to craft. Which parts were found makes no
    // difference, just how many.
    const Case cases[] = {
        {"no level crafted, no part", 3, 0, {}, 0, false},
        {"no level crafted, one part", 3, 0, {4}, 0, true},
        {"all crafted whatever the parts", 3, 3, {0, 1, 2, 3, 4}, 3, false},
        {"five parts, three levels: up to 3", 3, 2, {0, 1, 2, 3, 4}, 2, true},
        {"two parts stop at level 2", 3, 2, {0, 5}, 2, false},
        {"one part, level 1 crafted", 3, 1, {7}, 1, false},
    };
    for (const Case& c : cases) {
        const NinjaDevice d = Device(c.levels, c.crafted, c.parts);
        EXPECT_EQ(d.GetLevel(), c.level) << c.what;
        EXPECT_EQ(d.IsUpgradeAvailable(), c.available) << c.what;
    }
}

// Parts are flags and not a tally. At level 1 with part 2 found twice there is still one part, too
// few for level 2.
TEST(NinjaDeviceTest, SamePartFoundTwiceCountsOnce) {
    NinjaDevice d = Device(3, 1, {2});
    d.schemePart[2] = true;  // a second copy of part 2 marks nothing new
    EXPECT_EQ(d.FoundSchemeParts(), 1);
    EXPECT_FALSE(d.IsUpgradeAvailable());
}

// At level 2 the last crafted entry has index 1 and the next one index 2, that is level - 1 and
// level. Such entries exist when at least one level is crafted and at least one is still open.
TEST(NinjaDeviceTest, NextAndLastUpgradeFollowTheLevel) {
    const NinjaDevice d = Device(3, 2, {0, 1, 2});
    EXPECT_EQ(&d.GetLastUpgrade(), &d.upgradeCosts[1]);
    EXPECT_EQ(&d.GetNextUpgrade(), &d.upgradeCosts[2]);
}

TEST(NinjaDeviceTest, OwnedCopiesAreIndependentAndShareSkills) {
    NinjaDevice templ = Device(2, 0, {});
    NinjaDeviceSkill skill;
    skill.type = SkillType::freeze;
    // The skill is shared through a pointer to const, so copies of a device refer to one record
    // and cannot alter it through that pointer.
    auto freeze = std::make_shared<const NinjaDeviceSkill>(skill);
    templ.upgradeCosts[0].deviceSkill = freeze;

    NinjaDevice owned = templ;
    // GetNextUpgrade gives write access on a device that is not const. Marking that entry active
    // is what raises the level from 0 to 1.
    owned.GetNextUpgrade().isActive = true;
    owned.schemePart[0] = true;
    owned.seenByUser = true;

    EXPECT_EQ(owned.GetLevel(), 1);
    EXPECT_EQ(templ.GetLevel(), 0);
    EXPECT_FALSE(templ.schemePart[0]);
    EXPECT_FALSE(templ.seenByUser);
    EXPECT_EQ(owned.upgradeCosts[0].deviceSkill, freeze);  // the same record, not a copy
}

// Converts each table entry in both directions. Two entries with the same name but different
// values, or the reverse, would fail, since a lookup can return just one of them.
template <class E>
void ExpectNamesRoundTrip() {
    for (const auto& [value, name] : EnumTraits<E>::entries) {
        EXPECT_EQ(EnumName(value), name);
        EXPECT_EQ(EnumFromName<E>(name), value);
    }
}

TEST(EnumNamesTest, EveryNameRoundTripsAndUnknownsAreNone) {
    ExpectNamesRoundTrip<DroidType>();
    ExpectNamesRoundTrip<ArtifactType>();
    ExpectNamesRoundTrip<SecretType>();
    ExpectNamesRoundTrip<blockType>();
    ExpectNamesRoundTrip<hubDoorType>();
    ExpectNamesRoundTrip<CardType>();
    ExpectNamesRoundTrip<ConstructionScheme>();
    ExpectNamesRoundTrip<SkillType>();
    ExpectNamesRoundTrip<QuonDeviceIdentifier>();
    // The expected sizes notice an entry missing from a table, which a walk over that same table
    // cannot.
    EXPECT_EQ(EnumTraits<ArtifactType>::entries.size(), 23u);
    EXPECT_EQ(EnumTraits<SkillType>::entries.size(), 20u);
    EXPECT_EQ(EnumFromName<DroidType>("Robot"), std::nullopt);  // names are case-sensitive
    EXPECT_EQ(EnumName(static_cast<DroidType>(12)), std::nullopt);
    // A value without a name still gets a readable label, its decimal number, where EnumName gives
    // none.
    EXPECT_EQ(EnumLabel(static_cast<DroidType>(12)), "12");
    EXPECT_EQ(EnumLabel(ArtifactType::QuonMetall), "QuonMetall");
    // The value is 71 in a table of 23 entries, so these numbers are not positions in the table
    // and must not be worked out from its order.
    EXPECT_EQ(static_cast<int>(*EnumFromName<ArtifactType>("DroidHelp")), 71);
}

}  // namespace
}  // namespace quon
