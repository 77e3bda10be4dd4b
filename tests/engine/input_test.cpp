/*
 * Checks how queued input events become the snapshot a frame works with. A test pushes events into
 * the engine's queue, runs a frame, then reads the snapshot, in that order. Presses, releases and
 * typed text show for a single frame, while held keys and the pointer's position carry over to
 * later ones.
 */
#include <gtest/gtest.h>

#include "engine/engine.hpp"

using namespace quon::engine;

namespace {
struct Frames : ::testing::Test {
    Engine e;
    // Returns a reference to the engine's snapshot, so read it, or copy out what you need, before
    // stepping again.
    const InputSnapshot& Step(double dt = 0.1) {
        e.Frame(dt);
        return e.input();
    }
};
}  // namespace

TEST_F(Frames, PressAndReleaseInOneFrameArriveOnSuccessiveFrames) {
    // Tap queues both the press and the release. The release is held back one frame, so code that
    // polls once a frame sees the pointer held before it goes up.
    e.inputQueue().Tap({100, 200});
    const Pointer p1 = Step().pointer();
    EXPECT_TRUE(p1.pressed);
    EXPECT_TRUE(p1.held);
    EXPECT_FALSE(p1.released);
    EXPECT_EQ(p1.position, (Vec2{100, 200}));
    const Pointer p2 = Step().pointer();
    EXPECT_FALSE(p2.pressed);
    EXPECT_FALSE(p2.held);
    EXPECT_TRUE(p2.released);
    const Pointer p3 = Step().pointer();
    EXPECT_FALSE(p3.released);
    EXPECT_EQ(p3.position, (Vec2{100, 200}));
}

TEST_F(Frames, TimedEventsWaitForTheirRealTime) {
    // With steps of 0.1 the clock reads 0.1, 0.2, 0.3, and the third frame is the first to reach
    // 0.25. The release follows one frame after the press.
    e.inputQueue().Press(Key::Space, 0.25);
    EXPECT_FALSE(Step().KeyPressed(Key::Space));  // 0.1
    EXPECT_FALSE(Step().KeyPressed(Key::Space));  // 0.2
    EXPECT_TRUE(Step().KeyPressed(Key::Space));   // 0.3
    const InputSnapshot& s = Step();
    EXPECT_FALSE(s.KeyPressed(Key::Space));
    EXPECT_TRUE(s.KeyReleased(Key::Space));
}

TEST_F(Frames, TypedTextArrivesInOneFrameAndIsGoneOnTheNext) {
    // The two escaped bytes are one UTF-8 character, which must come through whole.
    e.inputQueue().Type("a\xc3\xa9 z");
    EXPECT_EQ(Step().typed(), "a\xc3\xa9 z");
    EXPECT_EQ(Step().typed(), "");
}

TEST_F(Frames, AxesFromHeldArrowKeys) {
    struct Case { std::vector<Key> held; float h, v; };
    // Opposite keys cancel, so Left with Right gives -1 + 1 = 0, while the two axes stay
    // independent.
    const Case cases[] = {
        {{}, 0, 0}, {{Key::Left}, -1, 0}, {{Key::Right}, 1, 0}, {{Key::Up}, 0, 1},
        {{Key::Down}, 0, -1}, {{Key::Left, Key::Right}, 0, 0}, {{Key::Right, Key::Down}, 1, -1},
    };
    for (const Case& c : cases) {
        // A new engine for each case, because the keys are never released and would carry over.
        Engine en;
        for (Key k : c.held) en.inputQueue().Push(InputEvent::KeyDown(k));
        en.Frame(0.1);
        en.Frame(0.1);  // still held on later frames
        EXPECT_EQ(en.input().Axis("Horizontal"), c.h);
        EXPECT_EQ(en.input().Axis("Vertical"), c.v);
        EXPECT_EQ(en.input().Axis("Jump"), 0);
        // Zeroes the axis at once, without a frame in between and with the key still down.
        en.input().ResetAxes();
        EXPECT_EQ(en.input().Axis("Horizontal"), 0);
    }
}

