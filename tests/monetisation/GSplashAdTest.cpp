// The splash advertisement on a resumed session: when it shows, its cover, and what stops it.
#include "monetisation/GSplashAd.h"

#include <gmock/gmock.h>

#include <algorithm>

#include "monetisation/AdsFixture.h"
#include "monetisation/GSplashAdVisual.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "ui/GInputBlocker.h"

namespace monetisation_tests {
namespace {

constexpr const char* kSplashView = "ADS_INTERSTITIAL {location = SplashAd}";

// A handler whose answer the test can change at will. It allows the splash ad by default, so a
// test that wants it refused has to say so.
class Rule : public ISplashAdHandler {
public:
    bool willShow = true;
    bool WillShow() override { return willShow; }
    bool CustomAction() override { return false; }
    // Passes the action on, so that the splash ad's step really runs; dropping it here would leave
    // the show without an ending.
    void Execute(Action action) override { GActionExtension::Execute(action); }
};

// The things that can stand in the way of a splash ad. Make applies one at a time, either before
// the player leaves or while the cover is up.
enum class Change { RuleSaysNo, AdsRemoved, InterstitialGone, PurchaseRuns, AnotherAdOpens };

class GSplashAdTest : public AdsFixture {
protected:
    void Make(Change change) {
        switch (change) {
            case Change::RuleSaysNo: rule->willShow = false; break;
            case Change::AdsRemoved: removeAd.removed = true; break;
            // Has an effect only after an interstitial has loaded, so StartLoaded must come first.
            case Change::InterstitialGone: Network().ExpireInterstitial(); break;
            case Change::PurchaseRuns: purchasing = true; break;
            case Change::AnotherAdOpens: Ads()->ShowRewardVideo("FreeHint", {}); break;
        }
    }
    // Brings everything to the point where a resume would show the ad. Each veto then changes one
    // condition, and that condition alone explains why nothing shows.
    void StartLoaded() {
        Start();
        auto owned = std::make_unique<Rule>();
        // Kept as a plain pointer because the splash ad takes ownership on the next line. It is
        // valid as long as the splash ad keeps this handler.
        rule = owned.get();
        Splash()->SetHandler(std::move(owned));
        Splash()->IsPurchaseProcessing = [this] { return purchasing; };
        ASSERT_TRUE(WaitUntilLoaded());
    }
    // The player leaves the game and comes back; the session counts three frames later.
    void LeaveAndComeBack() {
        engine::Engine::SendApplicationPause(true);
        RunFrames(2);
        engine::Engine::SendApplicationPause(false);
        RunFrames(3);
    }
    int SplashViews() {
        // TakeEvents empties its source, so the events are gathered in seen and the count is a
        // total since the start. Tests that read seen must call this first.
        for (std::string& e : TakeEvents()) seen.push_back(std::move(e));
        return static_cast<int>(std::count(seen.begin(), seen.end(), kSplashView));
    }
    // Also false when no visual has been created yet, as in a run that never showed a cover.
    bool CoverShown() const { return Splash()->SplashAdVisual && Splash()->SplashAdVisual->gameObject()->ActiveSelf(); }
    GSplashAd* Splash() const { return GSplashAd::Instance(); }

    Rule* rule = nullptr;
    bool purchasing = false;
    std::vector<std::string> seen;
};

// The half second is bracketed: no ad at 0.45 seconds, one at 0.55. By then the cover, the input
// block and IsShowing must all have ended together.
TEST_F(GSplashAdTest, ACoverHoldsInputForHalfASecondThenTheInterstitialOpensAndItsReturnOpensNoOther) {
    StartLoaded();
    LeaveAndComeBack();
    EXPECT_TRUE(Splash()->IsShowing);
    EXPECT_TRUE(CoverShown());
    EXPECT_TRUE(GInputBlocker::IsBlocking());
    RunSeconds(0.45f);
    EXPECT_EQ(SplashViews(), 0);
    RunSeconds(0.1f);
    EXPECT_EQ(SplashViews(), 1);
    EXPECT_FALSE(CoverShown());
    EXPECT_FALSE(GInputBlocker::IsBlocking());
    EXPECT_FALSE(Splash()->IsShowing);
    EXPECT_THAT(seen, ::testing::ElementsAre("session_increase", kSplashView));

    // The interstitial pauses the app while it is open; coming back from it is no session.
    RunSeconds(6);
    // Six more seconds leave time for the ad to close and the app to resume. A return that counted
    // as a session would open a second splash ad, and so on after each one.
    EXPECT_EQ(SplashViews(), 1);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "session_increase"), 1);
}

struct Veto {
    const char* name;
    Change change;
};

class SplashVetoTest : public GSplashAdTest, public ::testing::WithParamInterface<Veto> {};

// The veto is in place before the player leaves, so the cover must not appear at all.
TEST_P(SplashVetoTest, AResumeShowsNothingAndLeavesTheSplashAdIdle) {
    StartLoaded();
    Make(GetParam().change);
    LeaveAndComeBack();
    RunSeconds(1);
    EXPECT_EQ(SplashViews(), 0);
    EXPECT_FALSE(Splash()->IsShowing);
    EXPECT_FALSE(CoverShown());
}

INSTANTIATE_TEST_SUITE_P(
    Vetoes, SplashVetoTest,
    ::testing::Values(Veto{"FirstPackNotComplete", Change::RuleSaysNo}, Veto{"AdsRemoved", Change::AdsRemoved},
                      Veto{"NoInterstitialLoaded", Change::InterstitialGone}, Veto{"PurchaseRunning", Change::PurchaseRuns}),
    [](const ::testing::TestParamInfo<Veto>& info) { return info.param.name; });

// What changes while the cover shows is asked again when it ends.
class SplashCoverTest : public GSplashAdTest, public ::testing::WithParamInterface<Veto> {};

TEST_P(SplashCoverTest, TheCoverStillGoesAndNothingOpens) {
    StartLoaded();
    LeaveAndComeBack();
    // Makes sure the cover was really up before the change; without it the checks below would also
    // pass for a splash ad that never started.
    ASSERT_TRUE(CoverShown());
    // The conditions held when the cover appeared and fail before it ends. The ad must be dropped,
    // but the cover and the input block still have to go, or the player would be locked out.
    Make(GetParam().change);
    RunSeconds(1);
    EXPECT_EQ(SplashViews(), 0);
    EXPECT_FALSE(CoverShown());
    EXPECT_FALSE(Splash()->IsShowing);
    EXPECT_FALSE(GInputBlocker::IsBlocking());
}

INSTANTIATE_TEST_SUITE_P(
    DuringTheCover, SplashCoverTest,
    ::testing::Values(Veto{"InterstitialExpires", Change::InterstitialGone}, Veto{"PurchaseStarts", Change::PurchaseRuns},
                      Veto{"AdsRemoved", Change::AdsRemoved}, Veto{"AnotherAdOpens", Change::AnotherAdOpens}),
    [](const ::testing::TestParamInfo<Veto>& info) { return info.param.name; });

}  // namespace
}  // namespace monetisation_tests
