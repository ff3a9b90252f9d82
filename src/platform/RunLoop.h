#pragma once
// RunLoop: drives frames until the player quits (window), the frame budget is spent
// (headless) or a stop signal arrives (StopSignal), renders each frame through the
// backend, writes screenshots, and ends with the application-pause event so services can
// save before the process exits.
//
// A window run keeps the target frame rate while anything moves. Once nothing has changed
// on screen and nothing was due for a moment, it sleeps on the event queue until the next
// thing the engine says is due, an event, or the next whole second of the clock (so timers
// and countdowns that show seconds still move). Headless and fixed-step runs never sleep:
// their frame counts and results stay exact.
#include <memory>
#include <string>

#include "platform/DrawList.h"
#include "platform/Engine.h"
#include "platform/PixelBuffer.h"

namespace engine {

class RenderBackend;

struct RunOptions {
    bool headless = false;
    int frames = -1;  // stop after this many frames; -1 runs until quit
    int width = 540;
    int height = 960;
    std::string screenshot;      // written from the last frame at exit
    int screenshotEvery = 0;     // every Nth frame into screenshotDir
    std::string screenshotDir;
    bool stats = false;  // prints when the first frame was shown, and frame counts at exit
};

class RunLoop : public FrameStage {
public:
    explicit RunLoop(RunOptions options);
    ~RunLoop() override;
    RunLoop(const RunLoop&) = delete;
    RunLoop& operator=(const RunLoop&) = delete;

    // Opens the window or the headless target; false (logged) when that fails.
    bool Open();
    // Runs frames, then pauses the application. 0 on a normal end, 1 when a requested
    // screenshot could not be written.
    int Run();

    RenderBackend* Backend() const { return backend_.get(); }
    int FramesRun() const { return framesRun_; }
    // Frames whose draw list changed something on screen.
    int FramesDrawn() const { return framesDrawn_; }
    // Renders the current state once more and writes it as PNG.
    bool SaveScreenshot(const std::string& path);

    void RunStage(FramePhase phase) override;

    // After this long without a change or anything due, the window loop may sleep.
    static constexpr double kLinger = 0.25;

private:
    bool ShouldStop() const;
    // Waits out the rest of the frame, or sleeps while nothing is due; returns the seconds slept idle.
    double Rest(double frameStart);
    // The back buffer holds the current frame for reading (the accelerated one loses it at each present).
    void KeepForReading();
    void WriteEveryNth();
    void ReportStats() const;

    RunOptions options_;
    std::unique_ptr<RenderBackend> backend_;
    DrawList list_;
    PixelBuffer pixels_;
    int framesRun_ = 0;
    int framesDrawn_ = 0;
    bool drewThisFrame_ = false;
    double quietSince_ = 0;
    bool screenshotFailed_ = false;
};

}  // namespace engine
