// Cost of building a mission: LoadMap1 on a 7x13 board with 40 entities, alone and with the
// two frames after it in which the entities register (0.02 s at 60 frames a second). The
// idle-frames figure is what those two frames cost on a board that is already built.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <iostream>

#include "bench_mission.hpp"

namespace {

using namespace quon;

constexpr int kRegistrationFrames = 2;  // 2/60 s > 0.02 s

MapDescription BenchMap() {
    MapDescription map;
    map.name = "bench";
    map.XSize = 7;
    map.YSize = 13;
    map.heroXPos = 3;
    map.heroYPos = 12;
    map.ExitX = 6;
    map.tileReplaces = {{1, 6, 0, 3}};
    constexpr std::array kinds{DroidType::robot,  DroidType::alerted, DroidType::fastalerted,
                               DroidType::turret, DroidType::hunter,  DroidType::droidRadar,
                               DroidType::droidDisguise, DroidType::mine, DroidType::trap,
                               DroidType::train};
    for (int i = 0; i < 40; ++i) {
        DroidDescription d;
        d.index = i;
        d.xpos = (i * 3) % 7;
        d.ypos = i % 12;
        d.lookR = i % 2 == 0;
        if (i < 25) {
            d.droidType = kinds[static_cast<std::size_t>(i) % kinds.size()];
            d.artifactType = i % 4 == 0 ? ArtifactType::access : ArtifactType::none;
            map.droids.push_back(d);
        } else if (i < 30) {
            d.droidType = DroidType::blocked;
            map.blocks1.push_back(d);
        } else {
            d.droidType = i % 2 == 0 ? DroidType::card : DroidType::secretCard;
            d.artifactType = ArtifactType::QuonMetall;
            d.lootAmount = 2;
            map.cards3.push_back(d);
        }
    }
    map.keyTileConnections = {{0, 25}, {4, 26}, {30, 27}};
    return map;
}

// A mission on the bench board; the figures mean nothing without one, so a content fault ends
// the run.
bench::Mission Started() {
    bench::Mission m(BenchMap());
    if (!m.game) {
        std::cerr << "loadmap_bench: content does not load: " << m.loadError << '\n';
        std::exit(1);
    }
    return m;
}

void BM_LoadMap1(benchmark::State& state) {
    bench::Mission m = Started();
    for (auto _ : state) {
        m.controller->LoadMap1();
        state.PauseTiming();
        m.Frames(kRegistrationFrames);  // registration and removal of the old board, untimed
        state.ResumeTiming();
    }
    state.counters["entities"] = static_cast<double>(m.controller->boardView.ninjaEnemies.size());
}
BENCHMARK(BM_LoadMap1)->Unit(benchmark::kMicrosecond);

void BM_LoadMap1WithRegistration(benchmark::State& state) {
    bench::Mission m = Started();
    for (auto _ : state) {
        m.controller->LoadMap1();
        m.Frames(kRegistrationFrames);
    }
    state.counters["entities"] = static_cast<double>(m.controller->boardView.ninjaEnemies.size());
}
BENCHMARK(BM_LoadMap1WithRegistration)->Unit(benchmark::kMicrosecond);

void BM_IdleFramesOnBuiltBoard(benchmark::State& state) {
    bench::Mission m = Started();
    for (auto _ : state) {
        m.Frames(kRegistrationFrames);
    }
}
BENCHMARK(BM_IdleFramesOnBuiltBoard)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
