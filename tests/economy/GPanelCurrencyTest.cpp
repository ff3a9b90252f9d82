/*
 * Checks the text a counter writes for its currency, and the countdown it adds for one that
 * refills over time. Each test changes the currency, not the counter, then runs frames and reads
 * what the counter has written.
 */
#include "economy/GPanelCurrency.h"

#include <gtest/gtest.h>

#include <chrono>

#include "economy/EconomyFixture.h"
#include "platform/Clock.h"
#include "platform/GameObject.h"
#include "platform/Text.h"

namespace economy_tests {
namespace {

using GPanelCurrencyTest = EconomyFixture;
using namespace std::chrono_literals;

TEST_F(GPanelCurrencyTest, TheCounterWritesTheShownValueThroughItsFormat) {
    // The format is set in the setup callback so that it is in place before the counter wakes.
    GPanelCurrency* counter = AddCounter("Coin", {0, 0}, 0, [](GPanelCurrency& p) { p.Format = "x{0}"; });
    RunFrames(1);
    EXPECT_EQ(counter->Currency(), Currency("Coin"));
    EXPECT_EQ(counter->TextValue->GetText(), "x0");
    Currency("Coin")->Add(70);
    RunFrames(3);
    EXPECT_NE(counter->TextValue->GetText(), "x70");  // still climbing
    RunSeconds(0.3f);
    EXPECT_EQ(counter->TextValue->GetText(), "x70");
}

TEST_F(GPanelCurrencyTest, AnEnergyCounterCountsDownToTheNextUnitOnlyWhileBelowTheCap) {
    const engine::DateTime start = engine::Clock::UtcNow();
    engine::Clock::Pin(start);
    GPanelCurrency* counter = AddCounter(kLife, {0, 0}, 0, [](GPanelCurrency& p) {
        p.TimeFormat = "next {0}";
        p.TimeText = engine::GameObject::CreateUI("Time", p.transform())->AddComponent<engine::Text>();
    });
    // Taken once here and used to the end: the label is hidden and shown again, not recreated.
    engine::Text* time = counter->TimeText.Get();
    RunFrames(1);
    EXPECT_EQ(counter->TextValue->GetText(), "5/5");
    EXPECT_FALSE(time->gameObject()->ActiveSelf());

    ASSERT_TRUE(Currency(kLife)->Consume(2));
    RunSeconds(0.3f);
    EXPECT_EQ(counter->TextValue->GetText(), "3/5");
    EXPECT_TRUE(time->gameObject()->ActiveSelf());
    EXPECT_EQ(time->GetText(), "next 1:00");
    engine::Clock::Pin(start + 30s);
    // Runs just over a second so that the once-a-second update sees the newly pinned time.
    RunSeconds(1.05f);
    EXPECT_EQ(time->GetText(), "next 0:30");
    // Both missing units are due by 120 s, so at 200 s the counter is full and the countdown
    // disappears.
    engine::Clock::Pin(start + 200s);
    RunSeconds(1.05f);
    EXPECT_EQ(counter->TextValue->GetText(), "5/5");
    EXPECT_FALSE(time->gameObject()->ActiveSelf());
}

}  // namespace
}  // namespace economy_tests
