#pragma once
// The base screens headless on the real content: owned devices made from the content's
// templates, the screen opened as its scene, flow tokens played through the input path.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "progress/quon_level_mapper.hpp"
#include "screens/game.hpp"
#include "screens/headless_flow.hpp"

namespace quon::test {

class BaseScreenTest : public ::testing::Test {
protected:
    using Json = nlohmann::ordered_json;

    void SetUp() override {
        ContentErrors errors;
        GameOptions options;
        options.contentDir = QUON_SOURCE_DIR "/content";
        options.engine.seed = 5;
        game = Game::Load(std::move(options), errors);
        ASSERT_TRUE(game) << (errors.empty() ? "" : errors.front().ToString());
        keeper().expectMapToLoad = false;
    }

    QuonLevelMapper& keeper() { return game->keeper(); }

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

    void Open(const std::string& scene) {
        game->engine().scenes().LoadScene(scene);
        game->RunFor(0.5);
    }

    // Plays the tokens; every one must be taken.
    Json Play(const std::string& tokens) {
        std::string error;
        const auto parsed = ParseFlowTokens(tokens, error);
        EXPECT_TRUE(parsed) << error;
        if (parsed) {
            for (const FlowToken& token : *parsed) {
                EXPECT_TRUE(PlayFlowToken(*game, token, error)) << error;
            }
        }
        return DumpFlow(*game);
    }

    static bool Enabled(const Json& dump, const std::string& control) {
        for (const auto& c : dump["controls"]) {
            if (c["name"] == control) return c["enabled"].get<bool>();
        }
        ADD_FAILURE() << "no control " << control << " in " << dump["controls"];
        return false;
    }

    std::unique_ptr<Game> game;
};

}  // namespace quon::test
