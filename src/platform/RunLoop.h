#pragma once
// RunLoop: drives frames until the player quits (window) or the frame budget is spent
// (headless), renders each frame through the backend, writes screenshots, and ends with
// the application-pause event so services can save before the process exits.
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
    // Renders the current state once more and writes it as PNG.
    bool SaveScreenshot(const std::string& path);

    void RunStage(FramePhase phase) override;

private:
    bool ShouldStop() const;
    void Pace(double frameStart) const;
    void WriteEveryNth();

    RunOptions options_;
    std::unique_ptr<RenderBackend> backend_;
    DrawList list_;
    PixelBuffer pixels_;
    int framesRun_ = 0;
    bool screenshotFailed_ = false;
};

}  // namespace engine
