// One turn shown by the mission's view, on the patrol bench board (30x30, 100 patrol droids)
// and on the mixed one (30x30, every kind): the cost per entity of the rules resolving it and
// the view playing its events, and of storing it in the histories (the hero's and every
// entity's).
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench_boards.hpp"
#include "bench_mission.hpp"
#include "entities/droid.hpp"
#include "rules/mission_rules.hpp"

namespace {

using namespace quon;

using Board = MapDescription (*)();

// Every entry of the board is built: the figures are of the whole board or of nothing.
bool Loaded(benchmark::State& state, const bench::Mission& m, const MapDescription& map) {
    if (m.controller == nullptr || m.controller->State().entities.size() != map.AllEntries().size()) {
        state.SkipWithError("the bench board did not load");
        return false;
    }
    return true;
}

void BM_TurnThroughView(benchmark::State& state, Board board) {
    const MapDescription map = board();
    bench::Mission m(map);
    if (!Loaded(state, m, map)) return;
    NinjaController& c = *m.controller;
    const std::size_t entities = c.State().entities.size();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // A step along the empty last row: a turn like any other, with no button flash.
        c.ApplyCommand(MissionCommand::Step(c.State().heroX % 2 == 0 ? MoveDir::left : MoveDir::right));
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        // Turns come at least 0.47 s apart: the aims they started have run by the next one.
        m.game->RunFor(0.2);
    }
    if (!c.State().killMessages.empty() || c.State().ninjaValues.alarms != 0 || c.State().entities.size() != entities) {
        state.SkipWithError("the hero was seen: the figure would not be of plain turns");
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(entities));  // entity-turns
    state.counters["entities"] = static_cast<double>(entities);
    state.counters["per_entity_turn"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(entities),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                           benchmark::Counter::kIs1000);
}
BENCHMARK_CAPTURE(BM_TurnThroughView, patrol, bench::PatrolBoard)->UseManualTime();
BENCHMARK_CAPTURE(BM_TurnThroughView, mixed, bench::MixedBoard)->UseManualTime();

void BM_StoreTurn(benchmark::State& state, Board board) {
    const MapDescription map = board();
    bench::Mission m(map);
    if (!Loaded(state, m, map)) return;
    for (auto _ : state) {
        rules::StoreTurn(m.controller->State());
    }
}
BENCHMARK_CAPTURE(BM_StoreTurn, patrol, bench::PatrolBoard);
BENCHMARK_CAPTURE(BM_StoreTurn, mixed, bench::MixedBoard);

}  // namespace

BENCHMARK_MAIN();
