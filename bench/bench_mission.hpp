#pragma once
// A mission started headless on a bench board, for the benchmarks that time its turns or set-up.
#include <memory>
#include <optional>
#include <string>

#include "content/content_error.hpp"
#include "mission/ninja_controller.hpp"
#include "screens/game.hpp"

namespace quon::bench {

struct Mission {
    std::unique_ptr<Game> game;
    NinjaController* controller = nullptr;  // null when the content did not load
    std::string loadError;                  // the first content error, if any

    // `screen` is the window's size in pixels (the engine's own default unless given).
    explicit Mission(MapDescription map, std::optional<engine::Vec2> screen = std::nullopt) {
        ContentErrors errors;
        GameOptions options;
        options.contentDir = QUON_SOURCE_DIR "/content";
        if (screen) options.engine.screenSize = *screen;
        game = Game::Load(std::move(options), errors);
        if (!game) {
            loadError = errors.empty() ? "" : errors.front().ToString();
            return;
        }
        game->StartMission(std::move(map));
        game->RunFor(1.0);
        controller = game->Mission();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) game->engine().Frame(engine::Engine::kHeadlessDt);
    }
};

}  // namespace quon::bench
