/*
 * Runs coroutine sequences against a clock: Start moves a sequence into a run and resumes it to
 * its first suspension, and Tick later resumes live runs that are due. A run remembers its
 * innermost frame as leaf; awaiting a child moves leaf down, and the child's end moves it back up.
 * Cancelling destroys the root frame at once, or after the current step when the run is on the
 * call stack. Ended runs leave the list only when no walk over it is in progress.
 */
#include "engine/sequence.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "engine/clock.hpp"

namespace quon::engine {

namespace detail {
struct SequenceRun {
    Scheduler* scheduler = nullptr;
    SequenceId id = 0;
    Sequence root;
    Sequence::Handle leaf;  // the innermost running child, or the root
    const SceneObject* object = nullptr;
    const void* owner = nullptr;
    double wakeAt = 0;
    std::int64_t suspendedFrame = 0;
    int depth = 0;  // > 0 while its code is on the call stack: its frames must not be destroyed
    bool finished = false, cancelled = false;
    bool live() const { return !finished && !cancelled; }
};
}  // namespace detail

using detail::SequenceRun;

// Resumes at most 1 µs early, so that e.g. 0.5 s of 0.1 s frames is five frames, not six.
static constexpr double kTimeSlack = 1e-6;

Sequence& Sequence::operator=(Sequence&& other) noexcept {
    if (this != &other) {
        if (h_) h_.destroy();
        h_ = std::exchange(other.h_, {});
    }
    return *this;
}

Sequence::~Sequence() {
    if (h_) h_.destroy();
}

std::coroutine_handle<> Sequence::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    if (p.parent) {
        // leaf goes back to the parent before control does, so that a wait the parent starts next
        // is the one Tick resumes. Returning the handle continues the parent within the same
        // Resume call, with no frame in between.
        p.run->leaf = Handle::from_address(p.parent.address());
        return p.parent;
    }
    p.run->finished = true;
    return std::noop_coroutine();
}

std::coroutine_handle<> Sequence::ChildAwaiter::await_suspend(Handle parent) noexcept {
    // The child shares the run, so a Wait inside it sets the same wake-up time. leaf must name the
    // child before it runs, because Resume enters the chain only there.
    child.promise().parent = parent;
    child.promise().run = parent.promise().run;
    parent.promise().run->leaf = child;
    return child;
}

void Wait::await_suspend(Sequence::Handle h) const noexcept {
    SequenceRun& run = *h.promise().run;
    const Clock& clock = run.scheduler->clock_;
    // NaN, infinite and negative waits count as 0, which still means the next frame. Time counts
    // from the current frame, not from the last due time: with 0.1 s frames, two waits of 0.25 s
    // end at about 0.3 s and 0.6 s.
    double s = std::isfinite(seconds) ? std::max(double(seconds), 0.0) : 0.0;
    run.wakeAt = clock.time() + s;
    run.suspendedFrame = clock.frameCount();
}

void NextFrame::await_suspend(Sequence::Handle h) const noexcept {
    SequenceRun& run = *h.promise().run;
    run.wakeAt = -std::numeric_limits<double>::infinity();
    run.suspendedFrame = run.scheduler->clock_.frameCount();
}

Scheduler::Scheduler(const Clock& clock) : clock_(clock) {}

Scheduler::~Scheduler() { StopAll(); }

namespace {
// Keeps runs_ from being compacted while it is walked by index.
struct Walking {
    // A count, since a sequence resumed by Tick can call Stop, which walks again; only the end of
    // the outermost walk brings it back to 0.
    int& depth;
    explicit Walking(int& d) : depth(d) { ++depth; }
    ~Walking() { --depth; }
};
}  // namespace

SequenceId Scheduler::Start(Sequence seq, const SceneObject* object, const void* owner) {
    if (seq.done()) return 0;
    // The run sits behind a unique_ptr, so the reference and the promise's run pointer stay valid
    // when the first step starts other sequences and runs_ grows.
    auto owned = std::make_unique<SequenceRun>();
    SequenceRun& run = *owned;
    run.scheduler = this;
    run.id = nextId_++;
    run.root = std::move(seq);
    run.leaf = run.root.h_;
    run.leaf.promise().run = &run;
    run.object = object;
    run.owner = owner;
    runs_.push_back(std::move(owned));
    Resume(run);
    if (run.live()) return run.id;
    Compact();  // it ended in its first step; anything its step stopped compacted itself
    return 0;
}

