// The real home with its real pages, touched through the input path: the slide from the
// pack page to the leaderboard with the tab highlight travelling (its frames are written
// for a look), and a tab tapped just before play, where the page the slide was heading
// for must not open its pack popup over the game.
#include <gtest/gtest.h>

#include <string>

#include "app/ScreenTargets.h"
#include "e2e/GameFixture.h"
#include "economy/GCurrency.h"
#include "economy/GCurrencyManager.h"
#include "framework/GameDefine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/RenderBackend.h"
#include "platform/Screen.h"
#include "platform/Screenshot.h"
#include "platform/services/Services.h"
#include "puzzle/Game.h"
#include "puzzle/Package.h"
#include "puzzle/PackageCatalogue.h"
#include "screens/Footer.h"
#include "screens/Home.h"
#include "support/FrameCapture.h"
#include "ui/GFlow.h"
#include "ui/GInputBlocker.h"
#include "ui/GSceneChanger.h"
#include "ui/GScenePopup.h"
#include "ui/HomeData.h"

namespace e2e_tests {
namespace {

class HomeSlideTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::Screen::SetSize(540, 960);
        puzzle::PackageCatalogue::ResetShared();
        std::string error;
        ASSERT_TRUE(engine::Services::UseScenario("{}", &error)) << error;
        Main::Start();
    }
    static Home* TheHome() { return dynamic_cast<Home*>(GFlow::Instance()->GetScene(GameDefine::SCENE_NAME_HOME)); }
    static GState* Scene(const char* name) { return GFlow::Instance()->GetScene(name); }
    static bool Shown(const char* name) {
        GState* state = Scene(name);
        return state && state->IsActive();
    }
    bool Settle() {
        return RunUntil([] { return !GFlow::Instance()->IsTransitioning() && !GInputBlocker::IsBlocking(); }, 600);
    }
    // The home on the given page, with whatever opened by itself there (the chest, the
    // automatic popup) closed.
    void EnterHome(const char* page) {
        GSceneChanger::Fade(GameDefine::SCENE_NAME_HOME, 0, 0, HomeData{page, {}});
        GFlow* flow = GFlow::Instance();
        auto atRest = [flow] {
            return TheHome() && TheHome()->IsActive() && !TheHome()->ShowEnter() && !TheHome()->IsTransitioning() &&
                   flow->ElementList.back() == static_cast<IElement*>(TheHome());
        };
        for (int popups = 0; popups < 4 && !atRest(); ++popups) {
            ASSERT_TRUE(RunUntil([] { return TheHome() && TheHome()->IsActive(); }));
            ASSERT_TRUE(Settle());
            if (auto* popup = dynamic_cast<GState*>(flow->ElementList.back()); popup && popup != TheHome()) {
                GScenePopup::Close(popup);
                ASSERT_TRUE(Settle());
            }
            RunSeconds(1);
        }
        ASSERT_TRUE(atRest());
    }
    void Tap(const char* name, GState* under = nullptr) {
        engine::GameObject* target = app::FindObject(name, under ? under->transform() : nullptr);
        engine::Vector2 point;
        ASSERT_EQ(app::TapRefusal(target, name, point), "");
        input_.Tap(point);
    }
    FooterElement* Tab(int index) const { return TheHome()->m_Footer->m_ElementList[static_cast<size_t>(index)].Get(); }
    static void SaveFrame(const std::string& file) {
        auto backend = engine::RenderBackend::CreateHeadless(540, 960);
        ASSERT_TRUE(backend);
        EXPECT_TRUE(engine::Screenshot::SavePng(testing_support::CaptureFrame(*backend, 540, 960), file));
    }

    engine::ScriptedInput input_;
};

TEST_F(HomeSlideTest, FromThePackPageToTheLeaderboardTheHighlightTravelsAcrossTheTabs) {
    EnterHome(GameDefine::SCENE_NAME_PACKAGE);
    ASSERT_EQ(TheHome()->CurrentScreenIndex(), 1);
    Tap("TabLeaderBoard");
    RunFrames(2);  // the press, and the release that clicks
    ASSERT_TRUE(TheHome()->IsTransitioning());
    double start = Now() - 1.0 / 60;
    struct Moment {
        double at;
        int lit;  // the one tab lit then
        const char* file;
    };
    for (const Moment& m : {Moment{0.1, 2, "home_slide_0.10.png"}, Moment{0.35, 3, "home_slide_0.35.png"},
                            Moment{0.6, 4, "home_slide_0.60.png"}, Moment{0.8, 4, "home_slide_0.80.png"}}) {
        RunUntil([&] { return Now() - start >= m.at; });
        SaveFrame(m.file);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(Tab(i)->IsSelected(), i == m.lit) << "tab " << i << " at " << m.at << " s";
        if (m.at < 0.75) {
            Tap("TabShop");  // refused while the slide runs
            RunFrames(2);
        }
    }
    EXPECT_FALSE(TheHome()->IsTransitioning());
    EXPECT_EQ(TheHome()->CurrentScreenIndex(), 4);
    EXPECT_TRUE(Shown(GameDefine::SCENE_NAME_LEADER_BOARD));
    EXPECT_FALSE(Shown(GameDefine::SCENE_NAME_PACKAGE));
}

TEST_F(HomeSlideTest, PlayTappedRightAfterTheTabOfThePackPageOpensNoPackPopupOverTheGame) {
    // The second pack opens while the player is away, so the pack page's next entry would
    // announce it; the first pack still has levels to play.
    GSceneChanger::Fade(GameDefine::SCENE_NAME_GAME, 0, 0, puzzle::GameData{0, 0});
    ASSERT_TRUE(Settle());
    GCurrencyManager::Instance()->Get(GameDefine::CURRENCY_NAME_STAR)->Add(8);
    puzzle::PackageCatalogue::Shared().At(1)->RefreshState();
    puzzle::Package::IsDirty = true;
    EnterHome(GameDefine::SCENE_NAME_MAIN_MENU);
    ASSERT_TRUE(puzzle::PackageCatalogue::Shared().WillShowUnlockPackage());

    Tap("TabPackage");
    RunFrames(4);  // a few frames into the 0.25 s slide the play button is still on screen
    Tap("Play", Scene(GameDefine::SCENE_NAME_MAIN_MENU));
    ASSERT_TRUE(RunUntil([] { return Shown(GameDefine::SCENE_NAME_GAME); }, 120));
    RunSeconds(3);
    EXPECT_FALSE(Shown(GameDefine::SCENE_NAME_PACKAGE_UNLOCK));
    EXPECT_FALSE(Shown(GameDefine::SCENE_NAME_PACKAGE_REWARD));
    auto* game = dynamic_cast<puzzle::Game*>(Scene(GameDefine::SCENE_NAME_GAME));
    ASSERT_TRUE(game && game->Data());
    EXPECT_EQ(game->Data()->PackageIndex, 0);
    // Back home, the pack page still has its news to tell, and tells it.
    EXPECT_TRUE(puzzle::PackageCatalogue::Shared().WillShowUnlockPackage());
    GSceneChanger::Fade(GameDefine::SCENE_NAME_HOME, 0, 0, HomeData{GameDefine::SCENE_NAME_PACKAGE, {}});
    EXPECT_TRUE(RunUntil([] { return Shown(GameDefine::SCENE_NAME_PACKAGE_UNLOCK); }, 300));
    EXPECT_FALSE(Scene(GameDefine::SCENE_NAME_PACKAGE)->IsBlock() && !Shown(GameDefine::SCENE_NAME_PACKAGE_UNLOCK));
}

}  // namespace
}  // namespace e2e_tests
