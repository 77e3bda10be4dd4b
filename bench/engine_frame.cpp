// Cost of one engine frame for a board-sized scene: objects with a component each, half of them
// running a delayed sequence, plus a canvas with buttons hit-tested every frame.
#include <benchmark/benchmark.h>

#include "engine/engine.hpp"
#include "engine/render_list.hpp"

using namespace quon::engine;

namespace {

struct Ticker : Component {
    int ticks = 0;
    bool loops;
    explicit Ticker(bool l) : loops(l) {}
    Sequence Loop() {
        for (;;) co_await Wait(0.05f);
    }
    void Start() override {
        if (loops) StartSequence(Loop());
    }
    void Update() override { ++ticks; }
};

void Build(Engine& e, int objects) {
    SceneObject& board = e.CreateObject("board");
    for (int i = 0; i < objects; ++i) {
        SceneObject& o = board.AddChild("tile");
        o.SetLocalPosition({float(i % 7), float(i / 7), 0});
        o.sprite = SpriteLook{"floor_power_1"};
        o.AddComponent<Ticker>(i % 2 == 0);
    }
    SceneObject& canvas = e.CreateObject("canvas");
    canvas.AddComponent<Canvas>();
    for (int i = 0; i < 20; ++i) {
        SceneObject& b = canvas.AddChild("button");
        b.rect = RectTransform::At({0.5f, 0.1f}, {80, 80}, {float(i * 30 - 300), 0});
        b.AddComponent<Button>();
    }
}

void BM_Frame(benchmark::State& state) {
    Engine e;
    Build(e, int(state.range(0)));
    for (auto _ : state) {
        e.inputQueue().Push(InputEvent::PointerMove({360, 1150}));
        e.Frame(Engine::kHeadlessDt);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Frame)->Arg(100)->Arg(1000);

void BM_WorldDrawList(benchmark::State& state) {
    Engine e;
    Build(e, int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(CollectWorldDrawList(e.root()));
}
BENCHMARK(BM_WorldDrawList)->Arg(1000);

// The frame in which a board of that many tiles goes, one Destroy per tile as a board rebuild
// does, while another board of the same size keeps its sequences running.
void BM_DestroyBoard(benchmark::State& state) {
    Engine e;
    Build(e, int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        SceneObject& board = e.CreateObject("doomed");
        for (int i = 0; i < state.range(0); ++i) board.AddChild("tile").AddComponent<Ticker>(i % 2 == 0);
        e.Frame(Engine::kHeadlessDt);  // Start: the sequences run
        for (auto& tile : board.children()) tile->Destroy();
        board.Destroy();
        state.ResumeTiming();
        e.Frame(Engine::kHeadlessDt);
    }
}
BENCHMARK(BM_DestroyBoard)->Arg(600)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
