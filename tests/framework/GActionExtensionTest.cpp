/*
 * Pins how callbacks are run: arguments pass through, an empty callback is skipped silently, and
 * an exception ends as one error line in the captured log instead of reaching the caller.
 */
#include "framework/GActionExtension.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "framework/FrameworkFixture.h"

namespace framework_tests {
namespace {

using GActionExtensionTest = FrameworkFixture;

TEST_F(GActionExtensionTest, RunsTheCallbackWithItsArgumentsAndSkipsAnEmptyOne) {
    int got = 0;
    std::function<void(int, int)> add = [&](int a, int b) { got = a + b; };
    GActionExtension::Execute(add, 2, 3);
    EXPECT_EQ(got, 5);
    GActionExtension::Execute(Action());
    EXPECT_TRUE(log_.empty());
}

TEST_F(GActionExtensionTest, AFailureIsLoggedAsAnErrorAndGoesNoFurther) {
    Action fails = [] { throw std::runtime_error("payout handler failed"); };
    EXPECT_NO_THROW(GActionExtension::Execute(fails));
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_EQ(log_[0].level, engine::LogLevel::Error);
    EXPECT_EQ(log_[0].text, "payout handler failed");
}

// The log switch silences chatter only: a failed callback is always reported.
TEST_F(GActionExtensionTest, WithTheChatterOffAFailureIsStillReported) {
    engine::Log::SetEnabled(false);
    // An int is not a std::exception, so a handler for that type alone would let it escape. It
    // carries no message, so only the count and level are checked.
    EXPECT_NO_THROW(GActionExtension::Execute(Action([] { throw 42; })));
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_EQ(log_[0].level, engine::LogLevel::Error);
}

}  // namespace
}  // namespace framework_tests
