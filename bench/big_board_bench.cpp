// Frame and turn cost of the largest boards the loader accepts: a bare 256x256 board, the same
// with 4096 radars watching radius 256 (every one of them the whole board), and a narrow board
// 256 rows tall whose view shows a few rows of it. A frame is the engine's frame and the
// window's renderer drawing it at 1280x720 into a software surface, the mission settled (its
// glides and fades run); a turn is one step through the mission's view.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "bench_boards.hpp"
#include "bench_mission.hpp"
#include "bench_drawing.hpp"
#include "engine/render_list.hpp"
#include "rules/mission_rules.hpp"

namespace {

using namespace quon;

constexpr int kWidth = 1280, kHeight = 720;
constexpr std::int32_t kSide = MapDescription::kMaxBoardSide;

MapDescription EmptyBoard() { return bench::BlankBoard(kSide, kSide); }

// As many radars as a map may hold, each on a cell of its own off the hero's row.
MapDescription RadarBoard() {
    MapDescription map = bench::BlankBoard(kSide, kSide);
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(MapDescription::kMaxEntities); ++i) {
        DroidDescription d;
        d.droidType = DroidType::droidRadar;
        d.index = i;
        d.xpos = (i % 64) * 4;  // a radar every fourth cell of every fourth row
        d.ypos = (i / 64) * 4;
        d.RadarRadius = kSide;
        map.droids.push_back(d);
    }
    return map;
}

MapDescription TallBoard() { return bench::BlankBoard(7, kSide); }

using MakeBoard = MapDescription (*)();

struct BigMission {
    MapDescription map;
    bench::Mission mission;
    explicit BigMission(MakeBoard board) : map(board()), mission(map, engine::Vec2{kWidth, kHeight}) {}
    bool Loaded(benchmark::State& state) const {
        if (mission.controller == nullptr || mission.controller->State().entities.size() != map.AllEntries().size()) {
            state.SkipWithError("the bench board did not load");
            return false;
        }
        return true;
    }
};

void BM_FrameDrawn(benchmark::State& state, MakeBoard board) {
    BigMission m(board);
    if (!m.Loaded(state)) return;
    bench::Drawing drawing(kWidth, kHeight);
    m.mission.game->RunFor(2.0);  // the camera's glide and the shade run out
    drawing.Draw(m.mission.game->engine());
    for (auto _ : state) {
        m.mission.game->engine().Frame(engine::Engine::kHeadlessDt);
        drawing.Draw(m.mission.game->engine());
    }
    state.counters["looks"] = static_cast<double>(engine::CollectWorldDrawList(m.mission.game->engine().root()).size());
}
BENCHMARK_CAPTURE(BM_FrameDrawn, empty256, EmptyBoard)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK_CAPTURE(BM_FrameDrawn, radars4096, RadarBoard)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK_CAPTURE(BM_FrameDrawn, tall7x256, TallBoard)->Unit(benchmark::kMillisecond)->MinTime(2);

// One step along the last row through the view, the frames until the next turn left out.
void BM_Turn(benchmark::State& state, MakeBoard board) {
    BigMission m(board);
    if (!m.Loaded(state)) return;
    NinjaController& c = *m.mission.controller;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        c.ApplyCommand(MissionCommand::Step(c.State().heroX % 2 == 0 ? MoveDir::left : MoveDir::right));
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        m.mission.game->RunFor(0.5);
    }
}
// A handful of turns: each is followed by half a second of frames on a board of 133,000 looks.
BENCHMARK_CAPTURE(BM_Turn, empty256, EmptyBoard)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Turn, radars4096, RadarBoard)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
