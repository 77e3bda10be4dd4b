// One turn on a 30x30 board with 100 patrol droids, shown by the mission's view: the cost per
// entity of the rules resolving it and the view playing its events, and of storing it in the
// histories (the hero's and every entity's).
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench_mission.hpp"
#include "entities/droid.hpp"
#include "rules/mission_rules.hpp"

namespace {

using namespace quon;

constexpr std::int32_t kSide = 30;
constexpr std::int32_t kDroids = 100;

// Droids walk rows 0..28, four kinds of walk mixed; the hero waits on the empty last row, so
// every droid takes its whole turn (step, sight, collision, crossing, shot) without ending it.
MapDescription Board() {
    MapDescription map;
    map.name = "bench";
    map.XSize = kSide;
    map.YSize = kSide;
    map.heroXPos = kSide / 2;
    map.heroYPos = kSide - 1;
    map.ExitX = 0;
    map.ExitY = 0;
    const DroidType kinds[] = {DroidType::robot, DroidType::alerted, DroidType::fastalerted,
                               DroidType::robot};
    for (std::int32_t i = 0; i < kDroids; ++i) {
        DroidDescription d;
        d.droidType = kinds[i % 4];
        d.xpos = (i * 7) % kSide;
        d.ypos = i % (kSide - 1);
        d.lookR = i % 2 == 0;
        d.index = i;
        map.droids.push_back(d);
    }
    return map;
}

void BM_TurnThroughView(benchmark::State& state) {
    bench::Mission m(Board());
    if (m.controller == nullptr || m.controller->ninjaEnemies.size() != kDroids) {
        state.SkipWithError("the bench board did not load");
        return;
    }
    NinjaController& c = *m.controller;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        c.ApplyCommand(MissionCommand::Skip());
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        // Turns come at least 0.47 s apart: the aims they started have run by the next one.
        m.game->RunFor(0.2);
    }
    if (!c.State().killMessages.empty() || c.State().ninjaValues.alarms != 0) {
        state.SkipWithError("the hero was seen: the figure would not be of plain turns");
    }
    state.SetItemsProcessed(state.iterations() * kDroids);  // entity-turns
    state.counters["per_entity_turn"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kDroids,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                           benchmark::Counter::kIs1000);
}
BENCHMARK(BM_TurnThroughView)->UseManualTime();

void BM_StoreTurn(benchmark::State& state) {
    bench::Mission m(Board());
    if (m.controller == nullptr || m.controller->ninjaEnemies.size() != kDroids) {
        state.SkipWithError("the bench board did not load");
        return;
    }
    for (auto _ : state) {
        rules::StoreTurn(m.controller->State());
    }
}
BENCHMARK(BM_StoreTurn);

}  // namespace

BENCHMARK_MAIN();
