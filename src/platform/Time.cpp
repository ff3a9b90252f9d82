/*
 * Turns a frame's measured length into scaled and unscaled steps and adds them to running totals.
 */
#include "platform/Time.h"

#include <algorithm>

namespace engine {

void Time::BeginFrame(float realSeconds, float idleSeconds) {
    float idle = idleSeconds > 0 ? std::min(idleSeconds, realSeconds) : 0;
    float dt = fixedStep_ > 0 ? fixedStep_ : realSeconds - idle;
    if (dt < 0) dt = 0;
    if (dt > kMaxDelta) dt = kMaxDelta;
    // Idle time escapes the cut: 2 s with 1.5 idle gives 1/3 + 1.5.
    if (fixedStep_ <= 0) dt += idle;
    ++frameCount_;
    unscaledDelta_ = dt;
    delta_ = dt * timeScale_;
    unscaledTime_ += dt;
    time_ += delta_;
}

void Time::Reset() {
    delta_ = unscaledDelta_ = 0;
    timeScale_ = 1;
    time_ = unscaledTime_ = 0;
    frameCount_ = 0;
}

}  // namespace engine
