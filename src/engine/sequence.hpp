#pragma once
// Delayed sequences: coroutines that run their first step at once and resume on later frames.
//
//   Sequence FadeOut(SceneObject& shade) {
//       shade.animation->Play("BlackShadowClose");
//       co_await Wait(0.5f);          // scaled seconds
//       co_await NextFrame();
//       co_await OtherSequence();     // runs as a child, resumes when it ends
//   }
//   component.StartSequence(FadeOut(shade));
//
// A sequence belongs to an owner (a scene object, optionally a component on it). Destroying or
// deactivating the owner destroys the coroutine frame; it is never resumed again.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

namespace quon::engine {

class Clock;
class SceneObject;
class Scheduler;

using SequenceId = std::uint64_t;  // 0 is never a running sequence

namespace detail {
struct SequenceRun;  // one started sequence: its root frame, innermost frame and wake-up time
}

class [[nodiscard]] Sequence {
public:
    struct promise_type {
        detail::SequenceRun* run = nullptr;
        std::coroutine_handle<> parent;  // set while running as a child

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { throw; }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    Sequence(Sequence&& other) noexcept : h_(std::exchange(other.h_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence();

    bool done() const { return !h_ || h_.done(); }

    // co_await child: runs the child at once; the caller resumes when the child ends.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() const& noexcept { return {h_}; }
    ChildAwaiter operator co_await() const&& noexcept { return {h_}; }

private:
    friend class Scheduler;
    explicit Sequence(Handle h) : h_(h) {}
    Handle h_;
};

// co_await Wait(s): resume on the first later frame when s scaled seconds have passed.
struct Wait {
    float seconds;
    explicit Wait(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// co_await NextFrame(): resume on the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Runs every started sequence; the engine ticks it once per frame after the components' Update.
class Scheduler {
public:
    explicit Scheduler(const Clock& clock);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs the first step now. object (may be null: lives until it ends) and owner (a component
    // on that object, or null) are whose it is. Returns 0 when it ended in its first step.
    SequenceId Start(Sequence seq, const SceneObject* object = nullptr, const void* owner = nullptr);

    void Stop(SequenceId id);
    void StopOwner(const void* owner);          // every sequence started by that component
    void StopObject(const SceneObject* object); // every sequence of that object
    // Every sequence of any of these objects (their components' too), in one walk: a whole
    // subtree or end-of-frame pass costs what one object does.
    void StopObjects(std::vector<const SceneObject*> objects);
    void StopAll();

    // Resumes every sequence that is due this frame (never one that suspended this frame).
    void Tick();

    bool IsRunning(SequenceId id) const;
    std::size_t RunningCount() const;

private:
    friend struct Wait;
    friend struct NextFrame;
    friend struct Sequence::promise_type::FinalAwaiter;
    friend struct Sequence::ChildAwaiter;
    void Resume(detail::SequenceRun& run);
    void Cancel(detail::SequenceRun& run);
    void Compact();

    const Clock& clock_;
    std::vector<std::unique_ptr<detail::SequenceRun>> runs_;
    SequenceId nextId_ = 1;
    int walking_ = 0;  // > 0 while runs_ is walked by index
};

}  // namespace quon::engine
