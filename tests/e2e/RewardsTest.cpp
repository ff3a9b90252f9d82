// The rewards in the real game, launch after launch on one data folder: the home offers
// one popup an entry, the daily VIP reward on the first entry after the first pack, then
// the rating request, the daily reward and the special offers, and each reward pays once;
// the main menu runs the star chest's bar on the fifth star.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "app/Main.h"
#include "app/SceneList.h"
#include "economy/GCurrency.h"
#include "economy/GCurrencyManager.h"
#include "economy/StarRewardService.h"
#include "framework/GameDefine.h"
#include "platform/Canvas.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/SaveFile.h"
#include "platform/Scene.h"
#include "platform/Screen.h"
#include "platform/Text.h"
#include "platform/services/Services.h"
#include "puzzle/PackageCatalogue.h"
#include "puzzle/PackageDefinition.h"
#include "screens/MainMenu.h"
#include "screens/StarRewardBar.h"
#include "support/EngineFixture.h"
#include "support/ScratchFolder.h"
#include "ui/GFlow.h"
#include "ui/GInputBlocker.h"
#include "ui/GAnimationUtility.h"
#include "ui/GLayoutKit.h"
#include "ui/GScenePopup.h"
#include "ui/GState.h"

namespace {

using namespace std::chrono_literals;

// Stands in for an offer popup whose own screen is not in this build.
class OfferStandIn : public GState {
public:
    void Back() override { GScenePopup::Close(this); }
};

void StandInWhereMissing(const char* scene) {
    if (engine::SceneManager::HasBuilder(scene)) return;
    engine::SceneManager::RegisterBuilder(scene, [scene](engine::Scene&) {
        engine::GameObject* content = nullptr;
        engine::GameObject* root = GLayoutKit::ScreenRoot(scene, content);
        GAnimationUtility::Popup::AddDefaultAnimations(*root->AddComponent<OfferStandIn>());
    });
}

class RewardsTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        data_.emplace("tw-rewards-game");
        engine::Screen::SetSize(540, 960);
        engine::Clock::Pin(start_);
    }
    void TearDown() override {
        Quit();
        data_.reset();
        EngineFixture::TearDown();
    }
    // A launch as the player makes it, up to the home (at most 20 s); the first one with
    // the first pack played through, its reward taken.
    void Launch(bool firstPackDone = false) {
        std::string error;
        ASSERT_TRUE(engine::Services::UseScenario("{}", &error)) << error;
        Main::Start();
        engine::Log::SetEnabled(true);
        app::SetSceneList();
        StandInWhereMissing(GameDefine::SCENE_NAME_SPECIAL_OFFER);
        StandInWhereMissing(GameDefine::SCENE_NAME_SPECIAL_OFFER_2);
        if (firstPackDone) {
            puzzle::PackageDefinition& pack = *puzzle::PackageDefinition::Load("Pack01");
            pack.SetClearCount(pack.GetTotalLevelCount());
            pack.ReceiveReward();
        }
        ASSERT_TRUE(app::LoadFirstScene());
        ASSERT_TRUE(RunUntil([] { return IsOpen(GameDefine::SCENE_NAME_HOME); }, 20 * 60));
    }
    // The app goes to the background (which saves) and is closed; the clock stays.
    void Quit() {
        if (!Main::Current()) return;
        engine::DateTime now = engine::Clock::UtcNow();
        engine::Engine::SendApplicationPause(true);
        engine::Engine::Reset();
        Main::Stop();
        puzzle::PackageCatalogue::ResetShared();
        engine::Clock::Pin(now);
    }
    static bool IsOpen(const char* scene) {
        GFlow* flow = GFlow::Instance();
        GState* state = flow ? flow->GetScene(scene) : nullptr;
        return state && state->IsActive();
    }
    static GState* Screen(const char* scene) { return GFlow::Instance()->GetScene(scene); }
    static int Value(const char* currency) { return GCurrencyManager::Instance()->Get(currency)->Value(); }
    // What the save file on disk holds under key (-1 for none).
    static int SavedInt(const char* key) {
        engine::SaveFile file("SyncData.kvd");
        file.Load();
        return file.HasKey(key) ? file.GetInt(key, -1) : -1;
    }
    static bool Saved(const char* key) {
        engine::SaveFile file("SyncData.kvd");
        file.Load();
        return file.HasKey(key);
    }
    // Taps the middle of the named child of the screen once input is free.
    void Tap(const char* scene, const char* path) {
        ASSERT_TRUE(RunUntil([] { return !GInputBlocker::IsBlocking(); }));
        engine::Transform* target = Screen(scene)->transform()->Find(path);
        ASSERT_NE(target, nullptr) << path;
        engine::Canvas* canvas = target->GetComponentInParent<engine::Canvas>();
        canvas->RootCanvas()->UpdateLayout();
        engine::Vector3 corners[4];
        static_cast<engine::RectTransform*>(target)->GetWorldCorners(corners);
        input.Tap(canvas->WorldToScreenPoint((corners[0] + corners[2]) * 0.5f));
        RunFrames(3);
    }
    // Waits for the popup's enter animation to end, claims, and waits for the coins.
    void Claim(const char* scene) {
        ASSERT_TRUE(RunUntil([scene] { return IsOpen(scene); }, 6 * 60)) << scene;
        Tap(scene, "Content/ButtonClaim");
        ASSERT_TRUE(RunUntil([scene] { return !IsOpen(scene) && !GInputBlocker::IsBlocking(); }, 6 * 60));
    }

    // Closes the popup by its back action once it is open.
    void Dismiss(const char* scene) {
        ASSERT_TRUE(RunUntil([scene] { return IsOpen(scene); }, 6 * 60)) << scene;
        ASSERT_TRUE(RunUntil([] { return !GInputBlocker::IsBlocking(); }));
        Screen(scene)->Back();
        ASSERT_TRUE(RunUntil([scene] { return !IsOpen(scene) && !GInputBlocker::IsBlocking(); }, 6 * 60));
    }

    // 2026-03-01 00:30 UTC: the whole first day of the test lies in one calendar day.
    const engine::DateTime start_{std::chrono::duration_cast<engine::DateTimeTicks>(std::chrono::seconds(1'772'325'000))};
    engine::ScriptedInput input;
    std::optional<testing_support::ScratchDataFolder> data_;
};

TEST_F(RewardsTest, EachHomeEntryOffersOnePopupTheVipRewardTheRatingTheDailyRewardThenTheOffers) {
    const char* const popups[] = {GameDefine::SCENE_NAME_VIP_REWARD,     GameDefine::SCENE_NAME_RATE,
                                  GameDefine::SCENE_NAME_DAILY_REWARD,   GameDefine::SCENE_NAME_SPECIAL_OFFER,
                                  GameDefine::SCENE_NAME_SPECIAL_OFFER_2, GameDefine::SCENE_NAME_PIGGY_BANK};
    // Once the entry's popup is open, none of the others is.
    auto onlyOpen = [&](const char* scene) {
        ASSERT_TRUE(RunUntil([scene] { return IsOpen(scene); }, 6 * 60)) << scene;
        RunSeconds(1);
        for (const char* other : popups) EXPECT_EQ(IsOpen(other), other == scene) << other << " with " << scene;
    };
    Launch(true);
    onlyOpen(GameDefine::SCENE_NAME_VIP_REWARD);
    Claim(GameDefine::SCENE_NAME_VIP_REWARD);
    EXPECT_EQ(Value("Coin"), 50);
    EXPECT_EQ(Value("Hint"), 10);
    Quit();
    EXPECT_TRUE(Saved(GameDefine::USER_DATA_KEY_DAILY_VIP_REWARD_DATE));

    engine::Clock::Pin(start_ + 1h);
    Launch();
    onlyOpen(GameDefine::SCENE_NAME_RATE);  // not the VIP reward again
    Dismiss(GameDefine::SCENE_NAME_RATE);
    Quit();

    engine::Clock::Pin(start_ + 2h);
    Launch();
    onlyOpen(GameDefine::SCENE_NAME_DAILY_REWARD);  // the rating waits for another day
    Claim(GameDefine::SCENE_NAME_DAILY_REWARD);
    EXPECT_EQ(Value("Coin"), 58);
    Quit();
    EXPECT_EQ(SavedInt(GameDefine::USER_DATA_KEY_DAILY_REWARD_INDEX), 1);

    engine::Clock::Pin(start_ + 3h);
    Launch();
    onlyOpen(GameDefine::SCENE_NAME_SPECIAL_OFFER);
    Dismiss(GameDefine::SCENE_NAME_SPECIAL_OFFER);
    Quit();

    engine::Clock::Pin(start_ + 4h);
    Launch();
    onlyOpen(GameDefine::SCENE_NAME_SPECIAL_OFFER_2);
    Dismiss(GameDefine::SCENE_NAME_SPECIAL_OFFER_2);
    Quit();

    engine::Clock::Pin(start_ + 23h);
    Launch();
    RunSeconds(2);
    for (const char* popup : popups) EXPECT_FALSE(IsOpen(popup)) << popup;
    Quit();

    engine::Clock::Pin(start_ + 25h);
    Launch();
    Claim(GameDefine::SCENE_NAME_VIP_REWARD);
    EXPECT_EQ(Value("Coin"), 108);
}

TEST_F(RewardsTest, TheFifthStarOpensTheChestFromTheMainMenuAndItsCoinsAreSavedBeforeTheClaim) {
    Launch(true);
    Claim(GameDefine::SCENE_NAME_VIP_REWARD);
    GCurrencyManager::Instance()->Get("Star")->Add(5);  // the fifth star of a level
    Quit();

    engine::Clock::Pin(start_ + 1h);
    Launch();  // the chest is ready: the home opens on the main menu
    auto* menu = static_cast<MainMenu*>(Screen(GameDefine::SCENE_NAME_MAIN_MENU));
    ASSERT_TRUE(menu->IsActive());
    ASSERT_TRUE(RunUntil([] { return IsOpen(GameDefine::SCENE_NAME_STAR_CHEST_REWARD); }, 5 * 60));
    EXPECT_EQ(menu->m_StarReward->m_StarRewardText->GetText(), "5/5");
    EXPECT_EQ(StarRewardService::Instance()->TargetStar(), 10);
    EXPECT_FALSE(IsOpen(GameDefine::SCENE_NAME_DAILY_REWARD));  // it waits for the chest
    RunSeconds(0.5f);
    int coins = Value("Coin");
    GCurrency* coin = GCurrencyManager::Instance()->Get("Coin");
    float shown = coin->Current();
    engine::Engine::SendApplicationPause(true);
    EXPECT_EQ(SavedInt("Orvellis.Currency.Coin"), coins);
    EXPECT_EQ(SavedInt(GameDefine::USER_DATA_KEY_STAR_REWARD_TARGET), 10);
    engine::Engine::SendApplicationPause(false);
    EXPECT_EQ(coin->Current(), shown);  // the counter rises only with the claim

    RunSeconds(2.5f);
    Claim(GameDefine::SCENE_NAME_STAR_CHEST_REWARD);
    RunSeconds(GameDefine::CURRENCY_DISPLAY_DURATION + 0.1f);  // the counter's last step
    EXPECT_EQ(coin->Current(), static_cast<float>(coin->Value()));
}

}  // namespace
