// Cost of opening a hub: the scene built from its description and its first frames (the rooms,
// locks and displays starting), leaving out the authored waits and fades; then the same with
// the first frame drawn at 1920x1080 by the window's renderer into a surface, once with every
// sprite rasterised afresh (the first picture the window draws), with only the shared black
// shade rasterised already (the first visit after the splash), and from a warm sprite cache
// (a return).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <iostream>
#include <memory>

#include "bench_drawing.hpp"
#include "screens/game.hpp"

namespace {

using namespace quon;

// Built at the end of the frame after the request, started on the one after; a third lets the
// rooms' own starts and the 0.01 s wait of the hub run.
constexpr int kFirstFrames = 3;
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

std::unique_ptr<Game> LoadGame() {
    ContentErrors errors;
    GameOptions options;
    options.contentDir = QUON_SOURCE_DIR "/content";
    options.engine.screenSize = {kWidth, kHeight};
    std::unique_ptr<Game> game = Game::Load(std::move(options), errors);
    if (!game) {
        std::cerr << "hub_bench: content does not load: " << (errors.empty() ? "" : errors.front().ToString()) << '\n';
        std::exit(1);
    }
    return game;
}

void OpenHub(Game& game) {
    game.engine().scenes().LoadScene("cmp01");
    for (int i = 0; i < kFirstFrames; ++i) game.engine().Frame(engine::Engine::kHeadlessDt);
}

void BM_OpenHub(benchmark::State& state) {
    std::unique_ptr<Game> game = LoadGame();
    const int before = game->engine().scenes().loadCount();
    for (auto _ : state) OpenHub(*game);
    state.counters["loads"] = benchmark::Counter(game->engine().scenes().loadCount() - before, benchmark::Counter::kAvgIterations);
    state.counters["components"] =
        static_cast<double>(game->engine().root().GetComponentsInChildren<engine::Component>(true).size());
}
BENCHMARK(BM_OpenHub)->Unit(benchmark::kMillisecond);

void BM_OpenAndDrawHubFirstVisit(benchmark::State& state) {
    std::unique_ptr<Game> game = LoadGame();
    bench::Drawing drawing(kWidth, kHeight);
    for (auto _ : state) {
        state.PauseTiming();
        drawing.Fresh();
        state.ResumeTiming();
        OpenHub(*game);
        drawing.Draw(game->engine());
    }
    state.counters["textures"] = static_cast<double>(drawing.sprites->texture_count());
}
BENCHMARK(BM_OpenAndDrawHubFirstVisit)->Unit(benchmark::kMillisecond);

// The hub as the game first meets it: the black shade every screen shares was drawn already
// (by the splash), the hub's own pictures not yet.
void BM_OpenAndDrawHubAfterSplash(benchmark::State& state) {
    std::unique_ptr<Game> game = LoadGame();
    bench::Drawing drawing(kWidth, kHeight);
    for (auto _ : state) {
        state.PauseTiming();
        drawing.Fresh();
        drawing.sprites->Texture("shade", kWidth, kHeight);
        state.ResumeTiming();
        OpenHub(*game);
        drawing.Draw(game->engine());
    }
    state.counters["textures"] = static_cast<double>(drawing.sprites->texture_count());
}
BENCHMARK(BM_OpenAndDrawHubAfterSplash)->Unit(benchmark::kMillisecond);

void BM_OpenAndDrawHubReturn(benchmark::State& state) {
    std::unique_ptr<Game> game = LoadGame();
    bench::Drawing drawing(kWidth, kHeight);
    OpenHub(*game);
    drawing.Draw(game->engine());
    for (auto _ : state) {
        OpenHub(*game);
        drawing.Draw(game->engine());
    }
}
BENCHMARK(BM_OpenAndDrawHubReturn)->Unit(benchmark::kMillisecond);

// One more frame of the open hub, drawn: what it costs to stay on it.
void BM_HubFrameDrawn(benchmark::State& state) {
    std::unique_ptr<Game> game = LoadGame();
    bench::Drawing drawing(kWidth, kHeight);
    OpenHub(*game);
    drawing.Draw(game->engine());
    for (auto _ : state) {
        game->engine().Frame(engine::Engine::kHeadlessDt);
        drawing.Draw(game->engine());
    }
}
BENCHMARK(BM_HubFrameDrawn)->Unit(benchmark::kMillisecond);

// Two seconds: every screen's opening shade is gone by then.
constexpr int kSettleFrames = 120;

void BM_SteadyScreenFrameDrawn(benchmark::State& state, const char* scene) {
    std::unique_ptr<Game> game = LoadGame();
    bench::Drawing drawing(kWidth, kHeight);
    game->engine().scenes().LoadScene(scene);
    for (int i = 0; i < kSettleFrames; ++i) {
        game->engine().Frame(engine::Engine::kHeadlessDt);
        drawing.Draw(game->engine());
    }
    for (auto _ : state) {
        game->engine().Frame(engine::Engine::kHeadlessDt);
        drawing.Draw(game->engine());
    }
    if (game->engine().scenes().activeScene() != scene) state.SkipWithError("the screen left by itself");
}
BENCHMARK_CAPTURE(BM_SteadyScreenFrameDrawn, hub, "cmp01")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SteadyScreenFrameDrawn, factory, "NinjaFactory")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SteadyScreenFrameDrawn, splash, "Splash")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
