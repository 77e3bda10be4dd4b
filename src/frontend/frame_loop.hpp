#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/engine.hpp"
#include "frontend/game_window.hpp"

namespace quon::frontend {

struct LoopOptions {
    // Stop after this many frames; none runs until the window is closed or the game quits.
    std::optional<int> frames;
    // Write the last frame of a counted run as a PNG.
    std::filesystem::path screenshot;
    // When the run started, for the time to the first frame.
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
    // Called before every game frame (a session recorder).
    std::function<void()> before_frame;
};

struct LoopResult {
    bool ok = true;  // false when the screenshot could not be written
    std::string error;
    int frames = 0;          // frames presented
    double first_frame = 0;  // seconds from `started` to the first presented frame
    double mean_frame = 0;   // seconds of work (events, update, draw, present) per frame after the first
    // The same frames' processor time on this thread alone, without the waits for the display
    // server or other programs; none where the system does not tell it.
    std::optional<double> mean_frame_cpu;
};

// Runs the game in the window. A counted run steps the game by a fixed 1/60 s per frame and
// draws as fast as it can, so screenshots and timings repeat; an open-ended run follows real
// time, paced by vertical sync or the engine's target frame rate.
LoopResult RunFrames(engine::Engine& engine, GameWindow& window, const LoopOptions& options);

}  // namespace quon::frontend
