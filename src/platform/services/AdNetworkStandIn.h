#pragma once
// The ad network on this machine. Loads answer as the scenario says (fill, no fill with a
// reason, slow, never); rewarded videos load by themselves after Init and again after each
// show, retrying a failed load after kRewardedRetry. A shown ad is used up.
//
// A full-screen ad plays one of the show call's plays (its delay is the ad's length):
//   normal                 opened, ("rewarded" just before the end), closed
//   closed_early           opened, closed without "rewarded"
//   rewarded_after_closed  opened, closed, then "rewarded" kLateReward later
//   failed_after_opened    opened, then "show failed" and nothing more
//   no_close               opened, then the app comes back with no callback at all
//   duplicate_close        as normal, with "closed" twice
//   click                  as normal, with a click halfway
// and a failure outcome is a "show failed" before anything opened. While an ad is open
// the app is paused, as when the network's own screen covers it, and it resumes as the ad
// goes. The test ad is drawn over the game, and a loaded banner is a strip at the screen's
// edge. In a window (interactive) a show the scenario does not name is the person's: the
// countdown runs, the close control ends it, a tap on the ad is a click; headless such a
// show plays normal. A tap on the banner is a click.
//
// Answers come on the dispatcher's worker; what changes the screen is applied on the
// main thread at the next PollInput step, which costs one atomic read while nothing moves.
// A window loop resting between frames is woken for it, and for each second of a countdown.
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/services/AdNetworkSdk.h"
#include "platform/services/StandIn.h"

namespace engine {

class TestAdScreen;
class TestBannerStrip;

class AdNetworkStandIn : public IAdNetworkSdk, public StandIn, public FrameStage, public IWakeSource {
public:
    static constexpr const char* kShowPlays[] = {"normal",          "closed_early", "rewarded_after_closed",
                                                 "failed_after_opened", "no_close",  "duplicate_close",
                                                 "click"};
    static constexpr ServiceCall kLoadBanner{"LoadBanner", 1.0};
    static constexpr ServiceCall kLoadInterstitial{"LoadInterstitial", 1.5};
    static constexpr ServiceCall kLoadRewardedVideo{"LoadRewardedVideo", 2.0};
    static constexpr ServiceCall kShowInterstitial{"ShowInterstitial", 3.0, kShowPlays};
    static constexpr ServiceCall kShowRewardedVideo{"ShowRewardedVideo", 5.0, kShowPlays};
    static constexpr ServiceCall kCalls[] = {kLoadBanner, kLoadInterstitial, kLoadRewardedVideo, kShowInterstitial,
                                             kShowRewardedVideo};
    static constexpr ServiceDescription kDescription{"ads", kCalls};

    // Seconds.
    static constexpr double kOpenDelay = 0.1;      // from a show to "opened"
    static constexpr double kRewardLead = 0.1;     // "rewarded" comes this long before the end
    static constexpr double kLateReward = 0.5;     // rewarded_after_closed
    static constexpr double kRewardedRetry = 5;    // after a failed rewarded-video load
    static constexpr float kPersonSkipSeconds = 5;     // a person's interstitial can be closed after
    static constexpr float kPersonRewardSeconds = 15;  // a person's rewarded video pays after
    static constexpr const char* kNotReady = "No ads to show";
    static constexpr const char* kNotInitialised = "Not initialised";

    AdNetworkStandIn(ServiceDispatcher& dispatcher, const ServiceScenario& scenario, bool interactive);
    ~AdNetworkStandIn() override;

    AdNetworkCallbacks& Callbacks() override { return callbacks_; }
    void SetClientSideCallbacks(bool enabled) override { clientSide_ = enabled; }
    std::string AdvertiserId() const override;
    void ValidateIntegration() override;
    void Init(const std::string& appKey) override;
    void OnApplicationPause(bool) override {}

    void LoadBanner(BannerSize size, BannerPlacement placement) override;
    void DisplayBanner() override;
    void HideBanner() override;
    void DestroyBanner() override;

    void LoadInterstitial() override;
    bool IsInterstitialReady() const override;
    void ShowInterstitial() override;

    bool IsRewardedVideoAvailable() const override;
    void ShowRewardedVideo() override;

    // The network drops its loaded interstitial, as an ad that expired (tests).
    void ExpireInterstitial();
    // What is on screen (tests): the full-screen ad, the banner strip.
    bool FullScreenAdOnScreen() const;
    bool BannerOnScreen() const;

    void RunStage(FramePhase phase) override;
    double SecondsUntilDue() const override;

private:
    enum class Phase { None, Waiting, Open };
    struct Show {
        uint64_t id = 0;
        bool rewarded = false;
        bool person = false;
        Phase phase = Phase::None;
        double length = 0;  // the countdown on screen
    };

    // Worker: the steps of a show; each is ignored once a later show took its place.
    void Open(uint64_t id);
    void Close(uint64_t id, bool tell);
    void Fail(uint64_t id, const std::string& reason);
    void Reward(uint64_t id);
    void Click(uint64_t id);

    void StartShow(bool rewarded, const ServiceCall& call);
    static double AdLength(const ServiceOutcome& outcome);
    void Play(uint64_t id, bool rewarded, const ServiceOutcome& outcome);
    void LoadRewardedVideo();
    void MarkChanged();

    // Main thread.
    void Apply();
    void ApplyFullScreen(const Show& show);
    void ApplyBanner(bool onScreen, BannerPlacement placement);
    double CountdownLeft() const;
    void Countdown();
    void HandleTaps();

    bool interactive_;
    AdNetworkCallbacks callbacks_;
    std::atomic<bool> clientSide_{false};
    std::atomic<bool> changed_{false};

    mutable std::mutex mutex_;  // what follows, up to the main thread's part
    bool inited_ = false;
    bool interstitialReady_ = false;
    bool rewardedAvailable_ = false;
    Show show_;
    uint64_t lastShowId_ = 0;
    uint64_t bannerLoad_ = 0;  // the current banner's load; a destroyed banner's answer is dropped
    bool bannerLoaded_ = false;
    bool bannerShown_ = false;
    BannerPlacement placement_ = BannerPlacement::Bottom;

    // Main thread: what the screen shows.
    Ref<TestAdScreen> screen_;
    Ref<TestBannerStrip> banner_;
    Show shown_;              // the show on screen (phase Open), else phase None
    double shownSince_ = 0;   // unscaled time it opened
    int countdownShown_ = -1;
    bool earnedSent_ = false;  // a person's rewarded video paid
};

}  // namespace engine
