/*
 * Checks the queue that runs delayed service answers on one worker thread. A job is posted with a
 * delay in seconds, a frame compares the engine's time with it, and due jobs run on the worker
 * while their order and thread are noted in a log guarded by a mutex. Most tests use the fixed
 * step, so the frame count decides exactly what is due; the last one uses the real clock and has
 * to wait for the worker.
 */
#include "platform/services/ServiceDispatcher.h"

#include <gmock/gmock.h>

#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "support/EngineFixture.h"

namespace {

using ::testing::ElementsAre;

class ServiceDispatcherTest : public testing_support::EngineFixture {
protected:
    // Answers land on the worker; the log is shared with the main thread.
    void Note(const std::string& what) {
        // One lock covers both pushes, so an entry and its thread share the same index.
        std::lock_guard lock(mutex_);
        log_.push_back(what);
        threads_.push_back(std::this_thread::get_id());
    }
    std::vector<std::string> Seen() {
        std::lock_guard lock(mutex_);
        return log_;
    }
    // The text is captured by value because the job runs after this call returns; the fixture is
    // captured by pointer and must outlive the job.
    engine::ServiceDispatcher::Job Noting(std::string what) {
        return [this, what] { Note(what); };
    }

    engine::ServiceDispatcher dispatcher_;
    std::mutex mutex_;
    std::vector<std::string> log_;
    std::vector<std::thread::id> threads_;
};

TEST_F(ServiceDispatcherTest, AnswersRunOnTheWorkerEarliestFirstAndInPostOrderWhenDueTogether) {
    dispatcher_.Post(0.5, Noting("late-a"));
    dispatcher_.Post(0.25, Noting("early"));
    dispatcher_.Post(0.5, Noting("late-b"));
    // A negative delay counts as already due, so this job, posted last, runs first.
    dispatcher_.Post(-1, Noting("now"));
    EXPECT_TRUE(Seen().empty());  // nothing runs before a frame looks at the clock

    RunFrames(1);
    EXPECT_THAT(Seen(), ElementsAre("now"));
    // At 60 steps a second, 1 + 28 frames make 29/60 = 0.483 s, just short of 0.5; two more make
    // 31/60 = 0.517 s and release both late jobs.
    RunFrames(28);  // 0.483 s
    EXPECT_THAT(Seen(), ElementsAre("now", "early"));
    RunFrames(2);  // 0.517 s
    EXPECT_THAT(Seen(), ElementsAre("now", "early", "late-a", "late-b"));
    for (std::thread::id id : threads_) EXPECT_EQ(id, dispatcher_.WorkerId());
    EXPECT_NE(dispatcher_.WorkerId(), std::this_thread::get_id());
    EXPECT_EQ(dispatcher_.Pending(), 0u);
}

// A window that rests between frames asks the engine when it must run the next one.
TEST_F(ServiceDispatcherTest, TheEngineHearsWhenTheEarliestAnswerFallsDue) {
    EXPECT_GE(engine::Engine::SecondsUntilDue(), engine::Engine::kNever);
    dispatcher_.Post(2, Noting("late"));
    dispatcher_.Post(0.5, Noting("early"));
    EXPECT_NEAR(engine::Engine::SecondsUntilDue(), 0.5, 1e-6);
    RunSeconds(0.6f);
    // The 0.5 s job is done by now, so the 2 s job sets the time, with about 1.4 s left. The
    // tolerance is slightly more than one frame of 1/60 s.
    EXPECT_NEAR(engine::Engine::SecondsUntilDue(), 2 - Now(), 0.02);
    RunSeconds(1.5f);
    EXPECT_GE(engine::Engine::SecondsUntilDue(), engine::Engine::kNever);
}

TEST_F(ServiceDispatcherTest, AnAnswerThatPostsAnotherWithoutDelayHasItRunInTheSameFrame) {
    dispatcher_.Post(0.1, [this] {
        Note("first");
        dispatcher_.Post(0, Noting("chained"));
    });
    RunSeconds(0.11f);
    EXPECT_THAT(Seen(), ElementsAre("first", "chained"));
}

TEST_F(ServiceDispatcherTest, AFailingAnswerIsLoggedAndTheWorkerGoesOn) {
    std::vector<std::string> errors;
    std::mutex errorsMutex;
    // The error is logged from the worker, so the sink needs its own lock.
    engine::Log::SetSink([&](engine::LogLevel level, std::string_view text) {
        std::lock_guard lock(errorsMutex);
        if (level == engine::LogLevel::Error) errors.emplace_back(text);
    });
    dispatcher_.Post(0, [] { throw std::runtime_error("store offline"); });
    dispatcher_.Post(0, Noting("after"));
    RunFrames(1);
    // The sink refers to locals of this test and must be removed before they go out of scope.
    engine::Log::SetSink({});
    EXPECT_THAT(errors, ElementsAre("ServiceDispatcher - an answer failed: store offline"));
    EXPECT_THAT(Seen(), ElementsAre("after"));
}

TEST_F(ServiceDispatcherTest, ShutdownDropsWhatIsPendingReleasesItAndRefusesLaterPosts) {
    auto held = std::make_shared<int>(0);
    dispatcher_.Post(0, Noting("ran"));
    RunFrames(1);
    dispatcher_.Post(5, [held] {});
    dispatcher_.Post(60, [this, held] { Note("never"); });
    // One reference is the local and two are held by the queued jobs. The count falls back to 1
    // only if shutdown destroys the jobs, not merely skips them.
    EXPECT_EQ(held.use_count(), 3);

    dispatcher_.Shutdown();
    EXPECT_EQ(held.use_count(), 1);
    EXPECT_EQ(dispatcher_.Pending(), 0u);
    dispatcher_.Post(0, Noting("refused"));
    // Runs past the longest delay of 60 s, so a job that survived the shutdown would show up in
    // the log.
    RunSeconds(61);
    EXPECT_THAT(Seen(), ElementsAre("ran"));
    EXPECT_EQ(dispatcher_.Pending(), 0u);
}

// At the real clock the frame does not wait: answers land while the game runs, which is
// where a missing hand-over shows (run this one under ThreadSanitizer too).
TEST_F(ServiceDispatcherTest, AtTheRealClockAnswersPostedFromManyThreadsAllArriveInOrderPerThread) {
    engine::Time::SetFixedStep(0);
    constexpr int kThreads = 4, kEach = 50;
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t) {
        // The thread number is copied because the loop changes it while earlier threads are still
        // running.
        posters.emplace_back([this, t] {
            for (int i = 0; i < kEach; ++i) dispatcher_.Post(0, Noting(std::to_string(t) + ":" + std::to_string(i)));
        });
    }
    for (auto& p : posters) p.join();
    // The frame limit turns a lost answer into a failed count of 200 instead of an endless loop.
    for (int frame = 0; frame < 100000 && Seen().size() < kThreads * kEach; ++frame) {
        engine::Engine::Frame(0.001f);
        std::this_thread::yield();
    }
    std::vector<std::string> log = Seen();
    ASSERT_EQ(log.size(), static_cast<size_t>(kThreads * kEach));
    std::vector<int> next(kThreads, 0);
    for (const std::string& entry : log) {
        // Reads the thread number from one character, so kThreads must not exceed 10.
        int t = entry[0] - '0';
        // Threads may interleave freely, but each one's numbers must rise from 0: "2:0", "0:0",
        // "2:1" is fine, "2:1" before "2:0" is not.
        EXPECT_EQ(entry, std::to_string(t) + ":" + std::to_string(next[t]++));
    }
}

}  // namespace
