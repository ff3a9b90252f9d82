#include "platform/Time.h"

namespace engine {

void Time::BeginFrame(float realSeconds) {
    float dt = fixedStep_ > 0 ? fixedStep_ : realSeconds;
    if (dt < 0) dt = 0;
    if (dt > kMaxDelta) dt = kMaxDelta;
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
