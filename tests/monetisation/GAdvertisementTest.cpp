// The advertising facade: the banner's wants and blocks, and the remove-ads state.
#include "monetisation/GAdvertisement.h"

#include <gtest/gtest.h>

#include "monetisation/AdsFixture.h"

namespace monetisation_tests {
namespace {

using LoadState = GBaseAdsAdapter::AdsLoadState;

class GAdvertisementTest : public AdsFixture {
protected:
    // Runs until the banner has loaded (at most 10 s).
    void WaitForBanner() {
        // 600 frames are the 10 seconds, at 60 frames a second. The loop also ends when time runs
        // out, so the assertion below tells the two apart.
        for (int i = 0; i < 600 && Adapter()->mBannerLoadState != LoadState::Loaded; ++i) RunFrames(1);
        ASSERT_EQ(Adapter()->mBannerLoadState, LoadState::Loaded);
        // One frame more, so that what follows from the load is done before a test looks at the
        // screen.
        RunFrames(1);
    }
    bool BannerOnScreen() { return Network().BannerOnScreen(); }
};

TEST_F(GAdvertisementTest, ABannerThatLoadsWhileUnwantedIsHiddenAndTwoBlocksHoldItUntilBothAreReleased) {
    Start();
    TakeEvents();
    WaitForBanner();
    EXPECT_FALSE(BannerOnScreen());
    // The event is tracked once for the load, although the banner was hidden at once.
    EXPECT_EQ(TakeEvents(), std::vector<std::string>{"ADS_BANNER_SHOW"});

    Ads()->ShowBanner(false);
    RunFrames(1);
    EXPECT_TRUE(BannerOnScreen());
    // Each flag stands for one blocker and is passed by reference: both start as false, yet the
    // two are told apart. A blocker has to release with the same flag it blocked with.
    bool home = false, shop = false;
    Ads()->BlockBanner(home);
    Ads()->BlockBanner(shop);
    Ads()->BlockBanner(home);  // counts once
    RunFrames(1);
    EXPECT_FALSE(BannerOnScreen());
    Ads()->UnBlockBanner(home);
    // Releasing home a second time must not use up the block of shop: of two blocks one is left,
    // and the banner stays hidden.
    Ads()->UnBlockBanner(home);
    RunFrames(1);
    EXPECT_FALSE(BannerOnScreen());
    EXPECT_FALSE(Ads()->IsBannerShow());
    // The wish from ShowBanner has outlasted the blocks, so the banner returns without a new call.
    Ads()->UnBlockBanner(shop);
    RunFrames(1);
    EXPECT_TRUE(BannerOnScreen());
    Ads()->HideBanner();
    RunFrames(1);
    EXPECT_FALSE(BannerOnScreen());
}

TEST_F(GAdvertisementTest, WithAdsRemovedOnlyAForcedBannerIsWantedAndInterstitialsAreRefusedWhileVideosPlay) {
    // Set before Start, because the facade gets this source during the Initialize phase.
    removeAd.removed = true;
    Start();
    // Well past the five seconds after which loading begins, so an idle state means that the loops
    // never started.
    RunSeconds(15);
    EXPECT_TRUE(Ads()->IsAdRemove);
    EXPECT_EQ(Adapter()->mInterstitialLoadState, LoadState::Idle);  // neither loop runs
    EXPECT_EQ(Adapter()->mBannerLoadState, LoadState::Idle);
    Ads()->ShowBanner(false);
    EXPECT_FALSE(Ads()->IsBannerShow());
    EXPECT_TRUE(HasLogLine("Advertisement - Banner will not show because RemoveAd is activate"));
    Ads()->ShowBanner(true);
    EXPECT_TRUE(Ads()->IsBannerShow());

    int interstitialEnds = 0;
    // A refused interstitial returns false and, as the count of 0 below shows, doesn't call its
    // end callback. A caller must carry on by itself after false.
    EXPECT_FALSE(Ads()->ShowInterstitial("inter_next_game", false, [&] { ++interstitialEnds; }));
    EXPECT_TRUE(HasLogLine("Advertisement - Interstitial will not show because RemoveAd is activate"));
    std::vector<bool> results;
    ASSERT_TRUE(Ads()->IsRewardAvailable());
    EXPECT_TRUE(Ads()->ShowRewardVideo("FreeHint", [&](bool earned) { results.push_back(earned); }));
    // Long enough for the video to end; its callback must then have come exactly once.
    RunSeconds(8);
    EXPECT_EQ(interstitialEnds, 0);
    EXPECT_EQ(results, std::vector<bool>{true});
}

TEST_F(GAdvertisementTest, RemovingAdsDuringPlayDestroysTheBannerAtOnceAndBringingThemBackStartsAgainAfterFiveSeconds) {
    Start();
    Ads()->UpdateRemove();  // nothing changed: nothing happens
    Ads()->ShowBanner(false);
    WaitForBanner();
    EXPECT_TRUE(BannerOnScreen());

    removeAd.removed = true;
    // Changing the source does nothing by itself. The facade asks it again when UpdateRemove is
    // called.
    Ads()->UpdateRemove();
    RunFrames(1);
    EXPECT_FALSE(BannerOnScreen());
    EXPECT_FALSE(Ads()->IsBannerShow());
    EXPECT_EQ(Adapter()->mBannerLoadState, LoadState::Idle);
    RunSeconds(20);
    EXPECT_EQ(Adapter()->mBannerLoadState, LoadState::Idle);  // its loop has stopped

    removeAd.removed = false;
    Ads()->UpdateRemove();
    // 4.9 s and then 0.2 s more put the two checks on either side of the five-second wait.
    RunSeconds(4.9f);
    EXPECT_EQ(Adapter()->mBannerLoadState, LoadState::Idle);
    RunSeconds(0.2f);
    EXPECT_EQ(Adapter()->mBannerLoadState, LoadState::Downloading);
    // Removing the ads also dropped the wish for a banner, so it has to be asked for again.
    Ads()->ShowBanner(false);
    WaitForBanner();
    EXPECT_TRUE(BannerOnScreen());
}

}  // namespace
}  // namespace monetisation_tests