void Scheduler::Resume(SequenceRun& run) {
    ++run.depth;
    try {
        run.leaf.resume();
    } catch (...) {
        --run.depth;
        run.finished = true;
        // A frame that threw cannot be resumed, so the whole chain is destroyed before the error
        // leaves through Start or Tick.
        run.root = Sequence{};
        throw;
    }
    --run.depth;
    if (!run.live() && run.depth == 0) run.root = Sequence{};
}

void Scheduler::Cancel(SequenceRun& run) {
    if (!run.live()) return;
    run.cancelled = true;
    if (run.depth == 0) run.root = Sequence{};  // a running one is destroyed once it suspends
}

void Scheduler::Stop(SequenceId id) {
    {
        Walking w(walking_);
        for (std::size_t i = 0; i < runs_.size(); ++i)
            if (runs_[i]->id == id) Cancel(*runs_[i]);
    }
    Compact();
}

void Scheduler::StopOwner(const void* owner) {
    {
        Walking w(walking_);
        for (std::size_t i = 0; i < runs_.size(); ++i)
            if (runs_[i]->owner == owner) Cancel(*runs_[i]);
    }
    Compact();
}

void Scheduler::StopObject(const SceneObject* object) {
    {
        Walking w(walking_);
        for (std::size_t i = 0; i < runs_.size(); ++i)
            if (runs_[i]->object == object) Cancel(*runs_[i]);
    }
    Compact();
}

void Scheduler::StopObjects(std::vector<const SceneObject*> objects) {
    if (objects.empty() || runs_.empty()) return;
    // A few objects (one switched off) are looked through; many (a board) are searched.
    constexpr std::size_t kLookThrough = 8;
    const bool few = objects.size() <= kLookThrough;
    // Comparing pointers to unrelated objects with the plain operator gives no guaranteed order;
    // std::less does, and the search below must use the same one.
    if (!few) std::sort(objects.begin(), objects.end(), std::less<>());
    auto listed = [&](const SceneObject* o) {
        return few ? std::find(objects.begin(), objects.end(), o) != objects.end()
                   : std::binary_search(objects.begin(), objects.end(), o, std::less<>());
    };
    bool any = false;
    {
        Walking w(walking_);
        for (std::size_t i = 0; i < runs_.size(); ++i)
            if (runs_[i]->live() && listed(runs_[i]->object)) {
                Cancel(*runs_[i]);
                any = true;
            }
    }
    if (any) Compact();
}

void Scheduler::StopAll() {
    {
        Walking w(walking_);
        for (std::size_t i = 0; i < runs_.size(); ++i) Cancel(*runs_[i]);
    }
    Compact();
}

void Scheduler::Tick() {
    {
        Walking w(walking_);
        const std::int64_t frame = clock_.frameCount();
        const std::size_t n = runs_.size();  // sequences started during the tick wait for the next frame
        for (std::size_t i = 0; i < n; ++i) {
            SequenceRun& run = *runs_[i];
            // A coroutine already on the call stack must not be resumed again. The frame test
            // holds a Wait(0) back until the next frame although its time has come.
            if (!run.live() || run.depth > 0 || run.suspendedFrame >= frame) continue;
            if (clock_.time() + kTimeSlack >= run.wakeAt) Resume(run);
        }
    }
    Compact();
}

void Scheduler::Compact() {
    if (walking_ > 0) return;
    // A cancelled run still on the stack is kept, because Resume touches it again once the step
    // returns.
    std::erase_if(runs_, [](const std::unique_ptr<SequenceRun>& r) { return !r->live() && r->depth == 0; });
}

bool Scheduler::IsRunning(SequenceId id) const {
    return std::any_of(runs_.begin(), runs_.end(), [&](auto& r) { return r->id == id && r->live(); });
}

std::size_t Scheduler::RunningCount() const {
    return std::size_t(std::count_if(runs_.begin(), runs_.end(), [](auto& r) { return r->live(); }));
}

}  // namespace quon::engine
