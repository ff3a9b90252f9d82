/*
 * Adds up frame time and stays finished until Reset; Finish ends it early without raising
 * JustFinish.
 */
#include "framework/GTimer.h"

void GTimer::Update(float deltaTime) {
    justFinish_ = false;
    if (isFinish_) return;
    time_ += deltaTime;
    // The test is strict: landing exactly on the duration does not finish yet.
    if (time_ > duration_) {
        time_ = duration_;
        isFinish_ = true;
        justFinish_ = true;
    }
}

void GTimer::Reset() {
    time_ = 0;
    isFinish_ = false;
    justFinish_ = false;
}

void GTimer::Finish() {
    time_ = duration_;
    isFinish_ = true;
    justFinish_ = false;
}
