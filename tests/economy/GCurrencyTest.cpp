/*
 * Checks a currency's life from its default value through spending, saving and reloading,
 * purchases and timed refills. Three numbers are kept apart: the real value, which changes at
 * once, the shown value, which climbs to it over several frames, and the fake amount, which holds
 * the shown value back. Tests of the shown value therefore run frames before reading the final
 * number, while tests of the real value read it straight away. The energy tests pin the clock by
 * hand, so game time moves only where they say.
 */
#include "economy/GCurrency.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "economy/EconomyFixture.h"
#include "economy/GCurrencyManager.h"
#include "framework/GSaveGameManager.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/SaveFile.h"

namespace economy_tests {
namespace {

using GCurrencyTest = EconomyFixture;
using namespace std::chrono_literals;

TEST_F(GCurrencyTest, AFreshInstallReadsItsDefaultsAndShowsThem) {
    struct Case {
        const char* name;
        int32_t value;
    };
    for (Case c : {Case{"Coin", 0}, Case{"Star", 0}, Case{"Hint", 5}, Case{kLife, 5}}) {
        GCurrency* currency = Currency(c.name);
        ASSERT_NE(currency, nullptr) << c.name;
        EXPECT_EQ(currency->Value(), c.value) << c.name;
        EXPECT_EQ(currency->Current(), static_cast<float>(c.value)) << c.name;
        // Saved values are found by this key, so changing its form would make existing saves read
        // as defaults.
        EXPECT_EQ(currency->ValueKey(), std::string("Orvellis.Currency.") + c.name);
    }
    EXPECT_EQ(Currency("coin"), nullptr);  // names are case-sensitive
    GCurrencyManager::Instance()->Add(GCurrencyData::Collectable("Gem", 1, 0));
    EXPECT_EQ(Currency("Gem"), nullptr);  // too late: the registry has woken up
}

TEST_F(GCurrencyTest, AValueSavedByThePauseIsReadBackAtTheNextStart) {
    Currency("Coin")->Add(101);
    // A pause reaches nobody before the first frame has run, so without this frame nothing would
    // be saved.
    RunFrames(1);
    engine::Engine::SendApplicationPause(true);
    // A separate reader loads the file from disk, which proves that the value was written and not
    // merely held in memory.
    engine::SaveFile sync("SyncData.kvd");
    ASSERT_EQ(sync.Load(), engine::SaveFile::Source::MainFile);
    EXPECT_EQ(sync.GetInt("Orvellis.Currency.Coin", 0), 101);

    Relaunch();
    EXPECT_EQ(Currency("Coin")->Value(), 101);
    EXPECT_EQ(Currency("Coin")->Current(), 101.f);
}

TEST_F(GCurrencyTest, SettingThePresentValueChangesNothing) {
    GCurrency* coin = Currency("Coin");
    coin->Add(0);
    EXPECT_FALSE(coin->DataChanged);
    EXPECT_FALSE(coin->IsAnimating());
    // Spending from an empty balance is refused, and a refusal must not mark the data as changed
    // either.
    EXPECT_FALSE(coin->Consume(1));
    EXPECT_FALSE(coin->DataChanged);
}

TEST_F(GCurrencyTest, TheShownValueClimbsAndASecondGrantStartsFromWhereItStands) {
    GCurrency* coin = Currency("Coin");
    coin->Add(100);
    EXPECT_EQ(coin->Value(), 100);
    EXPECT_TRUE(coin->DataChanged);
    // No frame has run since the add, so the shown value has not moved yet.
    EXPECT_EQ(coin->Current(), 0.f);
    RunFrames(5);
    float shown = coin->Current();
    EXPECT_GT(shown, 0.f);
    EXPECT_LT(shown, 100.f);
    coin->Add(50);
    // Read before another frame runs: the second add starts a new climb from the number on screen
    // instead of finishing the first one.
    EXPECT_EQ(coin->Current(), shown);  // no jump to 100 first
    RunFrames(1);
    EXPECT_GE(coin->Current(), shown);
    RunSeconds(0.3f);
    EXPECT_EQ(coin->Current(), 150.f);
    EXPECT_FALSE(coin->IsAnimating());
}

TEST_F(GCurrencyTest, FakeHoldsBackTheShownValueAndNeverGoesBelowZero) {
    GCurrency* coin = Currency("Coin");
    coin->Add(40);
    RunSeconds(0.3f);
    coin->AddFake(10);
    std::vector<int32_t> fakes{coin->Fake()};
    // Taking 4 three times from 10 leaves 6, then 2, then would leave -2. That last step stops at
    // 0 and logs one error.
    for (int i = 0; i < 3; ++i) {
        coin->ConsumeFake(4);
        fakes.push_back(coin->Fake());
    }
    EXPECT_EQ(fakes, (std::vector<int32_t>{10, 6, 2, 0}));
    EXPECT_EQ(CountLines(engine::LogLevel::Error, "Currency ConsumeFake - Fake is Negative"), 1);
    RunSeconds(0.3f);
    EXPECT_EQ(coin->Current(), 40.f);
}

TEST_F(GCurrencyTest, AmountsThatWouldLeaveTheRangeAreRefusedOrHeldAtItsEnds) {
    GCurrency* coin = Currency("Coin");
    coin->Add(24);
    EXPECT_FALSE(coin->Consume(25));
    EXPECT_EQ(coin->Value(), 24);
    // A negative spend would otherwise raise the balance, so it is refused and logged.
    EXPECT_FALSE(coin->Consume(-5));
    EXPECT_EQ(coin->Value(), 24);
    EXPECT_EQ(CountLines(engine::LogLevel::Error, "Currency Consume - Coin refused a negative amount"), 1);

    // Unlike a refused spend, an add below zero is carried out as far as it can be: 24 - 30 is
    // held at 0 and logged.
    coin->Add(-30);
    EXPECT_EQ(coin->Value(), 0);
    // TryAdd returns the amount that really went in: everything from 0 up to the largest value,
    // then 0 once there is no room left.
    EXPECT_EQ(coin->TryAdd(std::numeric_limits<int32_t>::max()), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(coin->TryAdd(1), 0);
    EXPECT_EQ(coin->Value(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(CountLines(engine::LogLevel::Error, "Coin would go below 0"), 1);
    EXPECT_EQ(CountLines(engine::LogLevel::Error, "Coin would pass the largest value"), 1);
    EXPECT_TRUE(coin->Consume(std::numeric_limits<int32_t>::max()));
    EXPECT_EQ(coin->Value(), 0);
}

// The purchase manager's seat, as the currencies see it: it keeps who registered.
class PayoutRegistry : public IPayoutHandlerRegistry {
public:
    // Keeps the order of registration, which the test compares with the order of the currencies.
    void Add(IPayoutHandler* handler) override { handlers.push_back(handler); }
    void Remove(IPayoutHandler*) override {}
    // Offers the payout to every handler, as the purchase manager does; how many took it.
    int Offer(const std::string& type, double quantity, const std::string& data) {
        int taken = 0;
        for (IPayoutHandler* h : handlers) taken += h->ProcessPayout(type, quantity, data) ? 1 : 0;
        return taken;
    }
    std::vector<IPayoutHandler*> handlers;
};

TEST_F(GCurrencyTest, EveryCurrencyJoinsThePurchaseManagerAndAPayoutReachesOnlyTheOneItNames) {
    PayoutRegistry purchases;
    Relaunch();  // the currencies register in Initialize
    // The currencies are looked up after the relaunch because that starts a new run with its own
    // set of them.
    std::vector<IPayoutHandler*> expected = {Currency("Coin"), Currency("Star"), Currency("Hint"), Currency(kLife)};
    EXPECT_EQ(purchases.handlers, expected);

    GCurrencyManager* manager = GCurrencyManager::Instance();
    // Describes a payout without granting it: Hint starts at 5 and reaches 15 only once the payout
    // is offered. An unknown currency gives an empty result.
    std::optional<GPayout> payout = manager->AddPayout("Hint", 10);
    ASSERT_TRUE(payout);
    EXPECT_EQ(payout->Type, "Currency");
    EXPECT_EQ(payout->Quantity, 10.0);
    EXPECT_EQ(payout->Data, "Hint");
    EXPECT_FALSE(manager->AddPayout("Gem", 10));

    EXPECT_EQ(purchases.Offer(payout->Type, payout->Quantity, payout->Data), 1);
    EXPECT_EQ(Currency("Hint")->Value(), 15);
    EXPECT_EQ(Currency("Coin")->Value(), 0);
    EXPECT_EQ(Currency("Star")->Value(), 0);
    // A payout of another type is taken by no currency.
    EXPECT_EQ(purchases.Offer("RemoveAd", 1, ""), 0);
    EXPECT_EQ(purchases.Offer("Currency", 2.9, "Coin"), 1);  // truncated
    EXPECT_EQ(Currency("Coin")->Value(), 2);
}

TEST_F(GCurrencyTest, APayoutQuantityThatIsNoAmountGrantsNothing) {
    GCurrency* coin = Currency("Coin");
    // NaN fails every ordinary comparison, and 3e9 is above the int32 limit of 2147483647.
    // Converting either one, or infinity, to int32 is undefined in C++, so the quantity has to be
    // checked before the cast.
    for (double quantity : {-1.0, std::nan(""), 3e9, std::numeric_limits<double>::infinity()}) {
        EXPECT_FALSE(coin->ProcessPayout("Currency", quantity, "Coin")) << quantity;
        EXPECT_EQ(coin->Value(), 0) << quantity;
    }
    EXPECT_EQ(CountLines(engine::LogLevel::Error, "Currency ProcessPayout - Coin refused the quantity"), 4);
    EXPECT_FALSE(coin->DataChanged);
}

// Offsets are counted from one start time, taken when the test object is built, so steps do not
// add up. Running frames does not move the pinned clock; it only gives the refill check a chance
// to run.
class EnergyTest : public EconomyFixture {
protected:
    void At(std::chrono::seconds offset) { engine::Clock::Pin(start_ + offset); }
    engine::DateTime start_ = engine::Clock::UtcNow();
};

TEST_F(EnergyTest, SpendingFromTheCapStartsTheClockAndOneUnitReturnsAtEachMark) {
    GCurrency* life = Currency(kLife);
    At(0s);
    ASSERT_TRUE(life->Consume(2));
    EXPECT_EQ(life->LastRestore(), start_);
    // 3 are left after spending 2, and 3 more would make 6, above the cap of 5.
    EXPECT_FALSE(life->CanAdd(3));
    EXPECT_EQ(life->GetDifferentTime(), engine::DateTimeTicks(60s));
    struct Step {
        std::chrono::seconds at;
        int32_t value;
    };
    // Marks fall at 60 s and 120 s. Each is tested just before and just after, and the 600 s step
    // shows that a full currency gains nothing more.
    for (Step step : {Step{59s, 3}, Step{61s, 4}, Step{119s, 4}, Step{121s, 5}, Step{600s, 5}}) {
        At(step.at);
        RunSeconds(1.05f);  // the check runs once a second
        EXPECT_EQ(life->Value(), step.value) << step.at.count();
    }
}

TEST_F(EnergyTest, ALongAbsenceRefillsToTheCapAndMovesTheClockOnlyByTheUnitsGranted) {
    GCurrency* life = Currency(kLife);
    At(0s);
    ASSERT_TRUE(life->Consume(4));
    At(1000s);
    RunSeconds(1.05f);
    EXPECT_EQ(life->Value(), 5);
    // 1000 s covers 16 marks, but only 4 units were missing, so the restore time moves by 4 × 60 =
    // 240 s and not to the present.
    EXPECT_EQ(life->LastRestore(), start_ + 240s);
}

}  // namespace
}  // namespace economy_tests
