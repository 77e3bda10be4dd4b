// The mission rules over their state value on the patrol bench board (30x30, 100 patrol
// droids): copying a running mission, as a solver or a rewind tool does for every branch, and
// one turn applied straight to the rules, with no scene and no clock, then its two parts: the
// entities' answers and the histories it stores.
#include <benchmark/benchmark.h>

#include "bench_boards.hpp"
#include "rules/mission_rules.hpp"

namespace {

using namespace quon;

MissionState Started() { return NewMission(MakeMissionSetup(bench::PatrolBoard(), {}, {})); }

bool Plain(const MissionState& state) {
    return !state.failed && state.killMessages.empty() && state.ninjaValues.alarms == 0;
}

void PerEntityTurn(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * bench::kPatrolDroids);  // entity-turns
    state.counters["per_entity_turn"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * bench::kPatrolDroids,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}

void BM_CopyMissionState(benchmark::State& state) {
    MissionState mission = Started();
    for (int turn = 0; turn < 10; ++turn) Apply(mission, MissionCommand::Skip());  // full histories
    for (auto _ : state) {
        MissionState copy = mission;
        benchmark::DoNotOptimize(copy);
    }
    state.counters["entities"] = static_cast<double>(mission.entities.size());
    state.counters["bytes"] = static_cast<double>(sizeof(MissionState) + mission.entities.size() * sizeof(EntityState));
}
BENCHMARK(BM_CopyMissionState);

void BM_ApplySkip(benchmark::State& state) {
    MissionState mission = Started();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Apply(mission, MissionCommand::Skip()));
    }
    if (!Plain(mission) || mission.entities.size() != static_cast<std::size_t>(bench::kPatrolDroids)) {
        state.SkipWithError("the hero was seen: the figure would not be of plain turns");
    }
    PerEntityTurn(state);
}
BENCHMARK(BM_ApplySkip);

// The same turn's resolution alone, into a list of events that is reused: Apply without the
// history it stores (rules::StoreTurn) and without allocating its events.
void BM_ResolveTurn(benchmark::State& state) {
    MissionState mission = Started();
    TurnEvents events;
    for (auto _ : state) {
        events.clear();
        rules::UpdateDroids(mission, mission.heroX, mission.heroY, mission.heroX, mission.heroY, events);
        benchmark::DoNotOptimize(events.data());
    }
    if (!Plain(mission)) {
        state.SkipWithError("the hero was seen: the figure would not be of plain turns");
    }
    PerEntityTurn(state);
}
BENCHMARK(BM_ResolveTurn);

void BM_StoreTurn(benchmark::State& state) {
    MissionState mission = Started();
    for (auto _ : state) {
        rules::StoreTurn(mission);
    }
    PerEntityTurn(state);
}
BENCHMARK(BM_StoreTurn);

}  // namespace

BENCHMARK_MAIN();
