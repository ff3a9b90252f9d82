#pragma once
// A count-up timer: Update adds frame time until Duration is passed, then holds there.
// JustFinish is true only for the one Update that finished it.
class GTimer {
public:
    explicit GTimer(float duration = 0) : duration_(duration) {}

    float Duration() const { return duration_; }
    float Time() const { return time_; }
    bool IsFinish() const { return isFinish_; }
    bool JustFinish() const { return justFinish_; }
    float Percent() const { return duration_ > 0 ? time_ / duration_ : (isFinish_ ? 1.f : 0.f); }

    void Update(float deltaTime);
    void Reset();
    void Finish();

private:
    float duration_;
    float time_ = 0;
    bool isFinish_ = false;
    bool justFinish_ = false;
};
