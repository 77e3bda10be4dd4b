// The whole game as a player first meets it, through quon flow on one data folder: the story
// and the tutorial into hub 1, a map room's mission and back, crafting and equipping, the key
// cards that open the main room, and its mission into the next campaign's hub. Each run starts
// at the splash, so every run after the first reads back the saved game the last hub wrote.
// The second suite plays every campaign the content holds this way, along the order of play,
// with the maps' stored complete runs as the missions' moves.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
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
    "left left left up ok up ok up right right up ok ok ok ok ok ok wait:1 wait:1 wait:1 wait:1 wait:1 "
    "wait:1 right right down right right up up up left left left left ok right up ok up ok up right left "
    "space space space space left down left left up up ok up right right right up escape yes";
constexpr const char* kReactor =
    "right up space up ok up up ok up ok right up up key2 ok ok ok ok ok ok wait:1 wait:1 wait:1 "
    "wait:1 wait:1 wait:1 right ok ok ok ok ok ok wait:1 wait:1 wait:1 wait:1 wait:1 wait:1 down "
    "right ok left up up right right down up right escape yes";
constexpr const char* kHazards =
    "up space right right right up ok ok up ok up down left left left left left left down down right up "
    "up up up up space up ok ok space down space up right right space space left up right up up escape "
    "yes";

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

// ---- the whole game along the intended order of play, built from the content ----

// The content the game ships, read as the player meets it: each campaign's map rooms in the order
// of play (the level list's order, the main map last), and each map's stored complete run with
// the devices it equips, in the order they sit on the skill bar.
class WholeGame : public WholeFlow {
protected:
    struct MapRoom {
        std::string control;  // the hub's control for the room, as a press token names it
        std::string map;
        int mapIndex = 0;
        bool isMain = false;
    };
    struct Need {
        std::string id;    // the device's identifier, as the stored runs name it
        std::string name;  // its name, as the screens show it
        int level = 0;
    };

    static Json Load(const std::filesystem::path& file) {
        std::ifstream in(file);
        return Json::parse(in);
    }
    static std::filesystem::path Content() { return std::filesystem::path(QUON_SOURCE_DIR) / "content"; }
    static std::string Press(std::string control) {
        std::replace(control.begin(), control.end(), ' ', '_');
        return "press:" + control;
    }

    void SetUp() override {
        WholeFlow::SetUp();
        const Json devices = Load(Content() / "devices.json");
        for (const Json& device : devices["devices"]) {
            deviceNames[device["QuonIdentifier"]] = device["Name"];
        }
        for (const auto& entry : std::filesystem::directory_iterator(Content() / "maps")) {
            const std::string file = entry.path().filename().string();
            if (file.ends_with(".solutions.json") || !file.ends_with(".json")) continue;
            const std::filesystem::path solutions = entry.path().parent_path() / (entry.path().stem().string() + ".solutions.json");
            if (std::filesystem::exists(solutions)) solutionFiles[Load(entry.path())["name"]] = solutions;
        }
    }

    // The hub's map rooms in the order of play; the factory's control in `factory`.
    static std::vector<MapRoom> RoomsInOrder(const Json& hub, std::string& factory) {
        std::vector<MapRoom> rooms;
        const char* rows[] = {"tilesLine1", "tilesLine2", "tilesLine3"};
        for (int row = 0; row < 3; ++row) {
            if (!hub.contains(rows[row])) continue;
            for (std::size_t i = 0; i < hub[rows[row]].size(); ++i) {
                const Json& tile = hub[rows[row]][i];
                const std::string control = "room " + std::to_string(row + 1) + "." + std::to_string(i + 1);
                if (tile.value("isFactory", false)) factory = control;
                if (!tile.contains("map")) continue;
                rooms.push_back({control, tile["map"], tile.value("mapIndex", 0), tile.value("isMain", false)});
            }
        }
        std::stable_sort(rooms.begin(), rooms.end(), [](const MapRoom& a, const MapRoom& b) {
            return std::pair(a.isMain, a.mapIndex) < std::pair(b.isMain, b.mapIndex);
        });
        return rooms;
    }

    std::vector<Need> Needs(const std::string& spec) const {
        std::vector<Need> needs;
        std::istringstream items(spec);
        for (std::string item; std::getline(items, item, ',');) {
            if (item.empty()) continue;
            const std::size_t colon = item.find(':');
            const std::string id = item.substr(0, colon);
            needs.push_back({id, deviceNames.at(id), colon == std::string::npos ? 1 : std::stoi(item.substr(colon + 1))});
        }
        return needs;
    }