TEST_F(Frames, TouchPhasesAndThePointerFollowingTheFirstFinger) {
    InputQueue& q = e.inputQueue();
    q.Push(InputEvent::TouchDown(7, {10, 10}));
    q.Push(InputEvent::TouchMove(7, {12, 10}));
    const InputSnapshot& s1 = Step();
    ASSERT_EQ(s1.touchCount(), 1u);
    // Down and move came in the same frame: the phase stays Began, but the position is already the
    // moved one.
    EXPECT_EQ(s1.touches()[0].phase, TouchPhase::Began);
    EXPECT_TRUE(s1.pointer().pressed);
    EXPECT_EQ(s1.pointer().position, (Vec2{12, 10}));

    EXPECT_EQ(Step().touches()[0].phase, TouchPhase::Stationary);

    q.Push(InputEvent::TouchMove(7, {12, 40}));
    q.Push(InputEvent::TouchDown(8, {300, 300}));  // a second finger does not move the pointer
    const InputSnapshot& s3 = Step();
    ASSERT_EQ(s3.touchCount(), 2u);
    EXPECT_EQ(s3.touches()[0].phase, TouchPhase::Moved);
    // Measured from the previous frame's position: (12, 40) - (12, 10) = (0, 30).
    EXPECT_EQ(s3.touches()[0].delta, (Vec2{0, 30}));
    EXPECT_EQ(s3.touches()[1].phase, TouchPhase::Began);
    EXPECT_EQ(s3.pointer().position, (Vec2{12, 40}));

    q.Push(InputEvent::TouchUp(7, {12, 40}));
    const InputSnapshot& s4 = Step();
    // A lifted finger stays listed for one frame as Ended. On the next it is dropped, and finger 8
    // moves up to index 0.
    EXPECT_EQ(s4.touches()[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(s4.pointer().released);
    const InputSnapshot& s5 = Step();
    ASSERT_EQ(s5.touchCount(), 1u);
    EXPECT_EQ(s5.touches()[0].id, 8);
}

// A log of fingers put down and never lifted (a damaged or hostile recording) is followed up to
// the fingers a screen holds; the rest are passed over, and a finger lifted makes room again.
TEST_F(Frames, FingersNeverLiftedAreFollowedUpToTheLimit) {
    InputQueue& q = e.inputQueue();
    constexpr int kFingers = 10000;
    for (int id = 0; id < kFingers; ++id) {
        q.Push(InputEvent::TouchDown(id, {float(id % 700), 10}));
        q.Push(InputEvent::TouchMove(id, {float(id % 700), 20}));
        Step();
    }
    const InputSnapshot& held = e.input();
    ASSERT_EQ(held.touchCount(), InputSnapshot::kMaxTouches);
    for (std::size_t i = 0; i < held.touchCount(); ++i) {
        // The earliest fingers keep their places in order of arrival, so index and id agree.
        EXPECT_EQ(held.touches()[i].id, static_cast<int>(i));
    }
    EXPECT_TRUE(held.pointer().held);
    EXPECT_EQ(held.pointer().position, (Vec2{0, 20}));

    q.Push(InputEvent::TouchUp(3, {3, 20}));
    // This frame still lists finger 3, as Ended; its place is free for the finger put down in the
    // next one.
    Step();
    q.Push(InputEvent::TouchDown(kFingers, {5, 5}));
    const InputSnapshot& again = Step();
    ASSERT_EQ(again.touchCount(), InputSnapshot::kMaxTouches);
    EXPECT_EQ(again.touches().back().id, kFingers);
    EXPECT_EQ(again.touches().back().phase, TouchPhase::Began);
}

// The board's view: 9:10 of the height in a landscape window, 9:16 in a portrait one.
TEST_F(Frames, ResizeEventUpdatesScreenAndBoardViewport) {
    e.inputQueue().Push(InputEvent::Resize({1920, 1080}));
    EXPECT_EQ(Step().screenSize(), (Vec2{1920, 1080}));
    // Width 1080 * 9 / 10 = 972, centred at (1920 - 972) / 2 = 474.
    EXPECT_EQ(e.viewport(), (Rect{474, 0, 972, 1080}));
    e.inputQueue().Push(InputEvent::Resize({800, 1280}));
    Step();
    // Width 1280 * 9 / 16 = 720, centred at (800 - 720) / 2 = 40.
    EXPECT_EQ(e.viewport(), (Rect{40, 0, 720, 1280}));
}
