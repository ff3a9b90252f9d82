/*
 * Drives in-app purchases against a scripted store and checks what the player sees, what is
 * granted, what reaches the save and what stays in the store's ledger. A test scripts the store
 * before Boot, or hands the script to Relaunch, starts a purchase through Buy and then advances
 * simulated time to the moment it wants to look at. The fixture's successes and fails counters
 * record the callbacks, and Relaunch sets them back to zero. The data directory and the collected
 * log survive a Relaunch, so a test can follow one transaction across launches, but log counts add
 * up over them.
 */
#include "monetisation/GIAP.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "economy/GCurrency.h"
#include "framework/GameDefine.h"
#include "monetisation/MonetisationFixture.h"
#include "monetisation/RemoveAdPackage.h"

namespace monetisation_tests {
namespace {

using GIAPTest = MonetisationFixture;
using Status = GIAP::ePurchaseStatus;

constexpr const char* kCoinKey = "Orvellis.Currency.Coin";

// Sees every payout offered; takes none.
class PayoutRecorder : public IPayoutHandler {
public:
    bool ProcessPayout(const std::string& type, double quantity, const std::string& data) override {
        // Flattens a payout to "type quantity data", for example "Currency 1000 Coin". The cast
        // drops any fraction, so the text has no decimals to match.
        seen.push_back(type + " " + std::to_string(static_cast<int>(quantity)) + " " + data);
        // False means the payout was not taken here, so the recorder can't turn a purchase into a
        // success by being registered.
        return false;
    }
    std::vector<std::string> seen;
};

// The three requests fail for different reasons: a store that never finishes initializing, an id
// the catalog doesn't hold, and an empty id. The timeline is the same for each: loading for one
// second, then the failure text together with the fail callback, and the session released five
// frames later.
TEST_F(GIAPTest, ARequestThatFailsItsCheckShowsLoadingForASecondThenFailsOnceAndReleasesTheSession) {
    struct Case {
        const char* store;
        const char* product;
        const char* line;
    };
    const Case cases[] = {
        {R"({"Initialize": {"outcome": "hang"}})", kCoins, "Purchase failed because Purchasing was not initialized correctly"},
        {"{}", "Coin 99", "Purchase failed because Product Coin 99 can not be found"},
        {"{}", "", "GIAPStoreListener attempted to get unknown product "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.product);
        // Relaunch also serves as the first boot here, since resetting an empty boot_ does
        // nothing. It clears fails as well, so each case counts its own callback from zero.
        Relaunch(c.store);
        Buy(c.product);
        // The log keeps the lines of earlier cases, so a count of 1 holds only because each case
        // expects a text of its own.
        EXPECT_EQ(CountLines(engine::LogLevel::Error, c.line), 1);
        EXPECT_EQ(OverlayText(), "Loading...");
        EXPECT_EQ(SessionCounter(), 1);
        double start = Now();
        RunUntil([this] { return fails > 0; }, 120);
        // The callback is noticed at a frame boundary, so the one second is allowed to be off by
        // one step.
        EXPECT_NEAR(Now() - start, 1.0, kStep);
        EXPECT_EQ(OverlayText(), "Purchase failed!");
        EXPECT_EQ(fails, 1);
        // The session is still held four frames after the callback and let go on the fifth.
        // Changing that delay breaks one of the two counter checks.
        RunFrames(4);
        EXPECT_EQ(SessionCounter(), 1);
        RunFrames(1);
        EXPECT_EQ(SessionCounter(), 0);
        RunSeconds(1.5f);
        EXPECT_EQ(OverlayText(), "");
        EXPECT_FALSE(Iap()->IsProcessing);
        EXPECT_EQ(fails, 1);
        EXPECT_EQ(Currency("Coin")->Value(), 0);
    }
}

// With a delay of 0 the store answers before PurchaseProduct returns. The checks straight after
// the call run no frame in between, so grant, save, callback and overlay must all be finished
// inside that one call.
TEST_F(GIAPTest, AStoreThatSettlesInsideTheRequestEndsThePurchaseInTheSameFrameWithTheSaveCommitted) {
    ScriptStore(R"({"Purchase": {"outcome": "success", "delay": 0}})");
    Boot();
    Iap()->PurchaseProduct(kCoins, [this] {
        ++successes;
        EXPECT_EQ(StoredInt(kCoinKey, 0), 1000);  // the grant is in storage before the screens hear of it
    }, {});
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(OverlayText(), "");
    EXPECT_FALSE(Iap()->IsProcessing);
    EXPECT_EQ(Iap()->PurchaseStatus, Status::None);
    EXPECT_EQ(Currency("Coin")->Value(), 1000);
    // The session is the one part that does not end with the call; it is released within the next
    // five frames.
    RunFrames(5);
    EXPECT_EQ(SessionCounter(), 0);
    // The ledger is read only after another half second, which leaves the store time to close the
    // transaction.
    RunSeconds(0.5f);
    ASSERT_EQ(Ledger().Finished().size(), 1u);
    EXPECT_EQ(Ledger().Finished()[0].product, kCoinsStoreId);
    EXPECT_TRUE(Ledger().Open().empty());
}

TEST_F(GIAPTest, ACancelledOrDeclinedPurchaseShowsTheFailureGrantsNothingAndRunsTheFailCallbackOnce) {
    for (const char* reason : {"UserCancelled", "PaymentDeclined"}) {
        SCOPED_TRACE(reason);
        // The reason is spliced into the JSON, giving for example {"Purchase": {"outcome":
        // "failure", "delay": 0.5, "reason": "UserCancelled"}}.
        Relaunch(std::string(R"({"Purchase": {"outcome": "failure", "delay": 0.5, "reason": ")") + reason + "\"}}");
        Buy(kCoins);
        RunSeconds(0.5f);
        RunUntil([this] { return fails > 0; }, 10);
        EXPECT_EQ(OverlayText(), "Purchase failed!");
        EXPECT_EQ(CountLines(engine::LogLevel::Info, std::string("id:Coin 3, reason:") + reason), 1);
        // The failure text stays for about 1.5 seconds after the callback: it is still there at
        // 1.45 and gone at 1.55.
        RunSeconds(1.45f);
        EXPECT_EQ(OverlayText(), "Purchase failed!");
        RunSeconds(0.1f);
        EXPECT_EQ(OverlayText(), "");
        EXPECT_EQ(fails, 1);
        EXPECT_EQ(successes, 0);
        EXPECT_EQ(SessionCounter(), 0);
        EXPECT_FALSE(Iap()->IsProcessing);
        EXPECT_EQ(Currency("Coin")->Value(), 0);
        EXPECT_TRUE(Ledger().Open().empty());
    }
}

// The purchase stops waiting after 60 seconds, so loading still shows at 59.9 and the pending text
// at 60.1. By then the callbacks are given up, and the answer that comes at 70 seconds only
// grants.
TEST_F(GIAPTest, AStoreSilentForAMinuteEndsThePurchaseAsPendingAndALaterDeliveryGrantsWithoutACallback) {
    ScriptStore(R"({"Purchase": {"outcome": "success", "delay": 70}})");
    Boot();
    Buy(kCoins);
    RunSeconds(59.9f);
    EXPECT_EQ(OverlayText(), "Loading...");
    RunSeconds(0.2f);
    EXPECT_EQ(OverlayText(), "Purchase pending");
    RunFrames(5);
    EXPECT_EQ(SessionCounter(), 0);
    RunSeconds(1.5f);
    EXPECT_EQ(OverlayText(), "");
    EXPECT_FALSE(Iap()->IsProcessing);

    // Brings the total to 59.9 + 0.2 + 1.5 + 9 = 70.6 seconds plus five frames, just past the
    // store's answer at 70.
    RunSeconds(9);
    EXPECT_EQ(Currency("Coin")->Value(), 1000);
    // The sum covers both callbacks at once: neither may run for a purchase that has already ended
    // as pending.
    EXPECT_EQ(successes + fails, 0);
    EXPECT_EQ(StoredInt(kCoinKey, 0), 1000);
    EXPECT_EQ(Ledger().Finished().size(), 1u);
}

// Three launches share one data directory. The first leaves the transaction pending, the second
// has it approved and grants it, and the third shows that the stored 1000 coins are not granted a
// second time.
TEST_F(GIAPTest, APurchasePendingAtTheEndOfARunIsGrantedOnceWhenApprovedAtTheNextLaunch) {
    // The hanging Resolve keeps the transaction pending for the whole first run; an answer there
    // would grant it too early.
    ScriptStore(R"({"Purchase": {"outcome": "failure", "reason": "Pending"}, "Resolve": {"outcome": "hang"}})");
    Boot();
    Buy(kCoins);
    // Passes the 60 second wait and the 1.5 seconds for which the pending text shows, so the
    // purchase is over on the game's side while the ledger still holds it.
    RunSeconds(62);
    EXPECT_FALSE(Iap()->IsProcessing);
    ASSERT_EQ(Ledger().Open().size(), 1u);
    EXPECT_EQ(Ledger().Open()[0].state, engine::StoreLedger::State::Pending);

    // The approval comes one second after the start, so the boot is given two seconds to settle
    // and the grant is done when it returns.
    Relaunch(R"({"Resolve": {"outcome": "success", "delay": 1}})", 2);
    EXPECT_EQ(Currency("Coin")->Value(), 1000);
    EXPECT_EQ(successes + fails, 0);
    RunSeconds(0.5f);
    EXPECT_TRUE(Ledger().Open().empty());

    Relaunch();
    EXPECT_EQ(Currency("Coin")->Value(), 1000);
}

TEST_F(GIAPTest, ASecondRequestWhileOneRunsOnlyFailsItselfAndTheFirstCompletes) {
    ScriptStore(R"({"Purchase": {"outcome": "success", "delay": 2}})");
    Boot();
    Buy(kCoins);
    RunFrames(10);
    int secondFails = 0;
    // The refused request must fail before PurchaseProduct returns, because the next line checks
    // its counter without running a frame. Its success callback reports a test failure by itself.
    Iap()->PurchaseProduct(kBundle, [] { ADD_FAILURE() << "the refused purchase succeeded"; }, [&secondFails] { ++secondFails; });
    EXPECT_EQ(secondFails, 1);
    EXPECT_EQ(CountLines(engine::LogLevel::Error, "Another Process is processing"), 1);
    EXPECT_TRUE(Iap()->IsProcessing);
    EXPECT_EQ(OverlayText(), "Loading...");
    // Still 1: the refused request neither takes a second hold on the session nor releases the one
    // that the first purchase has.
    EXPECT_EQ(SessionCounter(), 1);
    RunSeconds(2);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(secondFails, 1);
    EXPECT_EQ(Currency("Coin")->Value(), 1000);
    // Hints start at 5 and the bundle would add 10, so 5 shows that nothing of the refused bundle
    // was granted.
    EXPECT_EQ(Currency("Hint")->Value(), 5);
    RunFrames(5);
    EXPECT_EQ(SessionCounter(), 0);
}

// Both a failure and a delivery for the bundle are injected while the coin purchase waits. Neither
// may end that purchase or run its callbacks, yet the delivered bundle must still be granted.
TEST_F(GIAPTest, OnlyAnAnswerForTheRequestedProductDecidesThePurchaseInFlight) {
    ScriptStore(R"({"Purchase": {"outcome": "success", "delay": 3}})");
    Boot();
    Buy(kCoins);
    RunFrames(2);
    // Copies the product, so the two calls below can pass it as if the store had sent it.
    engine::StoreProduct bundle = *Iap()->GetProduct(kBundle);
    Iap()->OnPurchaseFailed(bundle, engine::StorePurchaseFailure::UserCancelled);
    Iap()->ProcessPurchase({bundle, "elsewhere-1", false});
    EXPECT_EQ(Iap()->PurchaseControllerStatus, GIAP::ePurchaseControllerStatus::Waiting);
    EXPECT_EQ(successes + fails, 0);
    EXPECT_EQ(Currency("Hint")->Value(), 15);  // the other delivery only grants
    // These coins come from the bundle. The purchase in flight adds its own 1000 three seconds in,
    // which makes the 2000 checked at the end.
    EXPECT_EQ(Currency("Coin")->Value(), 1000);
    RunSeconds(3);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(fails, 0);
    EXPECT_EQ(Currency("Coin")->Value(), 2000);
}

// The hanging Finish splits the two halves of a delivery: the grant is already in the save while
// the store still has the transaction open. On the next launch the store delivers it again, and
// only the record of the earlier grant prevents 2000 coins.
TEST_F(GIAPTest, ATransactionDeliveredAgainAfterItWasGrantedIsFinishedWithoutGrantingTwice) {
    ScriptStore(R"({"Finish": {"outcome": "hang"}})");
    Boot();
    Buy(kCoins);
    RunSeconds(1);
    EXPECT_EQ(StoredInt(kCoinKey, 0), 1000);
    ASSERT_EQ(Ledger().Open().size(), 1u);  // committed, then killed before the store closed it
    // Copied by value, because Ledger() returns a temporary that is gone at the end of the
    // statement.
    std::string transaction = Ledger().Open()[0].transaction;

    // Relaunch also replaces the store script, so Finish no longer hangs and the repeated delivery
    // can be closed.
    Relaunch();
    EXPECT_EQ(Currency("Coin")->Value(), 1000);
    EXPECT_EQ(CountLines(engine::LogLevel::Info, "transaction " + transaction + " was granted before"), 1);
    EXPECT_TRUE(Ledger().Open().empty());
    ASSERT_EQ(Ledger().Finished().size(), 1u);
    EXPECT_EQ(Ledger().Finished()[0].transaction, transaction);
}

TEST_F(GIAPTest, ADeliveryWhoseSaveCannotBeWrittenStaysOpenAndIsGrantedOnceAtTheNextStart) {
    Boot();
    // A directory standing at the path of the temporary file keeps a file from being written
    // there.
    std::filesystem::create_directories(dataDir_ / "SyncData.kvd.tmp");  // the save's write fails
    Buy(kCoins);
    RunSeconds(1);
    EXPECT_EQ(CountLines(engine::LogLevel::Error, "the save was not written"), 1);
    EXPECT_EQ(Ledger().Open().size(), 1u);
    // The fallback of -1 tells a key that was never stored from a stored 0.
    EXPECT_EQ(StoredInt(kCoinKey, -1), -1);

    // Must go before the relaunch, or the second delivery would fail to save in the same way.
    std::filesystem::remove_all(dataDir_ / "SyncData.kvd.tmp");
    Relaunch();  // the process died before any later save
    EXPECT_EQ(Currency("Coin")->Value(), 1000);
    EXPECT_EQ(StoredInt(kCoinKey, 0), 1000);
    RunSeconds(0.5f);
    EXPECT_TRUE(Ledger().Open().empty());
}

// The Gem Pack pays out "Currency" with the data "Gem", and the fixture registers no currency for
// it. The player is told of a failure, but the transaction stays open so that what was paid for is
// not lost.
TEST_F(GIAPTest, ADeliveryNoHandlerAcceptsIsNeitherFinishedNorASuccess) {
    Boot();
    Buy(kGems);
    RunSeconds(1);
    EXPECT_EQ(OverlayText(), "Purchase failed!");
    EXPECT_EQ(fails, 1);
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(CountLines(engine::LogLevel::Info, "ProcessPurchase not correctly processed for product Gem Pack"), 1);
    RunSeconds(2);
    EXPECT_EQ(Ledger().Open().size(), 1u);

    Relaunch();  // delivered again, and still kept open for a build that knows the payout
    // The count is 2 because the first launch's line is still in the log; the second launch adds
    // just one.
    EXPECT_EQ(CountLines(engine::LogLevel::Info, "ProcessPurchase not correctly processed for product Gem Pack"), 2);
    EXPECT_EQ(Ledger().Open().size(), 1u);
}

TEST_F(GIAPTest, EveryHandlerIsOfferedEveryPayoutOfABundleAndEachTakesItsOwn) {
    Boot();
    PayoutRecorder recorder;
    // The recorder is offered all three payouts in the order the catalog lists them, and the
    // currency grants below still happen alongside it.
    Iap()->Add(&recorder);
    Buy(kBundle);
    RunSeconds(1);
    // The recorder lives on the stack, so it has to be taken out before the test returns and the
    // fixture shuts the game down.
    Iap()->Remove(&recorder);
    EXPECT_EQ(recorder.seen, (std::vector<std::string>{"BundlePackage 1 Super Bundle", "Currency 1000 Coin", "Currency 10 Hint"}));
    EXPECT_EQ(Currency("Coin")->Value(), 1000);
    EXPECT_EQ(Currency("Hint")->Value(), 15);
    EXPECT_FALSE(RemoveAdPackage::Instance()->IsActive());
    EXPECT_EQ(successes, 1);
}

TEST_F(GIAPTest, RemoveAdsOwnedInTheStoreIsRestoredAtStartWhenTheSaveIsGone) {
    // The ledger is written before the first Boot, when the directory may not exist yet. The
    // temporary stream closes at the end of its statement, so the file is complete when the store
    // loads it.
    std::filesystem::create_directories(dataDir_);
    std::ofstream(dataDir_ / engine::StoreLedger::kFileName)
        << R"({"next": 2, "owned": [{"product": "com.removead", "transaction": "txn-000001"}], "open": [],
              "finished": [{"transaction": "txn-000001", "product": "com.removead", "at": "2026-01-01T00:00:00Z"}]})";
    Boot();
    EXPECT_TRUE(StoredBool(GameDefine::USER_DATA_KEY_IAP_REMOVE_AD_COUNT, false));
    EXPECT_TRUE(RemoveAdPackage::Instance()->IsRemove());
    EXPECT_EQ(RemoveAdPackage::Instance()->GetLocalizePrice(), "$2.99");
}

