// The game's own store products bought through the test store: coin packs, bundles and
// their limits, remove ads, and the prices the cells show.
#include <gtest/gtest.h>

#include <string>

#include "economy/GCurrency.h"
#include "framework/GSaveGameManager.h"
#include "framework/GameDefine.h"
#include "monetisation/BundlePackageService.h"
#include "monetisation/CoinPackageService.h"
#include "monetisation/MonetisationFixture.h"
#include "monetisation/PiggyBankService.h"
#include "monetisation/RemoveAdPackage.h"

namespace monetisation_tests {
namespace {

constexpr const char* kCoinKey = "Orvellis.Currency.Coin";
constexpr const char* kHintKey = "Orvellis.Currency.Hint";
// A success without delay arrives inside the purchase call, so the tests that use it check the
// result on the next line without running frames.
constexpr const char* kInstant = R"({"Purchase": {"outcome": "success", "delay": 0}})";

class StorePackageTest : public MonetisationFixture {
protected:
    void SetUp() override {
        MonetisationFixture::SetUp();
        UseGameStore();
    }
    static BundlePackageService* Bundles() { return BundlePackageService::Instance(); }
    static std::string LimitKey(const char* id) { return std::string("UserData.BundlePackage.") + id + ".Limit"; }
};

TEST_F(StorePackageTest, EachProductPaysItsCoinsAndHintsAndTheSaveHoldsThemWhenTheSuccessRuns) {
    struct Case {
        const char* product;
        int coins;
        int hints;
    };
    // All seven are bought in one run and the balances add up: 150 coins after Coin 1, 1150 after
    // Coin 3, 9150 after Coin 6, 9350 after the Novice Bundle. That is why each case is measured
    // against the balance just before it.
    const Case cases[] = {
        {"Coin 1", 150, 0},          {"Coin 3", 1000, 0},          {"Coin 6", 8000, 0},
        {"Novice Bundle", 200, 5},   {"Super Bundle", 1000, 10},   {"Legendary Bundle", 8000, 80},
        {"Special Bundle", 100, 1},
    };
    ScriptStore(kInstant);
    Boot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.product);
        int coins = Currency("Coin")->Value(), hints = Currency("Hint")->Value();
        // Stays -1 if the success does not run. The callback reads the save, not the currency, so
        // the check below holds only if the coins were written before the success was called.
        int stored = -1;
        Iap()->PurchaseProduct(c.product, [&] { stored = StoredInt(kCoinKey, 0); }, {});
        EXPECT_EQ(stored, coins + c.coins);
        EXPECT_EQ(Currency("Coin")->Value(), coins + c.coins);
        EXPECT_EQ(Currency("Hint")->Value(), hints + c.hints);
        // Coin packs pay no hints, so the hint key may still be missing after the first purchase;
        // the fallback 5 then has to equal the balance the currency shows.
        EXPECT_EQ(StoredInt(kHintKey, 5), hints + c.hints);
    }
}

TEST_F(StorePackageTest, ALimitedBundleIsBoughtOnceAndItsCountNeverGoesBelowZero) {
    ScriptStore(kInstant);
    Boot();
    for (auto type : {TypeOfBundlePackage::NoviceBundle, TypeOfBundlePackage::SpecialBundle}) {
        const BundlePackage& bundle = Bundles()->Get(type);
        SCOPED_TRACE(bundle.Id);
        int coins = Currency("Coin")->Value();
        EXPECT_TRUE(Bundles()->IsBuyable(type));
        Bundles()->Buy(type, {});
        // The fallback -1 tells a stored count of 0 from a key that was not written.
        EXPECT_EQ(StoredInt(LimitKey(bundle.Id.c_str()), -1), 0);
        EXPECT_FALSE(Bundles()->IsBuyable(type));

        // The store still sells it (a delivery from another install, a restored one):
        // the coins come, the count stays at 0.
        Bundles()->Buy(type, {});
        // Both purchases pay in full: for the Novice Bundle that is 2 * 200 = 400 coins on top of
        // the earlier balance.
        EXPECT_EQ(Currency("Coin")->Value(), coins + 2 * bundle.Coin);
        EXPECT_EQ(StoredInt(LimitKey(bundle.Id.c_str()), -1), 0);
    }
    // The used-up counts have to come back from the data folder. The Master Bundle was not bought
    // and shows that the relaunch does not close every bundle.
    Relaunch(kInstant);
    EXPECT_FALSE(Bundles()->IsBuyable(TypeOfBundlePackage::NoviceBundle));
    EXPECT_FALSE(Bundles()->IsBuyable(TypeOfBundlePackage::SpecialBundle));
    EXPECT_TRUE(Bundles()->IsBuyable(TypeOfBundlePackage::MasterBundle));
}

