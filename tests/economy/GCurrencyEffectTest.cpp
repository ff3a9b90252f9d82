/*
 * Follows a currency grant from `Spawn` through its flying icons to the counter. A normal grant
 * raises the value at once and holds the same amount back as `Fake`, so the counter, which shows
 * value less fake, climbs only as icons land and release their shares. The tests watch that held
 * amount frame by frame, along with the input block and the completion callback. They also end
 * flights in unusual ways: killed tweens, reused icons and a pattern that never finishes.
 */
#include "economy/GCurrencyEffect.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "economy/EconomyFixture.h"
#include "economy/GDefaultPattern.h"
#include "economy/GDefaultPatternVisual.h"
#include "economy/GPanelCurrency.h"
#include "framework/GTemplateDefine.h"
#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/Haptics.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "platform/Tween.h"
#include "ui/GAudio.h"
#include "ui/GInputBlocker.h"

namespace economy_tests {
namespace {

class GCurrencyEffectTest : public EconomyFixture {
protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        RunFrames(1);
    }
    static GCurrencyEffect* Effect() { return GCurrencyEffect::Instance(); }
    // The cast is unchecked, so this holds only while the effect's default pattern is a
    // GDefaultPattern.
    static GDefaultPatternVisual* Visual() {
        return static_cast<GDefaultPattern*>(Effect()->DefaultPattern())->Instance();
    }
    // Pooled icons are hidden rather than destroyed when they land, so the active ones are those
    // still flying. A pool entry can be empty and is skipped.
    static int IconsInFlight() {
        int n = 0;
        for (const auto& icon : Visual()->ImagePool().Items())
            if (icon && icon->gameObject()->ActiveSelf()) ++n;
        return n;
    }
    // With `fake` set, the caller has already added the amount to the currency and Spawn only
    // animates it; otherwise Spawn adds it too. `completed` goes up once for each grant that ends,
    // however it ends.
    void Grant(int32_t total, bool fake = false) {
        Effect()->Spawn("Coin", total, nullptr, "", "", HapticType::LightImpact, fake, [this] { ++completed; });
    }
    static bool Playing(const std::shared_ptr<engine::AudioClip>& clip) {
        for (engine::AudioSource* source : GAudio::Instance()->AudioSources)
            if (source->IsPlaying() && source->Clip() == clip) return true;
        return false;
    }
    int completed = 0;
};

TEST(GDefaultPatternTest, IconCountsAndShares) {
    struct Case {
        int32_t total, icons, share, last;
    };
    const Case cases[] = {
        {1, 1, 1, 1},       {3, 3, 1, 1},         {4, 4, 1, 1},         {5, 5, 1, 1},           {100, 5, 20, 20},
        {101, 9, 11, 13},   {900, 9, 100, 100},   {901, 15, 60, 61},    {5000, 15, 333, 338},   {5001, 20, 250, 251},
        {11000, 20, 550, 550}, {11001, 25, 440, 441}, {12000, 25, 480, 480},
    };
    // The share is the total divided by the icon count, rounded down, and the last icon carries
    // the remainder. For 101 that is 9 icons: eight bring 11 each, 88 in all, and the last brings
    // 13. Totals of 1, 3, 4 and 5 send one icon per unit.
    for (const Case& c : cases) {
        EXPECT_EQ(GDefaultPattern::IconCount(c.total), c.icons) << c.total;
        EXPECT_EQ(GDefaultPattern::Share(c.total), c.share) << c.total;
        EXPECT_EQ(GDefaultPattern::LastShare(c.total), c.last) << c.total;
    }
}

TEST_F(GCurrencyEffectTest, AGrantFliesItsIconsAndTheCounterClimbsByEachShareAsTheyLand) {
    GPanelCurrency* counter = AddCounter("Coin", {0, 800});
    GCurrency* coin = Currency("Coin");
    Grant(101);
    EXPECT_EQ(coin->Value(), 101);  // kept even if the flight were cut short
    EXPECT_EQ(coin->Fake(), 101);
    EXPECT_TRUE(GInputBlocker::IsBlocking());

    std::vector<int32_t> shares;
    int most = 0;
    int32_t held = coin->Fake();
    // A share is read as the drop in Fake between two checks. Two icons landing between checks
    // would merge into one entry of 22, so the list expected below also requires the landings to
    // be spread out.
    ASSERT_TRUE(RunUntil([&] {
        most = std::max(most, IconsInFlight());
        if (coin->Fake() != held) shares.push_back(held - coin->Fake());
        held = coin->Fake();
        if (shares.empty()) {
            EXPECT_EQ(coin->Current(), 0.f);  // the old total until the first lands
        }
        return completed > 0;
    }));
    EXPECT_EQ(most, 9);
    EXPECT_EQ(shares, (std::vector<int32_t>{11, 11, 11, 11, 11, 11, 11, 11, 13}));
    // One haptic tick for each icon that lands, not one for the grant.
    EXPECT_EQ(engine::Haptics::PlayCount(), 9);
    EXPECT_EQ(engine::Haptics::LastPattern(), engine::HapticPattern::LightImpact);
    EXPECT_TRUE(Playing(Visual()->CoinGet));
    EXPECT_FALSE(GInputBlocker::IsBlocking());
    EXPECT_EQ(Effect()->FlightCount(), 0);
    // The last landing starts one more climb of the shown value; this gives it time to finish.
    RunSeconds(0.3f);
    EXPECT_EQ(coin->Current(), 101.f);
    EXPECT_EQ(counter->TextValue->GetText(), "101");
    EXPECT_EQ(completed, 1);
}

TEST_F(GCurrencyEffectTest, NothingToGrantOrNowhereToFlyEndsAtOnce) {
    struct Case {
        const char* currency;
        int32_t total;
        bool fake;
        int32_t coinsAfter;
    };
    // Without a counter on screen a normal grant lands at once and a pre-added one adds nothing.
    for (Case c : {Case{"Coin", 0, false, 0}, Case{"Coin", -5, false, 0}, Case{"Gem", 50, false, 0},
                   Case{"Coin", 50, true, 0}, Case{"Coin", 50, false, 50}}) {
        // The cases share one Coin currency that is not reset between them, so the grant that
        // really adds 50 has to come last.
        completed = 0;
        Effect()->Spawn(c.currency, c.total, nullptr, "", "", HapticType::LightImpact, c.fake, [this] { ++completed; });
        EXPECT_EQ(completed, 1) << c.currency << " " << c.total;
        EXPECT_EQ(Currency("Coin")->Value(), c.coinsAfter) << c.total;
        EXPECT_EQ(Currency("Coin")->Fake(), 0);
        EXPECT_FALSE(GInputBlocker::IsBlocking());
    }
    // A currency that cannot take the amount gets nothing, with or without a counter.
    AddCounter(kLife, {0, 800});
    completed = 0;
    // Life starts at its cap of 5, so even one unit does not fit; the grant still reports its end
    // to the caller.
    Effect()->Spawn(kLife, 1, nullptr, "", "", HapticType::LightImpact, false, [this] { ++completed; });
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Currency(kLife)->Value(), 5);
}

