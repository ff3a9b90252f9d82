/*
 * Runs coroutines on a host component and checks in which frame each step happens, and when their
 * frames are freed. The coroutines write entries such as "t1@1" into g_log through Note, and Host
 * logs its Update and LateUpdate there too, so one list shows both order and frame number. Tests
 * start sequences on the fixture's host, advance the engine, then read g_log, the errors caught by
 * the log sink, or the destroyed counter that FrameGuard raises. Several coroutines take pointers
 * to a test's locals, which must outlive the sequence.
 */
#include "platform/Sequence.h"

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Tween.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Global because the coroutines are free functions with no fixture to write to. It keeps its
// entries between tests unless SetUp clears it.
std::vector<std::string> g_log;

void Note(const std::string& what) { g_log.push_back(what + "@" + std::to_string(Time::FrameCount())); }

// Counts how many sequence frames have been torn down (their locals destroyed).
struct FrameGuard {
    // Points outside the coroutine, because the count is written while the coroutine's own frame
    // is being destroyed.
    int* destroyed;
    ~FrameGuard() { ++*destroyed; }
};

// Marks the phases of a frame in the log. Tests that do not need the marks erase entries
// containing "Update", which matches "LateUpdate" as well.
class Host : public Behaviour {
public:
    void Update() override { g_log.push_back("Update@" + std::to_string(Time::FrameCount())); }
    void LateUpdate() override { g_log.push_back("LateUpdate@" + std::to_string(Time::FrameCount())); }
};

// Never returns, so its guard can only run when the frame is destroyed from outside. The name is
// taken by value because the coroutine outlives the call that made it.
Sequence IETicker(std::string name, int* destroyed) {
    FrameGuard guard{destroyed};
    for (int i = 0;; ++i) {
        Note(name + std::to_string(i));
        co_await NextFrame();
    }
}

Sequence IEChild(std::string name, int frames) {
    Note(name + ".begin");
    // A count of 0 does not suspend: both notes then carry the same frame number.
    co_await WaitForFrames(frames);
    Note(name + ".end");
}

Sequence IEParent() {
    Note("parent.begin");
    co_await IEChild("quick", 0);
    Note("parent.afterQuick");
    co_await IEChild("slow", 2);
    Note("parent.end");
}

Sequence IEAwaitHandle(SequenceHandle other, std::string name) {
    co_await other;
    Note(name);
}

Sequence IEAwaitFlag(const bool* flag, std::string name) {
    // The lambda holds the pointer and reads the flag afresh each time it is asked, so a test can
    // release the sequence by setting its own variable.
    co_await WaitUntil([flag] { return *flag; });
    Note(name);
}

class SequenceTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        g_log.clear();
        // Keeps only errors, and copies each text because a string_view does not own what it
        // points to.
        Log::SetSink([this](LogLevel level, std::string_view text) {
            if (level == LogLevel::Error) errors.emplace_back(text);
        });
        host = GameObject::Create("host")->AddComponent<Host>();
    }
    // The base goes first, so errors logged while the engine shuts down still reach a living
    // fixture. The sink must then be removed, because it captures this and would dangle once the
    // fixture is destroyed.
    void TearDown() override {
        EngineFixture::TearDown();
        Log::SetSink({});
    }
    bool Logged(const std::string& entry) const { return std::find(g_log.begin(), g_log.end(), entry) != g_log.end(); }

    Host* host = nullptr;
    std::vector<std::string> errors;
    int destroyed = 0;  // sequence frames torn down; outlives the sequences of a test
};

TEST_F(SequenceTest, FirstStepRunsAtOnceAndTheNextOnTheFollowingFrame) {
    SequenceHandle h = host->StartCoroutine(IETicker("t", &destroyed));
    // Checked before any frame has run: StartCoroutine itself runs the body up to its first wait,
    // so the entry has frame 0.
    EXPECT_EQ(g_log, (std::vector<std::string>{"t0@0"}));
    EXPECT_TRUE(h.IsRunning());
    RunFrames(2);
    EXPECT_TRUE(Logged("t1@1"));
    EXPECT_TRUE(Logged("t2@2"));
}

// One way to end a sequence, used as a test parameter. GoogleTest finds PrintTo by argument lookup
// and prints the name instead of raw bytes.
struct HostEnding {
    const char* name;
    std::function<void(Host*, const SequenceHandle&)> end;
    friend void PrintTo(const HostEnding& e, std::ostream* os) { *os << e.name; }
};

class SequenceEndsWithHost : public SequenceTest, public testing::WithParamInterface<HostEnding> {};