TEST_F(StorePackageTest, AnUnlimitedBundleLeavesNoLimitKeyAndStaysBuyable) {
    // Serves as the first boot here and takes the store's script as its argument, in place of
    // ScriptStore and Boot.
    Relaunch(kInstant);
    Bundles()->Buy(TypeOfBundlePackage::SuperBundle, [this] { ++successes; });
    EXPECT_EQ(successes, 1);
    // Asks for the key itself, since a count read with a fallback could not show that it is
    // missing.
    EXPECT_FALSE(GSaveGameManager::Instance()->SyncSave()->HasKey(LimitKey("Super Bundle")));
    EXPECT_TRUE(Bundles()->IsBuyable(TypeOfBundlePackage::SuperBundle));
}

TEST_F(StorePackageTest, TheBundleServiceTakesOnlyItsOwnPayoutsOfBundlesItKnows) {
    Boot();
    BundlePackageService* bundles = Bundles();
    // Each refusal has one wrong part: first another payout type with a known bundle, then the
    // right type with an unknown bundle.
    EXPECT_FALSE(bundles->ProcessPayout("Currency", 1, "Novice Bundle"));
    EXPECT_FALSE(bundles->ProcessPayout("BundlePackage", 1, "Unknown Bundle"));
    EXPECT_TRUE(bundles->ProcessPayout("BundlePackage", 1, "Mega Bundle"));
    EXPECT_TRUE(bundles->ProcessPayout("BundlePackage", 1, "Novice Bundle"));
    // The payout alone used up the Novice Bundle's limit of one, with no purchase through the
    // store.
    EXPECT_EQ(bundles->Remaining(bundles->Get(TypeOfBundlePackage::NoviceBundle)), 0);
    EXPECT_EQ(Currency("Coin")->Value(), 0);  // the coins are the currency's payout, not this one
}

TEST_F(StorePackageTest, RemoveAdsSetsItsFlagInTheSaveAtOnceAndIsOwnedForGood) {
    Relaunch(kInstant);
    RemoveAdPackage::Instance()->Buy([this] { ++successes; }, {});
    EXPECT_EQ(successes, 1);
    EXPECT_TRUE(StoredBool(GameDefine::USER_DATA_KEY_IAP_REMOVE_AD_COUNT, false));
    EXPECT_TRUE(RemoveAdPackage::Instance()->IsRemove());
    // The second run buys nothing, so the ownership has to come from what the first run left in
    // the data folder.
    Relaunch();
    EXPECT_TRUE(RemoveAdPackage::Instance()->IsRemove());
}

TEST_F(StorePackageTest, PricesComeFromTheStoreOnceItIsUpAndAreDotsBefore) {
    ScriptStore(R"({"Initialize": {"outcome": "success", "delay": 0.5}})");
    // The store needs 0.5 s to come up and the boot settles for only 0.1 s, so the first questions
    // meet a store that is not ready. The second run below brings the total to 1.1 s.
    Boot(0.1f);
    std::string coin, bundle, piggy;
    EXPECT_FALSE(CoinPackageService::Instance()->TryGetLocalizePrice(TypeOfCoinPackage::CoinPackage3, coin));
    EXPECT_FALSE(PiggyBankService::Instance()->TryGetLocalizePrice(piggy));
    // The strings started empty, so the dots were written by the calls that returned false: a cell
    // has text to show even without a price.
    EXPECT_EQ(coin, "...");
    EXPECT_EQ(piggy, "...");
    RunSeconds(1);
    EXPECT_TRUE(CoinPackageService::Instance()->TryGetLocalizePrice(TypeOfCoinPackage::CoinPackage3, coin));
    EXPECT_TRUE(Bundles()->TryGetLocalizePrice(TypeOfBundlePackage::NoviceBundle, bundle));
    EXPECT_TRUE(PiggyBankService::Instance()->TryGetLocalizePrice(piggy));
    EXPECT_EQ(coin, "$4.99");
    EXPECT_EQ(bundle, "$1.99");
    EXPECT_EQ(piggy, "$1.99");
}

}  // namespace
}  // namespace monetisation_tests