TEST_F(GCurrencyEffectTest, APreAddedGrantNeverShowsTheNewTotalBeforeItsIconsLand) {
    AddCounter("Coin", {0, 800});
    GCurrency* coin = Currency("Coin");
    coin->Add(40);
    RunSeconds(0.3f);
    // The add and the grant must happen with no frame between them. The value is then 100 with 60
    // held back, which leaves 40 to show; a frame in between would let the counter start climbing
    // towards 100.
    coin->Add(60);  // the caller's grant, then the animation of it
    Grant(60, true);
    float most = coin->Current();
    ASSERT_TRUE(RunUntil([&] {
        // Only frames with all 60 still held back count, since each landing rightly raises the
        // shown value.
        if (coin->Fake() == 60) most = std::max(most, coin->Current());
        return completed > 0;
    }));
    EXPECT_EQ(most, 40.f);
    RunSeconds(0.3f);
    EXPECT_EQ(coin->Current(), 100.f);
    EXPECT_EQ(coin->Value(), 100);
}

TEST_F(GCurrencyEffectTest, TwoQuickGrantsBothLandAndTheCounterEndsAtTheTotal) {
    AddCounter("Coin", {0, 800});
    GCurrency* coin = Currency("Coin");
    Grant(100);
    RunFrames(3);
    Grant(50);
    // Held amounts of overlapping flights add up: 100 from the first and 50 from the second, with
    // nothing landed after three frames.
    EXPECT_EQ(coin->Fake(), 150);
    ASSERT_TRUE(RunUntil([&] { return completed == 2; }));
    EXPECT_EQ(coin->Fake(), 0);
    EXPECT_FALSE(GInputBlocker::IsBlocking());
    RunSeconds(0.3f);
    EXPECT_EQ(coin->Current(), 150.f);
}

