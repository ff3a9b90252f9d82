#include "platform/RunLoop.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "platform/AudioDevice.h"
#include "platform/Log.h"
#include "platform/RenderBackend.h"
#include "platform/Renderer.h"
#include "platform/Screen.h"
#include "platform/Screenshot.h"

namespace engine {

namespace {
double Now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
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
    AudioDevice::Open(options_.headless);
    if (options_.screenshotEvery > 0) {
        std::error_code error;
        std::filesystem::create_directories(options_.screenshotDir, error);
        if (error) {
            Log::Error("RunLoop - cannot make the screenshot folder " + options_.screenshotDir + ": " + error.message());
            return false;
        }
    }
    Engine::AddStage(FramePhase::Render, this);
    return true;
}

bool RunLoop::ShouldStop() const {
    if (options_.frames >= 0 && framesRun_ >= options_.frames) return true;
    return Engine::QuitRequested() || backend_->QuitRequested();
}

void RunLoop::Pace(double frameStart) const {
    int fps = Engine::TargetFrameRate();
    if (backend_->Headless() || fps <= 0) return;
    double left = 1.0 / fps - (Now() - frameStart);
    if (left > 0) std::this_thread::sleep_for(std::chrono::duration<double>(left));
}

int RunLoop::Run() {
    double last = Now();
    while (!ShouldStop()) {
        double start = Now();
        backend_->PollEvents();  // queued for this frame's PollInput step
        if (backend_->QuitRequested()) break;
        Engine::Frame(static_cast<float>(start - last));
        last = start;
        ++framesRun_;
        Pace(start);
    }
    bool ok = !screenshotFailed_;
    if (!options_.screenshot.empty()) ok = SaveScreenshot(options_.screenshot) && ok;
    Engine::SendApplicationPause(true);
    return ok ? 0 : 1;
}

bool RunLoop::SaveScreenshot(const std::string& path) {
    Renderer::BuildFrame(list_, backend_->Width(), backend_->Height());
    backend_->Draw(list_);
    return backend_->ReadPixels(pixels_) && Screenshot::SavePng(pixels_, path);
}

void RunLoop::WriteEveryNth() {
    if (options_.screenshotEvery <= 0 || (framesRun_ + 1) % options_.screenshotEvery != 0) return;
    char name[32];
    std::snprintf(name, sizeof name, "frame_%05d.png", framesRun_ + 1);
    std::string path = (std::filesystem::path(options_.screenshotDir) / name).string();
    if (!backend_->ReadPixels(pixels_) || !Screenshot::SavePng(pixels_, path)) screenshotFailed_ = true;
}

void RunLoop::RunStage(FramePhase phase) {
    if (phase != FramePhase::Render) return;
    Renderer::BuildFrame(list_, backend_->Width(), backend_->Height());
    backend_->Draw(list_);
    WriteEveryNth();
    backend_->Present();
}

}  // namespace engine
