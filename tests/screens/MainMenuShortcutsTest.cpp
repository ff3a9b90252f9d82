// The main menu's shortcuts over the game's store: the piggy bank's button from 15 stars
// with the look of the bank's fill, the special offer's button with its time left and the
// picture of the product on offer, and the special bundle's button while that bundle can
// be bought. A frame of the menu is written to main_menu.png in the build folder.
#include <gtest/gtest.h>

#include <chrono>

#include "economy/GCurrency.h"
#include "economy/GCurrencyManager.h"
#include "framework/GameDefine.h"
#include "monetisation/BundlePackageService.h"
#include "monetisation/PiggyBankService.h"
#include "monetisation/RemoveAdPackage.h"
#include "platform/Clock.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "screens/MainMenu.h"
#include "screens/StoreScreenFixture.h"
#include "ui/GAnimationUtility.h"
#include "ui/GButton.h"
#include "ui/GLayoutKit.h"
#include "ui/GSceneChanger.h"
#include "ui/GScenePopup.h"

namespace screens_tests {
namespace {

using namespace std::chrono_literals;

class MainMenuShortcutsTest : public StoreScreenFixture {
protected:
    void SetUp() override {
        StoreScreenFixture::SetUp();
        MainMenu::RegisterScene();
    }
    void BeforeBoot() override { engine::Clock::Pin(start_); }
    void TearDown() override {
        engine::Clock::Reset();
        StoreScreenFixture::TearDown();
    }
    MainMenu* EnterMenu() {
        GSceneChanger::Fade(GameDefine::SCENE_NAME_MAIN_MENU, 0.1f, 0.1f);
        Settle();
        return static_cast<MainMenu*>(Screen(GameDefine::SCENE_NAME_MAIN_MENU));
    }
    static void Deliver(const std::string& type, const std::string& data) {
        BundlePackageService::Instance()->ProcessPayout(type, 1, data);
        RemoveAdPackage::Instance()->ProcessPayout(type, 1, data);
    }
    static bool Shown(const engine::Ref<GButton>& button) { return button->gameObject()->ActiveSelf(); }
    // The one piggy look shown, -1 for none and 99 for more than one.
    static int PiggyLook(MainMenu* menu) {
        int shown = -1;
        for (size_t s = 0; s < menu->m_PiggyBankStateList.size(); ++s)
            if (menu->m_PiggyBankStateList[s]->ActiveSelf()) shown = shown < 0 ? static_cast<int>(s) : 99;
        return shown;
    }

    const engine::DateTime start_ = engine::Clock::UtcNow();
};

TEST_F(MainMenuShortcutsTest, ThePiggyButtonShowsFrom15StarsInTheLookOfTheBanksFill) {
    BootStore();
    MainMenu* menu = EnterMenu();
    GCurrency* stars = GCurrencyManager::Instance()->Get(GameDefine::CURRENCY_NAME_STAR);
    struct Case {
        int stars, coin;
        bool shown;
        int look;
    };
    const Case cases[] = {{14, 0, false, 0}, {15, 299, true, 0}, {15, 300, true, 1}, {15, 599, true, 1}, {15, 600, true, 2}};
    for (const Case& c : cases) {
        stars->Add(c.stars - stars->Value());
        PiggyBankService::Instance()->SetCoin(c.coin);
        RunSeconds(0.2f);
        EXPECT_EQ(Shown(menu->m_ButtonPiggyBank), c.shown) << c.stars << " stars, " << c.coin << " coins";
        EXPECT_EQ(PiggyLook(menu), c.look) << c.stars << " stars, " << c.coin << " coins";
    }
    Tap(menu, "Content/PiggyBank");
    Settle();
    EXPECT_TRUE(IsOpen(GameDefine::SCENE_NAME_PIGGY_BANK));
}

TEST_F(MainMenuShortcutsTest, TheOfferButtonCountsDownAndShowsTheProductOnOfferUntilNothingIsLeft) {
    BootStore();
    MainMenu* menu = EnterMenu();
    engine::Clock::Pin(start_ + 1s);
    RunSeconds(0.2f);
    ASSERT_TRUE(Shown(menu->m_ButtonSpecialOffer));
    EXPECT_EQ(menu->m_TextSpecialOfferTime->GetText(), "47:59:59");
    EXPECT_EQ(menu->m_ImageSpecialOffer->GetSprite(), menu->m_SpriteSpecialOffer[0]);  // the novice bundle
    // Everything shows for the frame: the piggy bank at 15 stars, half full.
    GCurrencyManager::Instance()->Get(GameDefine::CURRENCY_NAME_STAR)->Add(15);
    PiggyBankService::Instance()->SetCoin(450);
    RunSeconds(0.2f);
    SaveShot("main_menu");

    Deliver(BundlePackageService::PAYOUT_TYPE, "Novice Bundle");
    engine::Clock::Pin(start_ + 2h + 30min + 1s);
    RunSeconds(0.2f);
    EXPECT_EQ(menu->m_TextSpecialOfferTime->GetText(), "45:29:59");
    EXPECT_EQ(menu->m_ImageSpecialOffer->GetSprite(), menu->m_SpriteSpecialOffer[1]);  // remove ads

    Deliver("RemoveAd", "");
    RunSeconds(0.2f);
    EXPECT_FALSE(Shown(menu->m_ButtonSpecialOffer));
}

TEST_F(MainMenuShortcutsTest, TheSpecialBundlesButtonGoesWhenItsPopupClosesAfterThePurchase) {
    // Stands in for the special bundle's popup: it sells the bundle as it opens.
    engine::SceneManager::RegisterBuilder(GameDefine::SCENE_NAME_SPECIAL_OFFER_2, [](engine::Scene&) {
        engine::GameObject* content = nullptr;
        engine::GameObject* root = GLayoutKit::ScreenRoot(GameDefine::SCENE_NAME_SPECIAL_OFFER_2, content);
        GAnimationUtility::Popup::AddDefaultAnimations(*root->AddComponent<GState>());
    });
    BootStore();
    MainMenu* menu = EnterMenu();
    ASSERT_TRUE(Shown(menu->m_ButtonSpecialOffer2));
    Tap(menu, "Content/SpecialOffer2");
    Settle();
    ASSERT_TRUE(IsOpen(GameDefine::SCENE_NAME_SPECIAL_OFFER_2));
    Deliver(BundlePackageService::PAYOUT_TYPE, "Special Bundle");
    EXPECT_TRUE(Shown(menu->m_ButtonSpecialOffer2));  // under the popup, until it closes
    GScenePopup::Close(Screen(GameDefine::SCENE_NAME_SPECIAL_OFFER_2));
    Settle();
    EXPECT_FALSE(Shown(menu->m_ButtonSpecialOffer2));
}

}  // namespace
}  // namespace screens_tests
