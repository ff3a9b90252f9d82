// The shop in both of its modes and its cells over the test store: free coins every six
// hours, a limited bundle leaving once used up, remove ads bought through the special
// offer, and the two offer popups. Frames are written to shop_*.png in the build folder
// for a look.
#include "screens/Shop.h"

#include <gtest/gtest.h>

#include <chrono>

#include "economy/GCurrency.h"
#include "economy/GCurrencyManager.h"
#include "framework/GSaveGameManager.h"
#include "framework/GTimeFromEventHelper.h"
#include "framework/GameDefine.h"
#include "monetisation/CoinPackageService.h"
#include "monetisation/PiggyBankService.h"
#include "monetisation/RemoveAdPackage.h"
#include "monetisation/SpecialOfferService.h"
#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/Clock.h"
#include "platform/GameObject.h"
#include "platform/Preferences.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "screens/ButtonBuyPiggyBank.h"
#include "screens/ShopBundlePackage.h"
#include "screens/ShopFreePackage.h"
#include "screens/SpecialOffer.h"
#include "screens/SpecialOffer2.h"
#include "screens/StoreScreenFixture.h"
#include "ui/GButton.h"

namespace screens_tests {
namespace {

using std::chrono::hours;
using std::chrono::seconds;

// 2026-03-01 12:00:00 UTC.
const engine::DateTime kNoon{std::chrono::duration_cast<engine::DateTimeTicks>(seconds(1'772'366'400))};
// The purchase still takes 0.3 s to succeed, so a test that buys has to run frames until the goods
// arrive; a check straight after the tap would come too early.
constexpr const char* kInstant = R"({"Purchase": {"outcome": "success", "delay": 0.3}})";
// Ends in a slash so that a cell's name can follow directly. It is a plain C string, so one side
// of each join has to be a std::string.
constexpr const char* kList = "Content/ScrollView/List/";
constexpr const char* kNovice = "Content/ScrollView/List/Novice Bundle";
constexpr const char* kRemoveAds = "Content/ScrollView/List/RemoveAds";

// SetUp leaves the store unbooted: each test calls BootStore itself, with the store script it
// needs and after any saved state the services should find. Time is pinned at now_ and moves on
// through Advance, so countdown texts can be compared to the second however many frames a test
// runs.
class ShopTest : public StoreScreenFixture {
protected:
    void SetUp() override {
        StoreScreenFixture::SetUp();
        Shop::RegisterScene();
        SpecialOffer::RegisterScene();
        SpecialOffer2::RegisterScene();
    }
    void BeforeBoot() override { engine::Clock::Pin(now_); }
    // Moves the pinned clock by the given step; a negative step sets it back. The screens show the
    // new time after the next frames, so run some before reading a text.
    void Advance(engine::DateTimeTicks by) {
        now_ += by;
        engine::Clock::Pin(now_);
    }

    // Static, so that the captureless lambdas given to RunUntil can call it.
    static GCurrency* Coins() { return GCurrencyManager::Instance()->Get(GameDefine::CURRENCY_NAME_COIN); }
    Shop* OpenShop() { return static_cast<Shop*>(Open(GameDefine::SCENE_NAME_SHOP)); }
    // Leaves through the state's own Back and waits for the screen change to end, so the next step
    // starts with nothing still closing.
    void Close(GState* state) {
        state->Back();
        Settle();
    }
    // Looks up an exact path below the state, as several cells share child names such as "Buy" and
    // "Text". Hidden objects are found too, which the checks on sold-out cells rely on; null means
    // that nothing lies at that path.
    static engine::GameObject* Find(GState* state, const std::string& path) {
        engine::Transform* t = state->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
    // The free cell uses one text for both states: "GET" when the coins can be taken, otherwise
    // the time left as hh:mm:ss.
    static std::string FreeText(Shop* shop) {
        return Find(shop, std::string(kList) + "FreePackage/Buy/Price")->GetComponent<engine::Text>()->GetText();
    }
    // The rectangle's bottom edge above the screen's, in layout units.
    static float BottomInUnits(engine::RectTransform* rect) {
        engine::Canvas* canvas = rect->gameObject()->GetComponentInParent<engine::Canvas>()->RootCanvas();
        // Switching between popup and page moves the edges, so the layout is brought up to date
        // before the corners are read.
        canvas->UpdateLayout();
        engine::Vector3 corners[4], screen[4];
        rect->GetWorldCorners(corners);
        static_cast<engine::RectTransform*>(canvas->transform())->GetWorldCorners(screen);
        // Corner 0 is the bottom left and corner 1 the top left, so their distance is the screen's
        // height in world units, which stands for 960 layout units. With a canvas 9.6 high the
        // factor is 100, and an edge 1.5 above the bottom comes out as 150.
        float unitsPerWorld = 960 / (screen[1].y - screen[0].y);
        return (corners[0].y - screen[0].y) * unitsPerWorld;
    }
    // A world height, good for comparing two cells of the same list but not for comparing with
    // layout units.
    static float TopOf(GState* state, const std::string& path) {
        engine::Vector3 corners[4];
        static_cast<engine::RectTransform*>(state->transform()->Find(path))->GetWorldCorners(corners);
        return corners[1].y;
    }

private:
    engine::DateTime now_ = kNoon;
};

// One shop object goes through popup, page, closed popup and page again. The parent state is what
// switches the mode: with a parent it is a page, with null a popup.
TEST_F(ShopTest, PageModeKeepsTheTabBarFreeAndThePopupReachesTheBottom) {
    BootStore();
    Shop* shop = OpenShop();
    EXPECT_TRUE(Shop::IsShow);
    EXPECT_NEAR(BottomInUnits(shop->m_ScrollViewRTf.Get()), 0, 0.5f);
    EXPECT_TRUE(shop->m_Top->ActiveSelf());
    EXPECT_FALSE(shop->m_Background->ActiveSelf());
    SaveShot("shop_popup");

    shop->SetParentState(Screen("Base"));  // what the home does when it makes the shop a page
    // The list now ends above the tab bar, and the popup's top part gives way to the page's own
    // background.
    EXPECT_NEAR(BottomInUnits(shop->m_ScrollViewRTf.Get()), GameDefine::SHOP_PAGE_BOTTOM_SPACE, 0.5f);
    EXPECT_FALSE(shop->m_Top->ActiveSelf());
    EXPECT_TRUE(shop->m_Background->ActiveSelf());
    RunFrames(2);
    SaveShot("shop_page");

    shop->SetParentState(nullptr);
    Close(shop);
    EXPECT_FALSE(Shop::IsShow);
    // The closed popup, made a page and slid in, shows at full size and unfaded.
    shop->SetParentState(Screen("Base"));
    // Activated directly, with no enter animation to put the content right, so a scale or fade
    // left over from closing the popup would show here.
    shop->Active();
    engine::Transform* content = shop->transform()->Find("Content");
    EXPECT_FLOAT_EQ(content->LocalScale().x, 1);
    EXPECT_FLOAT_EQ(content->gameObject()->GetComponent<engine::CanvasGroup>()->Alpha(), 1);
    // Undoes the page mode before the test ends, in the reverse order of setting it up.
    shop->Deactive();
    shop->SetParentState(nullptr);
}

TEST_F(ShopTest, CellsShowTheirAmountsAndTheStoresPrices) {
    BootStore();
    Shop* shop = OpenShop();
    auto text = [&](const std::string& path) { return Find(shop, kList + path)->GetComponent<engine::Text>()->GetText(); };
    EXPECT_EQ(text("CoinPackages/CoinPackage1/Amount/Text"), "150");
    EXPECT_EQ(text("CoinPackages/CoinPackage6/Amount/Text"), "8000");
    EXPECT_EQ(text("Novice Bundle/Coin/Text"), "200");
    EXPECT_EQ(text("Novice Bundle/Hint/Text"), "x5");
    std::string price;
    // The expected price comes from the service, so the test holds whatever price text the test
    // store hands out.
    ASSERT_TRUE(CoinPackageService::Instance()->TryGetLocalizePrice(TypeOfCoinPackage::CoinPackage3, price));
    EXPECT_EQ(text("CoinPackages/CoinPackage3/Buy/Price"), price);
    ASSERT_TRUE(RemoveAdPackage::Instance()->TryGetLocalizePrice(price));
    EXPECT_EQ(text("RemoveAds/Buy/Price"), price);
    // Compared with the placeholder alone: it is enough that a store price has replaced the dots.
    EXPECT_NE(text("PiggyBank/Buy/Price"), "...");
    // The piggy bank's cell can be used only once the bank can be bought.
    EXPECT_FALSE(Find(shop, std::string(kList) + "PiggyBank/Buy")->GetComponent<GButton>()->interactable());
    Close(shop);
    // Filled while the shop is closed, so the second opening has to read the bank's new state.
    PiggyBankService::Instance()->SetCoin(GameDefine::PIGGY_BANK_BUYABLE);
    shop = OpenShop();
    EXPECT_TRUE(Find(shop, std::string(kList) + "PiggyBank/Buy")->GetComponent<GButton>()->interactable());
}

// The store answers the product request with a failure, so no price arrives and the cells keep the
// layout's "..." instead of an empty text.
TEST_F(ShopTest, PricesWaitForTheStoreAndKeepThePlaceholder) {
    BootStore(R"({"Product": {"outcome": "failure", "reason": "NoMetadata"}})");
    Shop* shop = OpenShop();
    EXPECT_EQ(Find(shop, std::string(kList) + "CoinPackages/CoinPackage1/Buy/Price")->GetComponent<engine::Text>()->GetText(), "...");
    EXPECT_EQ(Find(shop, std::string(kList) + "RemoveAds/Buy/Price")->GetComponent<engine::Text>()->GetText(), "...");
}

TEST_F(ShopTest, FreeCoinsGiveTenOnceEvenWhenTappedTwiceThenCountDownSixHours) {
    BootStore();
    Shop* shop = OpenShop();
    EXPECT_EQ(FreeText(shop), "GET");
    auto* cell = Find(shop, std::string(kList) + "FreePackage")->GetComponent<ShopFreePackage>();
    // Two taps in one frame reach the handler before the button can rest.
    cell->OnClick();
    cell->OnClick();
    // Checked before any frame runs: the stored value rises at once and by one grant, while the
    // shown value catches up as the coins land.
    EXPECT_EQ(Coins()->Value(), GameDefine::SHOP_FREE_COIN_AMOUNT);
    Settle();
    // The result of the tap is left unchecked, since the button is resting by now; what counts is
    // that the coins stay the same.
    Tap(shop, std::string(kList) + "FreePackage/Buy");
    Settle();
    EXPECT_EQ(Coins()->Value(), GameDefine::SHOP_FREE_COIN_AMOUNT);
    EXPECT_FLOAT_EQ(Coins()->GetCurrent(), GameDefine::SHOP_FREE_COIN_AMOUNT);
    ASSERT_TRUE(GTimeFromEventHelper::Recorded(GameDefine::USER_DATA_KEY_SHOP_FREE_PACKAGE));

    // The clock stood still since the claim, so the wait is counted from exactly noon: one second
    // later 05:59:59 is left.
    Advance(seconds(1));
    RunFrames(1);
    EXPECT_EQ(FreeText(shop), "05:59:59");
    EXPECT_FALSE(cell->m_Button->interactable());
    // 1 s plus 5:59:58 makes 5:59:59 since the claim, so one second remains. The next second makes
    // exactly six hours, and the coins are free at that very moment, not one second after it.
    Advance(hours(6) - seconds(2));
    RunFrames(1);
    EXPECT_EQ(FreeText(shop), "00:00:01");
    Advance(seconds(1));
    RunFrames(1);
    EXPECT_EQ(FreeText(shop), "GET");
    EXPECT_TRUE(cell->m_Button->interactable());
}

TEST_F(ShopTest, AClockSetBackNeverMakesTheFreeCoinsWaitLongerThanSixHours) {
    BootStore();
    Shop* shop = OpenShop();
    Find(shop, std::string(kList) + "FreePackage")->GetComponent<ShopFreePackage>()->OnClick();
    Settle();
    // The claim now lies 72 hours in the future, and plain subtraction would ask for a wait of 78
    // hours.
    Advance(-hours(72));
    RunFrames(1);
    EXPECT_EQ(FreeText(shop), "06:00:00");
    // Shows that the wait starts again from the set-back time. A mere cap at six hours would still
    // read 06:00:00 here, as the old claim would be almost 72 hours ahead.
    Advance(seconds(1));
    RunFrames(1);
    EXPECT_EQ(FreeText(shop), "05:59:59");
    Advance(hours(6));
    RunFrames(1);
    EXPECT_EQ(FreeText(shop), "GET");
}

TEST_F(ShopTest, TheNoviceBundleLeavesTheListOnceBoughtAndStaysAway) {
    BootStore(kInstant);
    Shop* shop = OpenShop();
    engine::GameObject* novice = Find(shop, kNovice);
    ASSERT_TRUE(novice->ActiveSelf());
    // Taken while the bundle is still listed; once it is hidden its own place says nothing about
    // the list.
    float noviceTop = TopOf(shop, kNovice);
    Tap(shop, kNovice + std::string("/Buy"));
    ASSERT_TRUE(RunUntil([] { return Coins()->Value() == 200; }));
    EXPECT_FALSE(novice->ActiveSelf());
    // The list is laid out again in the next frame, so the cells' places are read after it.
    RunFrames(1);
    // The list closes up: the next cell takes the bundle's place.
    EXPECT_NEAR(TopOf(shop, kRemoveAds), noviceTop, 0.01f);
    // The five hints a new player starts with and the bundle's five.
    EXPECT_EQ(GCurrencyManager::Instance()->Get(GameDefine::CURRENCY_NAME_HINT)->Value(), 5 + 5);
    Settle();
    EXPECT_FLOAT_EQ(Coins()->GetCurrent(), 200);
    Close(shop);

    // Opened afresh, so the cell must hide itself from the saved limit and not from the purchase
    // it has just seen.
    shop = OpenShop();
    EXPECT_FALSE(Find(shop, kNovice)->ActiveSelf());
    EXPECT_TRUE(Find(shop, std::string(kList) + "Master Bundle")->ActiveSelf());  // unlimited bundles stay
}

TEST_F(ShopTest, RemoveAdsBoughtThroughTheOfferFliesTheBonusAndClosesThePopup) {
    // The offer of the moment is remove ads, for another 47 hours.
    engine::Preferences::SetInt(GameDefine::USER_DATA_KEY_SPECIAL_OFFER_INDEX, 1);
    engine::Clock::Pin(kNoon - hours(1));
    // Recorded with the clock at 11:00, and the store boots at noon: of the offer's 48 hours 47
    // are left. Both the index and the time have to be stored before BootStore, so that the
    // service finds this offer running and does not begin with another.
    GTimeFromEventHelper::OnEventExecute(GameDefine::USER_DATA_KEY_SPECIAL_OFFER_TIME);
    BootStore(kInstant);
    ASSERT_EQ(SpecialOfferService::Instance()->CurrentIndex(), 1);
    Shop* shop = OpenShop();
    EXPECT_FALSE(Find(shop, kRemoveAds)->ActiveSelf());  // the offer sells it instead
    Close(shop);

    auto* offer = static_cast<SpecialOffer*>(Open(GameDefine::SCENE_NAME_SPECIAL_OFFER));
    EXPECT_FALSE(offer->m_ContentPanelList[0]->ActiveSelf());
    ASSERT_TRUE(offer->m_ContentPanelList[1]->ActiveSelf());
    EXPECT_EQ(Find(offer, "Content/Panel/Offer1/Cell/Coin/Text")->GetComponent<engine::Text>()->GetText(), "200");
    SaveShot("shop_special_offer_remove_ads");
    Tap(offer, "Content/Panel/Offer1/Cell/Buy");
    ASSERT_TRUE(RunUntil([] { return RemoveAdPackage::Instance()->IsRemove(); }));
    // Long enough for the bonus to be granted but too short for the flight, so the stored and the
    // shown coins still differ.
    RunFrames(2);
    EXPECT_EQ(Coins()->Value(), GameDefine::SPECIAL_OFFER_COIN);
    EXPECT_LT(Coins()->GetCurrent(), GameDefine::SPECIAL_OFFER_COIN);  // the coins are still on their way
    Settle();
    // Gives the counter its full time to count up to the stored value after the coins have landed.
    RunSeconds(GameDefine::CURRENCY_DISPLAY_DURATION);
    EXPECT_FLOAT_EQ(Coins()->GetCurrent(), GameDefine::SPECIAL_OFFER_COIN);
    // No Close was called: the purchase itself shuts the popup.
    EXPECT_FALSE(IsOpen(GameDefine::SCENE_NAME_SPECIAL_OFFER));

    shop = OpenShop();
    EXPECT_FALSE(Find(shop, kRemoveAds)->ActiveSelf());  // and now for good
}

TEST_F(ShopTest, TheOfferPopupShowsThePanelOfTheOfferOfTheMomentAndItsTime) {
    struct Case {
        bool noviceBought, adsRemoved;
        int panel;  // -1: none
    };
    // The rows build on each other. The store is booted once and nothing saved is taken back, so
    // each row must include the purchases of the one before: first nothing, then the bundle, then
    // also remove ads.
    const Case cases[] = {{false, false, 0}, {true, false, 1}, {true, true, -1}};
    BootStore();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        ISaveHandler* save = GSaveGameManager::Instance()->SyncSave();
        // A remaining limit of 0 marks the bundle as used up without going through a purchase.
        if (c.noviceBought) save->Save("UserData.BundlePackage.Novice Bundle.Limit", 0);
        if (c.adsRemoved) save->Save(GameDefine::USER_DATA_KEY_IAP_REMOVE_AD_COUNT, true);
        auto* offer = static_cast<SpecialOffer*>(Open(GameDefine::SCENE_NAME_SPECIAL_OFFER));
        for (size_t i = 0; i < offer->m_ContentPanelList.size(); ++i)
            EXPECT_EQ(offer->m_ContentPanelList[i]->ActiveSelf(), static_cast<int>(i) == c.panel) << i;
        EXPECT_EQ(Find(offer, "Content/Panel/NoOffer")->ActiveSelf(), c.panel < 0);
        if (c.panel == 0) {
            // The offer began at the pinned noon, so one second later 47:59:59 of its 48 hours is
            // left; the short run after it lets the time text refresh.
            Advance(seconds(1));
            RunSeconds(0.2f);
            EXPECT_EQ(offer->m_TextTime->GetText(), "47:59:59");
            SaveShot("shop_special_offer_bundle");
        }
        Close(offer);
        EXPECT_FALSE(IsOpen(GameDefine::SCENE_NAME_SPECIAL_OFFER));
    }
}

TEST_F(ShopTest, TheSpecialBundlePopupSellsTheBundleAndClosesAfterThePurchase) {
    BootStore(kInstant);
    GState* popup = Open(GameDefine::SCENE_NAME_SPECIAL_OFFER_2);
    EXPECT_EQ(Find(popup, "Content/Panel/Offer/Cell/Hint/Text")->GetComponent<engine::Text>()->GetText(), "x1");
    SaveShot("shop_special_offer_2");
    Tap(popup, "Content/Panel/Offer/Cell/Buy");
    ASSERT_TRUE(RunUntil([] { return Coins()->Value() == 100; }));
    Settle();
    EXPECT_FALSE(IsOpen(GameDefine::SCENE_NAME_SPECIAL_OFFER_2));
    // The bundle is limited, so one purchase uses it up.
    EXPECT_FALSE(BundlePackageService::Instance()->IsBuyable(TypeOfBundlePackage::SpecialBundle));
}

}  // namespace
}  // namespace screens_tests
