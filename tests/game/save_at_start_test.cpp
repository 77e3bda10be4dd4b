// The saved game at every way into the game: a window started on a screen or a mission reads it
// first, as the splash does, keeps a damaged one aside and tells the player, and a save that
// fails is shown where the game writes it.
#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data_folder.hpp"
#include "mission/device_spec.hpp"
#include "progress/quon_level_mapper.hpp"
#include "progress/save_file.hpp"
#include "screens/game.hpp"
#include "screens/headless_flow.hpp"
#include "screens/save_notice.hpp"
#include "screens/screen_scenes.hpp"

namespace quon {
namespace {

using Json = nlohmann::ordered_json;

const char* const kReactor = QUON_SOURCE_DIR "/content/maps/reactor.json";
const engine::Bytes kGarbage{'n', 'o', 't', ' ', 'a', ' ', 's', 'a', 'v', 'e'};

// A game on a memory data folder the test can reach.
struct TestGame {
    std::unique_ptr<Game> game;
    engine::MemoryDataFolder* folder = nullptr;

    TestGame() {
        GameOptions options;
        options.contentDir = QUON_SOURCE_DIR "/content";
        options.engine.screenSize = {1280, 720};
        auto memory = std::make_unique<engine::MemoryDataFolder>();
        folder = memory.get();
        options.engine.dataFolder = std::move(memory);
        ContentErrors errors;
        game = Game::Load(std::move(options), errors);
    }

    QuonLevelMapper& keeper() { return game->keeper(); }

    std::optional<engine::Bytes> Save() const { return folder->Read(kSaveFile); }

    Json Play(const std::string& line) {
        std::string error;
        const auto tokens = ParseFlowTokens(line, error);
        EXPECT_TRUE(tokens) << error;
        for (const FlowToken& token : tokens.value_or(std::vector<FlowToken>{})) {
            EXPECT_TRUE(PlayFlowToken(*game, token, error)) << error;
        }
        return DumpFlow(*game);
    }

    MapDescription Reactor() {
        ContentErrors errors;
        std::optional<MapDescription> map = game->content().LoadMapFile(kReactor, errors);
        EXPECT_TRUE(map) << (errors.empty() ? "" : errors.front().ToString());
        return map.value_or(MapDescription{});
    }

