#pragma once
// The frame, in its documented order:
//   poll input → pointer events → Start/Update → resumed sequences → tweens → LateUpdate
//   → end of frame (end-of-frame waits, destroys, scene loads and unloads) → render.
// Systems that own a step (input, event system, sequences, tweens, renderer) register a
// FrameStage for it; the object model's calls are built in.
#include <array>
#include <cstddef>
#include <vector>

namespace engine {

enum class FramePhase { PollInput, Pointer, Sequences, Tweens, EndOfFrame, Render, Count };

class FrameStage {
public:
    virtual ~FrameStage() = default;
    virtual void RunStage(FramePhase phase) = 0;
};

class Engine {
public:
    static void AddStage(FramePhase phase, FrameStage* stage);
    static void RemoveStage(FramePhase phase, FrameStage* stage);

    // Runs one frame that lasted realSeconds (ignored in fixed-step mode).
    static void Frame(float realSeconds);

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
};

}  // namespace engine