TEST_P(SequenceEndsWithHost, NoStepRunsAfterTheHostGoesAndTheFrameIsFreed) {
    SequenceHandle h = host->StartCoroutine(IETicker("t", &destroyed));
    RunFrames(1);
    GetParam().end(host, h);
    RunFrames(1);  // destroys take effect at the end of this frame
    // Drops the ticks logged before the ending took hold, so an entry starting with "t" after this
    // point comes from a sequence that should be gone.
    g_log.clear();
    RunFrames(3);
    // rfind with position 0 only matches at the start, so it is a prefix test. The host's own
    // "Update@" entries start with a capital and pass.
    for (const std::string& entry : g_log) EXPECT_EQ(entry.rfind("t", 0), std::string::npos) << entry;
    EXPECT_FALSE(h.IsRunning());
    // Exactly one: 0 would mean the coroutine frame leaked, and 2 that its locals were destroyed
    // twice.
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(SequenceScheduler::RunningCount(), 0);
}

// Some endings act through the handle or the host at once, while the Destroy ones take effect at
// the end of the frame; the test body allows for both. The last argument builds the test names,
// which GoogleTest restricts to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Endings, SequenceEndsWithHost,
    testing::Values(HostEnding{"HandleStop", [](Host*, const SequenceHandle& h) { h.Stop(); }},
                    HostEnding{"StopCoroutine", [](Host* b, const SequenceHandle& h) { b->StopCoroutine(h); }},
                    HostEnding{"StopAll", [](Host* b, const SequenceHandle&) { b->StopAllCoroutines(); }},
                    HostEnding{"Disable", [](Host* b, const SequenceHandle&) { b->SetEnabled(false); }},
                    HostEnding{"Deactivate", [](Host* b, const SequenceHandle&) { b->gameObject()->SetActive(false); }},
                    HostEnding{"DestroyObject", [](Host* b, const SequenceHandle&) { Destroy(b->gameObject()); }},
                    HostEnding{"DestroyComponent", [](Host* b, const SequenceHandle&) { Destroy(b); }}),
    [](const testing::TestParamInfo<HostEnding>& info) { return std::string(info.param.name); });

TEST_F(SequenceTest, StopCoroutineLeavesSequencesOfOtherHosts) {
    Host* other = GameObject::Create("other")->AddComponent<Host>();
    SequenceHandle h = other->StartCoroutine(IETicker("t", &destroyed));
    // The handle is valid but belongs to another host, so the call must leave it alone, just as
    // StopAllCoroutines stops only the caller's own sequences.
    host->StopCoroutine(h);
    host->StopAllCoroutines();
    EXPECT_TRUE(h.IsRunning());
}

TEST_F(SequenceTest, InactiveHostStartsNothingAndSaysSo) {
    host->SetEnabled(false);
    SequenceHandle h = host->StartCoroutine(IETicker("t", &destroyed));
    EXPECT_FALSE(h.IsRunning());
    // Not even the first step runs, although it would normally run inside StartCoroutine. The
    // refusal is reported as a single error.
    EXPECT_TRUE(g_log.empty());
    EXPECT_EQ(errors.size(), 1u);
}

Sequence IEStopsItself(Host* host, int* destroyed) {
    FrameGuard guard{destroyed};
    Note("before");
    // The coroutine is running when it is stopped, so its frame cannot be freed here. The stop is
    // remembered, the rest of the step still runs, and the sequence ends at the next co_await.
    host->StopAllCoroutines();
    Note("rest of the step");
    co_await NextFrame();
    Note("never");
}

TEST_F(SequenceTest, SequenceStoppingItselfEndsAtItsNextWait) {
    SequenceHandle h = host->StartCoroutine(IEStopsItself(host, &destroyed));
    // Everything happened within StartCoroutine, so the handle it returns already belongs to an
    // ended sequence. The frames run afterwards must add only the host's own entries.
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(destroyed, 1);
    RunFrames(2);
    EXPECT_EQ(g_log, (std::vector<std::string>{"before@0", "rest of the step@0", "Update@1", "LateUpdate@1", "Update@2",
                                               "LateUpdate@2"}));
}

Sequence IEWaitGame(float seconds, bool* done) {
    co_await WaitForSeconds(seconds);
    *done = true;
}

Sequence IEWaitReal(float seconds, bool* done) {
    co_await WaitForSecondsRealtime(seconds);
    *done = true;
}

// One clock and time scale to test. At half speed, 1 s of real time is 0.5 s of game time, so that
// case waits 0.5 to end at the same moment as the others.
struct SecondsCase {
    const char* name;
    Sequence (*make)(float, bool*);
    float timeScale;
    float seconds;  // of the wait, so that it ends at 1 s of real time
    friend void PrintTo(const SecondsCase& c, std::ostream* os) { *os << c.name; }
};

