// The pack page in the real game: the whole boot with a player's progress, checked where
// it ends up for a player: the save file and the analytics events. The first pack's reward
// is taken once; a pack bought with a double tap is paid once, saved as bought, tracked,
// and its first level asked for.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "app/Main.h"
#include "economy/GCurrencyManager.h"
#include "framework/GTemplateDefine.h"
#include "framework/GTrackingManager.h"
#include "framework/GameDefine.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SaveFile.h"
#include "platform/Scene.h"
#include "platform/services/AnalyticsStandIn.h"
#include "puzzle/Package.h"
#include "screens/BuyPackage.h"
#include "screens/PackageReward.h"
#include "support/EngineFixture.h"
#include "support/ScratchFolder.h"
#include "ui/GFlow.h"
#include "ui/GInputBlocker.h"
#include "ui/GLayoutKit.h"
#include "ui/GSceneChanger.h"

namespace {

// The game screen is not part of this test: a screen that stands in its place.
class StandInGame : public GState {};

class PackagePageTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        dir_ = data_.emplace("tw-e2e-packs").Data();
        puzzle::PackageCatalogue::ResetShared();
        puzzle::Package::IsDirty = puzzle::Package::IsFirstScroll = puzzle::Package::ScrollToPlayablePack = true;
        Main::Start();
        engine::SceneManager::RegisterBuilder(GameDefine::SCENE_NAME_GAME, [](engine::Scene&) {
            engine::GameObject* content = nullptr;
            GLayoutKit::ScreenRoot(GameDefine::SCENE_NAME_GAME, content)->AddComponent<StandInGame>();
        });
        // Events reach the analytics file once the cloud SDK is up.
        ASSERT_TRUE(RunRealtimeUntil([] {
            auto& adapters = GTrackingManager::Instance()->Analytics;
            return !adapters.empty() && adapters[0]->InitSuccess();
        }));
    }
    void TearDown() override {
        engine::Engine::Reset();
        Main::Stop();
        puzzle::PackageCatalogue::ResetShared();
        engine::Log::SetEnabled(true);
        data_.reset();
        EngineFixture::TearDown();
    }
    // Frames with a little real time between them, for the stand-ins' worker thread.
    template <class P>
    bool RunRealtimeUntil(P predicate) {
        for (int i = 0; i < 500 && !predicate(); ++i) {
            RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(4));
        }
        return predicate();
    }
    static GCurrency* Coin() { return GCurrencyManager::Instance()->Get(GameDefine::CURRENCY_NAME_COIN); }
    static GState* Shown(const char* name) {
        GState* state = GFlow::Instance()->GetScene(name);
        return state && state->IsActive() ? state : nullptr;
    }
    // The page as the first screen of the run, its entry done or waiting on a popup.
    puzzle::Package* OpenPage(const char* waitFor = nullptr) {
        engine::SceneManager::LoadSceneAsync(GameDefine::SCENE_NAME_PACKAGE);
        EXPECT_TRUE(RunUntil([waitFor] {
            auto* page = dynamic_cast<puzzle::Package*>(Shown(GameDefine::SCENE_NAME_PACKAGE));
            return page && !GInputBlocker::IsBlocking() && (waitFor ? Shown(waitFor) != nullptr : !page->IsBlock());
        }, 1200));
        return dynamic_cast<puzzle::Package*>(Shown(GameDefine::SCENE_NAME_PACKAGE));
    }
    // What read finds in the save file as a pause writes it.
    template <class Read>
    static auto Saved(Read read) {
        engine::Engine::SendApplicationPause(true);
        engine::Engine::SendApplicationPause(false);
        engine::SaveFile file(GTemplateDefine::SAVE_GAME_SYNC_SAVE_PATH);
        file.Load();
        return read(file);
    }
    std::string AnalyticsText() const {
        std::ifstream in(dir_ / engine::AnalyticsStandIn::kFileName);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::optional<testing_support::ScratchDataFolder> data_;
    std::filesystem::path dir_;
};

TEST_F(PackagePageTest, TheFirstPackFinishedGivesItsTenCoinsOnceAndTheSaveKeepsIt) {
    puzzle::PackageDefinition::Load("Pack01")->SetClearCount(10);
    GCurrencyManager::Instance()->Get(GameDefine::CURRENCY_NAME_STAR)->Add(10);
    OpenPage(GameDefine::SCENE_NAME_PACKAGE_REWARD);
    auto* reward = dynamic_cast<PackageReward*>(Shown(GameDefine::SCENE_NAME_PACKAGE_REWARD));
    ASSERT_TRUE(reward);
    reward->OnButtonNoThanks();
    ASSERT_TRUE(RunUntil([] { return !Shown(GameDefine::SCENE_NAME_PACKAGE_REWARD) && !GInputBlocker::IsBlocking(); }, 1200));
    ASSERT_TRUE(RunUntil([] { return Coin()->Value() == GameDefine::PACKAGE_CLEAR_COIN && Coin()->Fake() == 0; }, 1200));

    Saved([](const engine::SaveFile& saved) {
        EXPECT_TRUE(saved.GetBool("UserData.Package.pack_first_steps.RewardReceived", false));
        EXPECT_EQ(saved.GetInt("Orvellis.Currency.Coin", 0), GameDefine::PACKAGE_CLEAR_COIN);
    });

    // Entered again, the page offers nothing more.
    GSceneChanger::Fade(GameDefine::SCENE_NAME_PACKAGE, 0.1f, 0.1f);
    RunSeconds(2);
    EXPECT_EQ(Shown(GameDefine::SCENE_NAME_PACKAGE_REWARD), nullptr);
    EXPECT_EQ(Coin()->Value(), GameDefine::PACKAGE_CLEAR_COIN);
}

TEST_F(PackagePageTest, APackBoughtWithADoubleTapIsPaidOnceSavedTrackedAndStarted) {
    Coin()->Add(300);
    puzzle::Package* page = OpenPage();
    ASSERT_TRUE(page);
    page->OnClickItemLockByStar(1);
    ASSERT_TRUE(RunUntil([] { return Shown(GameDefine::SCENE_NAME_BUY_PACKAGE) && !GInputBlocker::IsBlocking(); }));
    auto* buy = dynamic_cast<BuyPackage*>(Shown(GameDefine::SCENE_NAME_BUY_PACKAGE));
    buy->OnButtonBuy();
    buy->OnButtonBuy();
    ASSERT_TRUE(RunUntil([] { return Shown(GameDefine::SCENE_NAME_GAME) && !GInputBlocker::IsBlocking(); }, 1200));
    EXPECT_EQ(Coin()->Value(), 300 - 120);
    EXPECT_TRUE(Saved([](const engine::SaveFile& saved) { return saved.GetBool("UserData.Package.pack_mountain_dusk.Unlock", false); }));
    EXPECT_TRUE(RunRealtimeUntil([this] { return AnalyticsText().find("coinUnlockPack02") != std::string::npos; }));
}

}  // namespace
