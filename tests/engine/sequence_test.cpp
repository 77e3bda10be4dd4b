/*
 * Starts coroutine sequences on objects and components, then steps the engine to see when each one
 * resumes, ends or is cancelled. Small coroutines record progress in a string log or a tick
 * counter, while Alive objects inside their frames count how many frames still exist. Together
 * these tell a sequence that merely stopped ticking from one whose memory was released. Starting
 * runs the body up to its first suspension, and later steps happen inside Engine::Frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.hpp"

using namespace quon::engine;

namespace {

struct Fixture : ::testing::Test {
    // Declared before the engine: its teardown destroys coroutine frames that still use them.
    std::vector<std::string> log;
    // Tests pass these by reference into coroutines: alive counts living frames, while a and b
    // count the ticks of two separate sequences.
    int alive = 0, a = 0, b = 0;
    Engine engine;
    void Frames(int n, double dt = 0.1) {
        for (int i = 0; i < n; ++i) engine.Frame(dt);
    }
};

// Counts live coroutine frames, to prove cancelled ones are destroyed.
struct Alive {
    // Refers to a counter outside the coroutine, so it can still be read after the frame is gone.
    int& count;
    explicit Alive(int& c) : count(c) { ++count; }
    ~Alive() { --count; }
};

// The coroutine frame keeps a reference to the log, not a copy, so the log must outlive the
// sequence. The three entries mark the code before, between and after its two suspensions.
Sequence Steps(std::vector<std::string>& log, float wait) {
    log.push_back("first");
    co_await Wait(wait);
    log.push_back("after wait");
    co_await NextFrame();
    log.push_back("next frame");
}

Sequence Child(std::vector<std::string>& log) {
    log.push_back("child start");
    co_await Wait(0.2f);
    log.push_back("child end");
}

Sequence Parent(std::vector<std::string>& log) {
    log.push_back("parent start");
    // Awaiting a sequence runs the child within the parent. Doing it twice shows that a resumed
    // parent can start another child in the same frame.
    co_await Child(log);
    log.push_back("parent resumed");
    co_await Child(log);
    log.push_back("parent end");
}

Sequence Forever(int& alive, int& ticks) {
    // The loop has no exit, so this object's destructor runs only when the suspended frame is
    // destroyed from outside.
    Alive a(alive);
    for (;;) {
        // Counts before suspending, so a freshly started sequence has already ticked once before
        // any frame.
        ++ticks;
        co_await NextFrame();
    }
}

Sequence ForeverChild(int& alive, int& ticks) {
    Alive a(alive);
    // Parent and child frames each hold an Alive, so one running chain counts as 2 and cancelling
    // it must release both.
    co_await Forever(alive, ticks);
}

}  // namespace

TEST_F(Fixture, FirstStepRunsInsideStartThenWaitsScaledTimeThenNextFrame) {
    SceneObject& o = engine.CreateObject("o");
    SequenceId id = o.StartSequence(Steps(log, 0.5f));
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    EXPECT_TRUE(engine.scheduler().IsRunning(id));
    // Four frames make 0.4 s, short of the 0.5 s wait. The fifth reaches it.
    Frames(4);
    EXPECT_EQ(log.size(), 1u);
    Frames(1);  // 0.5 s
    EXPECT_EQ(log.back(), "after wait");
    // NextFrame was awaited during the fifth frame, so it resumes in the sixth. The body then
    // returns and its id stops counting as running.
    Frames(1);
    EXPECT_EQ(log.back(), "next frame");
    EXPECT_FALSE(engine.scheduler().IsRunning(id));
}

TEST_F(Fixture, WaitFollowsTimeScaleIncludingAChangeMidWait) {
    SceneObject& o = engine.CreateObject("o");
    engine.clock().SetTimeScale(2);
    o.StartSequence(Steps(log, 1.0f));
    Frames(4);  // 0.8 scaled seconds
    EXPECT_EQ(log.size(), 1u);
    // Frames now add 0.05 instead of 0.2, so 0.8 grows to 0.95 after three and 1.0 after four. A
    // wait turned into real seconds at the start would have ended one frame after this change.
    engine.clock().SetTimeScale(0.5f);
    Frames(3);  // +0.15
    EXPECT_EQ(log.size(), 1u);
    Frames(1);  // 1.0
    EXPECT_EQ(log.back(), "after wait");
}

TEST_F(Fixture, ZeroWaitAndNextFrameNeverResumeInTheFrameTheySuspended) {
    SceneObject& o = engine.CreateObject("o");
    o.StartSequence(Steps(log, 0));
    EXPECT_EQ(log.size(), 1u);
    // One entry per frame: the zero wait ends here, but the NextFrame that follows it has to hold
    // until the next call. If either fell straight through, the log would grow by two.
    Frames(1);
    EXPECT_EQ(log.size(), 2u);
    Frames(1);
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(Fixture, ChildSequenceRunsAtOnceAndParentResumesWhenItEnds) {
    SceneObject& o = engine.CreateObject("o");
    o.StartSequence(Parent(log));
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start"}));
    // After 0.2 s the child ends, and the parent resumes and starts the second child all within
    // this frame. The second wait counts from here and ends two frames later.
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start", "child end", "parent resumed", "child start"}));
    Frames(2);
    EXPECT_EQ(log.back(), "parent end");
    EXPECT_EQ(engine.scheduler().RunningCount(), 0u);
}

TEST(Sequences, OwnerGoingAwayDestroysFramesAndStopsResuming) {
    // The lambdas capture nothing, so they convert to plain function pointers and take what they
    // need as arguments.
    struct Case { const char* name; void (*end)(Engine&, SceneObject& parent, SceneObject& owner); };
    const Case cases[] = {
        {"destroy owner", [](Engine&, SceneObject&, SceneObject& o) { o.Destroy(); }},
        {"destroy parent", [](Engine&, SceneObject& p, SceneObject&) { p.Destroy(); }},
        {"deactivate owner", [](Engine&, SceneObject&, SceneObject& o) { o.SetActive(false); }},
        {"deactivate parent", [](Engine&, SceneObject& p, SceneObject&) { p.SetActive(false); }},
        {"stop all", [](Engine&, SceneObject&, SceneObject& o) { o.StopAllSequences(); }},
        {"scene load", [](Engine& e, SceneObject&, SceneObject&) { e.scenes().LoadScene("empty"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int alive = 0, ticks = 0;
        Engine e;
        // The scene has to be registered up front, because LoadScene throws for an unknown name.
        e.scenes().Register("empty", [](Engine&, SceneObject&) {});
        SceneObject& parent = e.CreateObject("parent");
        // The owner sits one level down, so the cases can end it directly or through its parent.
        SceneObject& owner = parent.AddChild("owner");
        owner.StartSequence(ForeverChild(alive, ticks));
        e.Frame(0.1);
        EXPECT_EQ(alive, 2);
        c.end(e, parent, owner);
        // Destroying and scene loading wait for a frame, while deactivating and stopping act at
        // once. One frame puts the cases on an equal footing.
        e.Frame(0.1);
        // Read after the ending has been carried out, so a tick during that last frame is allowed
        // but a later one is not.
        int seen = ticks;
        e.Frame(0.1);
        EXPECT_EQ(alive, 0);
        EXPECT_EQ(ticks, seen);
        EXPECT_EQ(e.scheduler().RunningCount(), 0u);
    }
}

TEST_F(Fixture, StartOnInactiveObjectNeverRuns) {
    SceneObject& o = engine.CreateObject("o");
    o.SetActive(false);
    // Id 0 means that nothing was started. The log stays empty too, so calling the coroutine
    // function alone does not run its body; StartSequence does.
    EXPECT_EQ(o.StartSequence(Steps(log, 0)), 0u);
    EXPECT_TRUE(log.empty());
}

TEST_F(Fixture, StopOneLeavesTheOthers) {
    SceneObject& o = engine.CreateObject("o");
    SequenceId first = o.StartSequence(Forever(alive, a));
    o.StartSequence(Forever(alive, b));
    o.StopSequence(first);
    Frames(2);
    // The first sequence ticked once inside StartSequence and was stopped before a frame. The
    // second has that first tick plus two frames, making 3.
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 3);
    EXPECT_EQ(alive, 1);
}

namespace {
struct SelfDestroyer : Component {
    std::vector<std::string>* log;
    bool deactivate;
    SelfDestroyer(std::vector<std::string>* l, bool d) : log(l), deactivate(d) {}
    // A member coroutine keeps this in its frame but does not keep the component alive, so each
    // step relies on the component still existing.
    Sequence Run() {
        log->push_back("before");
        co_await NextFrame();
        if (deactivate) object().SetActive(false);
        else object().Destroy();
        log->push_back("after");  // still safe: the frame is only destroyed once it suspends
        // The cancelled sequence suspends here and its frame is then destroyed, so the last entry
        // is not reached.
        co_await NextFrame();
        log->push_back("never");
    }
    void Start() override { StartSequence(Run()); }
};
}  // namespace

TEST(Sequences, SequenceThatEndsItsOwnOwnerIsSafe) {
    for (bool deactivate : {false, true}) {
        std::vector<std::string> l;
        Engine e;
        e.CreateObject("self").AddComponent<SelfDestroyer>(&l, deactivate);
        // Start runs in the first frame and the sequence resumes in the second. Two more frames
        // give a wrong resume the chance to show.
        for (int i = 0; i < 4; ++i) e.Frame(0.1);
        EXPECT_EQ(l, (std::vector<std::string>{"before", "after"})) << deactivate;
        EXPECT_EQ(e.scheduler().RunningCount(), 0u);
        // A deactivated object stays in the tree, while a destroyed one has left it.
        EXPECT_EQ(e.root().childCount(), deactivate ? 1u : 0u);
    }
}

TEST_F(Fixture, ComponentStopAllLeavesTheObjectsOwnSequences) {
    struct Plain : Component {};
    SceneObject& o = engine.CreateObject("o");
    Plain& c = o.AddComponent<Plain>();
    c.StartSequence(Forever(alive, a));
    o.StartSequence(Forever(alive, b));
    // Both sequences belong to the same object, but the component stops just the one it started: a
    // stays at 1 while b goes on to 2.
    c.StopAllSequences();
    Frames(1);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    c.Destroy();
    // Started after the component's destruction was requested, so an older and a newer sequence of
    // the object both have to live through that pass.
    o.StartSequence(Forever(alive, b));
    Frames(1);
    EXPECT_EQ(alive, 2);  // the component's destruction did not touch the object's sequences
}

// One end-of-frame pass: plain tiles, a tile's child asked for after its tile, then a component
// whose OnDestroy looks at the board, destroys a tile's child again and starts a sequence.
TEST(Sequences, AWholeBoardGoesInOnePass) {
    struct Watcher : Component {
        SceneObject* board = nullptr;
        SceneObject* goneMark = nullptr;
        std::size_t* seen = nullptr;
        int* alive = nullptr;
        int* ticks = nullptr;
        void OnDestroy() override {
            *seen = board->childCount();
            // The pointer is usable here only while the engine still holds the memory of objects
            // destroyed earlier in this pass.
            goneMark->Destroy();  // it went with its tile in this pass: ignored
            // The owner is already being destroyed, so this sequence must not outlive the pass;
            // the zero counts after the frame check that.
            object().StartSequence(ForeverChild(*alive, *ticks));
        }
    };
    int alive = 0, ticks = 0;
    std::size_t seen = 0;
    Engine e;
    SceneObject& board = e.CreateObject("board");
    std::vector<SceneObject*> tiles;
    for (int i = 0; i < 5; ++i) tiles.push_back(&board.AddChild("tile"));
    SceneObject& mark = tiles[0]->AddChild("mark");
    tiles[1]->StartSequence(ForeverChild(alive, ticks));
    Watcher& w = board.AddChild("watcher").AddComponent<Watcher>();
    w.board = &board;
    w.goneMark = &mark;
    w.seen = &seen;
    w.alive = &alive;
    w.ticks = &ticks;
    // Requests are carried out in the order they were made: five tiles, the mark, then the
    // watcher, which is why the hook counts one remaining child, itself.
    for (SceneObject* t : tiles) t->Destroy();
    // By the time this request's turn comes, the mark has already gone with its tile.
    mark.Destroy();
    w.object().Destroy();
    e.Frame(0.1);
    EXPECT_EQ(seen, 1u) << "the tiles left the board before the watcher's hook ran";
    EXPECT_EQ(board.childCount(), 0u);
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(e.scheduler().RunningCount(), 0u);
    const int seenTicks = ticks;
    e.Frame(0.1);
    EXPECT_EQ(ticks, seenTicks);
}