    // The keeper's entry for a device, equipped or not; null when it holds nothing of it.
    static const Json* KeeperDevice(const Json& keeper, const std::string& name) {
        for (const char* list : {"devicesToLoad", "devicesAvailable"}) {
            for (const Json& device : keeper[list]) {
                if (device["name"] == name) return &device;
            }
        }
        return nullptr;
    }
    // The level it is held at (0: only scheme parts, -1: nothing of it).
    static int OwnedLevel(const Json& keeper, const std::string& name) {
        const Json* device = KeeperDevice(keeper, name);
        return device ? device->at("level").get<int>() : -1;
    }
    static long SchemeParts(const Json& keeper, const std::string& name) {
        const Json* device = KeeperDevice(keeper, name);
        return device ? std::count((*device)["schemePart"].begin(), (*device)["schemePart"].end(), true) : 0;
    }

    static std::string Resources(const Json& keeper) {
        return std::to_string(keeper["metals"].get<int>()) + "/" + std::to_string(keeper["batteries"].get<int>()) + "/" +
               std::to_string(keeper["chips"].get<int>()) + " (metals/batteries/chips)";
    }

    // One run that must end well: the dumps, or a failure naming where it stopped.
    bool RunOk(const std::string& tokens, std::vector<Json>& dumps, const std::string& where) {
        const test::CommandRun run =
            test::Quon("flow --trace --data-dir " + dataDir.string() + " --moves \"" + tokens + "\"");
        dumps.clear();
        for (const std::string& line : run.lines) dumps.push_back(Json::parse(line));
        if (run.exitCode != 0 || dumps.empty()) {
            ADD_FAILURE() << where << ": quon flow stopped: " << run.err;
            return false;
        }
        return true;
    }

    // Crafts the devices the map's run needs, up to its levels, in the hub's factory.
    bool Craft(const std::string& factory, const std::string& label, const std::vector<Need>& needs) {
        std::vector<Json> run;
        if (!RunOk("space", run, label)) return false;
        std::string tokens;
        bool any = false;
        for (const Need& need : needs) any = any || OwnedLevel(run.back()["keeper"], need.name) < need.level;
        if (!any) return true;
        if (!RunOk("space " + Press(factory), run, label + " (factory)")) return false;
        const Json& keeper = run.back()["keeper"];
        for (const Need& need : needs) {
            const int owned = OwnedLevel(keeper, need.name);
            if (owned >= need.level) continue;
            std::optional<int> slot;
            for (const Json& shown : run.back()["screen"]["slots"]) {
                if (shown["device"] == need.name) slot = shown["slot"];
            }
            if (!slot) {
                ADD_FAILURE() << label << ": needs " << need.id << ":" << need.level << ", but the factory offers no "
                              << need.name << " (no scheme part of it found by now)";
                return false;
            }
            for (int level = std::max(owned, 0); level < need.level; ++level) {
                tokens += " press:slot_" + std::to_string(*slot) + " press:craft";
            }
        }
        if (!RunOk("space " + Press(factory) + tokens + " press:back", run, label + " (crafting)")) return false;
        for (const Need& need : needs) {
            const int owned = OwnedLevel(run.back()["keeper"], need.name);
            EXPECT_GE(owned, need.level) << label << ": cannot craft " << need.id << ":" << need.level << " (has level "
                                         << owned << ", " << SchemeParts(run.back()["keeper"], need.name)
                                         << " of its scheme parts; resources left " << Resources(run.back()["keeper"]) << ")";
            if (owned < need.level) return false;
        }
        return true;
    }

    // Leaves exactly the run's devices equipped, in its order, from the map's briefing. The
    // briefing keeps each change in the saved game, so each run starts from the last one's; the
    // inventory's slots are read as a fresh briefing lays them out.
    bool Equip(const std::string& enter, const std::string& label, const std::vector<Need>& needs) {
        std::vector<Json> run;
        if (!RunOk(enter, run, label)) return false;
        std::string taps;
        for (int k = 3; k >= 0; --k) {
            if (!run.back()["screen"]["equipment"][k]["device"].is_null()) taps += " press:equip_" + std::to_string(k);
        }
        if (!taps.empty() && !RunOk(enter + taps, run, label + " (unequipping)")) return false;
        for (const Need& need : needs) {
            if (!RunOk(enter, run, label)) return false;
            std::optional<int> slot;
            for (const Json& shown : run.back()["screen"]["inventory"]) {
                if (shown["device"] == need.name) slot = shown["slot"];
            }
            if (!slot) {
                ADD_FAILURE() << label << ": the briefing offers no " << need.name << " to equip";
                return false;
            }
            if (!RunOk(enter + " press:slot_" + std::to_string(*slot), run, label + " (equipping)")) return false;
        }
        return true;
    }

    std::map<std::string, std::string> deviceNames;
    std::map<std::string, std::filesystem::path> solutionFiles;
};

