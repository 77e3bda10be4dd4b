// The editor's live proof: the time from an edit to the solver's answer (par, then the complete
// run) on the largest shipped map, with the devices its stored exit run equips, alone and with
// the check the editor's screen makes before it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "editor/live_proof.hpp"
#include "editor/map_editor.hpp"
#include "editor/map_save.hpp"
#include "mission/device_spec.hpp"
#include "screens/game.hpp"
#include "shipped_maps.hpp"

namespace {

using namespace quon;
namespace fs = std::filesystem;

void BM_EditToProofOnTheLargestMap(benchmark::State& bench) {
    ContentErrors errors;
    GameOptions options;
    options.contentDir = QUON_SOURCE_DIR "/content";
    const std::unique_ptr<Game> game = Game::Load(std::move(options), errors);
    const fs::path file = bench::LargestShippedMap();
    std::optional<MapDescription> map = game->content().LoadMapFile(file, errors);
    if (!map) {
        bench.SkipWithError("the largest map does not load");
        return;
    }
    std::string error;
    const std::optional<std::vector<NinjaDevice>> devices =
        DevicesFromSpec(map->DevicesNeeded(), game->keeper(), error);
    MapEditor editor(game->content().Devices(), game->content().Notes(), std::move(*map));
    std::string answer;
    std::int32_t edits = 0;
    const bool checked = bench.range(0) == 1;
    for (auto _ : bench) {
        // An edit the board does not see, so every proof searches the same map.
        (void)editor.SetMapField(MapField::title, "edit " + std::to_string(++edits));
        // The editor's screen proves the map as the loader reads it back from the written file.
        const MapDescription* proven = &editor.Map();
        SaveResult check;
        if (checked) {
            check = CheckMap(editor.Map(), game->content(), file.filename().string());
            if (!check.loaded) {
                bench.SkipWithError("the loader refuses the written map");
                return;
            }
            proven = &*check.loaded;
        }
        answer = ProveMap(*proven, devices.value_or(std::vector<NinjaDevice>{}),
                          {.budget = std::chrono::seconds(60)})
                     .Text();
    }
    bench.SetLabel(file.stem().string() + ": " + answer);
}
// 0: the proof alone; 1: with the screen's check first (written, read back by the loader).
BENCHMARK(BM_EditToProofOnTheLargestMap)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
BENCHMARK_MAIN();
