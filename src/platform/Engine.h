#pragma once
// The frame, in its documented order:
//   poll input → pointer events → Start/Update → resumed sequences → tweens → LateUpdate
//   → end of frame (end-of-frame waits, destroys, scene loads and unloads) → render.
// Systems that own a step (input, event system, sequences, tweens, renderer) register a
// FrameStage for it; the object model's calls are built in.
//
// A window run sleeps while nothing is due: SecondsUntilDue asks the engine's own systems
// (input, structural changes, scene loads, sequences, tweens) and the wake sources that
// others register; Wake ends such a sleep from any thread.
#include <array>
#include <atomic>
#include <cstddef>
#include <vector>

namespace engine {

enum class FramePhase { PollInput, Pointer, Sequences, Tweens, EndOfFrame, Render, Count };

class FrameStage {
public:
    virtual ~FrameStage() = default;
    virtual void RunStage(FramePhase phase) = 0;
};

// Anything outside the engine's own systems that may need a frame at a known time.
class IWakeSource {
public:
    virtual ~IWakeSource() = default;
    // Real seconds from now until it needs a frame: 0 for the next one, Engine::kNever for none.
    virtual double SecondsUntilDue() const = 0;
};

class Engine {
public:
    static constexpr double kNever = 1e30;

    static void AddStage(FramePhase phase, FrameStage* stage);
    static void RemoveStage(FramePhase phase, FrameStage* stage);

    // Runs one frame that lasted realSeconds (ignored in fixed-step mode), of which the
    // loop slept idleSeconds on purpose: those count in full, past the longest frame.
    static void Frame(float realSeconds, float idleSeconds = 0);

    static void AddWakeSource(const IWakeSource* source);
    static void RemoveWakeSource(const IWakeSource* source);
    // Real seconds until the next frame is needed (0: at once).
    static double SecondsUntilDue();
    // Any thread: the next frame is needed at once, and a sleeping window loop wakes.
    static void Wake();

    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    static int TargetFrameRate() { return targetFrameRate_; }

    // Pause and focus events reach every live behaviour (and so the update manager).
    static void SendApplicationPause(bool paused);
    static void SendApplicationFocus(bool focused);
    // Pauses and resumes sent so far, so a wait can tell whether the app left and came back.
    static int PauseCount() { return pauseCount_; }
    static int ResumeCount() { return resumeCount_; }

    static void RequestQuit() { quitRequested_ = true; }
    static bool QuitRequested() { return quitRequested_; }

    // Ends the outside services' stand-ins (unanswered calls are dropped), destroys every
    // object and scene and clears the frame time, the UTC clock's offset, the input, the
    // pause counts and the quit flag.
    static void Reset();

private:
    static void RunPhase(FramePhase phase);
    static inline std::array<std::vector<FrameStage*>, static_cast<size_t>(FramePhase::Count)> stages_{};
    static inline int targetFrameRate_ = 60;
    static inline bool quitRequested_ = false;
    static inline int pauseCount_ = 0;
    static inline int resumeCount_ = 0;
    static inline std::vector<const IWakeSource*> wakeSources_;
    static inline std::atomic<bool> woken_{false};
};

}  // namespace engine