TEST_F(GIAPTest, BuyingRemoveAdsAgainCountsAsARestoreAndSucceeds) {
    // The first restore (at start) never answers; the one the purchase asks for does.
    ScriptStore(R"({"Restore": [{"outcome": "hang"}, {"outcome": "success"}]})");
    Boot();
    Buy(GameDefine::PRODUCT_ID_REMOVE_AD);
    RunSeconds(1);
    ASSERT_EQ(successes, 1);
    EXPECT_TRUE(RemoveAdPackage::Instance()->IsRemove());
    // Deleting the save and its backup leaves the store's ledger as the sole record of the
    // ownership.
    std::filesystem::remove(dataDir_ / "SyncData.kvd");
    std::filesystem::remove(dataDir_ / "SyncData.kvd.bak");

    Relaunch(R"({"Restore": [{"outcome": "hang"}, {"outcome": "success"}]})");
    // The restore at start hangs again, so the ads are still on although the store knows the
    // product as owned. That is the state in which a player would buy it again.
    EXPECT_FALSE(RemoveAdPackage::Instance()->IsRemove());
    RemoveAdPackage::Instance()->Buy([this] { ++successes; }, [this] { ++fails; });
    RunSeconds(2);
    // The store refuses the second purchase as a duplicate. That refusal leads to a restore, whose
    // success is reported as the purchase's success, so fails stays at 0.
    EXPECT_EQ(CountLines(engine::LogLevel::Info, "reason:DuplicateTransaction"), 1);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(fails, 0);
    EXPECT_TRUE(RemoveAdPackage::Instance()->IsRemove());
    EXPECT_EQ(Ledger().OwnedProducts().size(), 1u);
}

