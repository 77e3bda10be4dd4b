#pragma once
// Menu screens driven as the player drives them: a scene opened with the keeper set up by the
// test, then flow tokens (press:NAME, drag:A>B, keys), and the flow's dump.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/engine.hpp"
#include "progress/quon_level_mapper.hpp"
#include "screens/game.hpp"
#include "screens/headless_flow.hpp"

namespace quon::test {

class ScreenFlowTest : public ::testing::Test {
protected:
    using Json = nlohmann::ordered_json;

    void SetUp() override {
        GameOptions options;
        options.contentDir = QUON_SOURCE_DIR "/content";
        options.engine.screenSize = {1280, 720};
        ContentErrors errors;
        game = Game::Load(std::move(options), errors);
        ASSERT_TRUE(game) << "the content does not load";
    }

    QuonLevelMapper& keeper() { return game->keeper(); }

    // Loads `scene` and lets it open.
    Json Open(std::string_view scene) {
        game->engine().scenes().LoadScene(scene);
        game->RunFor(0.5);
        return DumpFlow(*game);
    }

    // Plays the tokens; a token the screen cannot take fails the test.
    Json Play(std::string_view line) {
        std::string error;
        const auto tokens = ParseFlowTokens(line, error);
        EXPECT_TRUE(tokens) << error;
        if (tokens) {
            for (const FlowToken& token : *tokens) {
                EXPECT_TRUE(PlayFlowToken(*game, token, error)) << error;
            }
        }
        return DumpFlow(*game);
    }

    std::unique_ptr<Game> game;
};

}  // namespace quon::test
