// The whole game's bot when it gets nowhere: a popup it has no answer for holds it, and
// after a minute of game time it says which screen and ends the run with 1.
#include "app/AutoPlay.h"

#include <gtest/gtest.h>

#include <string>

#include "e2e/GameFixture.h"
#include "framework/GameDefine.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Screen.h"
#include "puzzle/GameData.h"
#include "screens/ScreenLayout.h"
#include "ui/GFlow.h"
#include "ui/GInputBlocker.h"
#include "ui/GSceneChanger.h"
#include "ui/GScenePopup.h"
#include "ui/GState.h"

namespace e2e_tests {
namespace {

class MysteryPopup : public GState {};

class AutoPlayTest : public GameFixture {};

TEST_F(AutoPlayTest, ABotHeldByAPopupWithNothingToTapSaysWhereAndFails) {
    engine::Screen::SetSize(540, 960);
    Main::Start();
    engine::SceneManager::RegisterBuilder("Mystery", [](engine::Scene&) {
        screens::BuildScreenRoot("Mystery")->AddComponent<MysteryPopup>();
    });
    auto still = [] { return !GFlow::Instance()->IsTransitioning() && !GInputBlocker::IsBlocking(); };
    GSceneChanger::Fade(GameDefine::SCENE_NAME_GAME, 0, 0, puzzle::GameData{0, 0});
    ASSERT_TRUE(RunUntil(still));
    GScenePopup::Show("Mystery");
    ASSERT_TRUE(RunUntil(still));

    testing::internal::CaptureStdout();
    app::StartAutoPlay(1);
    RunSeconds(static_cast<float>(app::kStuckSeconds) - 1);
    EXPECT_FALSE(engine::Engine::QuitRequested());
    RunSeconds(2);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(engine::Engine::QuitRequested());
    EXPECT_EQ(app::AutoPlayEndOfRun(), 1);
    EXPECT_NE(out.find("failed: stuck on Mystery after 0 levels for 60 s"), std::string::npos) << out;
}

}  // namespace
}  // namespace e2e_tests