// Each case starts the store with another outcome and names the log lines that this start must
// add.
TEST_F(GIAPTest, TheStoreStartAndItsFailuresAreLoggedOnADeveloperDevice) {
    struct Case {
        const char* store;
        std::vector<std::pair<engine::LogLevel, std::string>> lines;
    };
    using L = engine::LogLevel;
    const Case cases[] = {
        {"{}", {{L::Info, "GIAP OnInitialized"}, {L::Info, "id: Coin 3\nstore-specific id: coin.pack3\ntype: Consumable\nenabled: enabled"},
                {L::Info, "id: Remove Ads\nstore-specific id: com.removead\ntype: NonConsumable\nenabled: enabled"}}},
        {R"({"Initialize": {"outcome": "failure", "reason": "PurchasingUnavailable"}})",
         {{L::Info, "Billing failed to initialize!"}, {L::Info, "Billing disabled!"}}},
        {R"({"Initialize": {"outcome": "failure", "reason": "NoProductsAvailable"}})", {{L::Info, "No products available for purchase!"}}},
        {R"({"Product": {"outcome": "failure", "reason": "Unknown"}})", {{L::Info, "No products available for purchase!"}}},
        {R"({"Initialize": {"outcome": "failure", "reason": "AppNotKnown"}})",
         {{L::Error, "Is your App correctly uploaded on the relevant publisher console?"}}},
        {R"({"Initialize": {"outcome": "failure", "reason": "Throttled"}})",
         {{L::Info, "Billing disabled!"}, {L::Error, "the test store was told to fail with \"Throttled\""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.store);
        // Counts are taken before the launch and compared as before + 1, because cases share
        // lines: "Billing disabled!" is expected by two of them. The array holds eight entries, so
        // a case may list no more than eight lines.
        int before[8] = {};
        for (size_t i = 0; i < c.lines.size(); ++i) before[i] = CountLines(c.lines[i].first, c.lines[i].second);
        Relaunch(c.store);
        for (size_t i = 0; i < c.lines.size(); ++i) EXPECT_EQ(CountLines(c.lines[i].first, c.lines[i].second), before[i] + 1) << c.lines[i].second;
        // The controller must exist only after a successful start, which is recognised by the
        // first line the case expects.
        EXPECT_EQ(Iap()->Controller != nullptr, c.lines[0].second == "GIAP OnInitialized");
    }
}

TEST_F(GIAPTest, PricesComeFromTheStoreAndAProductWithoutMetadataShowsDots) {
    ScriptStore(R"({"Initialize": {"outcome": "hang"}})");
    Boot();
    EXPECT_EQ(RemoveAdPackage::Instance()->GetLocalizePrice(), "...");
    EXPECT_FALSE(Iap()->GetProduct(""));
    EXPECT_TRUE(Iap()->HasProductInCatalog(kCoins));
    // Ids are compared with their case: "Coin 3" is in the catalog, "coin 3" is not.
    EXPECT_FALSE(Iap()->HasProductInCatalog("coin 3"));

    Relaunch(R"({"Product": [{"outcome": "success"}, {"outcome": "success"}, {"outcome": "success"}, {"outcome": "failure", "reason": "NoMetadata"}]})");
    ASSERT_TRUE(Iap()->GetProduct(kCoins));
    EXPECT_EQ(Iap()->GetProduct(kCoins)->metadata.localizedPriceString, "$4.99");
    EXPECT_EQ(Iap()->GetProduct(kCoins)->metadata.localizedTitle, "1,000 Coins");
    ASSERT_TRUE(Iap()->GetProduct(GameDefine::PRODUCT_ID_REMOVE_AD));
    std::string price;
    // The call returns false and still fills in the dots, so a caller can show the text without
    // looking at the result.
    EXPECT_FALSE(RemoveAdPackage::Instance()->TryGetLocalizePrice(price));
    EXPECT_EQ(price, "...");
    Iap()->PurchaseProduct("", {}, {});  // no callbacks at all is fine
    RunSeconds(3);
    EXPECT_FALSE(Iap()->IsProcessing);
}

}  // namespace
}  // namespace monetisation_tests