TEST_F(GCurrencyEffectTest, TheIconsAimAtTheCounterEnabledLast) {
    GPanelCurrency* screen = AddCounter("Coin", {0, 800});
    GPanelCurrency* popup = AddCounter("Coin", {-300, -200}, 10);
    EXPECT_EQ(Effect()->GetPanelCurrency("Coin"), popup);
    Grant(3);
    RunFrames(2);
    std::vector<engine::Transform*> icons;
    for (const auto& icon : Visual()->ImagePool().Items())
        if (icon && icon->gameObject()->ActiveSelf()) icons.push_back(icon->transform());
    ASSERT_EQ(icons.size(), 3u);
    // The target is the popup's own icon, not the panel's origin.
    engine::Vector3 target = popup->Image->transform()->Position();
    // A landed icon is hidden but keeps its last position, so its landing point can be read
    // afterwards.
    RunUntil([&] { return icons[0]->gameObject()->ActiveSelf() == false; });
    EXPECT_NEAR(icons[0]->Position().x, target.x, 1.f);
    EXPECT_NEAR(icons[0]->Position().y, target.y, 1.f);
    ASSERT_TRUE(RunUntil([&] { return completed == 1; }));

    // Once the popup is disabled, the counter enabled before it becomes the target again.
    popup->gameObject()->SetActive(false);
    EXPECT_EQ(Effect()->GetPanelCurrency("Coin"), screen);
}

TEST_F(GCurrencyEffectTest, AFlightCutShortCountsAsLanded) {
    AddCounter("Coin", {0, 800});
    GCurrency* coin = Currency("Coin");
    Grant(101);
    RunFrames(10);
    ASSERT_GT(IconsInFlight(), 0);
    // Killing the tweens has to land the icons within this call: the checks that follow run
    // without another frame.
    engine::Tweens::KillAll();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(coin->Fake(), 0);
    EXPECT_EQ(IconsInFlight(), 0);
    EXPECT_FALSE(GInputBlocker::IsBlocking());
    RunSeconds(0.3f);
    EXPECT_EQ(coin->Current(), 101.f);
}

TEST_F(GCurrencyEffectTest, IconsTakenBackByTheirPoolLandAndFlyAgainForTheNextGrant) {
    AddCounter("Coin", {0, 800});
    GCurrency* coin = Currency("Coin");
    Grant(3);
    RunFrames(10);
    ASSERT_EQ(IconsInFlight(), 3);
    // The reset makes the three icons free for reuse while their first flight is unfinished. The
    // next grant takes them, so their 3 units must be released then: 3 + 4 held, less 3, leaves 4.
    Visual()->ImagePool().ResetAll();  // hidden mid-flight, still on their way
    Grant(4);
    RunFrames(2);
    EXPECT_EQ(completed, 1);  // the first grant's icons were reused: they count as landed
    EXPECT_EQ(coin->Fake(), 4);
    EXPECT_EQ(IconsInFlight(), 4);
    ASSERT_TRUE(RunUntil([&] { return completed == 2; }));
    EXPECT_EQ(coin->Fake(), 0);
    EXPECT_FALSE(GInputBlocker::IsBlocking());
}

// A pattern that never lands anything by itself.
class StuckPattern : public ICurrencyPattern {
public:
    const std::string& GetName() const override { return name; }
    // Keeps both callbacks and calls neither, so the test decides when a share lands and whether
    // the flight ever ends.
    void Spawn(int32_t, engine::Transform*, GPanelCurrency*, GCurrencyEffectPool*, std::function<void(int32_t)> onProcess,
               Action complete) override {
        process = std::move(onProcess);
        done = std::move(complete);
    }
    std::string name = "Stuck";
    std::function<void(int32_t)> process;
    Action done;
};

TEST_F(GCurrencyEffectTest, AFlightThatNeverEndsIsEndedByTheTimeOut) {
    StuckPattern stuck;
    Effect()->Add(&stuck);
    AddCounter("Coin", {0, 800});
    GCurrency* coin = Currency("Coin");
    // The pattern is chosen by the name it was added under.
    Effect()->Spawn("Coin", 40, nullptr, "Stuck", "", HapticType::LightImpact, false, [this] { ++completed; });
    stuck.process(10);
    // 40 were held back and 10 landed. The remaining 30 is the amount the time-out must release
    // and name in its warning.
    EXPECT_EQ(coin->Fake(), 30);
    // Stops a tenth of a second short of the limit to show that input is still blocked; the next
    // 0.2 s crosses it.
    RunSeconds(GTemplateDefine::CURRENCY_EFFECT_TIME_OUT - 0.1f);
    EXPECT_TRUE(GInputBlocker::IsBlocking());
    RunSeconds(0.2f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(coin->Fake(), 0);
    EXPECT_FALSE(GInputBlocker::IsBlocking());
    EXPECT_EQ(CountLines(engine::LogLevel::Warning, "CurrencyEffect - flight of Coin timed out with 30 still held back"), 1);
    // The pattern waking up late changes nothing.
    stuck.process(30);
    stuck.done();
    EXPECT_EQ(completed, 1);
    // Fake is already 0 here, so a late share of 30 that still got through would push it below
    // zero and log this error.
    EXPECT_EQ(CountLines(engine::LogLevel::Error, "Fake is Negative"), 0);
    EXPECT_FALSE(GInputBlocker::IsBlocking());
}

}  // namespace
}  // namespace economy_tests
