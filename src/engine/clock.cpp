/*
 * Steps the clock once per frame; with a time scale of 0, scaled time stands still while real time
 * and frameCount go on.
 */
#include "engine/clock.hpp"

#include <algorithm>

namespace quon::engine {

void Clock::Advance(double realDt) {
    realDelta_ = std::max(realDt, 0.0);
    delta_ = realDelta_ * timeScale_;
    realTime_ += realDelta_;
    time_ += delta_;
    ++frame_;
}

void Clock::SetTimeScale(float scale) { timeScale_ = std::max(scale, 0.f); }

}  // namespace quon::engine
