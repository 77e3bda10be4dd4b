// Cost of a label's text: the wrapper alone over a whole text (linear: twice the characters,
// twice the time), and a text of that length drawn into a fresh texture at the briefing's size,
// which holds only what one texture can show whatever the length.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "engine/text_wrap.hpp"
#include "frontend/font_locator.hpp"
#include "frontend/text_cache.hpp"

namespace {

using namespace quon;

std::string Words(std::size_t chars) {
    std::string text;
    while (text.size() < chars) text += "the hero crosses the rooms of a craft ";
    text.resize(chars);
    return text;
}

void BM_WrapWholeText(benchmark::State& state) {
    const std::string text = Words(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        auto lines = engine::WrapText(text, 800, [](char32_t c) { return c == U' ' ? 7 : 13; }, text.size());
        benchmark::DoNotOptimize(lines);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WrapWholeText)->Arg(1'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void BM_RenderDescription(benchmark::State& state) {
    const auto font = frontend::LocateFont("");
    if (!font || TTF_Init() != 0) {
        state.SkipWithError("no font");
        return;
    }
    frontend::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888));
    frontend::RendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
    const std::string text = Words(static_cast<std::size_t>(state.range(0)));
    int lines = 0;
    for (auto _ : state) {
        frontend::TextCache cache(renderer.get(), *font);
        const frontend::TextTexture t = cache.Render(text, 24, 800, engine::TextAlign::Left);
        benchmark::DoNotOptimize(t);
        lines = t.h;
    }
    state.counters["height_px"] = lines;
    TTF_Quit();
}
BENCHMARK(BM_RenderDescription)->Arg(1'000)->Arg(100'000)->Arg(15'000'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
