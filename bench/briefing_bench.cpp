// Cost of leaving the briefing for the mission: Go's own work (the equipped devices in slot
// order), the mission scene loaded and built on the briefed map with three devices equipped,
// and its first picture drawn with every sprite rasterised anew (a software renderer at
// 1280x720, as a cold start has it). The authored waits (the shade's 0.4 s, the mission's
// first snapshot after 0.3 s) are left out: only the frames that do the work run.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <iostream>
#include <memory>

#include "screens/base/inventory.hpp"
#include "engine/engine.hpp"
#include "frontend/font_locator.hpp"
#include "frontend/scene_renderer.hpp"
#include "frontend/sprite_cache.hpp"
#include "frontend/text_cache.hpp"
#include "content/motion.hpp"
#include "mission/device_spec.hpp"
#include "mission/mission_scene.hpp"
#include "mission/ninja_controller.hpp"
#include "progress/quon_level_mapper.hpp"
#include "screens/game.hpp"
#include "screens/screen_scenes.hpp"

namespace {

using namespace quon;

constexpr int kWidth = 1280, kHeight = 720;
const char* const kContent = QUON_SOURCE_DIR "/content";

[[noreturn]] void Fail(const std::string& what) {
    std::cerr << "briefing_bench: " << what << '\n';
    std::exit(1);
}

struct Briefing {
    std::unique_ptr<Game> game;
    MapDescription map;
    std::vector<NinjaDevice> devices;

    Briefing() {
        ContentErrors errors;
        game = Game::Load({.contentDir = kContent, .engine = {.screenSize = {kWidth, kHeight}}}, errors);
        if (!game) Fail("content does not load: " + (errors.empty() ? "" : errors.front().ToString()));
        std::optional<MapDescription> loaded =
            game->content().LoadMapFile(std::filesystem::path(kContent) / "maps" / "reactor.json", errors);
        if (!loaded) Fail("the briefed map does not load");
        map = *loaded;
        std::string problem;
        std::optional<std::vector<NinjaDevice>> equipped =
            DevicesFromSpec("Shield:2,PhaseDoor:1,Hack:1", game->keeper(), problem);
        if (!equipped) Fail(problem);
        devices = *equipped;
    }

    // The briefing on screen, as the player sees it before pressing Go.
    base::Inventory& Open() {
        QuonLevelMapper& keeper = game->keeper();
        keeper.expectMapToLoad = true;
        keeper.mapL = map;
        keeper.devicesToLoad = devices;
        game->engine().scenes().LoadScene(kBriefingScene);
        game->RunFor(0.1);
        auto* inventory = game->engine().FindComponent<base::Inventory>();
        if (inventory == nullptr) Fail("the briefing did not open");
        return *inventory;
    }

    // Go's work and the frames that load and build the mission.
    NinjaController& Go(base::Inventory& inventory) {
        inventory.SetDevices();
        game->engine().scenes().LoadScene(std::string(kMissionScene));
        for (int frame = 0; frame < 10 && game->Mission() == nullptr; ++frame) {
            game->engine().Frame(engine::Engine::kHeadlessDt);
        }
        game->engine().Frame(engine::Engine::kHeadlessDt);  // the mission's Start builds the board
        NinjaController* mission = game->Mission();
        if (mission == nullptr) Fail("the mission did not start");
        return *mission;
    }
};

void BM_BriefingToMission(benchmark::State& state) {
    Briefing briefing;
    std::size_t entities = 0;
    for (auto _ : state) {
        state.PauseTiming();
        base::Inventory& inventory = briefing.Open();
        state.ResumeTiming();
        entities = briefing.Go(inventory).boardView.ninjaEnemies.size();
    }
    state.counters["entities"] = static_cast<double>(entities);
}
BENCHMARK(BM_BriefingToMission)->Unit(benchmark::kMillisecond);

// The same, then the mission's first frame drawn with a sprite cache of its own, so every
// sprite on screen is read and rasterised.
void BM_BriefingToMissionDrawn(benchmark::State& state) {
    if (SDL_Init(0) != 0 || TTF_Init() != 0) Fail(std::string("SDL does not start: ") + SDL_GetError());
    Briefing briefing;
    ContentErrors errors;
    const MotionLibrary motion = MotionLibrary::Load(std::filesystem::path(kContent) / "animations.json", errors);
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
    std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer(SDL_CreateSoftwareRenderer(surface.get()),
                                                                           SDL_DestroyRenderer);
    if (!renderer) Fail(std::string("no software renderer: ") + SDL_GetError());
    const std::string font = frontend::LocateFont("").value_or("");
    std::size_t textures = 0;
    for (auto _ : state) {
        state.PauseTiming();
        base::Inventory& inventory = briefing.Open();
        state.ResumeTiming();
        briefing.Go(inventory);
        frontend::SpriteCache sprites(renderer.get(), std::filesystem::path(kContent) / "sprites");
        frontend::TextCache text(renderer.get(), font);
        frontend::SceneRenderer scene(renderer.get(), sprites, text, motion);
        scene.Draw(briefing.game->engine(), 1.0f / 60);
        SDL_RenderPresent(renderer.get());
        textures = sprites.texture_count();
    }
    state.counters["textures"] = static_cast<double>(textures);
    TTF_Quit();
    SDL_Quit();
}
BENCHMARK(BM_BriefingToMissionDrawn)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