class SequenceSeconds : public SequenceTest, public testing::WithParamInterface<SecondsCase> {};

// Frames land at 0.333, 0.666, 0.999 and then 1.001 s.
TEST_P(SequenceSeconds, OneSecondIsNotDoneAt0999AndDoneBy1001) {
    Time::SetTimeScale(GetParam().timeScale);
    bool done = false;
    host->StartCoroutine(GetParam().make(GetParam().seconds, &done));
    Time::SetFixedStep(0.333f);
    // Three frames of 0.333 give 0.999 s, just short of the wait, and the last frame of 0.002
    // brings it to 1.001 s. At half speed the game clock reads 0.4995 and then 0.5005 against a
    // wait of 0.5.
    for (int i = 0; i < 3; ++i) Engine::Frame(0.333f);
    EXPECT_FALSE(done) << "game " << Time::GameTime() << " real " << Time::UnscaledTime();
    Time::SetFixedStep(0.002f);
    Engine::Frame(0.002f);
    EXPECT_TRUE(done) << "game " << Time::GameTime() << " real " << Time::UnscaledTime();
}

INSTANTIATE_TEST_SUITE_P(Clocks, SequenceSeconds,
                         testing::Values(SecondsCase{"GameTime", &IEWaitGame, 1.f, 1.f},
                                         SecondsCase{"RealTime", &IEWaitReal, 1.f, 1.f},
                                         SecondsCase{"RealTimeUnderTimeScaleZero", &IEWaitReal, 0.f, 1.f},
                                         SecondsCase{"HalfSpeedGameTime", &IEWaitGame, 0.5f, 0.5f}),
                         [](const testing::TestParamInfo<SecondsCase>& info) { return std::string(info.param.name); });

TEST_F(SequenceTest, RealTimeWaitsRunUnderTimeScaleZeroAndGameTimeWaitsDoNot) {
    Time::SetTimeScale(0);
    bool real = false, game = false;
    host->StartCoroutine(IEWaitReal(0.3f, &real));
    host->StartCoroutine(IEWaitGame(0.3f, &game));
    // Slightly longer than the 0.3 s wait, so the real-time wait is over while the game clock has
    // not moved.
    RunSeconds(0.35f);
    EXPECT_TRUE(real);
    EXPECT_FALSE(game);
}

TEST_F(SequenceTest, NestedSequenceRunsAtOnceAndItsCallerResumesInTheFrameItEnds) {
    host->StartCoroutine(IEParent());
    RunFrames(3);
    std::erase_if(g_log, [](const std::string& e) { return e.find("Update") != std::string::npos; });
    // quick waits 0 frames, so the parent runs through it in frame 0 and starts slow in that same
    // frame. slow ends in frame 2, and the parent goes on in that frame, not in the one after.
    EXPECT_EQ(g_log, (std::vector<std::string>{"parent.begin@0", "quick.begin@0", "quick.end@0", "parent.afterQuick@0",
                                               "slow.begin@0", "slow.end@2", "parent.end@2"}));
}

// Takes a pointer because the handle it waits for is assigned only after this coroutine has
// started. The wait for the next frame puts off reading it until then.
Sequence IEAwaitHandleLater(const SequenceHandle* other, std::string name) {
    co_await NextFrame();
    co_await *other;
    Note(name);
}

TEST_F(SequenceTest, AwaitingAHandleResumesInTheFrameThatSequenceEnds) {
    SequenceHandle slow;
    host->StartCoroutine(IEAwaitHandleLater(&slow, "before"));  // walked before slow
    slow = host->StartCoroutine(IEChild("slow", 3));
    host->StartCoroutine(IEAwaitHandle(slow, "after"));
    RunFrames(5);
    std::erase_if(g_log, [](const std::string& e) { return e.find("Update") != std::string::npos; });
    // "before" is started ahead of slow, so the scheduler has passed it by the time slow ends, yet
    // it still resumes in frame 3. It comes after "after" because it began to wait a frame later,
    // in frame 1 and not 0.
    EXPECT_EQ(g_log, (std::vector<std::string>{"slow.begin@0", "slow.end@3", "after@3", "before@3"}));

    g_log.clear();
    host->StartCoroutine(IEAwaitHandle(slow, "late"));
    // Five frames have run and none follows the start, so the note was written inside
    // StartCoroutine, without a wait.
    EXPECT_TRUE(Logged("late@5")) << "an ended sequence is not waited for";
}

