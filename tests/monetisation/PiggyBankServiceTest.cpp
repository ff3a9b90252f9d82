// The piggy bank's amount, its fill states and its purchase through the test store.
#include "monetisation/PiggyBankService.h"

#include <gtest/gtest.h>

#include "economy/GCurrency.h"
#include "framework/GameDefine.h"
#include "monetisation/MonetisationFixture.h"

namespace monetisation_tests {
namespace {

constexpr const char* kBankKey = "UserData.PiggyBank.Coin";
constexpr const char* kCoinKey = "Orvellis.Currency.Coin";

class PiggyBankServiceTest : public MonetisationFixture {
protected:
    // UseGameStore has to come before the first boot, so it is called here, while Boot is left to
    // each test, which can still script the store in between.
    void SetUp() override {
        MonetisationFixture::SetUp();
        UseGameStore();
    }
    static PiggyBankService* Bank() { return PiggyBankService::Instance(); }
};

TEST_F(PiggyBankServiceTest, ADropAddsWhatTheBankStillHoldsAndTheLookFollowsTheAmount) {
    Boot();
    struct Case {
        int before;
        int added;
        int state;  // the look afterwards
        bool buyable;
    };
    // The bank holds at most 600: from 580 a drop of 50 would make 630, so only 20 goes in, and
    // from 600 nothing does. The look changes between 290 and 300 (240 + 50 still gives 0, 250 +
    // 50 gives 1) and is 2 at 600. Buying is open from look 1 on.
    const Case cases[] = {
        {0, 50, 0, false}, {240, 50, 0, false}, {250, 50, 1, true}, {540, 50, 1, true}, {580, 20, 2, true}, {600, 0, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        Bank()->SetCoin(c.before);
        // Cleared after SetCoin, so a true flag below can only come from this AddCoin.
        Bank()->DataChanged = false;
        EXPECT_EQ(Bank()->AddCoin(GameDefine::PIGGY_BANK_REWARD), c.added);
        EXPECT_EQ(Bank()->Coin(), c.before + c.added);
        EXPECT_TRUE(Bank()->DataChanged);  // even when nothing fitted
        EXPECT_EQ(Bank()->FillState(), c.state);
        EXPECT_EQ(Bank()->IsBuyable(), c.buyable);
    }
}

TEST_F(PiggyBankServiceTest, BuyingAt450GivesEveryCoinEmptiesTheBankAndTheSaveHoldsBothWhenTheSuccessRuns) {
    ScriptStore(R"({"Purchase": {"outcome": "success", "delay": 0.2}})");
    Boot();
    Bank()->SetCoin(450);
    // Neither value can be -1 after a good purchase. The callback reads the coins with fallback 0,
    // so storedCoins leaves -1 as soon as it runs, even with no key saved, and ends the wait; a
    // bank key missing from the save would still read -1 and not 0.
    int storedCoins = -1, storedBank = -1;
    Bank()->Buy([&] {
        storedCoins = StoredInt(kCoinKey, 0);
        storedBank = StoredInt(kBankKey, -1);
    });
    RunUntil([&] { return storedCoins >= 0; });
    EXPECT_EQ(storedCoins, 450);
    EXPECT_EQ(storedBank, 0);
    EXPECT_EQ(Currency("Coin")->Value(), 450);
    EXPECT_EQ(Bank()->Coin(), 0);
    // Relaunch saves nothing on the way out, so both amounts now come from what the purchase
    // itself wrote.
    Relaunch();
    EXPECT_EQ(Bank()->Coin(), 0);
    EXPECT_EQ(Currency("Coin")->Value(), 450);
}

TEST_F(PiggyBankServiceTest, ACancelledPurchaseKeepsTheBank) {
    ScriptStore(R"({"Purchase": {"outcome": "failure", "reason": "UserCancelled"}})");
    Boot();
    Bank()->SetCoin(450);
    Bank()->Buy([this] { ++successes; });
    RunSeconds(3);
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(Bank()->Coin(), 450);
    EXPECT_EQ(Currency("Coin")->Value(), 0);
}

}  // namespace
}  // namespace monetisation_tests
