// One turn on a 30x30 board with 100 patrol droids, shown by the mission's view: the cost per
// entity of the rules resolving it and the view playing its events, and of storing it in the
// histories (the hero's and every entity's).
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench_boards.hpp"
#include "bench_mission.hpp"
#include "entities/droid.hpp"
#include "rules/mission_rules.hpp"

namespace {

using namespace quon;

constexpr std::int32_t kDroids = bench::kPatrolDroids;

MapDescription Board() { return bench::PatrolBoard(); }

void BM_TurnThroughView(benchmark::State& state) {
    bench::Mission m(Board());
    if (m.controller == nullptr || m.controller->ninjaEnemies.size() != kDroids) {
        state.SkipWithError("the bench board did not load");
        return;
    }
    NinjaController& c = *m.controller;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // A step along the empty last row: a turn like any other, with no button flash.
        c.ApplyCommand(MissionCommand::Step(c.State().heroX % 2 == 0 ? MoveDir::left : MoveDir::right));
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