Sequence IEEndOfFrame(int rounds) {
    for (int i = 0; i < rounds; ++i) {
        co_await WaitForEndOfFrame();
        Note("eof");
    }
}

TEST_F(SequenceTest, EndOfFrameWaitRunsAfterLateUpdateOncePerFrame) {
    RunFrames(1);
    g_log.clear();
    host->StartCoroutine(IEEndOfFrame(2));
    RunFrames(2);
    // Started between frames 1 and 2, the sequence first resumes at the end of frame 2. The second
    // wait begins at the end of frame 2 and must not be met by that same end, so it resumes in
    // frame 3.
    EXPECT_EQ(g_log, (std::vector<std::string>{"Update@2", "LateUpdate@2", "eof@2", "Update@3", "LateUpdate@3", "eof@3"}));
}

Sequence IELoad(std::string scene) {
    co_await SceneManager::LoadSceneAsync(scene);
    Scene* loaded = SceneManager::GetSceneByName(scene);
    // Checks that the scene can be found, is loaded and has its one root, so a resume before the
    // builder has finished is logged as early.
    Note(loaded && loaded->IsLoaded() && loaded->RootObjects().size() == 1 ? "resumed with scene" : "resumed early");
}

TEST_F(SequenceTest, AwaitingASceneLoadResumesAfterSceneLoaded) {
    SceneManager::RegisterBuilder("Tiny", [](Scene&) { GameObject::Create("content"); });
    SceneManager::sceneLoaded().Add([](Scene* s) { Note("sceneLoaded " + s->Name()); });
    host->StartCoroutine(IELoad("Tiny"));
    RunFrames(3);
    std::erase_if(g_log, [](const std::string& e) { return e.find("Update") != std::string::npos; });
    ASSERT_EQ(g_log.size(), 2u) << testing::PrintToString(g_log);
    // Compares only the text before the frame number: the test fixes the order of the event and
    // the resume, not the frame they fall in.
    EXPECT_EQ(g_log[0].rfind("sceneLoaded Tiny@", 0), 0u);
    EXPECT_EQ(g_log[1].rfind("resumed with scene@", 0), 0u);
}

Sequence IEThrows(int frames) {
    co_await WaitForFrames(frames);
    throw std::runtime_error("boom");
}

Sequence IEOuter() {
    // The nested sequence fails, but its exception does not pass through this co_await, so the
    // caller goes on as if the child had ended normally.
    co_await IEThrows(1);
    Note("outer goes on");
}

Sequence IECatchesPredicate(int* calls) {
    try {
        // Fine when first asked, throws when the scheduler asks again.
        co_await WaitUntil([calls]() -> bool {
            // Asked first at the co_await itself, where it returns false and the sequence
            // suspends. The second call comes from the scheduler, and its exception has to come
            // out of the co_await for the catch below to see it.
            if (++*calls > 1) throw std::runtime_error("bad predicate");
            return false;
        });
    } catch (const std::exception& e) {
        Note(std::string("caught ") + e.what());
    }
}

TEST_F(SequenceTest, ExceptionIsLoggedAndEndsOnlyThatSequence) {
    SequenceHandle bystander = host->StartCoroutine(IETicker("t", &destroyed));
    SequenceHandle thrower = host->StartCoroutine(IEThrows(1));
    host->StartCoroutine(IEOuter());
    RunFrames(2);
    EXPECT_FALSE(thrower.IsRunning());
    EXPECT_TRUE(bystander.IsRunning());
    EXPECT_TRUE(Logged("outer goes on@1"));
    // Two errors, one from the sequence started directly and one from the IEThrows nested in
    // IEOuter. The ticker beside them keeps running.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("boom"), std::string::npos);
}

TEST_F(SequenceTest, ThrowingPredicateIsRethrownIntoTheSequence) {
    int calls = 0;
    host->StartCoroutine(IECatchesPredicate(&calls));
    RunFrames(1);
    EXPECT_TRUE(Logged("caught bad predicate@1"));
    // The coroutine caught the exception itself, so the scheduler has nothing to log.
    EXPECT_TRUE(errors.empty());
}

Sequence IEPredicateStopsItsHost(Host* host, int* destroyed) {
    FrameGuard guard{destroyed};
    int asked = 0;
    // asked lives in the coroutine's frame and is read again after the stop, so that frame must
    // not be freed until the predicate has returned. The predicate then answers true, but a
    // stopped sequence must not resume, so "never" stays unwritten.
    co_await WaitUntil([host, &asked] {
        if (++asked > 1) host->StopAllCoroutines();
        return asked > 1;
    });
    Note("never");
}

