#pragma once
// Frame time. The clock is sampled once per frame, so everything in a frame sees the
// same values. In fixed-step mode every frame lasts exactly the step (tests and bots).
namespace engine {

class Time {
public:
    static float DeltaTime() { return delta_; }                 // scaled
    static float UnscaledDeltaTime() { return unscaledDelta_; }
    static float TimeScale() { return timeScale_; }
    static void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    static int FrameCount() { return frameCount_; }
    static double GameTime() { return time_; }                   // scaled seconds since start
    static double UnscaledTime() { return unscaledTime_; }
    static double RealtimeSinceStartup() { return unscaledTime_; }

    static void SetFixedStep(float seconds) { fixedStep_ = seconds; }
    static float FixedStep() { return fixedStep_; }  // 0 when the real clock drives frames
    // Longest frame the game sees; longer real gaps (a debugger, a stall) are cut.
    static constexpr float kMaxDelta = 1.f / 3.f;

    // Called by the frame: starts a new frame that lasted realSeconds, idleSeconds of them
    // slept on purpose by a loop with nothing to do. Those are not a stall: they count in
    // full, so timers keep to the clock.
    static void BeginFrame(float realSeconds, float idleSeconds = 0);
    static void Reset();

private:
    static inline float delta_ = 0, unscaledDelta_ = 0, timeScale_ = 1, fixedStep_ = 0;
    static inline double time_ = 0, unscaledTime_ = 0;
    static inline int frameCount_ = 0;
};

}  // namespace engine
