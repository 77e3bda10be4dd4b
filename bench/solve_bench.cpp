// The solver: states expanded per second on one core (the sample, the hazards board and the
// 30x30 patrol bench board of 100 droids, a second of search each), the time to solve every
// shipped map for both goals with the devices its stored runs assume, and one hint on the
// largest shipped map from its start.
#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench_boards.hpp"
#include "content/map_solutions.hpp"
#include "mission/device_spec.hpp"
#include "mission/mission_start.hpp"
#include "progress/quon_level_mapper.hpp"
#include "rules/hint.hpp"
#include "rules/mission_rules.hpp"
#include "rules/solver.hpp"
#include "screens/game.hpp"
#include "shipped_maps.hpp"

namespace {

using namespace quon;
namespace fs = std::filesystem;

const fs::path& kMaps = bench::kShippedMaps;

Game& TheGame() {
    static const std::unique_ptr<Game> game = [] {
        ContentErrors errors;
        GameOptions options;
        options.contentDir = QUON_SOURCE_DIR "/content";
        return Game::Load(std::move(options), errors);
    }();
    return *game;
}

// A shipped map's start as quon-solve makes it, with `devices` (a --devices SPEC) equipped.
MissionState ShippedStart(const std::string& name, const std::string& devices = "") {
    Game& game = TheGame();
    ContentErrors errors;
    std::optional<MapDescription> map = game.content().LoadMapFile(kMaps / (name + ".json"), errors, nullptr);
    std::string error;
    std::optional<std::vector<NinjaDevice>> equipped = DevicesFromSpec(devices, game.keeper(), error);
    return NewMissionFromKeeper(std::move(*map), std::move(*equipped), game.keeper(), 0);
}

// The search, stopped after `seconds` when it has not ended by then.
Solution SolveFor(const MissionState& start, const SolveOptions& options, double seconds) {
    Solution solution;
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    std::jthread search([&](std::stop_token stop) {
        Solution found = Solve(start, options, std::move(stop));
        const std::lock_guard lock(mutex);
        solution = std::move(found);
        finished = true;
        done.notify_all();
    });
    std::unique_lock lock(mutex);
    if (!done.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return finished; })) {
        search.request_stop();
    }
    lock.unlock();
    search.join();
    return solution;
}

void Expand(benchmark::State& bench, const MissionState& start) {
    std::uint64_t expanded = 0;
    for (auto _ : bench) {
        expanded += SolveFor(start, {.goal = SolveGoal::complete, .maxTurns = 200}, 1.0).expanded;
    }
    bench.counters["expanded/s"] = benchmark::Counter(static_cast<double>(expanded), benchmark::Counter::kIsRate);
}

void BM_ExpandSample(benchmark::State& bench) { Expand(bench, ShippedStart("sample")); }
void BM_ExpandHazards(benchmark::State& bench) { Expand(bench, ShippedStart("hazards")); }
void BM_ExpandPatrolBoard(benchmark::State& bench) {
    Expand(bench, NewMission(MakeMissionSetup(bench::PatrolBoard(), {}, {})));
}
BENCHMARK(BM_ExpandSample)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_ExpandHazards)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_ExpandPatrolBoard)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

struct Problem {
    std::string map;
    SolveGoal goal;
    std::string devices;
};

// Every stored run of the shipped maps: its map, goal and devices.
std::vector<Problem> StoredRuns() {
    std::vector<Problem> runs;
    for (const auto& entry : fs::directory_iterator(kMaps)) {
        if (!IsSolutionsFile(entry.path())) continue;
        std::ifstream in(entry.path());
        const nlohmann::json stored = nlohmann::json::parse(in, nullptr, false);
        const std::string map = MapFileOf(entry.path()).stem().string();
        for (const auto& [key, goal] : {std::pair{"exit", SolveGoal::exit}, std::pair{"complete", SolveGoal::complete}}) {
            if (stored.contains(key)) runs.push_back({map, goal, stored[key].value("devices", "")});
        }
    }
    return runs;
}

// Each stored run searched again from its map's start (a minute at most each).
void BM_SolveEveryShippedMap(benchmark::State& bench) {
    const std::vector<Problem> runs = StoredRuns();
    std::uint64_t expanded = 0;
    std::int64_t solved = 0;
    for (auto _ : bench) {
        for (const Problem& run : runs) {
            const Solution s = SolveFor(ShippedStart(run.map, run.devices), {.goal = run.goal, .maxTurns = 200}, 60);
            expanded += s.expanded;
            solved += s.status == Solution::Status::solved ? 1 : 0;
        }
    }
    bench.counters["runs"] = static_cast<double>(runs.size());
    bench.counters["solved"] = static_cast<double>(solved);
    bench.counters["expanded/s"] = benchmark::Counter(static_cast<double>(expanded), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SolveEveryShippedMap)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// A hint on the largest shipped board, from its start.
void BM_HintOnTheLargestMap(benchmark::State& bench) {
    const std::string name = bench::LargestShippedMap().stem().string();
    bench.SetLabel(name);
    const MissionState start = ShippedStart(name);
    for (auto _ : bench) {
        benchmark::DoNotOptimize(NextMove(start, {}).commands.size());
    }
}
BENCHMARK(BM_HintOnTheLargestMap)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