TEST_F(WholeGame, PlaysEveryCampaignAlongTheOrderOfPlay) {
    std::vector<Json> run;
    ASSERT_TRUE(RunOk(kTutorial, run, "the story and the tutorial"));
    ASSERT_EQ(run.back()["scene"], "cmp01");

    int reached = 0;  // the last campaign whose main map was played
    for (int campaign = 1; campaign <= 7; ++campaign) {
        const std::string hubScene = "cmp0" + std::to_string(campaign);
        std::string factory;
        const std::vector<MapRoom> rooms = RoomsInOrder(Load(Content() / "hubs" / (hubScene + ".json")), factory);
        if (rooms.empty()) break;
        ASSERT_FALSE(factory.empty()) << hubScene << " has no factory";
        for (const MapRoom& room : rooms) {
            const std::string label = std::to_string(campaign) + "-" + std::to_string(room.mapIndex) + " " + room.map;
            ASSERT_TRUE(solutionFiles.contains(room.map)) << label << ": no stored solution";
            const Json complete = Load(solutionFiles.at(room.map))["complete"];
            const std::vector<Need> needs = Needs(complete["devices"]);
            ASSERT_TRUE(Craft(factory, label, needs));

            ASSERT_TRUE(RunOk("space", run, label));
            ASSERT_EQ(run.back()["scene"], hubScene) << label;
            const Json* shown = nullptr;
            for (const Json& r : run.back()["screen"]["rooms"]) {
                if (r["name"] == room.control) shown = &r;
            }
            ASSERT_TRUE(shown) << label << ": the hub shows no " << room.control;
            if (room.isMain) {
                for (const Json& lock : (*shown)["locks"]) EXPECT_TRUE(lock["open"]) << label << ": a key card lock stays shut: " << lock.dump();
                ASSERT_TRUE((*shown)["isMainUnlocked"]) << label << ": the main room stays locked; keys held: "
                                                        << run.back()["keeper"]["mapKeys"].dump();
            } else {
                ASSERT_NE((*shown)["door"], "locked") << label << ": its room cannot be entered";
            }

            const std::string enter = "space " + Press(room.control);
            ASSERT_TRUE(Equip(enter, label, needs));
            // The last main map leads into the closing story: its slides are read to the end.
            const bool last = room.isMain && campaign == 7;
            const std::string closing = last ? " wait:1.5 press:next wait:1.5 press:next wait:1.5" : "";
            ASSERT_TRUE(RunOk(enter + " press:go " + complete["moves"].get<std::string>() + closing, run, label));
            const std::size_t briefing = 1;  // after the hub
            ASSERT_GT(run.size(), briefing + 1) << label;
            ASSERT_EQ(run[briefing]["scene"], "MapBrifing") << label;
            // Crafting only raises a level, so a device crafted higher for an earlier map goes
            // along at that level.
            std::vector<std::string> equipped, wanted;
            std::string higher;
            for (const Json& slot : run[briefing]["screen"]["equipment"]) {
                if (slot["device"].is_null()) continue;
                equipped.push_back(slot["device"]);
                const int level = slot["level"];
                const std::size_t k = equipped.size() - 1;
                const int asked = k < needs.size() ? needs[k].level : 0;
                if (level > asked) higher += " " + equipped.back() + " " + std::to_string(level) + " (the run asks for " + std::to_string(asked) + ")";
            }
            for (const Need& need : needs) wanted.push_back(need.name);
            ASSERT_EQ(equipped, wanted) << label << ": the equipped devices";
            const Json before = run[briefing]["keeper"];
            const Json& end = run.back();
            const std::string next = room.isMain && campaign < 7 ? "cmp0" + std::to_string(campaign + 1) : hubScene;
            ASSERT_EQ(end["scene"], last ? "Story" : next) << label << ": the run did not end where it should";
            const std::string playedWith = higher.empty() ? "" : "; played with" + higher;
            if (!room.isMain) {
                for (const Json& r : end["screen"]["rooms"]) {
                    if (r["name"] != room.control) continue;
                    ASSERT_NE(r["standing"], "unplayed") << label << ": the stored run did not reach the exit" << playedWith;
                    const std::string stats = r["stats"];
                    EXPECT_EQ(stats.substr(0, stats.find('/')), stats.substr(stats.find('/') + 1))
                        << label << ": the room's count of what the run took";
                }
            }
            for (const char* kind : {"metals", "batteries", "chips"}) {
                EXPECT_EQ(end["keeper"][kind].get<int>(), before[kind].get<int>() + complete["haul"][kind].get<int>())
                    << label << ": the " << kind << " of the haul were not banked";
            }
        }
        reached = campaign;
    }
    // The campaigns written so far are played to the end; the game ends after campaign 7.
    int written = 0;
    for (int campaign = 1; campaign <= 7; ++campaign) {
        std::string factory;
        if (!RoomsInOrder(Load(Content() / "hubs" / ("cmp0" + std::to_string(campaign) + ".json")), factory).empty()) written = campaign;
    }
    EXPECT_EQ(reached, written) << "the last campaign played to its main map";
    RecordProperty("campaigns", reached);
    if (reached == 7) {
        bool quit = false;
        for (const Json& control : run.back()["controls"]) quit = quit || control["name"] == "quit";
        EXPECT_EQ(run.back()["screen"]["slide"], 8) << "the closing story's last slide";
        EXPECT_TRUE(quit) << "the closing story ends on its quit button";
    }
}

#endif

}  // namespace
}  // namespace quon
