/*
 * Drives the frame loop: polls events, runs one engine frame, then waits until another is worth
 * running. Open must succeed before Run, because it creates the backend and registers this object
 * for the Render phase, whose RunStage builds, draws, captures and presents the picture. Whether
 * that draw changed anything is kept in drewThisFrame_, which tells Rest if the loop is growing
 * quiet and KeepForReading if the picture must be drawn again.
 */
#include "platform/RunLoop.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "platform/AudioDevice.h"
#include "platform/Log.h"
#include "platform/RenderBackend.h"
#include "platform/Renderer.h"
#include "platform/Screen.h"
#include "platform/Screenshot.h"
#include "platform/StopSignal.h"
#include "platform/Time.h"

namespace engine {

namespace {
// A steady clock, so setting the system time cannot disturb the pacing.
double Now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Just past the next whole second of the wall clock, where countdowns change.
double SecondsToNextSecond() {
    using namespace std::chrono;
    double now = duration<double>(system_clock::now().time_since_epoch()).count();
    // At 12.300 s this gives 0.702; exactly on a second it gives 0.002.
    return std::ceil(now) - now + 0.002;
}

int64_t WallNanoseconds() {
    using namespace std::chrono;
    return duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
}
}  // namespace

RunLoop::RunLoop(RunOptions options) : options_(std::move(options)) {
    // Room for a busy frame up front, so the first frames do not grow it piece by piece.
    list_.Reserve(16384, 24576, 1024);
}

RunLoop::~RunLoop() {
    Engine::RemoveStage(FramePhase::Render, this);
    AudioDevice::Close();
}

bool RunLoop::Open() {
    if (options_.headless) {
        backend_ = RenderBackend::CreateHeadless(options_.width, options_.height);
        if (backend_) Screen::SetSize(options_.width, options_.height);
    } else {
        backend_ = RenderBackend::CreateWindow({"Tilewright", options_.width, options_.height});
    }
    if (!backend_) return false;
    StopSignal::Install();
    AudioDevice::Open(options_.headless);
    if (options_.screenshotEvery > 0) {
        std::error_code error;
        std::filesystem::create_directories(options_.screenshotDir, error);
        if (error) {
            Log::Error("RunLoop - cannot make the screenshot folder " + options_.screenshotDir + ": " + error.message());
            return false;
        }
    }
    // Registered last, so an Open that fails leaves no stage behind.
    Engine::AddStage(FramePhase::Render, this);
    return true;
}

bool RunLoop::ShouldStop() const {
    // A budget of 0 stops before the first frame; a negative one never stops the run.
    if (options_.frames >= 0 && framesRun_ >= options_.frames) return true;
    // A stop signal during start-up still gets one frame: a game hears the pause, which is
    // when it saves, only from its first frame on.
    bool signalled = StopSignal::Received() != 0 && framesRun_ > 0;
    return Engine::QuitRequested() || backend_->QuitRequested() || signalled;
}

double RunLoop::Rest(double frameStart) {
    int fps = Engine::TargetFrameRate();
    if (backend_->Headless() || fps <= 0) return 0;
    double now = Now();
    // What is left of the frame's share: at 50 fps, 5 ms of work leaves 15 ms, and a late frame
    // leaves 0.
    double pace = std::max(0.0, 1.0 / fps - (now - frameStart));
    double due = Engine::SecondsUntilDue();
    // A drawn frame, or something due within this rest, restarts the quiet period, so idling needs
    // kLinger seconds of unbroken calm.
    if (drewThisFrame_ || due <= pace) quietSince_ = now;
    bool idle = Time::FixedStep() <= 0 && now - quietSince_ >= kLinger;
    if (!idle) {
        if (pace > 0) std::this_thread::sleep_for(std::chrono::duration<double>(pace));
        return 0;
    }
    // With 0.015 s of pace, something due in 5 s and the next second 0.4 s away, the limit is 0.4
    // s. It is never shorter than the normal pace.
    backend_->WaitEvents(std::max(pace, std::min(due, SecondsToNextSecond())));
    return Now() - now;
}

int RunLoop::Run() {
    double last = Now(), idle = 0;
    quietSince_ = last;
    while (!ShouldStop()) {
        double start = Now();
        backend_->PollEvents();  // queued for this frame's PollInput step
        if (backend_->QuitRequested()) break;
        Engine::Frame(static_cast<float>(start - last), static_cast<float>(idle));
        last = start;
        ++framesRun_;
        idle = Rest(start);
    }
    bool ok = !screenshotFailed_;
    // The save stands left of && so that it still runs when an earlier screenshot failed.
    if (!options_.screenshot.empty()) ok = SaveScreenshot(options_.screenshot) && ok;
    Engine::SendApplicationPause(true);
    ReportStats();
    return ok ? 0 : 1;
}

void RunLoop::ReportStats() const {
    if (!options_.stats) return;
    std::printf("stats: frames %d, drawn %d\n", framesRun_, framesDrawn_);
    std::fflush(stdout);
}

void RunLoop::KeepForReading() {
    if (drewThisFrame_ || backend_->Path() != RenderPath::Accelerated) return;
    // Nothing changed this frame, so the whole picture is marked as damaged to force a full draw.
    // list_ must still hold the current frame.
    backend_->DamageAll();
    backend_->Draw(list_);
}

bool RunLoop::SaveScreenshot(const std::string& path) {
    Renderer::BuildFrame(list_, backend_->Width(), backend_->Height());
    drewThisFrame_ = backend_->Draw(list_);
    KeepForReading();
    return backend_->ReadPixels(pixels_) && Screenshot::SavePng(pixels_, path);
}

void RunLoop::WriteEveryNth() {
    // framesRun_ goes up only after the frame, hence the + 1: with N = 10 the first file is
    // frame_00010.png.
    if (options_.screenshotEvery <= 0 || (framesRun_ + 1) % options_.screenshotEvery != 0) return;
    KeepForReading();
    char name[32];
    std::snprintf(name, sizeof name, "frame_%05d.png", framesRun_ + 1);
    std::string path = (std::filesystem::path(options_.screenshotDir) / name).string();
    if (!backend_->ReadPixels(pixels_) || !Screenshot::SavePng(pixels_, path)) screenshotFailed_ = true;
}

void RunLoop::RunStage(FramePhase phase) {
    if (phase != FramePhase::Render) return;
    Renderer::BuildFrame(list_, backend_->Width(), backend_->Height());
    drewThisFrame_ = backend_->Draw(list_);
    // Must come before Present, after which an accelerated back buffer no longer holds the frame.
    WriteEveryNth();
    backend_->Present();
    if (!drewThisFrame_) return;
    if (framesDrawn_++ == 0 && options_.stats) {
        std::printf("stats: first frame at %lld ns\n", static_cast<long long>(WallNanoseconds()));
        std::fflush(stdout);
    }
}

}  // namespace engine
