// A whole headless `quon play` of 200 moves on the sample map: content load, set-up, every move
// through the input queue with its half second of game time, failures and rebuilds included;
// and the input path alone (one tap read and resolved, markers and buttons refreshed).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "mission/move_tokens.hpp"
#include "mission/ninja_controller.hpp"
#include "progress/quon_level_mapper.hpp"
#include "screens/game.hpp"
#include "screens/headless_play.hpp"

namespace {

using namespace quon;

const std::string kContent = QUON_SOURCE_DIR "/content";

// Walks the hero about the lower rows, with skips and rewinds among the steps.
std::string Moves(int count) {
    const char* cycle[] = {"left", "left", "up", "skip", "right", "tap:2,12", "right", "down", "backspace", "space"};
    std::string line;
    for (int i = 0; i < count; ++i) {
        line += cycle[i % std::size(cycle)];
        line += ' ';
    }
    return line;
}

std::unique_ptr<Game> Started() {
    ContentErrors errors;
    GameOptions options;
    options.contentDir = kContent;
    std::unique_ptr<Game> game = Game::Load(std::move(options), errors);
    auto map = game ? game->content().LoadMapFile(kContent + "/maps/sample.json", errors) : std::nullopt;
    if (!map) {
        std::fprintf(stderr, "play_bench: %s\n",
                     errors.empty() ? "content did not load" : errors.front().ToString().c_str());
        std::exit(1);
    }
    // Every kind's help page counts as read, so no dialog stops the moves.
    for (int t = 0; t <= static_cast<int>(DroidType::train); ++t) {
        if (NoteRef help = game->content().Notes().DroidHelpFor(static_cast<DroidType>(t))) {
            game->keeper().DroidHelpID.push_back(help->ID);
        }
    }
    game->StartMission(std::move(*map));
    game->RunFor(PlayTiming::kSetUp);
    return game;
}

void BM_Play200Moves(benchmark::State& state) {
    std::string error;
    const auto tokens = *ParseMoveTokens(Moves(200), error);
    for (auto _ : state) {
        std::unique_ptr<Game> game = Started();
        PlayMoves(*game, tokens);
        benchmark::DoNotOptimize(game->Mission()->State().stepStorage.steps);
    }
}
BENCHMARK(BM_Play200Moves)->Unit(benchmark::kMillisecond);

// One accepted tap: the frame that reads the release, moves the hero, resolves the turn and
// refreshes markers, buttons and histories (the pressing frame and the frames between taps are
// not timed).
void BM_TapToTurn(benchmark::State& state) {
    std::unique_ptr<Game> game = Started();
    engine::Engine& engine = game->engine();
    NinjaController& mission = *game->Mission();
    int column = 2;
    for (auto _ : state) {
        state.PauseTiming();
        std::int32_t x = 0;
        std::int32_t y = 0;
        mission.boardView.FindHero(x, y);
        column = x == 2 ? 3 : 2;
        engine.inputQueue().Tap(*CellScreenPoint(mission, column, y), engine.clock().realTime());
        engine.Frame(engine::Engine::kHeadlessDt);  // the press
        state.ResumeTiming();
        engine.Frame(engine::Engine::kHeadlessDt);  // the release: the turn
        state.PauseTiming();
        game->RunFor(0.5);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TapToTurn)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