    std::vector<NinjaDevice> Devices(const std::string& spec) {
        std::string problem;
        std::optional<std::vector<NinjaDevice>> devices = DevicesFromSpec(spec, keeper(), problem);
        EXPECT_TRUE(devices) << problem;
        return devices.value_or(std::vector<NinjaDevice>{});
    }
};

// The file a hub writes after some play: devices owned, equipped and upgraded, totals, cards,
// statistics of three campaigns, three campaigns open, notes read.
engine::Bytes PlayedSave() {
    TestGame maker;
    QuonLevelMapper& keeper = maker.keeper();
    auto device = [&](QuonDeviceIdentifier kind, std::int32_t level) {
        NinjaDevice d = *keeper.GetQuonDevicePrefab(kind);
        QuonLevelMapper::LoadDeviceUpgrades(d, level);
        d.seenByUser = true;
        return d;
    };
    keeper.devicesAvailable = {device(QuonDeviceIdentifier::Shield, 2), device(QuonDeviceIdentifier::Hack, 1)};
    keeper.devicesToLoad = {device(QuonDeviceIdentifier::WallScanner, 1)};
    keeper.totalCollectedQuonMetals = 40;
    keeper.totalCollectedQuonBatteries = 5;
    keeper.totalCollectedQuonChips = 3;
    keeper.totalMapKeys = {MapKey{true, 1, 4}, MapKey{false, 2, 1}};
    for (std::int32_t c = 1; c <= 3; ++c) {
        for (std::int32_t m = 0; m < 10; ++m) keeper.mapStats.push_back({c, m, 10 * m, m % 3, 1, false, m == 9});
    }
    for (std::size_t c = 1; c <= 3; ++c) keeper.campaignsOpen[c] = true;
    keeper.TovinNotesID = {3, 7};
    keeper.DeviceHelpID = {1};
    keeper.currentCampaign = 1;
    EXPECT_TRUE(keeper.SaveProgress());
    return maker.Save().value_or(engine::Bytes{});
}

nrbf::QuonSave Record(const engine::Bytes& bytes) {
    nrbf::Result<nrbf::QuonSave> read = nrbf::ReadQuonSave(bytes);
    EXPECT_TRUE(read) << read.error().ToString();
    return read ? std::move(read).value() : nrbf::QuonSave{};
}

struct StartCase {
    const char* name;
    const char* scene;    // "": the mission on the reactor map
    const char* devices;  // "": none given
    const char* leave;    // tokens that lead to a hub, "" when the screen itself writes
    bool sameBytes;       // else: the progress is kept, the mission's own statistics added
};

// The mission started from the command line, left at once, and the hub it returns to.
TEST(SaveAtStart, APlayedSaveSurvivesEveryDirectStart) {
    const engine::Bytes played = PlayedSave();
    ASSERT_FALSE(played.empty());
    const nrbf::QuonSave before = Record(played);
    const StartCase cases[] = {
        {"the hub", "cmp01", "", "", true},
        {"the level list", kLevelListScene, "", "", true},
        {"the factory, then back to the hub", kFactoryScene, "", "press:back", true},
        {"the hub with devices of the run's own", "cmp01", "Shield:1", "", true},
        {"a mission, left to its hub", "", "", "exit yes", false},
        {"a mission with devices of the run's own, left", "", "PhaseDoor:1", "exit yes", true},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestGame run;
        ASSERT_TRUE(run.game);
        ASSERT_TRUE(run.folder->Write(kSaveFile, played));
        std::optional<MapDescription> map;
        if (*c.scene == '\0') map = run.Reactor();
        std::optional<std::vector<NinjaDevice>> devices;
        if (*c.devices != '\0') devices = run.Devices(c.devices);
        run.game->StartAt(c.scene, std::move(map), std::move(devices));
        run.game->RunFor(1.5);
        const Json after = run.Play(std::string(c.leave) + " wait:1");
        if (*c.leave != '\0') {
            EXPECT_EQ(after["scene"], "cmp01") << after["scene"];
        }
        EXPECT_TRUE(run.keeper().LastFailedSave().empty()) << run.keeper().LastFailedSave();
        const std::optional<engine::Bytes> now = run.Save();
        ASSERT_TRUE(now);
        if (c.sameBytes) {
            EXPECT_EQ(*now, played);
            continue;
        }
        const nrbf::QuonSave kept = Record(*now);
        EXPECT_EQ(kept.devicesAvailable, before.devicesAvailable);
        EXPECT_EQ(kept.devicesToLoad, before.devicesToLoad);
        EXPECT_EQ(kept.mapKeys, before.mapKeys);
        EXPECT_EQ(kept.campaignsOpen, before.campaignsOpen);
        EXPECT_EQ(kept.TovinNotesID, before.TovinNotesID);
        EXPECT_EQ(kept.currentCampaign, before.currentCampaign);
        EXPECT_GE(kept.mtlTotal, before.mtlTotal);
        for (const nrbf::MapStats& stats : *before.mapStats) {
            if (stats.campIndex == 1 && stats.mapIndex == 1) continue;  // the reactor, just played
            EXPECT_TRUE(kept.GetSingleMapStats(stats.campIndex, stats.mapIndex)) << stats.campIndex << "." << stats.mapIndex;
        }
    }
}

// Every way in treats a damaged save as the splash does: kept aside, the player told on the
// first screen that can tell, and a new game begins.
TEST(SaveAtStart, ADamagedSaveIsKeptAsideAndToldWhereverTheGameStarts) {
    const StartCase cases[] = {
        {"the hub", "cmp01", "", "", false},
        {"the level list", kLevelListScene, "", "", false},
        {"the factory", kFactoryScene, "", "", false},
        {"a mission, told at the hub it leads to", "", "", "exit yes", false},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestGame run;
        ASSERT_TRUE(run.game);
        ASSERT_TRUE(run.folder->Write(kSaveFile, kGarbage));
        std::optional<MapDescription> map;
        if (*c.scene == '\0') map = run.Reactor();
        run.game->StartAt(c.scene, std::move(map), std::nullopt);
        run.game->RunFor(1.5);
        const Json after = run.Play(std::string(c.leave) + " wait:1");
        EXPECT_EQ(run.folder->Read("saveGame.sav.damaged"), kGarbage);
        const std::string notice = after["screen"].value("notice", Json()).is_string() ? after["screen"]["notice"] : "";
        EXPECT_NE(notice.find("could not be read"), std::string::npos) << after["screen"].dump();
        EXPECT_NE(notice.find("saveGame.sav.damaged"), std::string::npos) << notice;
        if (std::string(c.scene) != kFactoryScene) {
            EXPECT_TRUE(run.Save()) << "a new game is written in its place";
        }
        run.game->engine().scenes().LoadScene("cmp01");
        run.game->RunFor(1.5);
        EXPECT_EQ(DumpFlow(*run.game)["screen"]["notice"], Json()) << "told once";
    }
}

// Where the game writes the save (the hub, the level list), a failed write is shown, and every
// later start tries again.
TEST(SaveAtStart, AFailedSaveIsShownWhereTheGameWrites) {
    for (const char* scene : {"cmp01", kLevelListScene}) {
        SCOPED_TRACE(scene);
        TestGame run;
        ASSERT_TRUE(run.game);
        run.folder->SetFailWrites(true);
        run.game->StartAt(scene, std::nullopt, std::nullopt);
        run.game->RunFor(1.5);
        const Json dump = DumpFlow(*run.game);
        EXPECT_EQ(dump["screen"]["notice"], kSaveFailedNotice);
        EXPECT_NE(run.keeper().LastFailedSave().find("memory:/saveGame.sav: the game could not be saved"),
                  std::string::npos)
            << run.keeper().LastFailedSave();
        EXPECT_FALSE(run.Save());
    }
}

// Both at once: the start's damaged file and the write that then fails.
TEST(SaveAtStart, TheNoticeTellsOfADamagedReadAndAFailedWriteTogether) {
    TestGame run;
    ASSERT_TRUE(run.game);
    ASSERT_TRUE(run.folder->Write(kSaveFile, kGarbage));
    run.game->StartAt("cmp01", std::nullopt, std::nullopt);
    // The damaged file was renamed at the read; the hub's write then fails.
    run.folder->SetFailWrites(true);
    run.game->RunFor(1.5);
    const std::string notice = DumpFlow(*run.game)["screen"]["notice"];
    EXPECT_NE(notice.find("could not be read"), std::string::npos) << notice;
    EXPECT_NE(notice.find(kSaveFailedNotice), std::string::npos) << notice;
}

}  // namespace
}  // namespace quon
