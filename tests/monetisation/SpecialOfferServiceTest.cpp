// The special offer's 48-hour rotation over starts, the entries it skips, the time left,
// clock changes, and the remove-ads offer's bonus.
#include "monetisation/SpecialOfferService.h"

#include <gtest/gtest.h>

#include <chrono>

#include "economy/GCurrency.h"
#include "framework/GSaveGameManager.h"
#include "framework/GTimeFromEventHelper.h"
#include "framework/GameDefine.h"
#include "monetisation/MonetisationFixture.h"
#include "platform/Clock.h"
#include "platform/Preferences.h"

namespace monetisation_tests {
namespace {

using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

// 2026-03-01 12:00:00 UTC.
const engine::DateTime kNoon{std::chrono::duration_cast<engine::DateTimeTicks>(seconds(1'772'366'400))};
constexpr engine::DateTimeTicks kPeriod = hours(48);

class SpecialOfferServiceTest : public MonetisationFixture {
protected:
    void SetUp() override {
        MonetisationFixture::SetUp();
        UseGameStore();
    }
    // Every boot resets the engine's clock; the test's own time carries over.
    void BeforeBoot() override { engine::Clock::Pin(now_); }
    static SpecialOfferService* Offer() { return SpecialOfferService::Instance(); }
    // The fallback -99 is no index the tests expect, so a missing key cannot pass for a stored 0,
    // 1 or -1.
    static int StoredIndex() { return engine::Preferences::GetInt(GameDefine::USER_DATA_KEY_SPECIAL_OFFER_INDEX, -99); }
    static engine::DateTime PeriodStart() {
        return GTimeFromEventHelper::GetDateTimeExecuteEvent(GameDefine::USER_DATA_KEY_SPECIAL_OFFER_TIME);
    }
    // now_ moves first and is then pinned for the running engine; BeforeBoot pins the same value
    // again after a relaunch has reset the clock.
    void Advance(engine::DateTimeTicks by) {
        now_ += by;
        engine::Clock::Pin(now_);
    }
    // Writes the used-up limit straight into the save, with no purchase, so no coins or hints come
    // with it.
    static void BuyNoviceBundle() { GSaveGameManager::Instance()->SyncSave()->Save("UserData.BundlePackage.Novice Bundle.Limit", 0); }
    static void RemoveAds() { GSaveGameManager::Instance()->SyncSave()->Save(GameDefine::USER_DATA_KEY_IAP_REMOVE_AD_COUNT, true); }

private:
    engine::DateTime now_ = kNoon;
};

TEST_F(SpecialOfferServiceTest, TheFirstStartOffersTheNoviceBundleForFortyEightHoursAndTheFirstStartAfterThatRemoveAds) {
    Boot();
    EXPECT_EQ(StoredIndex(), 0);
    EXPECT_EQ(Offer()->CurrentIndex(), 0);
    EXPECT_EQ(Offer()->CurrentData()->Id, "Novice Bundle");
    EXPECT_EQ(Offer()->TimeToNextSpecialOffer(), kPeriod);

    // The time left is looked at after a frame has run on the moved clock.
    Advance(seconds(1));
    RunFrames(1);
    EXPECT_EQ(Offer()->TimeToNextSpecialOffer(), kPeriod - seconds(1));  // 47:59:59

    // Together with the second above, 47:59:01 of the 48 hours have passed, which leaves 59
    // seconds. The relaunch keeps the start of the period, or the full 48 hours would show again.
    Advance(hours(47) + minutes(59));
    Relaunch();
    EXPECT_EQ(StoredIndex(), 0);
    EXPECT_EQ(Offer()->TimeToNextSpecialOffer(), seconds(59));

    // Past the end the time left stays at zero, and the offer waits for the next start.
    Advance(hours(3));
    RunFrames(1);
    EXPECT_EQ(Offer()->TimeToNextSpecialOffer(), engine::DateTimeTicks::zero());
    EXPECT_EQ(Offer()->CurrentIndex(), 0);

    // This start comes 50:59:01 after the first one, yet the new period has its full 48 hours: it
    // counts from the start that moved the offer on, not from the end of the old period.
    Relaunch();
    EXPECT_EQ(StoredIndex(), 1);
    EXPECT_EQ(Offer()->CurrentData()->Id, "Remove Ads");
    EXPECT_EQ(Offer()->TimeToNextSpecialOffer(), kPeriod);

    // Exactly 48 hours are enough to move on; no second beyond them is needed.
    Advance(kPeriod);
    Relaunch();
    EXPECT_EQ(StoredIndex(), 0);  // round again, kept within the table
}

TEST_F(SpecialOfferServiceTest, AnEntryThatCanNoLongerBeBoughtIsSkippedAndTheMoveIsStored) {
    Boot();
    EXPECT_TRUE(Offer()->Available());
    // No frame and no boot lies between this save and the checks, so the step to the next entry
    // may wait for neither.
    BuyNoviceBundle();
    EXPECT_EQ(Offer()->CurrentIndex(), 1);
    EXPECT_EQ(StoredIndex(), 1);
    EXPECT_TRUE(Offer()->Available());

    RemoveAds();
    // With both entries used up there is no offer: the index reads -1 and the data is null, but
    // the stored index keeps the last real entry, 1.
    EXPECT_FALSE(Offer()->Available());
    EXPECT_EQ(Offer()->CurrentIndex(), -1);
    EXPECT_EQ(Offer()->CurrentData(), nullptr);
    EXPECT_EQ(StoredIndex(), 1);
}

TEST_F(SpecialOfferServiceTest, AStoredIndexBelowZeroIsTakenWithinTheTable) {
    Boot();
    struct Case {
        int stored;
        int current;
    };
    // The table has two entries. 5 wraps to 1, and so does -3, although -3 % 2 is -1 in C++. -1
    // reads as the first entry, not as the 1 that the same wrapping would give. The lowest int is
    // written as a subtraction because 2147483648 does not fit an int.
    for (Case c : {Case{-1, 0}, Case{-3, 1}, Case{5, 1}, Case{-2147483647 - 1, 0}}) {
        SCOPED_TRACE(c.stored);
        engine::Preferences::SetInt(GameDefine::USER_DATA_KEY_SPECIAL_OFFER_INDEX, c.stored);
        EXPECT_EQ(Offer()->CurrentIndex(), c.current);
    }
}

TEST_F(SpecialOfferServiceTest, AClockPutBackStartsThePeriodAgainNowWithTheSameOffer) {
    Boot();
    Advance(-hours(10));  // the period now starts ten hours ahead of the clock
    RunFrames(1);
    EXPECT_EQ(Offer()->TimeToNextSpecialOffer(), kPeriod);
    // The stored start itself is moved to the present, not just the time shown; the checks after
    // the relaunch below build on it.
    EXPECT_EQ(PeriodStart(), GTimeFromEventHelper::Now());
    EXPECT_EQ(StoredIndex(), 0);

    Advance(-hours(30));  // and again, this time before a start
    Relaunch();
    EXPECT_EQ(StoredIndex(), 0);
    EXPECT_EQ(PeriodStart(), GTimeFromEventHelper::Now());
    EXPECT_EQ(Offer()->TimeToNextSpecialOffer(), kPeriod);

    // Counted from the reset start this is exactly 48 hours, so the offer moves on. Counted from
    // the first start at noon it would be only 48 - 40 = 8 hours, and the index would stay 0.
    Advance(kPeriod);
    Relaunch();
    EXPECT_EQ(StoredIndex(), 1);
}

TEST_F(SpecialOfferServiceTest, RemoveAdsBoughtThroughTheOfferBringsTheBonusCoinsSavedAtOnce) {
    ScriptStore(R"({"Purchase": {"outcome": "success", "delay": 0}})");
    Boot();
    Offer()->BuyRemoveAdOffer(nullptr, [this] { ++successes; });
    // With a delay of 0 the success runs inside the call above, so no frame is run before the
    // checks.
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(Currency("Coin")->Value(), GameDefine::SPECIAL_OFFER_COIN);
    // Read as a fresh launch would read it, so the bonus must be in the save file already and not
    // only in the running currency.
    EXPECT_EQ(StoredInt("Orvellis.Currency.Coin", 0), GameDefine::SPECIAL_OFFER_COIN);
    EXPECT_TRUE(StoredBool(GameDefine::USER_DATA_KEY_IAP_REMOVE_AD_COUNT, false));
}

TEST_F(SpecialOfferServiceTest, AFailedOfferPurchaseGivesNoBonus) {
    ScriptStore(R"({"Purchase": {"outcome": "failure", "reason": "PaymentDeclined"}})");
    Boot();
    Offer()->BuyRemoveAdOffer(nullptr, [this] { ++successes; });
    // Nothing signals that a success did not come, so the test gives the answer a fixed time to
    // arrive.
    RunSeconds(3);
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(Currency("Coin")->Value(), 0);
}

}  // namespace
}  // namespace monetisation_tests
