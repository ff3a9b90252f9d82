#include "support/ScratchFolder.h"
#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/RunLoop.h"
#include "platform/StopSignal.h"
#include "platform/Screenshot.h"
#include "platform/RenderFixture.h"

using namespace engine;

namespace {

std::vector<std::string> g_events;

class PauseRecorder : public Behaviour {
public:
    void OnApplicationPause(bool paused) override {
        g_events.push_back(std::string(paused ? "pause" : "resume") + "@" + std::to_string(Time::FrameCount()));
    }
};

// Asks to quit from its Update once the frame count reaches a number.
class QuitAt : public Behaviour {
public:
    explicit QuitAt(int frame) : frame_(frame) {}
    void Update() override {
        if (Time::FrameCount() >= frame_) Engine::RequestQuit();
    }

private:
    int frame_;
};

// Raises a signal twice from its Update at a frame, as a closing terminal does (the
// kernel and the shell each send SIGHUP) and timeout does (to the process and its group).
class SignalAt : public Behaviour {
public:
    SignalAt(int frame, int signal) : frame_(frame), signal_(signal) {}
    void Update() override {
        if (Time::FrameCount() != frame_) return;
        std::raise(signal_);
        std::raise(signal_);
    }

private:
    int frame_, signal_;
};

class RenderRunLoopTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        g_events.clear();
        GameObject::Create("Recorder")->AddComponent<PauseRecorder>();
        auto* cam = GameObject::Create("Camera")->AddComponent<Camera>();
        cam->SetBackgroundColor(Color(0, 1, 0));
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Screen::SetSize(540, 960);
    }
    RunOptions Headless(int frames) {
        RunOptions o;
        o.headless = true;
        o.frames = frames;
        o.width = 60;
        o.height = 100;
        return o;
    }
    testing_support::ScratchFolder scratch_{"tw_runloop"};
    const std::filesystem::path dir = scratch_.Path();
};

TEST_F(RenderRunLoopTest, HeadlessRunStopsAfterItsFramesWritesTheLastFrameAndPauses) {
    RunOptions o = Headless(3);
    o.screenshot = (dir / "last.png").string();
    std::filesystem::create_directories(dir);
    RunLoop loop(o);
    ASSERT_TRUE(loop.Open());
    EXPECT_EQ(Screen::Width(), 60);
    EXPECT_EQ(loop.Run(), 0);
    EXPECT_EQ(loop.FramesRun(), 3);
    EXPECT_EQ(g_events, (std::vector<std::string>{"pause@3"}));
    PixelBuffer shot;
    ASSERT_TRUE(Screenshot::LoadImage(o.screenshot, shot));
    EXPECT_EQ(shot.width, 60);
    EXPECT_EQ(shot.height, 100);
    EXPECT_EQ(shot.GetPixel(30, 50), (Color32{0, 255, 0, 255}));
}

TEST_F(RenderRunLoopTest, EveryNthFrameIsWrittenToTheFolder) {
    RunOptions o = Headless(5);
    o.screenshotEvery = 2;
    o.screenshotDir = (dir / "shots").string();
    RunLoop loop(o);
    ASSERT_TRUE(loop.Open());
    EXPECT_EQ(loop.Run(), 0);
    std::vector<std::string> names;
    for (auto& entry : std::filesystem::directory_iterator(o.screenshotDir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"frame_00002.png", "frame_00004.png"}));
}

TEST_F(RenderRunLoopTest, AScreenshotThatCannotBeWrittenFailsTheRunButStillPauses) {
    RunOptions o = Headless(1);
    o.screenshot = "/nonexistent-folder/last.png";
    RunLoop loop(o);
    ASSERT_TRUE(loop.Open());
    EXPECT_EQ(loop.Run(), 1);
    EXPECT_EQ(g_events, (std::vector<std::string>{"pause@1"}));
}

TEST_F(RenderRunLoopTest, GameQuitEndsAnOpenEndedHeadlessRun) {
    GameObject::Create("Quitter")->AddComponent<QuitAt>(4);
    RunLoop loop(Headless(-1));
    ASSERT_TRUE(loop.Open());
    EXPECT_EQ(loop.Run(), 0);
    EXPECT_EQ(loop.FramesRun(), 4);
    EXPECT_EQ(g_events, (std::vector<std::string>{"pause@4"}));
}

// Closing the terminal, Ctrl+C or a shutdown: the run ends after that frame and still
// pauses, which is when the game saves.
TEST_F(RenderRunLoopTest, AStopSignalEndsTheRunTheNormalWay) {
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        g_events.clear();
        GameObject* sender = GameObject::Create("Sender");
        sender->AddComponent<SignalAt>(Time::FrameCount() + 3, signal);
        RunLoop loop(Headless(30));
        ASSERT_TRUE(loop.Open());
        EXPECT_EQ(loop.Run(), 0);
        EXPECT_EQ(loop.FramesRun(), 3);
        EXPECT_EQ(g_events.size(), 1u);
        StopSignal::Clear();
        Destroy(sender);
    }
}

// A signal while the game boots: the services hear a pause only from the first frame on,
// so the run has that one frame before it pauses.
TEST_F(RenderRunLoopTest, AStopSignalBeforeTheFirstFrameEndsTheRunAfterIt) {
    RunLoop loop(Headless(30));
    ASSERT_TRUE(loop.Open());
    std::raise(SIGTERM);
    EXPECT_EQ(loop.Run(), 0);
    EXPECT_EQ(loop.FramesRun(), 1);
    EXPECT_EQ(g_events, (std::vector<std::string>{"pause@1"}));
    StopSignal::Clear();
}

}  // namespace
