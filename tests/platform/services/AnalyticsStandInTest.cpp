/*
 * Runs the analytics service on the fixture's headless engine and checks its two visible results:
 * the lines it appends to a file and the answers of its dependency check. Events are logged from
 * the test thread and then read back from the test's own data folder. Dependency answers follow a
 * scenario whose entries are used up in order, one per call, and they arrive only as frames move
 * the engine's time forward, so each request is followed by a run of frames.
 */
#include "platform/services/AnalyticsStandIn.h"

#include <gmock/gmock.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/Clock.h"
#include "platform/Json.h"
#include "platform/services/ServicesFixture.h"

namespace services_tests {
namespace {

using namespace std::chrono;

class AnalyticsStandInTest : public ServicesFixture {
protected:
    engine::IAnalyticsSdk& Sdk() { return engine::Services::Analytics(); }
};

TEST_F(AnalyticsStandInTest, EveryEventIsOneLineWithItsTimeUserAndTypedParameters) {
    // Pinned before the first event so the time can be compared as text: midnight of 1 March plus
    // 12 h and 250 ms gives 12:00:00.250Z.
    engine::Clock::Pin(engine::DateTime(sys_days(2025y / 3 / 1) + 12h + 250ms));
    Sdk().SetUserId("device-1");
    const engine::AnalyticsParameter parameters[] = {
        {"name", std::string("Forest \"North\"")}, {"levelIndex", int64_t{3}}, {"ratio", 2.0}};
    Sdk().LogEvent("completeLevel", parameters);
    Sdk().LogEvent(engine::IAnalyticsSdk::kEventLogin, {});
    // The third event comes after collection is turned off and must leave no line, so the file
    // holds two.
    Sdk().SetAnalyticsCollectionEnabled(false);
    Sdk().LogEvent("useHint", {});

    auto lines = ReadLines(engine::AnalyticsStandIn::kFileName);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0],
              R"({"time":"2025-03-01T12:00:00.250Z","event":"completeLevel","user_id":"device-1",)"
              R"("parameters":{"name":"Forest \"North\"","levelIndex":3,"ratio":2.0}})");
    auto doc = engine::JsonDocument::Parse(lines[0]);
    ASSERT_TRUE(doc);
    engine::Json p = doc->Root().Find("parameters");
    EXPECT_TRUE(p.Find("levelIndex").IsInt());
    EXPECT_EQ(p.Find("name").AsString(), "Forest \"North\"");
    EXPECT_THAT(lines[1], ::testing::HasSubstr(R"("event":"login","user_id":"device-1","parameters":{}})"));
}

TEST_F(AnalyticsStandInTest, TheDependencyCheckAnswersOnTheWorkerWithTheScriptedStatus) {
    Script(R"({"analytics": {"CheckDependencies": [{"outcome": "failure", "reason": "UnavailableUpdating", "delay": 1},
                                                   {"outcome": "failure", "reason": "Available"},
                                                   {"outcome": "success", "delay": 0}]}})");
    // The callback writes these from the worker while the test thread reads them, hence the
    // atomics.
    std::atomic<int> answers{0};
    std::atomic<engine::DependencyStatus> last{engine::DependencyStatus::Available};
    std::atomic<bool> onWorker{true};
    auto answer = [&](engine::DependencyStatus status) {
        last = status;
        // Once false this stays false, so one answer on a wrong thread fails the final check.
        onWorker = onWorker && std::this_thread::get_id() == engine::Services::Dispatcher().WorkerId();
        ++answers;
    };
    Sdk().CheckAndFixDependenciesAsync(answer);
    RunSeconds(0.9f);
    EXPECT_EQ(answers, 0);
    RunSeconds(0.2f);
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(last, engine::DependencyStatus::UnavailableUpdating);
    Sdk().CheckAndFixDependenciesAsync(answer);
    RunSeconds(1);
    EXPECT_EQ(last, engine::DependencyStatus::UnavailableOther);  // "Available" is no failure reason
    Sdk().CheckAndFixDependenciesAsync(answer);
    RunFrames(1);
    EXPECT_EQ(last, engine::DependencyStatus::Available);
    EXPECT_TRUE(onWorker);
}

}  // namespace
}  // namespace services_tests
