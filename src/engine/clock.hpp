#pragma once
// Frame clock, stepped by hand once per frame (window loop, headless runs, tests).
#include <cstdint>

namespace quon::engine {

class Clock {
public:
    // Starts a new frame that took realDt seconds of real time (negative counts as 0).
    void Advance(double realDt);

    float deltaTime() const { return float(delta_); }          // scaled by timeScale
    float unscaledDeltaTime() const { return float(realDelta_); }
    double time() const { return time_; }                      // scaled seconds since start
    double timeSinceSceneLoad() const { return time_ - sceneStart_; }
    double realTime() const { return realTime_; }
    std::int64_t frameCount() const { return frame_; }

    // The game-speed setting; takes effect from the next Advance. Negative counts as 0.
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale);

    void ResetSceneTime() { sceneStart_ = time_; }

private:
    double delta_ = 0, realDelta_ = 0, time_ = 0, realTime_ = 0, sceneStart_ = 0;
    float timeScale_ = 1;
    std::int64_t frame_ = 0;
};

}  // namespace quon::engine
