// Social sign-in through the stand-in network, whose tokens the real service verifies:
// the profile's name (only one the name rule takes), every way it can fail (each
// releasing the session and the sign-in), the social path resting after a second failure
// in a run; and the platform's own leaderboard sign-in with its time limit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>

#include "framework/GSession.h"
#include "framework/GameDefine.h"
#include "online/GBackendManager.h"
#include "online/GLeaderBoard.h"
#include "online/GSocialManager.h"
#include "online/OnlineFixture.h"
#include "online/UserService.h"
#include "platform/Text.h"
#include "platform/services/PlatformLeaderboardStandIn.h"
#include "platform/services/Services.h"
#include "ui/GInputBlocker.h"
#include "ui/GLoadingManager.h"
#include "ui/GLoadingVisual.h"

namespace online_tests {
namespace {

// Runs sign-ins from start to finish against a running service and checks both ends: the client's
// state and the lines the service logged. LoginSocial starts a sign-in and steps frames until
// UserService reports it over, so the checks after it see a settled state. Sessions and
// GInputBlocker are shared by the whole game, so the tests compare the session count before and
// after and expect the blocker to be off. The leaderboard tests at the end use the platform's
// sign-in instead and need no service.
class SocialTest : public OnlineFixture {
protected:
    // Signs in through the social network and waits for the whole sign-in to end.
    void LoginSocial(float seconds = 15) {
        UserService* users = UserService::Instance();
        users->LoginSocial();
        // The flag has to be up straight after the call; otherwise the wait below would end at
        // once and prove nothing.
        ASSERT_TRUE(users->IsLoginProcessing);
        // The limit is passed as 60 steps a second: 15 s gives 900, and the hanging case's 65 s
        // gives 3900.
        ASSERT_TRUE(RunUntil([users] { return !users->IsLoginProcessing; }, static_cast<int>(seconds * 60)));
        RunFrames(8);  // the session's block ends five frames after the hand-over
    }
    // Returns an empty string when there is no visual of this type, when it is inactive or when it
    // has no text, so expecting "" means that no message is on show.
    static std::string OverlayText() {
        GLoadingManager* overlay = GLoadingManager::Instance();
        auto* visual = dynamic_cast<GLoadingVisual*>(overlay->Visual.Get());
        return visual && visual->IsActive() && visual->TextStatus ? visual->TextStatus->GetText() : "";
    }
    static int Sessions() { return GSession::Instance()->Counter(); }
};

TEST_F(SocialTest, ASocialSignInTakesTheProfilesNameAndPicture) {
    StartServer();
    BootHome("", "{}", false);
    // Read after the boot, so that a session the boot itself holds counts on both sides of the
    // comparison.
    int sessions = Sessions();
    LoginSocial();
    EXPECT_TRUE(GBackendManager::Instance()->IsLogin());
    EXPECT_EQ(UserService::Instance()->LoginMethod, UserService::LOGIN_METHOD_SOCIAL);
    ASSERT_TRUE(RunUntilServerLogged("name=Robin")) << server.Log();
    EXPECT_TRUE(RunUntilServerLogged("avatar-url player="));
    EXPECT_TRUE(RunUntilServerLogged("statistic player=", 3));
    EXPECT_EQ(server.CountLog("sign-in social"), 1);
    EXPECT_EQ(Sessions(), sessions);
    EXPECT_FALSE(GInputBlocker::IsBlocking());
    EXPECT_FALSE(HasLine("tw1."));  // the token never reaches the log
}

class SocialNameTest : public SocialTest, public ::testing::WithParamInterface<const char*> {};

// The parameter is spliced into the scenario as the Graph call's "play" value, for example
// {"social": {"Graph": {"outcome": "success", "play": "no_first_name"}}}. The sign-in itself must
// still succeed; just the name is replaced.
TEST_P(SocialNameTest, AFirstNameTheRuleRefusesLeavesARandomName) {
    StartServer();
    std::string scenario = std::string(R"({"social": {"Graph": {"outcome": "success", "play": ")") + GetParam() + "\"}}}";
    BootHome("", scenario.c_str(), false);
    LoginSocial();
    ASSERT_TRUE(GBackendManager::Instance()->IsLogin());
    ASSERT_TRUE(RunUntilServerLogged("display-name player=")) << server.Log();
    // The line break in the pattern makes the name end right after its five digits, so nothing can
    // trail it.
    EXPECT_TRUE(std::regex_search(server.Log(), std::regex("name=Player\\d{5}\n"))) << server.Log();
    EXPECT_EQ(server.CountLog("color"), 0);
}

INSTANTIATE_TEST_SUITE_P(Profiles, SocialNameTest,
                         ::testing::Values("markup_first_name", "long_first_name", "no_first_name"));

// One way for the sign-in to fail. The field what also becomes the test's name, so it must be
// unique and hold just letters, digits and underscores; the value "forged" selects an extra step
// in the test.
struct Failure {
    const char* what;
    const char* scenario;
    const char* overlay;  // what the global overlay says as the sign-in ends
    float seconds;
};

class SocialFailureTest : public SocialTest, public ::testing::WithParamInterface<Failure> {};

// Whatever the cause, the outcome must be the same: not signed in, social not recorded as the
// login method, the session count back where it was, input free and no social sign-in logged by
// the service.
TEST_P(SocialFailureTest, EndsUnsignedWithTheSessionReleased) {
    const Failure& f = GetParam();
    StartServer();
    // Set once the service is running and before the game boots, so the two sides hold different
    // secrets. The scenario is "{}", so the network's part goes through and the refusal is left to
    // the service.
    if (std::string(f.what) == "forged") setenv("TW_SOCIAL_SECRET", "not-the-services-secret", 1);
    BootHome("", f.scenario, false);
    int sessions = Sessions();
    LoginSocial(f.seconds);
    EXPECT_FALSE(GBackendManager::Instance()->IsLogin());
    EXPECT_NE(UserService::Instance()->LoginMethod, UserService::LOGIN_METHOD_SOCIAL);
    EXPECT_EQ(OverlayText(), f.overlay);
    EXPECT_EQ(Sessions(), sessions);
    EXPECT_FALSE(GInputBlocker::IsBlocking());
    EXPECT_EQ(server.CountLog("sign-in social"), 0);
}

// A cancel is an answered call, hence outcome "success" with "cancel" to play, yet it must end
// with the same message as a network error.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, SocialFailureTest,
    ::testing::Values(Failure{"cancel", R"({"social": {"LogIn": {"outcome": "success", "play": "cancel"}}})",
                              GameDefine::TEXT_SIGN_IN_FAILED, 15},
                      Failure{"error", R"({"social": {"LogIn": {"outcome": "failure", "reason": "Network"}}})",
                              GameDefine::TEXT_SIGN_IN_FAILED, 15},
                      // The overlay's own 15 s time-out has shown "TIME OUT" and gone by then.
                      Failure{"hang", R"({"social": {"LogIn": {"outcome": "hang"}}})", "", 65},
                      Failure{"no_token", R"({"social": {"LogIn": {"outcome": "success", "play": "no_token"}}})", "", 15},
                      Failure{"forged", "{}", "", 15}),
    [](const ::testing::TestParamInfo<Failure>& info) { return std::string(info.param.what); });

TEST_F(SocialTest, AFailingSocialPathIsTriedOnceMoreInARunAndThenRests) {
    StartServer();
    BootHome("", R"({"social": {"LogIn": {"outcome": "failure", "reason": "Network"}}})", false);
    UserService* users = UserService::Instance();
    // With the method already set to social, Refresh takes the social path without a press of the
    // sign-in button.
    users->SetLoginMethod(UserService::LOGIN_METHOD_SOCIAL);
    // Three rounds are one more than the path allows: the first two each log a failure, and the
    // third must log that the path rests instead.
    for (int attempt = 0; attempt < 3; ++attempt) {
        users->Refresh();
        RunUntil([users] { return !users->IsLoginProcessing; });
        RunSeconds(2.5f);
    }
    EXPECT_EQ(CountLines("[GSocialManager] SignIn -- fail"), 2);
    EXPECT_TRUE(HasLine("social_sign_in_rests_until_the_next_run"));
    EXPECT_EQ(users->LoginMethod, UserService::LOGIN_METHOD_SOCIAL);  // the player's path is kept
}

class PlatformLeaderBoardTest : public SocialTest {
protected:
    // The cast is to a reference, so a service of another type throws std::bad_cast here rather
    // than giving a null pointer.
    static engine::PlatformLeaderboardStandIn& Platform() {
        return dynamic_cast<engine::PlatformLeaderboardStandIn&>(engine::Services::PlatformLeaderboard());
    }
};

TEST_F(PlatformLeaderBoardTest, ASecondSignInAfterASuccessAnswersAtOnce) {
    BootHomeWithoutService();
    GLeaderBoard* platform = GLeaderBoard::Instance();
    int calls = 0;
    platform->SignIn([&calls] { ++calls; });
    EXPECT_TRUE(GInputBlocker::IsBlocking());
    // WasSignIn is up as soon as the sign-in is asked for, while IsSignIn is checked after the
    // answer has come.
    EXPECT_TRUE(platform->WasSignIn);
    ASSERT_TRUE(RunUntil([&calls] { return calls == 1; }));
    RunFrames(8);
    EXPECT_TRUE(platform->IsSignIn);
    EXPECT_FALSE(GInputBlocker::IsBlocking());
    int sessions = Sessions();
    platform->SignIn([&calls] { ++calls; });
    // No frame has run since the second call, so the callback must have been called inside SignIn
    // itself, without a new session or block.
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(GInputBlocker::IsBlocking());
    EXPECT_EQ(Sessions(), sessions);
}

TEST_F(PlatformLeaderBoardTest, AnAuthenticationThatNeverAnswersEndsAfterThirtySeconds) {
    BootHomeWithoutService(R"({"platform_leaderboard": {"Authenticate": {"outcome": "hang"}}})");
    GLeaderBoard* platform = GLeaderBoard::Instance();
    int sessions = Sessions();
    bool called = false;
    platform->SignIn([&called] { called = true; });
    // Asked for while the sign-in runs: the system's screen opens at once.
    platform->ShowLeaderBoard();
    EXPECT_EQ(Platform().ShowCount(), 1);
    // The two waits bracket the limit: at 29.5 s the callback must still be waiting and input
    // blocked, and at 30.5 s the sign-in must have ended.
    RunSeconds(29.5f);
    EXPECT_FALSE(called);
    EXPECT_TRUE(GInputBlocker::IsBlocking());
    RunSeconds(1);
    RunFrames(8);
    EXPECT_TRUE(called);
    EXPECT_FALSE(platform->IsSignIn);
    EXPECT_FALSE(GInputBlocker::IsBlocking());
    EXPECT_EQ(Sessions(), sessions);
}

}  // namespace
}  // namespace online_tests
