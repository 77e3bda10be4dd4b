#pragma once
// Screens driven as the player drives them, headless on the real content: a scene opened with
// the keeper set up by the test, then flow tokens (press:NAME, drag:A>B, keys), and the flow's
// dump. Each suite picks the seed and the screen size its cases were written for.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data_folder.hpp"
#include "engine/engine.hpp"
#include "progress/quon_level_mapper.hpp"
#include "screens/game.hpp"
#include "screens/headless_flow.hpp"
#include "screens/screen_kit.hpp"

namespace quon::test {

struct ScreenOptions {
    std::uint64_t seed = 0;
    engine::Vec2 size{1280, 720};
    std::filesystem::path dataDir{};  // a data folder on disk there; none: one in memory
};

class ScreenFlowTest : public ::testing::Test {
protected:
    using Json = nlohmann::ordered_json;

    explicit ScreenFlowTest(ScreenOptions options = {}) : options_(options) {}

    void SetUp() override {
        ContentErrors errors;
        GameOptions options;
        options.contentDir = QUON_SOURCE_DIR "/content";
        options.engine.seed = options_.seed;
        options.engine.screenSize = options_.size;
        if (!options_.dataDir.empty()) {
            options.engine.dataFolder = std::make_unique<engine::FileDataFolder>(options_.dataDir);
        }
        game = Game::Load(std::move(options), errors);
        ASSERT_TRUE(game) << (errors.empty() ? "" : errors.front().ToString());
    }
    // The game goes first: a suite's scene may hold members of the suite's own fixture, which
    // are gone before this fixture's.
    void TearDown() override { game.reset(); }

    QuonLevelMapper& keeper() { return game->keeper(); }

    // Loads `scene` and lets it open.
    Json Open(std::string_view scene) {
        game->engine().scenes().LoadScene(scene);
        game->RunFor(0.5);
        return DumpFlow(*game);
    }

    // Plays the tokens, each followed by its half second and the scene change it started; the
    // scene after each one is kept in `scenes`. A token the screen cannot take fails the test.
    Json Play(std::string_view line) {
        std::string error;
        const auto tokens = ParseFlowTokens(line, error);
        EXPECT_TRUE(tokens) << error;
        if (tokens) {
            for (const FlowToken& token : *tokens) {
                EXPECT_TRUE(PlayFlowToken(*game, token, error)) << error;
                scenes.push_back(game->engine().scenes().activeScene());
            }
        }
        return DumpFlow(*game);
    }

    Json Dump() { return DumpFlow(*game); }
    std::string Scene() { return game->engine().scenes().activeScene(); }

    // A press without waiting for the scene change it starts.
    void Tap(const std::string& control) {
        for (const auto& shown : screens::ShownControls(game->engine())) {
            if (shown.name == control) {
                game->engine().inputQueue().Tap(shown.centre, game->engine().clock().realTime());
                return;
            }
        }
        ADD_FAILURE() << "no " << control << " shown";
    }

    static bool Enabled(const Json& dump, const std::string& control) {
        for (const auto& c : dump["controls"]) {
            if (c["name"] == control) return c["enabled"].get<bool>();
        }
        ADD_FAILURE() << "no control " << control << " in " << dump["controls"];
        return false;
    }

    // An owned copy of the content's device `kind` with `parts` scheme parts found and `level`
    // levels crafted.
    NinjaDevice Device(QuonDeviceIdentifier kind, std::int32_t parts, std::int32_t level) {
        const NinjaDevice* prefab = keeper().GetQuonDevicePrefab(kind);
        EXPECT_NE(prefab, nullptr);
        NinjaDevice device = *prefab;
        for (std::int32_t i = 0; i < parts; ++i) device.schemePart[static_cast<std::size_t>(i)] = true;
        QuonLevelMapper::LoadDeviceUpgrades(device, level);
        device.seenByUser = true;
        return device;
    }

    std::unique_ptr<Game> game;
    std::vector<std::string> scenes;

private:
    ScreenOptions options_;
};

}  // namespace quon::test
