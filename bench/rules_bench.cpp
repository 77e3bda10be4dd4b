// The mission rules over their state value, on the patrol bench board (30x30, 100 patrol
// droids) and on the mixed one (30x30, every kind): copying a running mission, as a solver or a
// rewind tool does for every branch, and one turn applied straight to the rules, with no scene
// and no clock, then its two parts: the entities' answers and the histories it stores.
#include <benchmark/benchmark.h>

#include "bench_boards.hpp"
#include "content/content.hpp"
#include "rules/mission_rules.hpp"
#include "rules/skill_table.hpp"

namespace {

using namespace quon;

using Board = MapDescription (*)();

MissionState Started(Board board, std::vector<NinjaDevice> devices = {}) {
    return NewMission(MakeMissionSetup(board(), std::move(devices), {}));
}

// Four devices of the content at their highest levels, two of them with passive skills that run
// every turn (diagonal steps, mine sense) and mission-start skills; none when the content fails.
std::vector<NinjaDevice> FourDevices() {
    ContentErrors errors;
    const Content content = Content::LoadCatalogue(QUON_SOURCE_DIR "/content", SkillShapeOfType, errors);
    std::vector<NinjaDevice> devices;
    for (const QuonDeviceIdentifier kind : {QuonDeviceIdentifier::Distorter, QuonDeviceIdentifier::ShellInductor,
                                            QuonDeviceIdentifier::Shield, QuonDeviceIdentifier::DistantCharge}) {
        if (const NinjaDevice* prefab = content.Devices().Find(kind)) {
            NinjaDevice device = *prefab;
            for (NinjaDeviceUpgrade& level : device.upgradeCosts) level.isActive = true;
            devices.push_back(std::move(device));
        }
    }
    return devices;
}

bool Plain(const MissionState& state) {
    return !state.failed && state.killMessages.empty() && state.ninjaValues.alarms == 0;
}

void PerEntityTurn(benchmark::State& state, const MissionState& mission) {
    const auto entities = static_cast<double>(mission.entities.size());
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(mission.entities.size()));
    state.counters["entities"] = entities;
    state.counters["per_entity_turn"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * entities,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}

void BM_CopyMissionState(benchmark::State& state, Board board) {
    MissionState mission = Started(board);
    for (int turn = 0; turn < 10; ++turn) Apply(mission, MissionCommand::Skip());  // full histories
    for (auto _ : state) {
        MissionState copy = mission;
        benchmark::DoNotOptimize(copy);
    }
    state.counters["entities"] = static_cast<double>(mission.entities.size());
    state.counters["bytes"] = static_cast<double>(sizeof(MissionState) + mission.entities.size() * sizeof(EntityState));
}
BENCHMARK_CAPTURE(BM_CopyMissionState, patrol, bench::PatrolBoard);
BENCHMARK_CAPTURE(BM_CopyMissionState, mixed, bench::MixedBoard);

// Skips on the started mission, reported per entity-turn; a turn that saw the hero spoils it.
void MeasureSkips(benchmark::State& state, MissionState& mission) {
    const std::size_t entities = mission.entities.size();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Apply(mission, MissionCommand::Skip()));
    }
    if (!Plain(mission) || mission.entities.size() != entities) {
        state.SkipWithError("the hero was seen: the figure would not be of plain turns");
    }
    PerEntityTurn(state, mission);
}

void BM_ApplySkip(benchmark::State& state, Board board) {
    MissionState mission = Started(board);
    MeasureSkips(state, mission);
}
BENCHMARK_CAPTURE(BM_ApplySkip, patrol, bench::PatrolBoard);
BENCHMARK_CAPTURE(BM_ApplySkip, mixed, bench::MixedBoard);

// The same turn with four devices equipped: its passive skills run once the entities are done.
void BM_ApplySkipEquipped(benchmark::State& state, Board board) {
    std::vector<NinjaDevice> devices = FourDevices();
    if (devices.size() != 4) {
        state.SkipWithError("the content's devices did not load");
        return;
    }
    MissionState mission = Started(board, std::move(devices));
    MeasureSkips(state, mission);
}
BENCHMARK_CAPTURE(BM_ApplySkipEquipped, mixed, bench::MixedBoard);

// The same turn's resolution alone, into a list of events that is reused: Apply without the
// history it stores (rules::StoreTurn) and without allocating its events.
void BM_ResolveTurn(benchmark::State& state, Board board) {
    MissionState mission = Started(board);
    TurnEvents events;
    for (auto _ : state) {
        events.clear();
        rules::UpdateDroids(mission, mission.heroX, mission.heroY, mission.heroX, mission.heroY, events);
        benchmark::DoNotOptimize(events.data());
    }
    if (!Plain(mission)) {
        state.SkipWithError("the hero was seen: the figure would not be of plain turns");
    }
    PerEntityTurn(state, mission);
}
BENCHMARK_CAPTURE(BM_ResolveTurn, patrol, bench::PatrolBoard);
BENCHMARK_CAPTURE(BM_ResolveTurn, mixed, bench::MixedBoard);

void BM_StoreTurn(benchmark::State& state, Board board) {
    MissionState mission = Started(board);
    for (auto _ : state) {
        rules::StoreTurn(mission);
    }
    PerEntityTurn(state, mission);
}
BENCHMARK_CAPTURE(BM_StoreTurn, patrol, bench::PatrolBoard);
BENCHMARK_CAPTURE(BM_StoreTurn, mixed, bench::MixedBoard);

}  // namespace

BENCHMARK_MAIN();
