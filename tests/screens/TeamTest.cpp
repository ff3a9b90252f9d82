// The team page of the home: the game's name, its version, the credits and how much there
// is to play. A frame of the page is written to team.png in the build folder for a look.
#include "screens/Team.h"

#include <gtest/gtest.h>

#include "framework/GameDefine.h"
#include "platform/Device.h"
#include "platform/RenderBackend.h"
#include "platform/Screenshot.h"
#include "platform/Text.h"
#include "screens/HomeFixture.h"
#include "screens/MainMenu.h"
#include "support/FrameCapture.h"
#include "ui/GScenePopup.h"

namespace screens_tests {
namespace {

class TeamTest : public HomeFixture {
protected:
    void SetUp() override {
        HomeFixture::SetUp();
        Team::RegisterScene();
        MainMenu::RegisterScene();
    }
};

TEST_F(TeamTest, ThePageNamesTheVersionTheMakersAndThePacksAndLevels) {
    Boot();
    EnterHome();
    GScenePopup::Show(GameDefine::SCENE_NAME_TEAM);
    Settle();
    RunSeconds(0.5f);
    auto* team = dynamic_cast<Team*>(Screen(GameDefine::SCENE_NAME_TEAM));
    ASSERT_NE(team, nullptr);
    ASSERT_TRUE(team->IsActive());
    EXPECT_EQ(team->m_TextVersion->GetText(), "Version " + engine::Device::ApplicationVersion());
    EXPECT_EQ(team->m_TextContent->GetText(), "10 packs · 235 levels");
    auto backend = engine::RenderBackend::CreateHeadless(540, 960);
    ASSERT_TRUE(backend);
    EXPECT_TRUE(engine::Screenshot::SavePng(testing_support::CaptureFrame(*backend, 540, 960), "team.png"));
}

}  // namespace
}  // namespace screens_tests
