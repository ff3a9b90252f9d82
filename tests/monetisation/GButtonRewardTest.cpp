// The watch-a-video button: its interactable state follows the video's readiness, and a
// watched video pays its currency reward once.
#include "monetisation/GButtonReward.h"

#include <gtest/gtest.h>

#include "economy/GCurrency.h"
#include "economy/GCurrencyManager.h"
#include "monetisation/AdsFixture.h"
#include "platform/GameObject.h"
#include "ui/GInputBlocker.h"

namespace monetisation_tests {
namespace {

class GButtonRewardTest : public AdsFixture {
protected:
    // Needs booted services, so the tests call it after Start. The callbacks only count in the
    // fixture and don't touch the button, which lets them outlive it.
    GButtonReward* MakeButton(bool effect) {
        auto* button = engine::GameObject::CreateUI("WatchVideo")->AddComponent<GButtonReward>();
        button->Reward.Reason = "FreeCoins";
        button->Reward.OnSuccess.Add([this] { ++successes; });
        button->Reward.OnFail.Add([this] { ++failures; });
        button->Currency.Enable = true;
        button->Currency.Effect = effect;
        button->Currency.RewardAmount = 25;
        button->Currency.Currency = "Coin";
        button->Currency.OnComplete.Add([this] { ++landed; });
        return button;
    }
    static int Coins() { return GCurrencyManager::Instance()->Get("Coin")->Value(); }
    int successes = 0, failures = 0, landed = 0;
};

TEST_F(GButtonRewardTest, BecomesInteractableWithinATenthOfASecondOfAVideoBeingReady) {
    // The two-second load leaves a time in which the button exists and no video is ready.
    Start(R"({"ads": {"LoadRewardedVideo": {"outcome": "success", "delay": 2}}})");
    GButtonReward* button = MakeButton(false);
    RunSeconds(0.2f);
    EXPECT_FALSE(button->interactable());
    while (!Ads()->IsRewardAvailable()) RunFrames(1);
    // Slightly more than the tenth of a second within which the button must notice the video.
    RunSeconds(0.11f);
    EXPECT_TRUE(button->interactable());
}

// One way for a video to end and what it must leave behind. The field show is the JSON value that
// scripts the network's answer to showing a video.
struct WatchCase {
    const char* name;
    const char* show;
    bool effect;
    int coins, successes, failures, landed;
};

class WatchTest : public GButtonRewardTest, public ::testing::WithParamInterface<WatchCase> {};

TEST_P(WatchTest, PaysOnlyAWatchedVideoAndReportsItOnce) {
    const WatchCase& c = GetParam();
    // For the first case this gives {"ads": {"ShowRewardedVideo": {"outcome": "success", "delay":
    // 3}}}.
    Start(std::string(R"({"ads": {"ShowRewardedVideo": )") + c.show + "}}");
    GButtonReward* button = MakeButton(c.effect);
    ASSERT_TRUE(WaitUntilLoaded());
    button->Base.OnClick();
    // It must neither pay again nor count as a failure, so each case expects one success or one
    // failure in total.
    button->Base.OnClick();  // a second tap while the first video runs
    // The video takes 3 s, so this stops just after its end, while the coins have not landed yet.
    RunSeconds(3.05f);
    if (c.landed) {
        EXPECT_TRUE(GInputBlocker::IsBlocking());  // the coins are about to fly
    }
    // Gives the flight time to land, after which the input must be free again in all cases.
    RunSeconds(5);
    EXPECT_EQ(Coins(), c.coins);
    EXPECT_EQ(successes, c.successes);
    EXPECT_EQ(failures, c.failures);
    EXPECT_EQ(landed, c.landed);
    EXPECT_FALSE(GInputBlocker::IsBlocking());
}

// The landed count is 1 only where coins fly, as without the effect the 25 coins are paid and
// OnComplete is not called. The video closed early has the effect switched on too, yet pays
// nothing and reports one failure.
INSTANTIATE_TEST_SUITE_P(
    Videos, WatchTest,
    ::testing::Values(WatchCase{"Watched", R"({"outcome": "success", "delay": 3})", false, 25, 1, 0, 0},
                      WatchCase{"WatchedWithFlyingCoins", R"({"outcome": "success", "delay": 3})", true, 25, 1, 0, 1},
                      WatchCase{"ClosedEarly", R"({"outcome": "success", "play": "closed_early", "delay": 3})", true, 0, 0, 1, 0}),
    [](const ::testing::TestParamInfo<WatchCase>& info) { return info.param.name; });

TEST_F(GButtonRewardTest, AVideoWatchedToTheEndPaysEvenWhenItsButtonWentMeanwhile) {
    Start(R"({"ads": {"ShowRewardedVideo": {"outcome": "success", "delay": 3}}})");
    GButtonReward* button = MakeButton(true);
    ASSERT_TRUE(WaitUntilLoaded());
    button->Base.OnClick();
    // The button goes while the three-second video still runs, so neither the payment nor the
    // release of the input may depend on it.
    engine::Destroy(button->gameObject());
    RunSeconds(5);
    EXPECT_EQ(Coins(), 25);
    EXPECT_FALSE(GInputBlocker::IsBlocking());
}

}  // namespace
}  // namespace monetisation_tests
