/*
 * Repeats events, update, draw and present until the frame count is reached, the window closes,
 * the game quits or the screenshot fails, and gathers timings on the way. The first frame is
 * measured from the start of the run and kept out of the means.
 */
#include "frontend/frame_loop.hpp"

#include <algorithm>
#include <ctime>

namespace quon::frontend {
namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// A stall (a dragged window, a debugger) must not become one huge game step.
constexpr double kLongestStep = 0.1;

std::optional<double> ThreadCpuSeconds() {
#ifdef CLOCK_THREAD_CPUTIME_ID
    timespec t{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) == 0) return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
#endif
    return std::nullopt;
}

}  // namespace

LoopResult RunFrames(engine::Engine& engine, GameWindow& window, const LoopOptions& options) {
    LoopResult result;
    const bool counted = options.frames.has_value();
    double work_after_first = 0;
    std::optional<double> cpu_after_first;
    Clock::time_point last = Clock::now();

    while (!counted || result.frames < *options.frames) {
        const Clock::time_point begin = Clock::now();
        // Leaving here skips the count, so result.frames holds presented frames only.
        if (!window.PumpEvents(engine) || engine.quitRequested()) break;
        // A stall of 3 s still steps the game by 0.1 s. The first open-ended step is close to
        // zero, as `last` was taken just before the loop.
        const double dt =
            counted ? engine::Engine::kHeadlessDt : std::min(Seconds(begin - last), kLongestStep);
        last = begin;

        if (options.before_frame) options.before_frame();
        engine.Frame(dt);
        if (!counted) window.SetVsync(engine.vSyncCount > 0);
        window.Draw(engine, static_cast<float>(dt));
        // The count goes up only after Present, so in a run of 10 the last frame is the one that
        // finds it at 9.
        const bool final_frame = counted && result.frames + 1 == *options.frames;
        // A failed write still lets this frame be presented and counted; the loop ends further
        // down.
        if (final_frame && !options.screenshot.empty() && !window.SavePng(options.screenshot, result.error)) {
            result.ok = false;
        }
        window.Present();
        ++result.frames;

        const Clock::time_point end = Clock::now();
        if (result.frames == 1) {
            result.first_frame = Seconds(end - options.started);
            cpu_after_first = ThreadCpuSeconds();
        } else {
            work_after_first += Seconds(end - begin);
        }
        if (!result.ok) break;
        if (!counted && engine.targetFrameRate > 0) {
            // Vertical sync normally paces us; this only holds back a machine without it.
            const double budget = 1.0 / engine.targetFrameRate;
            const double spent = Seconds(Clock::now() - begin);
            // With a 60 Hz target and 10 ms spent, 6.67 ms remain and the cast asks for 6.
            if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000));
        }
    }
    // With one frame or none there is nothing to divide by, so the means keep their defaults.
    if (result.frames > 1) {
        result.mean_frame = work_after_first / (result.frames - 1);
        // Only the frames after the first, as for the mean frame; the pacing delays sleep, they do not count.
        const std::optional<double> cpu_now = ThreadCpuSeconds();
        if (cpu_after_first && cpu_now) result.mean_frame_cpu = (*cpu_now - *cpu_after_first) / (result.frames - 1);
    }
    return result;
}

}  // namespace quon::frontend
