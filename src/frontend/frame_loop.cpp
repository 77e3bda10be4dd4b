#include "frontend/frame_loop.hpp"

#include <algorithm>

namespace quon::frontend {
namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// A stall (a dragged window, a debugger) must not become one huge game step.
constexpr double kLongestStep = 0.1;

}  // namespace

LoopResult RunFrames(engine::Engine& engine, GameWindow& window, const LoopOptions& options) {
    LoopResult result;
    const bool counted = options.frames.has_value();
    double work_after_first = 0;
    Clock::time_point last = Clock::now();

    while (!counted || result.frames < *options.frames) {
        const Clock::time_point begin = Clock::now();
        if (!window.PumpEvents(engine) || engine.quitRequested()) break;
        const double dt =
            counted ? engine::Engine::kHeadlessDt : std::min(Seconds(begin - last), kLongestStep);
        last = begin;

        if (options.before_frame) options.before_frame();
        engine.Frame(dt);
        if (!counted) window.SetVsync(engine.vSyncCount > 0);
        window.Draw(engine, static_cast<float>(dt));
        const bool final_frame = counted && result.frames + 1 == *options.frames;
        if (final_frame && !options.screenshot.empty() && !window.SavePng(options.screenshot, result.error)) {
            result.ok = false;
        }
        window.Present();
        ++result.frames;

        const Clock::time_point end = Clock::now();
        if (result.frames == 1) {
            result.first_frame = Seconds(end - options.started);
        } else {
            work_after_first += Seconds(end - begin);
        }
        if (!result.ok) break;
        if (!counted && engine.targetFrameRate > 0) {
            // Vertical sync normally paces us; this only holds back a machine without it.
            const double budget = 1.0 / engine.targetFrameRate;
            const double spent = Seconds(Clock::now() - begin);
            if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000));
        }
    }
    if (result.frames > 1) result.mean_frame = work_after_first / (result.frames - 1);
    return result;
}

}  // namespace quon::frontend
