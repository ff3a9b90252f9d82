/*
 * Follows callbacks handed to the cloud start-up: they wait while the dependency check runs on a
 * worker, then run in order on the main thread. Scripted delays place the answers, and the tests
 * look just before and just after each one.
 */
#include "analytics/GCloudServices.h"

#include <gmock/gmock.h>

#include <thread>

#include "AnalyticsFixture.h"
#include "platform/services/Services.h"

namespace analytics_tests {
namespace {

using ::testing::ElementsAre;

class GCloudServicesTest : public AnalyticsFixture {
protected:
    // A callback that notes its name and the thread it ran on.
    Action Noting(std::string name) {
        // Copies the name, because the callback can run long after Noting has returned.
        return [this, name] {
            ran_.push_back(name);
            threads_.push_back(std::this_thread::get_id());
        };
    }
    std::vector<std::string> ran_;
    std::vector<std::thread::id> threads_;
};

TEST_F(GCloudServicesTest, TheWorkersAnswerRunsTheWaitingCallbacksOnTheMainThreadInOrder) {
    Script(R"({"analytics": {"CheckDependencies": {"outcome": "success", "delay": 1}}})");
    BootAnalytics();
    GCloudServices::CheckAndTryInit(Noting("first"));
    GCloudServices::CheckAndTryInit(Noting("second"));
    // 0.95 s is just short of the answer at 1 s; the next step goes to 1.05 s.
    RunSeconds(0.95f);
    EXPECT_TRUE(ran_.empty());
    EXPECT_FALSE(GCloudServices::HasInstance());

    RunSeconds(0.1f);
    EXPECT_THAT(ran_, ElementsAre("first", "second"));
    EXPECT_TRUE(GCloudServices::HasInstance());
    std::thread::id worker = engine::Services::Dispatcher().WorkerId();
    // A default id means no thread. Without this check the comparisons with the worker below would
    // hold even if no worker had run.
    EXPECT_NE(worker, std::thread::id());
    for (std::thread::id id : threads_) {
        EXPECT_EQ(id, std::this_thread::get_id());
        EXPECT_NE(id, worker);
    }
    // No frame runs between this call and the expectation, so the callback must have run inside
    // the call.
    GCloudServices::CheckAndTryInit(Noting("later"));  // the app is there: at once
    EXPECT_THAT(ran_, ElementsAre("first", "second", "later"));
}

TEST_F(GCloudServicesTest, AFailedCheckKeepsTheCallbacksAndIsTriedOnceMoreAfterThirtySeconds) {
    // The listed outcomes are used up one per check: the first fails, the retry succeeds.
    Script(R"({"analytics": {"CheckDependencies": [{"outcome": "failure", "reason": "UnavailableUpdating", "delay": 1},
                                                   {"outcome": "success", "delay": 1}]}})");
    BootAnalytics();
    GCloudServices::CheckAndTryInit(Noting("waiting"));
    RunSeconds(1.1f);
    EXPECT_TRUE(ran_.empty());
    EXPECT_TRUE(HasLine("GCloudServices - CheckAndTryInit\n\tstatus:UnavailableUpdating"));

    // Ends at 31.9 s, and the 0.2 s after it passes the answer at 32 s.
    RunSeconds(30.8f);  // the retry starts at 31 s and is answered at 32 s
    EXPECT_TRUE(ran_.empty());
    RunSeconds(0.2f);
    EXPECT_THAT(ran_, ElementsAre("waiting"));
    EXPECT_TRUE(GCloudServices::HasInstance());
}

TEST_F(GCloudServicesTest, AfterTheOneRetryFailsOnlyANewCallStartsAnotherCheck) {
    Script(R"({"analytics": {"CheckDependencies": [{"outcome": "failure"}, {"outcome": "failure"},
                                                   {"outcome": "success"}]}})");
    BootAnalytics();
    GCloudServices::CheckAndTryInit(Noting("waiting"));
    // Long enough for about ten retries at thirty seconds each, so two status lines prove there
    // was just one.
    RunSeconds(300);
    EXPECT_TRUE(ran_.empty());
    EXPECT_EQ(CountLines("GCloudServices - CheckAndTryInit\n\tstatus:UnavailableOther"), 2);

    GCloudServices::CheckAndTryInit(Noting("new"));
    RunSeconds(1);
    // The failed checks did not discard the older callback; it runs ahead of the one that started
    // the third check.
    EXPECT_THAT(ran_, ElementsAre("waiting", "new"));
}

}  // namespace
}  // namespace analytics_tests
