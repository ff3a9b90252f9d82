// The player's account against the real service: what a fresh start signs in, names and
// posts, what a later home entry posts (nothing, unless the stars changed), the same
// device getting its account back, a name chosen while signed out reaching the service
// later, an expired session signing in again, and a game without a service.
#include <gtest/gtest.h>

#include <regex>

#include "framework/GTemplateDefine.h"
#include "framework/GameDefine.h"
#include "online/GBackendManager.h"
#include "online/OnlineFixture.h"
#include "online/UserService.h"
#include "platform/Engine.h"
#include "ui/GState.h"

namespace online_tests {
namespace {

class UserServiceTest : public OnlineFixture {
protected:
    static UserService* Users() { return UserService::Instance(); }
    static GBackendManager* Backend() { return GBackendManager::Instance(); }
    void Pause() {
        engine::Engine::SendApplicationPause(true);
        engine::Engine::SendApplicationPause(false);
        RunFrames(2);
    }
};

TEST_F(UserServiceTest, AFreshStartSignsInByDeviceNamesThePlayerAndPostsTheStarsOnce) {
    StartServer();
    BootHome();
    ASSERT_TRUE(RunUntilServerLogged("statistic player=", 3)) << server.Log();
    std::string log = server.Log();
    EXPECT_EQ(server.CountLog("sign-in device"), 1) << log;
    EXPECT_TRUE(std::regex_search(log, std::regex("display-name player=\\w+ name=Player\\d{5}\n"))) << log;
    for (const char* board : {"\"Highest Block Value\" value=0", "\"Highest Block Value Monthly\" value=0",
                              "\"Highest Block Value Weekly\" value=0"})
        EXPECT_NE(log.find(board), std::string::npos) << board << "\n" << log;
    Pause();
    EXPECT_EQ(StoredInt(GameDefine::USER_DATA_KEY_USER_LOGIN_METHOD, -1), UserService::LOGIN_METHOD_DEVICE);
    std::string name = StoredString(GTemplateDefine::USER_KEY_BACKEND_USER_NAME);
    EXPECT_TRUE(std::regex_match(name, std::regex("Player\\d{5}"))) << name;

    // Back home with the same stars: nothing to post. With one more star: all three again.
    EnterHomeAgain();
    RunSeconds(2);
    EXPECT_EQ(server.CountLog("statistic player="), 3);
    AddStars(4);
    EnterHomeAgain();
    ASSERT_TRUE(RunUntilServerLogged("statistic player=", 6));
    EXPECT_EQ(server.CountLog("value=4 kept=4"), 3) << server.Log();
    EXPECT_EQ(server.CountLog("sign-in device"), 1);
}

TEST_F(UserServiceTest, TheSameDeviceGetsItsAccountBackAndPostsOnceAfterEachSignIn) {
    StartServer();
    BootHome();
    ASSERT_TRUE(RunUntilServerLogged("statistic player=", 3));
    Pause();
    Relaunch();
    ASSERT_TRUE(RunUntilServerLogged("sign-in device", 2));
    EXPECT_EQ(server.CountLog("new=yes"), 1);
    EXPECT_EQ(server.CountLog("new=no"), 1);
    // Each sign-in posts once, whatever was posted before; the name stays the one chosen.
    ASSERT_TRUE(RunUntilServerLogged("statistic player=", 6));
    EXPECT_EQ(server.CountLog("display-name player="), 1) << server.Log();
}

TEST_F(UserServiceTest, ANameChosenWhileSignedOutReachesTheServiceAtTheNextSignIn) {
    StartServer();
    BootHome("http://127.0.0.1:9");  // nothing listens there
    ASSERT_FALSE(Backend()->IsLogin());
    Users()->SetUserName("Robin");
    EXPECT_TRUE(HasLine("[GBackendManager] SetUserName - userName: Robin"));
    EXPECT_EQ(Users()->UserName(), "Robin");
    Pause();
    Relaunch();
    ASSERT_TRUE(RunUntilServerLogged("display-name player=", 1)) << server.Log();
    EXPECT_EQ(server.CountLog("name=Robin"), 1) << server.Log();
    EXPECT_EQ(server.CountLog("name=Player"), 0) << server.Log();
}

TEST_F(UserServiceTest, AnExpiredSessionEndsTheSignInAndTheNextEntrySignsInAgain) {
    StartServer();
    BootHome();
    ASSERT_TRUE(RunUntilServerLogged("statistic player=", 3));
    // The service forgets every session: a new store behind the same address.
    int port = server.Port();
    server.Stop();
    serverFolder_.emplace("tw-online-server-2");
    ASSERT_TRUE(server.Start(serverFolder_->Path(), port)) << server.Log();
    AddStars(2);
    EnterHomeAgain();  // posts with the old ticket: 401 "session expired"
    ASSERT_TRUE(RunUntilLogged("message: session expired")) << server.Log();
    RunSeconds(1);
    EXPECT_FALSE(Backend()->IsLogin());
    EnterHomeAgain();
    ASSERT_TRUE(RunUntilServerLogged("statistic player=", 3)) << server.Log();
    EXPECT_EQ(server.CountLog("sign-in device"), 1);
    EXPECT_EQ(server.CountLog("value=2 kept=2"), 3);
}

TEST_F(UserServiceTest, WithoutAServiceTheGameGoesOnAndOnlyTheLeaderboardFails) {
    BootHomeWithoutService();
    EXPECT_FALSE(Backend()->IsLogin());
    EXPECT_TRUE(RunUntilLogged("[GBackendManager] LoginWithDeviceID -- error - message: no backend address is set"));
    EnterHomeAgain();
    GState* home = Screen(GameDefine::SCENE_NAME_HOME);
    ASSERT_TRUE(home);
    EXPECT_TRUE(home->IsActive());
}

}  // namespace
}  // namespace online_tests
