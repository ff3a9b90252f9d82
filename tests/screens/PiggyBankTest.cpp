// The piggy bank's popup: its look for each fill state, the buy button, and buying the
// bank through the test store. Frames are written to store_piggy_bank_*.png in the build
// folder for a look.
#include "screens/PiggyBank.h"

#include <gtest/gtest.h>

#include "economy/GCurrency.h"
#include "economy/GCurrencyManager.h"
#include "framework/GameDefine.h"
#include "monetisation/GIAP.h"
#include "monetisation/PiggyBankService.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "screens/ButtonBuyPiggyBank.h"
#include "screens/StoreScreenFixture.h"
#include "ui/GButton.h"

namespace screens_tests {
namespace {

// The test store answers a purchase with success after 0.3 s, so no real store is involved.
constexpr const char* kInstant = R"({"Purchase": {"outcome": "success", "delay": 0.3}})";

class PiggyBankTest : public StoreScreenFixture {
protected:
    static PiggyBankService* Bank() { return PiggyBankService::Instance(); }
    static GCurrency* Coins() { return GCurrencyManager::Instance()->Get(GameDefine::CURRENCY_NAME_COIN); }
    // The amount is set before the popup opens, so the popup meets it as the saved state and not
    // as a change while it is open.
    PiggyBank* OpenBank(int coin) {
        Bank()->SetCoin(coin);
        return static_cast<PiggyBank*>(Open(GameDefine::SCENE_NAME_PIGGY_BANK));
    }
    // Returns the index of the one active look, -1 when none is active and 99 when more than one
    // is. Both odd values match no expected state, so looks that overlap or are missing fail the
    // test.
    static int ShownState(PiggyBank* popup) {
        int shown = -1;
        for (size_t s = 0; s < popup->m_StateList.size(); ++s)
            if (popup->m_StateList[s]->ActiveSelf()) shown = shown < 0 ? static_cast<int>(s) : 99;
        return shown;
    }
};

TEST_F(PiggyBankTest, TheLookTheFillAndTheBuyButtonFollowTheSavedCoins) {
    BootStore();
    struct Case {
        int coin;
        int state;
        float fill;
        bool buyable;
    };
    // The capacity is 600 and buying starts at half of it. The cases lie around both limits: 290
    // is too little, 300 is just enough, 599 still has the middle look and 600 the full one. The
    // fill is the plain share, such as 300 / 600 = 0.5.
    const Case cases[] = {{0, 0, 0, false}, {290, 0, 290 / 600.f, false}, {300, 1, 0.5f, true}, {599, 1, 599 / 600.f, true}, {600, 2, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coin);
        PiggyBank* popup = OpenBank(c.coin);
        EXPECT_EQ(ShownState(popup), c.state);
        EXPECT_FLOAT_EQ(popup->m_ImageProgress->FillAmount(), c.fill);
        EXPECT_EQ(popup->m_TextCoin->GetText(), std::to_string(c.coin));
        EXPECT_EQ(popup->m_ButtonBuy->interactable(), c.buyable);
        if (c.coin == 290) SaveShot("store_piggy_bank_saving");
        if (c.coin == 600) SaveShot("store_piggy_bank_full");
        popup->Back();
        Settle();
        EXPECT_FALSE(IsOpen(GameDefine::SCENE_NAME_PIGGY_BANK));
    }
}

// Value() is the balance and GetCurrent() the figure on display. The balance, the store on disk
// and the emptied bank are checked the moment the coins are booked, while the display is still
// behind.
TEST_F(PiggyBankTest, BuyingAt450FliesTheCoinsInEmptiesTheBankAndClosesWithBothSaved) {
    BootStore(kInstant);
    PiggyBank* popup = OpenBank(450);
    EXPECT_EQ(popup->m_ButtonBuyPiggyBank->m_TextPrice->GetText(), "$1.99");
    SaveShot("store_piggy_bank_ready");
    Tap(popup, "Content/Panel/Buy");
    ASSERT_TRUE(RunUntil([] { return Coins()->Value() == 450; }));
    EXPECT_EQ(StoredInt("Orvellis.Currency.Coin", 0), 450);
    // The default of -1 tells a saved 0 from a key that was never written.
    EXPECT_EQ(StoredInt(GameDefine::USER_DATA_KEY_PIGGY_BANK_COIN, -1), 0);
    EXPECT_EQ(Bank()->Coin(), 0);
    RunFrames(2);
    EXPECT_LT(Coins()->GetCurrent(), 450);  // the counter still shows the old figure and counts up
    Settle();
    RunSeconds(GameDefine::CURRENCY_DISPLAY_DURATION);
    EXPECT_FLOAT_EQ(Coins()->GetCurrent(), 450);
    EXPECT_FALSE(IsOpen(GameDefine::SCENE_NAME_PIGGY_BANK));
}

TEST_F(PiggyBankTest, TheBuyCellBuysNothingBeforeTheBankIsBuyable) {
    BootStore(kInstant);
    PiggyBank* popup = OpenBank(290);
    popup->m_ButtonBuyPiggyBank->OnClick();  // whatever the button in front of it allows
    // Longer than the 0.3 s the test store takes, so a purchase started by mistake would have
    // finished by now and would show in the coins and the bank.
    RunSeconds(1);
    EXPECT_FALSE(GIAP::Instance()->IsProcessing);
    EXPECT_EQ(Coins()->Value(), 0);
    EXPECT_EQ(Bank()->Coin(), 290);
    EXPECT_TRUE(IsOpen(GameDefine::SCENE_NAME_PIGGY_BANK));
}

}  // namespace
}  // namespace screens_tests
