// The whole game as a player first meets it, through quon flow on one data folder: the story
// and the tutorial into hub 1, a map room's mission and back, crafting and equipping, the key
// cards that open the main room, and its mission into the next campaign's hub. Each run starts
// at the splash, so every run after the first reads back the saved game the last hub wrote.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "quon_command.hpp"

namespace quon {
namespace {

#ifdef QUON_PATH

using Json = nlohmann::json;

// The tutorial as a player plays it: five slides, the first map, slide 5, the other three maps,
// then the tutorial's factory and inventory.
constexpr const char* kTutorial =
    "space press:next press:next press:next press:next press:next "
    "up up up right left up up exit yes press:next "
    "up up up ok up up left left right right up exit yes "
    "right right up ok up right up up left left right right right up exit yes "
    "up up left right up up up up exit yes "
    "press:slot_0 press:craft press:next press:slot_0 press:next";

// Each mission finished the way a player does it, the help pages that open closed with ok: the
// maps' stored runs (the sample's and the reactor's take everything, the hazards' is the quickest
// way out), the Wall Scanner second on the bar here.
constexpr const char* kSample =
    "up ok left left left up ok up right right up ok ok ok ok ok ok wait:1 wait:1 wait:1 wait:1 wait:1 "
    "wait:1 right right down right up up up right left left left left ok right up ok up ok up right left "
    "space space space space space down down left left down up up left up up ok up right right right up "
    "escape yes";
constexpr const char* kReactor =
    "right up ok up ok ok up up ok up right up up key2 ok ok ok ok ok ok wait:1 wait:1 wait:1 wait:1 "
    "wait:1 wait:1 right ok ok ok ok ok ok wait:1 wait:1 wait:1 wait:1 wait:1 wait:1 right down ok right "
    "up up right escape yes";
constexpr const char* kHazards =
    "up ok right right right up space up ok up down left left left left left left down down right up up "
    "up up up right right up ok ok space up up up escape yes";

class WholeFlow : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir = std::filesystem::temp_directory_path() / ("quon-whole-flow-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
    }
    void TearDown() override { std::filesystem::remove_all(dataDir); }

    // One run from the splash: the dump after each token.
    std::vector<Json> Run(const std::string& tokens) {
        const test::CommandRun run =
            test::Quon("flow --trace --data-dir " + dataDir.string() + " --moves \"" + tokens + "\"");
        EXPECT_EQ(run.exitCode, 0) << run.err;
        std::vector<Json> dumps;
        for (const std::string& line : run.lines) dumps.push_back(Json::parse(line));
        return dumps;
    }

    static const Json& Room(const Json& hub, const std::string& name) {
        for (const Json& room : hub["screen"]["rooms"]) {
            if (room["name"] == name) return room;
        }
        ADD_FAILURE() << "no " << name;
        static const Json none;
        return none;
    }

    static std::vector<std::string> Devices(const Json& list) {
        std::vector<std::string> names;
        for (const Json& device : list) names.push_back(device["name"].get<std::string>() + ":" + std::to_string(device["level"].get<int>()));
        return names;
    }

    std::filesystem::path dataDir;
};

TEST_F(WholeFlow, FromTheFirstRunToTheNextCampaign) {
    // A first run: no saved game, so the story and the tutorial, which end in hub 1.
    std::vector<Json> run = Run(kTutorial);
    ASSERT_FALSE(run.empty());
    EXPECT_EQ(run.front()["scene"], "Story");
    EXPECT_EQ(run.back()["scene"], "cmp01");
    EXPECT_EQ(Devices(run.back()["keeper"]["devicesToLoad"]), std::vector<std::string>{"DroneLink:1"});
    ASSERT_TRUE(std::filesystem::exists(dataDir / "saveGame.sav")) << "the hub writes the saved game";

    // The next run opens hub 1 from the saved game; a map room, its briefing with the crafted
    // device equipped, the mission, and back to the hub with its door closed.
    run = Run(std::string("space press:room_1.2 press:go ") + kSample);
    EXPECT_EQ(run[0]["scene"], "cmp01");
    EXPECT_EQ(Devices(run[0]["keeper"]["devicesToLoad"]), std::vector<std::string>{"DroneLink:1"});
    EXPECT_EQ(Room(run[0], "room 1.2")["stats"], "0/8");
    EXPECT_EQ(run[1]["scene"], "MapBrifing");
    EXPECT_EQ(run[1]["screen"]["briefing"]["name"], "sample");
    EXPECT_EQ(run[1]["screen"]["equipment"][0]["device"], "DroneLink");
    EXPECT_EQ(run[2]["scene"], "NinjaTest");
    EXPECT_EQ(run[2]["mission"]["skillBar"][0]["device"], "Hack") << "the equipped device is on the skill bar";
    const Json& back = run.back();
    EXPECT_EQ(back["scene"], "cmp01");
    EXPECT_EQ(Room(back, "room 1.2")["door"], "closed");
    EXPECT_EQ(Room(back, "room 1.2")["stats"], "8/8") << "the run's haul against what the map offers";
    EXPECT_EQ(back["keeper"]["mapKeys"].size(), 1u);
    EXPECT_EQ(Devices(back["keeper"]["devicesAvailable"]), std::vector<std::string>{"Wall Scanner:0"});

    // Read back: the factory crafts the found scheme, the inventory equips it, and the reactor's
    // hidden key card and its terminal's are found with it.
    run = Run(std::string("space press:room_1.1 press:slot_0 press:craft press:back press:room_1.4 press:slot_0 "
                          "press:back press:room_1.3 press:go ") + kReactor);
    EXPECT_EQ(run[0]["keeper"]["metals"], 3) << "the banked haul came back from the saved game";
    EXPECT_EQ(run[1]["scene"], "NinjaFactory");
    EXPECT_EQ(run[3]["screen"]["slots"][0]["level"], 1);
    EXPECT_EQ(run[6]["scene"], "Inventory");
    EXPECT_EQ(Devices(run[6]["keeper"]["devicesToLoad"]), (std::vector<std::string>{"DroneLink:1", "Wall Scanner:1"}));
    EXPECT_EQ(run.back()["scene"], "cmp01");
    EXPECT_EQ(run.back()["keeper"]["mapKeys"].size(), 3u);
    const Json& main = Room(run.back(), "room 2.2");
    EXPECT_TRUE(main["isMainUnlocked"]);
    for (const Json& lock : main["locks"]) EXPECT_TRUE(lock["open"]) << lock.dump();

    // The main room leads to the main map, whose exit opens the next campaign.
    run = Run(std::string("space press:room_2.2 press:go ") + kHazards);
    EXPECT_EQ(run[1]["scene"], "MapBrifing");
    EXPECT_EQ(run[1]["screen"]["briefing"]["name"], "hazards");
    EXPECT_EQ(run.back()["scene"], "cmp02");
    EXPECT_EQ(run.back()["keeper"]["currentCampaign"], 2);
    EXPECT_EQ(run.back()["keeper"]["campaignsOpen"][2], true);

    // And the next run starts in the furthest hub.
    run = Run("space");
    EXPECT_EQ(run.back()["scene"], "cmp02");
    EXPECT_EQ(run.back()["keeper"]["lastCampaign"], 2);
}

#endif

}  // namespace
}  // namespace quon
