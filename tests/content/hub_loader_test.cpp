/*
 * Tests hub loading from three sides: the shipped hubs are loaded and examined, the shipped hub of
 * campaign 1 is broken by a JSON patch and handed to ParseHubDescription, and hub files written to
 * a scratch folder go through Content::Load. Problems arrive in a ContentErrors list, filled
 * through an ErrorSink where the parser is called directly, and the tests look there for the file,
 * the JSON pointer and the text. The broken documents start from the shipped file, so moving rooms
 * or changing widths in cmp01.json can upset cases that name a place or a number. The loaded
 * shipped content is one shared const object, while each scratch folder belongs to a single test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>

#include "content/content.hpp"
#include "content/hub_description.hpp"
#include "content/json_reader.hpp"
#include "rules/skill_table.hpp"
#include "shipped_content.hpp"

namespace quon {
namespace {

namespace fs = std::filesystem;

using test::RepoContent;
using test::ShippedContent;

// Reads the file again on each call and returns the document by value, so a test can patch or
// erase parts of it without touching what another test sees.
Json ShippedHub() { return test::ShippedJson("hubs/cmp01.json"); }

// Walks every room of every row and tallies the kinds, then holds the tallies against the level
// list of episode 1. A map room without a partner in that list, or the other way round, shows up
// as a difference in the counts or as an index mismatch inside the loop.
TEST(ShippedHubTest, CampaignOneHasEveryRoomKindItCanHave) {
    const HubDescription* hub = ShippedContent().FindHub(1);
    ASSERT_NE(hub, nullptr);
    int factories = 0, inventories = 0, terminals = 0, tutorials = 0, mapRooms = 0;
    for (const auto& row : hub->rows) {
        for (const HubRoom& room : row) {
            // The flags are bools, so each one adds 0 or 1 to its tally.
            factories += room.isFactory;
            inventories += room.isInventory;
            terminals += room.isTerminal;
            tutorials += room.isTutorial;
            // The main room is left out here because it is checked by itself below; the sums
            // further down add it back as the + 1.
            if (room.map && !room.isMain) ++mapRooms;
            // A room shows the map the level list shows at its place.
            if (room.map) {
                // A room repeats the episode and index of its map, and the two copies have to
                // agree; the map name is streamed so that a failure tells which room is off.
                EXPECT_EQ(room.map->mapDescription.episode, room.cmpIndex) << room.mapName;
                EXPECT_EQ(room.map->mapDescription.index, room.mapIndex) << room.mapName;
            }
        }
    }
    EXPECT_EQ(factories, 1);
    EXPECT_EQ(inventories, 1);
    EXPECT_EQ(terminals, 1);
    EXPECT_EQ(tutorials, 1);
    // Every map of campaign 1's level list but the main one has its room.
    EXPECT_EQ(mapRooms + 1, 10);
    // The same sum against the loaded list instead of a fixed number: nine map rooms and the main
    // room make 10. A map added to episode 1 without a room leaves the two sides unequal.
    EXPECT_EQ(mapRooms + 1, static_cast<int>(ShippedContent().MapsOfEpisode(1).size()));
    const HubRoom* main = hub->MainRoom();
    // Stops the test on a hub without a main room, since the lines below dereference the pointer.
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(main->map);
    EXPECT_TRUE(main->map->mapDescription.isMain);
    EXPECT_EQ(main->targetCampaign, 2);
    EXPECT_EQ(main->keyLocks.size(), 3u);
    // The room at index 1 of the first row carries the door mark: it must be a map room.
    EXPECT_TRUE(hub->rows[0].at(1).map);
}

// One way to break the hub and the error it must give. The table below fills these in order, so a
// new field has to be added to every row.
struct HubErrorCase {
    // Becomes part of the test's name, so it has to be unique in the table and made of letters,
    // digits and underscores.
    const char* name;
    const char* patch;  // a JSON patch applied to the shipped hub of campaign 1
    // The JSON pointer the error must carry, compared in full. An empty one stands for the
    // document itself, as when a whole row is missing at the top level.
    const char* pointer;
    // A piece of the message, found by substring, so a row can leave out the parts that depend on
    // wording or on a path.
    const char* problem;
};

// GoogleTest finds this by its name and argument type when it prints the parameter; without it the
// struct would be shown as raw bytes.
void PrintTo(const HubErrorCase& c, std::ostream* os) {
    *os << c.name;
}

// Carries no state: each row of the table runs as a test of its own with its own document and
// error list.
class HubErrorTest : public ::testing::TestWithParam<HubErrorCase> {};

// Applies the row's patch, parses the result and searches the errors for one with the wanted
// pointer and text. The parsed hub is ignored, as only the reports matter here.
TEST_P(HubErrorTest, IsRefusedWithFileAndPointer) {
    const HubErrorCase& c = GetParam();
    // patch() returns a changed copy and throws if an operation names a place that is not there,
    // so a row that no longer fits the shipped file fails here and not in the search below.
    const Json document = ShippedHub().patch(Json::parse(c.patch));
    ContentErrors errors;
    // The name given to the sink is the one each error must carry as its file; no file of that
    // name is opened by this line.
    ErrorSink sink("hubs/cmp01.json", errors);
    ParseHubDescription(document, ShippedContent(), RepoContent() / "sprites", sink);
    // Has to be an ASSERT: the failure message at the end calls front(), which needs at least one
    // error.
    ASSERT_FALSE(errors.empty());
    for (const auto& e : errors) EXPECT_EQ(e.file, "hubs/cmp01.json");
    // One fault may break more than one rule, so the wanted error can stand anywhere in the list
    // and others beside it are allowed. Pointer and text must match on the same error.
    const bool found = std::ranges::any_of(errors, [&](const ContentError& e) {
        return e.pointer == c.pointer && e.problem.find(c.problem) != std::string::npos;
    });
    EXPECT_TRUE(found) << "first error: " << errors.front().ToString();
}

// Each patch aims at one rule, and some need several operations to get there. To repeat a map,
// map_twice also sets mapIndex to 0, because "sample" is episode 1 index 0 and a wrong index would
// be an error of its own. main_room_without_map takes away cmpIndex and mapIndex too, since those
// may not stand without a map. In row_too_wide a first room of width 2 brings the row from 9 cells
// to 10. A path ending in "-" appends to the array.
INSTANTIATE_TEST_SUITE_P(
    Broken, HubErrorTest,
    ::testing::Values(
        HubErrorCase{"unknown_hub_key", R"([{"op": "add", "path": "/bogus", "value": 1}])", "/bogus",
                     "unknown key \"bogus\""},
        HubErrorCase{"unknown_room_key", R"([{"op": "add", "path": "/tilesLine1/0/isShop", "value": true}])",
                     "/tilesLine1/0/isShop", "unknown key \"isShop\""},
        HubErrorCase{"missing_row", R"([{"op": "remove", "path": "/tilesLine3"}])", "",
                     "missing key \"tilesLine3\""},
        HubErrorCase{"row_not_array", R"([{"op": "replace", "path": "/tilesLine3", "value": {}}])", "/tilesLine3",
                     "expected an array, got object"},
        HubErrorCase{"campaign_out_of_range", R"([{"op": "replace", "path": "/currentCampaign", "value": 8}])",
                     "/currentCampaign", "a campaign number is 1 to 7"},
        HubErrorCase{"wrong_type", R"([{"op": "replace", "path": "/tilesLine1/0/isFactory", "value": "yes"}])",
                     "/tilesLine1/0/isFactory", "expected"},
        HubErrorCase{"width_zero", R"([{"op": "add", "path": "/tilesLine1/0/width", "value": 0}])",
                     "/tilesLine1/0/width", "a room is 1 to 9 cells wide"},
        HubErrorCase{"row_too_wide", R"([{"op": "add", "path": "/tilesLine1/0/width", "value": 2}])",
                     "/tilesLine1", "9 cells wide in all, these are 10"},
        HubErrorCase{"two_kinds", R"([{"op": "add", "path": "/tilesLine1/0/isTerminal", "value": true}])",
                     "/tilesLine1/0", "at most one of"},
        HubErrorCase{"unknown_map", R"([{"op": "replace", "path": "/tilesLine1/1/map", "value": "nowhere"}])",
                     "/tilesLine1/1/map", "no map named \"nowhere\""},
        HubErrorCase{"map_twice", R"([{"op": "replace", "path": "/tilesLine1/2/map", "value": "sample"},
                                      {"op": "replace", "path": "/tilesLine1/2/mapIndex", "value": 0}])",
                     "/tilesLine1/2/map", "is also the map of /tilesLine1/1"},
        HubErrorCase{"map_without_indices", R"([{"op": "remove", "path": "/tilesLine1/1/mapIndex"}])",
                     "/tilesLine1/1", "missing key \"mapIndex\""},
        HubErrorCase{"indices_without_map", R"([{"op": "add", "path": "/tilesLine1/0/mapIndex", "value": 0}])",
                     "/tilesLine1/0", "cmpIndex and mapIndex belong to a room with a map"},
        HubErrorCase{"map_index_mismatch", R"([{"op": "replace", "path": "/tilesLine1/1/mapIndex", "value": 4}])",
                     "/tilesLine1/1/mapIndex", "map \"sample\" is episode 1 index 0, the room says 1 4"},
        HubErrorCase{"cmp_index_other_hub", R"([{"op": "replace", "path": "/tilesLine1/1/cmpIndex", "value": 2}])",
                     "/tilesLine1/1/cmpIndex", "a map room of this hub has cmpIndex 1"},
        HubErrorCase{"special_room_with_map",
                     R"([{"op": "add", "path": "/tilesLine1/1/isFactory", "value": true}])",
                     "/tilesLine1/1/map", "only map rooms and the main room lead to a map"},
        HubErrorCase{"main_map_in_plain_room", R"([{"op": "remove", "path": "/tilesLine2/1/isMain"}])",
                     "/tilesLine2/1/map", "a main map (isMain) belongs behind the main room"},
        HubErrorCase{"main_room_not_main_map",
                     R"([{"op": "replace", "path": "/tilesLine2/1/map", "value": "skills"},
                         {"op": "remove", "path": "/tilesLine2/2"},
                         {"op": "add", "path": "/tilesLine2/-", "value": {"width": 3}},
                         {"op": "replace", "path": "/tilesLine2/1/mapIndex", "value": 5}])",
                     "/tilesLine2/1/map", "the main room's map is not a main map"},
        HubErrorCase{"main_room_without_map", R"([{"op": "remove", "path": "/tilesLine2/1/map"},
                                                  {"op": "remove", "path": "/tilesLine2/1/cmpIndex"},
                                                  {"op": "remove", "path": "/tilesLine2/1/mapIndex"}])",
                     "/tilesLine2/1", "the main room needs the campaign's main map"},
        HubErrorCase{"two_main_rooms", R"([{"op": "add", "path": "/tilesLine3/1/isMain", "value": true},
                                           {"op": "add", "path": "/tilesLine3/1/targetCampaign", "value": 2}])",
                     "/tilesLine3/1/isMain", "a hub has one main room, the first is /tilesLine2/1"},
        HubErrorCase{"main_target_missing", R"([{"op": "remove", "path": "/tilesLine2/1/targetCampaign"}])",
                     "/tilesLine2/1", "missing key \"targetCampaign\""},
        HubErrorCase{"main_target_wrong", R"([{"op": "replace", "path": "/tilesLine2/1/targetCampaign", "value": 3}])",
                     "/tilesLine2/1/targetCampaign", "the main room leads to campaign 2"},
        HubErrorCase{"target_on_plain_room", R"([{"op": "add", "path": "/tilesLine3/1/targetCampaign", "value": 2}])",
                     "/tilesLine3/1/targetCampaign", "only the main room and toCampaign rooms have a target"},
        HubErrorCase{"to_campaign_forward", R"([{"op": "add", "path": "/tilesLine3/1/toCampaign", "value": true},
                                                {"op": "add", "path": "/tilesLine3/1/targetCampaign", "value": 2}])",
                     "/tilesLine3/1/targetCampaign", "a toCampaign room leads back to an earlier campaign"},
        HubErrorCase{"unknown_door", R"([{"op": "replace", "path": "/tilesLine1/1/hubDoor", "value": "Attic"}])",
                     "/tilesLine1/1/hubDoor", "unknown hubDoorType \"Attic\""},
        HubErrorCase{"door_without_map", R"([{"op": "add", "path": "/tilesLine1/0/hubDoor", "value": "Bio"}])",
                     "/tilesLine1/0/hubDoor", "only a room with a map has a door"},
        HubErrorCase{"unknown_lock_type",
                     R"([{"op": "replace", "path": "/tilesLine2/1/keyLocks/0/type", "value": "padlock"}])",
                     "/tilesLine2/1/keyLocks/0/type", "unknown HubLockType \"padlock\""},
        HubErrorCase{"lock_without_key", R"([{"op": "remove", "path": "/tilesLine2/1/keyLocks/0/_mapKey"}])",
                     "/tilesLine2/1/keyLocks/0", "missing key \"_mapKey\""},
        HubErrorCase{"lock_key_unknown_field",
                     R"([{"op": "add", "path": "/tilesLine2/1/keyLocks/0/_mapKey/colour", "value": 1}])",
                     "/tilesLine2/1/keyLocks/0/_mapKey/colour", "unknown key \"colour\""},
        HubErrorCase{"lock_other_campaign",
                     R"([{"op": "replace", "path": "/tilesLine2/1/keyLocks/1/_mapKey/campaign", "value": 2}])",
                     "/tilesLine2/1/keyLocks/1/_mapKey/campaign", "waits for a card of campaign 1"},
        HubErrorCase{"lock_duplicate",
                     R"([{"op": "replace", "path": "/tilesLine2/1/keyLocks/1/_mapKey/map", "value": 3}])",
                     "/tilesLine2/1/keyLocks/1/_mapKey/map", "the same card as lock 0"},
        HubErrorCase{"lock_off_main_room",
                     R"([{"op": "add", "path": "/tilesLine3/1/keyLocks", "value": [{"type": "hubKeyLock",
                         "_mapKey": {"isCampaignKey": false, "campaign": 1, "map": 4}}]}])",
                     "/tilesLine3/1/keyLocks", "key-card locks are drawn on the main room"},
        HubErrorCase{"look_not_object", R"([{"op": "replace", "path": "/look", "value": "amber"}])", "/look",
                     "expected object, got string"},
        HubErrorCase{"look_unknown_key", R"([{"op": "add", "path": "/look/ceiling", "value": "#ffffff"}])",
                     "/look/ceiling", "unknown key \"ceiling\""},
        HubErrorCase{"look_bad_colour", R"([{"op": "replace", "path": "/look/walls", "value": "#12345g"}])",
                     "/look/walls", "expected a colour \"#rrggbb\", got \"#12345g\""},
        HubErrorCase{"look_translucent_colour", R"([{"op": "replace", "path": "/look/light", "value": "#ffffff80"}])",
                     "/look/light", "expected a colour \"#rrggbb\""},
        HubErrorCase{"look_colour_not_text", R"([{"op": "replace", "path": "/look/floor", "value": 16777215}])",
                     "/look/floor", "expected"},
        HubErrorCase{"look_missing_sprite", R"([{"op": "replace", "path": "/look/hullTop", "value": "hub_deco_attic"}])",
                     "/look/hullTop", "no sprite \"hub_deco_attic\" in "},
        HubErrorCase{"look_sprite_path", R"([{"op": "replace", "path": "/look/sky", "value": "../sprites/hub_star"}])",
                     "/look/sky", "no sprite \"../sprites/hub_star\""},
        HubErrorCase{"locks_not_array", R"([{"op": "replace", "path": "/tilesLine2/1/keyLocks", "value": 3}])",
                     "/tilesLine2/1/keyLocks", "expected an array, got integer"}),
    [](const auto& param) { return std::string(param.param.name); });

// A scratch content directory: the shipped catalogue and maps, and the hubs a test writes.
class HubDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's folders.
        dir_ = fs::temp_directory_path() /
               ("quon_hubs_" + std::to_string(getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was killed leaves its folder behind, and a later process may get the same id,
        // so old hubs are cleared before anything is copied.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // No hubs are copied, so the hubs the loader meets are exactly those the test writes. The
        // maps and sprites are needed because hub rooms and looks refer to them by name.
        for (const char* part : {"notes.json", "devices.json", "maps", "sprites"}) {
            // With recursive a folder is copied with all that lies under it; the same call copies
            // a plain file as a file.
            fs::copy(RepoContent() / part, dir_ / part, fs::copy_options::recursive);
        }
    }
    // Runs after a failed ASSERT in the test body as well, so failing tests do not leave folders
    // behind.
    void TearDown() override { fs::remove_all(dir_); }

    // Puts text at a path relative to the scratch folder, making the folders on the way and
    // replacing a file that is already there. It must come before Content::Load, which reads the
    // folder as it then stands.
    void Write(const fs::path& relative, const std::string& text) {
        fs::create_directories((dir_ / relative).parent_path());
        // The stream is a temporary and closes at the end of this statement, so the text is
        // written out before the loader opens the file.
        std::ofstream(dir_ / relative) << text;
    }

    // Root of the scratch content, handed to Content::Load in place of the repository's folder.
    fs::path dir_;
};

// Each deck reads as its own: no two hubs share their colours or their fittings.
TEST(ShippedHubTest, EveryHubHasALookOfItsOwn) {
    const auto& hubs = ShippedContent().Hubs();
    // Fixes the number of hubs first, so that a hub that failed to load cannot make the comparison
    // pass by being absent.
    ASSERT_EQ(hubs.size(), 7u);
    for (std::size_t i = 0; i < hubs.size(); ++i) {
        const HubLook& a = hubs[i].look;
        EXPECT_FALSE(a.hullTop.empty() || a.hullBottom.empty() || a.sky.empty()) << hubs[i].currentCampaign;
        // Comparing with earlier hubs only takes each pair once and keeps a hub from being
        // compared with itself; 7 hubs make 21 pairs.
        for (std::size_t j = 0; j < i; ++j) {
            const HubLook& b = hubs[j].look;
            // Like is compared with like: walls with walls, light with light. One shared colour is
            // enough to fail, but a wall colour equal to another hub's floor is not looked for.
            EXPECT_FALSE(a.walls == b.walls || a.light == b.light || a.floor == b.floor)
                << "hubs " << hubs[j].currentCampaign << " and " << hubs[i].currentCampaign << " share a colour";
            EXPECT_FALSE(a.hullTop == b.hullTop || a.hullBottom == b.hullBottom || a.sky == b.sky)
                << "hubs " << hubs[j].currentCampaign << " and " << hubs[i].currentCampaign << " share a picture";
        }
    }
}

// The missions of a deck look like that deck: half a campaign's maps or more share a floor, and no two
// campaigns share theirs.
TEST(ShippedHubTest, HalfACampaignsMapsOrMoreShareAFloorOfItsOwn) {
    // Remembers which campaign first claimed each floor, across all rounds of the loop.
    std::map<hubDoorType, std::int32_t> owner;
    for (std::int32_t campaign = HubDescription::kFirstCampaign; campaign <= HubDescription::kLastCampaign; ++campaign) {
        const auto maps = ShippedContent().MapsOfEpisode(campaign);
        // An empty campaign would leave the tally empty and the iterator taken from it below would
        // not point at anything.
        ASSERT_FALSE(maps.empty()) << campaign;
        std::map<hubDoorType, std::size_t> floors;
        // A floor seen for the first time starts at 0 before the increment.
        for (const MapDescription* map : maps) ++floors[map->_tileType];
        // The projection compares the counts and not the floors. On a tie the first one in map
        // order wins, so a campaign split evenly between two floors is represented by the one with
        // the lower enum value.
        const auto most = std::ranges::max_element(floors, {}, &std::pair<const hubDoorType, std::size_t>::second);
        // Doubling the count avoids rounding down a half: with 9 maps, 4 on one floor give 8 and
        // fail, while 5 give 10 and pass.
        EXPECT_GE(most->second * 2, maps.size()) << "campaign " << campaign << " has no floor of its own";
        // emplace does not overwrite, so when the floor is already taken `at` points to the
        // earlier campaign and the message can name both.
        const auto [at, fresh] = owner.emplace(most->first, campaign);
        EXPECT_TRUE(fresh) << "campaigns " << at->second << " and " << campaign << " share their floor";
    }
}

// A hub that says nothing of its look gets the first deck's.
TEST(HubLookTest, IsOptional) {
    Json document = ShippedHub();
    // Removes the whole key; a look that is present but of the wrong type is an error, as the
    // look_not_object row shows.
    document.erase("look");
    ContentErrors errors;
    ErrorSink sink("hubs/cmp01.json", errors);
    const HubDescription hub = ParseHubDescription(document, ShippedContent(), RepoContent() / "sprites", sink);
    EXPECT_TRUE(errors.empty());
    // Compared with a default-constructed HubLook, so the defaults can change without touching
    // this test.
    EXPECT_EQ(hub.look.walls, HubLook{}.walls);
    EXPECT_TRUE(hub.look.hullTop.empty());
}

// Writes two bad hub files and expects one error for each and no hub in the result. The document
// of campaign 1 is valid in itself; what is wrong is the file name it is stored under.
TEST_F(HubDirTest, AHubIsFoundByItsSceneName) {
    Write("hubs/cmp02.json", ShippedHub().dump());
    // The object is never closed, so this fails as JSON before any rule about hubs is reached.
    Write("hubs/broken.json", R"({"currentCampaign": 1,)");
    ContentErrors errors;
    const Content content = Content::Load(dir_, SkillShapeOfType, errors);
    // Exactly two: whatever else the scratch folder lacks compared with the shipped one is not
    // reported. The checks below also fix the order, broken.json before cmp02.json.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].file, (dir_ / "hubs/broken.json").generic_string());
    EXPECT_EQ(errors[1].ToString(), (dir_ / "hubs/cmp02.json").generic_string() +
                                        ":/currentCampaign: the hub of campaign 1 is the file cmp01.json");
    // A hub with an error is left out of the result altogether, not kept in part.
    EXPECT_TRUE(content.Hubs().empty());
}

}  // namespace
}  // namespace quon