TEST_F(SequenceTest, PredicateStoppingItsOwnSequenceEndsItSafely) {
    SequenceHandle h = host->StartCoroutine(IEPredicateStopsItsHost(host, &destroyed));
    RunFrames(2);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(Logged("never@1"));
}

Sequence IEStarter(Host* host, const SequenceHandle* victim, bool* released) {
    co_await NextFrame();
    victim->Stop();  // frees the slot after this one, which the new sequence takes
    // The flag is still false here, so the new sequence suspends at its first question. It is set
    // right afterwards, so if the walk reached the new sequence in this same frame it would log
    // "started@1".
    host->StartCoroutine(IEAwaitFlag(released, "started"));
    *released = true;
    Note("starter");
}

TEST_F(SequenceTest, SequenceStartedDuringTheWalkWaitsForTheNextFrame) {
    bool released = false;
    SequenceHandle victim;
    host->StartCoroutine(IEStarter(host, &victim, &released));
    // Started after the starter so that it sits behind it in the walk. The starter gets a pointer
    // to the handle because the handle is assigned only now.
    victim = host->StartCoroutine(IETicker("v", &destroyed));
    RunFrames(2);
    EXPECT_TRUE(Logged("starter@1"));
    EXPECT_FALSE(Logged("started@1"));
    EXPECT_TRUE(Logged("started@2"));
}

// Not a real tween: having IsSequenceDone is enough to be awaited, by value or through a pointer.
struct FakeTween {
    const bool* done;
    bool IsSequenceDone() const { return *done; }
};

Sequence IEAwaitsEverything(const bool* flags) {
    co_await WaitUntil([flags] { return flags[0]; });
    Note("until");
    co_await WaitWhile([flags] { return !flags[1]; });
    Note("while");
    // The temporary lives until the whole co_await expression ends, so it stays in the coroutine's
    // frame during the wait. The pointer form further down needs a named object that lives as
    // long.
    co_await FakeTween{&flags[2]};
    Note("tween by value");
    FakeTween kept{&flags[3]};
    co_await &kept;
    Note("tween by pointer");
}

TEST_F(SequenceTest, PredicatesAndTweensAreAskedOncePerFrame) {
    bool flags[4] = {};
    host->StartCoroutine(IEAwaitsEverything(flags));
    for (int i = 0; i < 4; ++i) {
        RunFrames(1);
        // Each flag is set after its frame has run, so the next frame is the first to see it:
        // flags[0] is set after frame 1 and gives "until@2". Passing one wait leads to the next,
        // which must hold until its own flag is set.
        flags[i] = true;
    }
    RunFrames(1);
    std::erase_if(g_log, [](const std::string& e) { return e.find("Update") != std::string::npos; });
    EXPECT_EQ(g_log, (std::vector<std::string>{"until@2", "while@3", "tween by value@4", "tween by pointer@5"}));
}

Sequence IEMoveThenNote(Transform* t) {
    co_await DOLocalMoveX(t, 1.f, 0.5f);
    // An exact comparison: on completion the tween must have written its end value itself, not one
    // close to it.
    Note(t->LocalPosition().x == 1.f ? "moved" : "resumed before the end");
}

TEST_F(SequenceTest, AwaitingATweenResumesOnceItHasCompleted) {
    host->StartCoroutine(IEMoveThenNote(host->transform()));
    auto notes = [] {
        std::vector<std::string> out = g_log;
        std::erase_if(out, [](const std::string& e) { return e.find("Update") != std::string::npos; });
        return out;
    };
    // 0.45 s is short of the tween's 0.5 s, and the next 0.1 s takes it to 0.55, past the end.
    RunSeconds(0.45f);
    EXPECT_TRUE(notes().empty()) << testing::PrintToString(notes());
    RunSeconds(0.1f);
    ASSERT_EQ(notes().size(), 1u) << testing::PrintToString(notes());
    EXPECT_EQ(notes()[0].rfind("moved@", 0), 0u);
}

TEST_F(SequenceTest, ResetLeavesNoSequences) {
    Host* persistent = GameObject::Create("persistent")->AddComponent<Host>();
    // Puts one host in the persistent scene, so the test shows that Reset also ends sequences on
    // objects that scene unloads leave alone. Both tickers are endless, so a count of 2 means
    // Reset freed their frames.
    DontDestroyOnLoad(persistent->gameObject());
    persistent->StartCoroutine(IETicker("a", &destroyed));
    host->StartCoroutine(IETicker("b", &destroyed));
    Engine::Reset();
    EXPECT_EQ(SequenceScheduler::RunningCount(), 0);
    EXPECT_EQ(destroyed, 2);
}

}  // namespace
