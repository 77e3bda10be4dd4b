/*
 * Tests the progress keeper and the catalogue of authored campaign values it works from. Rules on
 * keys, maps and statistics are tried on a bare keeper whose public fields are set by hand, while
 * opening a campaign and sending analytics use a KeeperWorld, with its headless engine and
 * recording services. The keeper refers to the content and campaigns given to UseCatalogues and
 * does not copy them, so both are declared before it and outlive it. Catalogue cases parse JSON
 * text and compare where the first error points.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "content/content.hpp"
#include "progress/campaign_catalogue.hpp"
#include "progress/quon_level_mapper.hpp"
#include "rules/skill_table.hpp"
#include "progress_fixtures.hpp"

namespace quon {
namespace {

// ---- Main room unlock ----

struct UnlockCase {
    const char* name;
    std::int32_t campaign;
    std::int32_t limit;
    std::vector<MapKey> keys;
    // The limit less the cards held for the campaign; it goes below zero when more are held.
    std::int32_t expectLeft;
};

class CardsLeftTest : public testing::TestWithParam<UnlockCase> {};

TEST_P(CardsLeftTest, CountsTheCampaignsCards) {
    const UnlockCase& c = GetParam();
    CampaignCatalogue campaigns;
    campaigns.accessCardLimits.assign(QuonLevelMapper::kAccessCardLimitCount, 0);
    campaigns.accessCardLimits[static_cast<std::size_t>(c.campaign)] = c.limit;
    const Content content;
    QuonLevelMapper keeper;
    keeper.UseCatalogues(content, campaigns);
    keeper.campaignsUnlocked = std::vector<bool>(9, false);
    keeper.currentCampaign = c.campaign;
    keeper.totalMapKeys = c.keys;

    // This query must come before the count: after the two calls the next campaign's flag is set
    // if no cards are left, and the same query then answers true.
    EXPECT_FALSE(keeper.IsNextCampaignUnlocked());
    EXPECT_EQ(keeper.CardsLeftToUnlock(), c.expectLeft);
    // Unlocked once, the next hub start shows it without the unlocking sequence.
    EXPECT_EQ(keeper.IsNextCampaignUnlocked(), c.expectLeft <= 0);
    EXPECT_EQ(keeper.campaignsUnlocked[static_cast<std::size_t>(c.campaign + 1)], c.expectLeft <= 0);
}

// A campaign key counts as a card: three cards of campaign 2 give 3 - 3 = 0. Cards of other
// campaigns are passed over, so in the second case one card counts and 3 - 1 = 2 are left. Two
// cards against a limit of 1 give -1, which unlocks just as 0 does.
INSTANTIATE_TEST_SUITE_P(
    Hubs, CardsLeftTest,
    testing::Values(
        UnlockCase{"ThreeCardsOneACampaignKey", 2, 3, {{false, 2, 0}, {true, 2, 1}, {false, 2, 5}}, 0},
        UnlockCase{"OtherCampaignsCardsDoNotCount", 2, 3, {{false, 1, 0}, {false, 1, 1}, {false, 2, 5}}, 2},
        UnlockCase{"NoCardsNeeded", 4, 0, {}, 0},
        UnlockCase{"MoreThanNeeded", 1, 1, {{false, 1, 0}, {false, 1, 2}}, -1}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(CampaignList, ACampaignOpensWithItsCampaignKey) {
    QuonLevelMapper keeper;
    // IsCampaignUnlocked takes a zero-based position: 1 asks about campaign 2 and 2 about campaign
    // 3. Only a card with its flag set counts as a campaign key.
    keeper.totalMapKeys = {{false, 2, 0}, {true, 3, 0}};
    EXPECT_FALSE(keeper.IsCampaignUnlocked(1)) << "a map key of campaign 2 is not its campaign key";
    EXPECT_TRUE(keeper.IsCampaignUnlocked(2));
}

TEST(LevelList, SideMapsWaitForTheirOwnKey) {
    QuonLevelMapper keeper;
    // GetBlockingStatus is true while a map is closed. Map 6 has a card with the campaign flag,
    // which does not count for it; map 8 has a plain one.
    keeper.totalMapKeys = {{true, 1, 6}, {false, 1, 8}};
    EXPECT_TRUE(keeper.GetBlockingStatus(1, 6)) << "a campaign key does not open a side map";
    EXPECT_FALSE(keeper.GetBlockingStatus(1, 8));
}

TEST(LevelList, MapsOfCampaignsOneAndTwo) {
    CampaignCatalogue campaigns;
    // Ten default entries, so that index 10 is the first one past the end and GetMap must answer
    // null for it.
    campaigns.episode1Maps.resize(10);
    campaigns.episode1Maps[3].mapDescription.name = "c1m3";
    campaigns.episode2Maps.resize(10);
    campaigns.episode2Maps[0].mapDescription.name = "c2m0";
    const Content content;
    QuonLevelMapper keeper;
    keeper.UseCatalogues(content, campaigns);

    ASSERT_NE(keeper.GetMap(1, 3), nullptr);
    EXPECT_EQ(keeper.GetMap(1, 3)->name, "c1m3");
    EXPECT_EQ(keeper.GetMap(2, 0)->name, "c2m0");
    EXPECT_EQ(keeper.GetMap(3, 0), nullptr);
    EXPECT_EQ(keeper.GetMap(1, 10), nullptr);

    // Cleared first, so the check below shows that SetMap sets it.
    keeper.expectMapToLoad = false;
    keeper.SetMap(2, 0);
    EXPECT_TRUE(keeper.expectMapToLoad);
    EXPECT_EQ(keeper.campaignToLoad, 2);
    EXPECT_EQ(keeper.mapL->name, "c2m0");
    keeper.SetMap(3, 1);  // no level list: the chosen map stays
    EXPECT_EQ(keeper.campaignToLoad, 3);
    EXPECT_EQ(keeper.mapL->name, "c2m0");
}

TEST(Campaigns, SetOpenCampaignsOpensTheFirstFive) {
    QuonLevelMapper keeper;
    keeper.campaignsOpen = std::vector<bool>(9, false);
    keeper.campaignsUnlocked = std::vector<bool>(9, false);
    keeper.SetOpenCampaigns();
    EXPECT_EQ(std::count(keeper.campaignsOpen.begin(), keeper.campaignsOpen.end(), true), 5);
    EXPECT_TRUE(keeper.campaignsUnlocked[4]);
    EXPECT_FALSE(keeper.campaignsUnlocked[5]);
}

// ---- Statistics ----

TEST(MapStatistics, EntriesAreCreatedOnceWithTheirStartingAlarms) {
    QuonLevelMapper keeper;
    keeper.AddHubRoomStats(1, 4);
    keeper.AddLevelListStats(1);
    keeper.AddHubRoomStats(1, 4);
    // One entry comes from the hub room and nine from the level list, which adds the maps still
    // missing. Without the check for existing entries there would be 1 + 10 + 1 = 12.
    ASSERT_EQ(keeper.mapStats.size(), 10u);
    EXPECT_EQ(keeper.FindLevelStats(1, 4)->alarmsStat, QuonLevelMapper::kUnplayedAlarms)
        << "made by the hub room, as unplayed as the list's";
    EXPECT_EQ(keeper.FindLevelStats(1, 5)->alarmsStat, QuonLevelMapper::kUnplayedAlarms);
    EXPECT_EQ(keeper.FindLevelStats(1, 5)->completionStat, 0);
    EXPECT_EQ(keeper.FindLevelStats(2, 0), nullptr);
}

TEST(MapStatistics, KeepTheBestRun) {
    QuonLevelMapper keeper;
    MapDescription map;
    map.episode = 1;
    map.index = 2;
    keeper.mapL = map;
    keeper.AddHubRoomStats(1, 2);
    struct Run {
        std::int32_t resources, alarms, keptResources, keptAlarms;
    };
    // Resources decide first and alarms break a tie. The third run, 12 with 4 alarms, replaces 10
    // with none; the fourth has the same 12 and fewer alarms, so it replaces the third. The last
    // two are kept out by fewer resources and by more alarms. Each run is judged against what the
    // earlier ones left, so their order matters.
    const Run runs[] = {{10, 2, 10, 2}, {10, 0, 10, 0}, {12, 4, 12, 4}, {12, 1, 12, 1},
                        {8, 0, 12, 1},  {12, 3, 12, 1}};
    for (const Run& r : runs) {
        // Metals add up over a run; without the reset the second run would count 10 + 10 = 20.
        keeper.ResetResources();
        keeper.AddThisMapMetals(r.resources);
        keeper.RecordMapRun(r.alarms);
        const MapStats& s = *keeper.FindLevelStats(1, 2);
        EXPECT_EQ(s.completionStat, r.keptResources) << r.resources << "/" << r.alarms;
        EXPECT_EQ(s.alarmsStat, r.keptAlarms) << r.resources << "/" << r.alarms;
    }
}

TEST(MapStatistics, ARunOfAMapWithoutEntryIsKept) {
    QuonLevelMapper keeper;
    MapDescription map;
    map.episode = 3;
    map.index = 1;
    keeper.mapL = map;
    // No entry is made beforehand, so RecordMapRun has to add one. The two chips count as
    // resources and appear as completion.
    keeper.AddThisMapChips(2);
    keeper.RecordMapRun(0);
    ASSERT_NE(keeper.FindLevelStats(3, 1), nullptr);
    EXPECT_EQ(keeper.FindLevelStats(3, 1)->completionStat, 2);
    EXPECT_EQ(keeper.FindLevelStats(3, 1)->alarmsStat, 0);
}

// ---- Opening the next campaign ----

TEST(NextCampaign, MainMapOfCampaignThreeOpensFour) {
    test::KeeperWorld world;
    QuonLevelMapper& keeper = *world.keeper;
    keeper.campaignsOpen = {false, true, true, true, false, false, false, false, false};
    keeper.currentCampaign = 3;
    keeper.lastCampaign = 3;
    MapDescription map;
    map.episode = 3;
    map.isMain = true;
    keeper.mapL = map;

    keeper.OpenNextCampaign();
    // The checks on scene and events wait for one frame, in which the engine can carry out the
    // scene change.
    world.Frames(1);

    EXPECT_TRUE(keeper.campaignsOpen[4]);
    EXPECT_EQ(keeper.currentCampaign, 4);
    EXPECT_TRUE(keeper.showHubMessage);
    EXPECT_EQ(world.engine->scenes().activeScene(), "cmp04");
    EXPECT_EQ(world.analytics->events(), std::vector<std::string>{"hub_load_4"});
}

TEST(NextCampaign, AfterTheLastCampaignTheStoryEndsAndTheNextStartOpensSeven) {
    test::KeeperWorld world;
    QuonLevelMapper& keeper = *world.keeper;
    keeper.campaignsOpen = {false, true, true, true, true, true, true, true, false};
    keeper.currentCampaign = 7;
    keeper.lastCampaign = 7;
    MapDescription map;
    map.episode = 7;
    map.isMain = true;
    keeper.mapL = map;
    // The last hub start wrote the save before the final map.
    const nrbf::QuonSave written = keeper.ConvertDataForSave();

    keeper.OpenNextCampaign();
    world.Frames(1);

    EXPECT_EQ(world.analytics->events(), std::vector<std::string>{"hub_load_8"});
    EXPECT_EQ(keeper.currentCampaign, 1);
    // currentCampaign goes back to 1 while lastCampaign stays at 7; the hub of the next start
    // follows from lastCampaign.
    EXPECT_EQ(keeper.lastCampaign, 7);
    EXPECT_TRUE(keeper.showFinalScreen);
    EXPECT_EQ(world.engine->scenes().activeScene(), "Story");

    // A second keeper filled from the record stands for a restart of the game. The record was
    // taken before OpenNextCampaign, so nothing that call changed is in it.
    QuonLevelMapper nextStart;
    nextStart.ConvertDataFromSave(&written);
    EXPECT_EQ(nextStart.lastCampaign, 7);
    EXPECT_EQ(QuonLevelMapper::HubScene(nextStart.lastCampaign), "cmp07");
}

// ---- Analytics ----

TEST(KeeperAnalytics, SendsEachProgressMomentByItsName) {
    test::KeeperWorld world;
    QuonAnalytics& analytics = world.keeper->_quonAnalytics;
    analytics.hubLoad(2);
    analytics.deviceCrafted("Shield");
    analytics.deviceCrafted("Phase Door");
    EXPECT_EQ(world.analytics->events(),
              (std::vector<std::string>{"hub_load_2", "gdt_crft_Shield", "gdt_crft_Phase Door"}));
    QuonAnalytics unwired;
    unwired.deviceCrafted("Shield");  // no service: nothing sent, nothing fails
}

// ---- The authored campaign values ----

struct CatalogueCase {
    const char* name;
    const char* json;
    const char* expectPointer;  // null when valid
};

class CampaignCatalogueTest : public testing::TestWithParam<CatalogueCase> {};

TEST_P(CampaignCatalogueTest, ChecksEveryValue) {
    const CatalogueCase& c = GetParam();
    // Empty content knows no maps, so a map name in a case is an unknown one.
    Content content;
    ContentErrors errors;
    ErrorSink sink("campaigns.json", errors);
    ParseCampaignCatalogue(Json::parse(c.json), content, sink);
    if (c.expectPointer == nullptr) {
        // The streamed text is built only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(errors.empty()) << errors.front().ToString();
    } else {
        ASSERT_FALSE(errors.empty());
        EXPECT_EQ(errors.front().pointer, c.expectPointer) << errors.front().ToString();
    }
}

// A macro and not a constant, because the compiler joins neighbouring string literals only. It
// holds nine flags, with index 1 set.
#define QUON_FLAGS9 "[false, true, false, false, false, false, false, false, false]"
#define QUON_LIMITS "[0, 3, 3, 3, 3, 3, 3, 3, 0, 0]"

// Each case after the first breaks one thing. A wrong count of entries or of open campaigns points
// at the array, a wrong entry at its index, as /campaignsUnlocked/1 does for the number among the
// flags.
INSTANTIATE_TEST_SUITE_P(
    Files, CampaignCatalogueTest,
    testing::Values(
        CatalogueCase{"Valid", R"({"accessCardLimits": )" QUON_LIMITS R"(, "campaignsOpen": )" QUON_FLAGS9
                               R"(, "campaignsUnlocked": )" QUON_FLAGS9 R"(, "episode1Maps": [], "episode2Maps": []})", nullptr},
        CatalogueCase{"NineLimits", R"({"accessCardLimits": [0,1,2,3,4,5,6,7,8], "campaignsOpen": )" QUON_FLAGS9
                               R"(, "campaignsUnlocked": )" QUON_FLAGS9 R"(, "episode1Maps": [], "episode2Maps": []})",
                      "/accessCardLimits"},
        CatalogueCase{"TwoOpen", R"({"accessCardLimits": )" QUON_LIMITS R"(, "campaignsOpen": [true, true, false, false, false, false, false, false, false], "campaignsUnlocked": )" QUON_FLAGS9
                               R"(, "episode1Maps": [], "episode2Maps": []})", "/campaignsOpen"},
        CatalogueCase{"ShortFlags", R"({"accessCardLimits": )" QUON_LIMITS R"(, "campaignsOpen": )" QUON_FLAGS9
                               R"(, "campaignsUnlocked": [true], "episode1Maps": [], "episode2Maps": []})", "/campaignsUnlocked"},
        CatalogueCase{"WrongFlagType", R"({"accessCardLimits": )" QUON_LIMITS R"(, "campaignsOpen": )" QUON_FLAGS9
                               R"(, "campaignsUnlocked": [false, 1, false, false, false, false, false, false, false], "episode1Maps": [], "episode2Maps": []})",
                      "/campaignsUnlocked/1"},
        CatalogueCase{"UnknownMap", R"({"accessCardLimits": )" QUON_LIMITS R"(, "campaignsOpen": )" QUON_FLAGS9
                               R"(, "campaignsUnlocked": )" QUON_FLAGS9 R"(, "episode1Maps": ["nowhere"], "episode2Maps": []})", "/episode1Maps/0"},
        CatalogueCase{"UnknownKey", R"({"accessCardLimits": )" QUON_LIMITS R"(, "campaignsOpen": )" QUON_FLAGS9
                               R"(, "campaignsUnlocked": )" QUON_FLAGS9 R"(, "episode1Maps": [], "episode2Maps": [], "episode3Maps": []})",
                      "/episode3Maps"},
        CatalogueCase{"MissingKey", R"({"accessCardLimits": )" QUON_LIMITS R"(, "campaignsOpen": )" QUON_FLAGS9
                               R"(, "episode1Maps": [], "episode2Maps": []})", ""}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(CampaignCatalogue, LevelListMapsMustSitAtTheirIndex) {
    const std::filesystem::path dir = std::filesystem::path(QUON_SOURCE_DIR) / "content";
    ContentErrors errors;
    const Content content = Content::Load(dir, SkillShapeOfType, errors);
    ASSERT_TRUE(errors.empty()) << errors.front().ToString();
    const MapDescription* any = content.FindMap("corridor");
    // The map must exist, or the error below could come from an unknown name and not from the
    // wrong position.
    ASSERT_NE(any, nullptr);
    Json doc = Json::parse(R"({"accessCardLimits": )" QUON_LIMITS R"(, "campaignsOpen": )" QUON_FLAGS9
                           R"(, "campaignsUnlocked": )" QUON_FLAGS9 R"(, "episode1Maps": [], "episode2Maps": []})");
    doc["episode1Maps"] = Json::array({"corridor"});  // corridor is not map 0 of campaign 1
    ErrorSink sink("campaigns.json", errors);
    ParseCampaignCatalogue(doc, content, sink);
    // The error list was empty after the load and is used again here, so the count covers this
    // parse alone.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].pointer, "/episode1Maps/0");
}

TEST(CampaignCatalogue, TheAuthoredFileFillsTheKeeper) {
    const std::filesystem::path dir = std::filesystem::path(QUON_SOURCE_DIR) / "content";
    ContentErrors errors;
    const Content content = Content::Load(dir, SkillShapeOfType, errors);
    std::optional<CampaignCatalogue> campaigns = LoadCampaignCatalogue(dir, content, errors);
    ASSERT_TRUE(campaigns.has_value()) << errors.front().ToString();
    QuonLevelMapper keeper;
    keeper.UseCatalogues(content, *campaigns);
    keeper.StartCampaignsAt(*campaigns);
    EXPECT_EQ(keeper.campaigns().accessCardLimits.size(), QuonLevelMapper::kAccessCardLimitCount);
    EXPECT_EQ(std::count(keeper.campaignsOpen.begin(), keeper.campaignsOpen.end(), true), 1);
    EXPECT_EQ(&keeper.content(), &content) << "the catalogues are read where they are, not copied";
    // The same address is expected, since the keeper hands out the catalogue's own entry; the
    // pointer is good for as long as content lives.
    EXPECT_EQ(keeper.GetQuonDevicePrefab(content.Devices().devices.front().QuonIdentifier),
              &content.Devices().devices.front());
}

}  // namespace
}  // namespace quon
