/*
 * Keeps ads loaded through one coroutine per ad type, and supplies neutral defaults for a network
 * adapter to override. StartAdsThread starts and stops the coroutines; each waits for Init and a
 * first delay, then repeats its pass. A full-screen pass waits while an ad is showing or ready,
 * requests a new one, and follows the load until it ends or fails. The loops see the network
 * through the showing flags and the virtual availability and load-state methods.
 */
#include "monetisation/GBaseAdsAdapter.h"

#include <utility>

#include "framework/GCheat.h"
#include "framework/GTemplateDefine.h"
#include "platform/Log.h"

namespace {

size_t Index(AdsType type) { return static_cast<size_t>(type); }

// What a full-screen pass of the request loop asks, per kind. Only the interstitial's
// waits count as the pass's sleep.
struct FullScreenProbe {
    bool GBaseAdsAdapter::*showing;
    bool (GBaseAdsAdapter::*available)();
    void (GBaseAdsAdapter::*request)();
    GBaseAdsAdapter::AdsLoadState (GBaseAdsAdapter::*loadState)();
    // When false, a pass ends with one more poll wait even if it has already waited.
    bool waitsSleep;
};

// Calls through these pointers still dispatch virtually, so the base methods named here reach the
// concrete adapter's overrides.
constexpr FullScreenProbe kInterstitialProbe{&GBaseAdsAdapter::mInterstitialShowing, &GBaseAdsAdapter::IsInterstitialAvailable,
                                             &GBaseAdsAdapter::RequestInterstitialAds,
                                             &GBaseAdsAdapter::InterstitialLoadState, true};
constexpr FullScreenProbe kRewardProbe{&GBaseAdsAdapter::mRewardedVideoShowing, &GBaseAdsAdapter::IsRewardedVideoAvailable,
                                       &GBaseAdsAdapter::RequestRewardAds, &GBaseAdsAdapter::RewardedVideoLoadState, false};

}  // namespace

void GBaseAdsAdapter::Init() { mInited = true; }

void GBaseAdsAdapter::StartAdsThread(const AdsFlags& status) {
    for (size_t i = 0; i < kTypes; ++i) {
        // Just the differences act: going from {true, true, true} to {false, false, true} stops
        // loops 0 and 1 and leaves loop 2 where it is. A loop enabled again starts from the top,
        // first delay included.
        if (status[i] == mAdsEnable[i]) continue;
        mAdsEnable[i] = status[i];
        if (status[i]) {
            mAdsThreadHolder[i] = StartCoroutine(CRAutoRequestThread(static_cast<AdsType>(i)));
        } else {
            StopCoroutine(mAdsThreadHolder[i]);
            mAdsThreadHolder[i] = {};
        }
    }
}

void GBaseAdsAdapter::SetBannerPosition(BannerPosition position) { mBannerPosition = position; }
void GBaseAdsAdapter::ShowAdsBanner() { mBannerVisibility = true; }
void GBaseAdsAdapter::HideAdsBanner() { mBannerVisibility = false; }

// The base keeps the callback and reason but returns false: accepting a show is left to an
// override.
bool GBaseAdsAdapter::ShowAdsInterstitial(Action callback, const std::string& reason) {
    mInterstitialEndCallback = std::move(callback);
    mIntersReason = reason;
    return false;
}

bool GBaseAdsAdapter::ShowAdsReward(std::function<void(bool)> callback, const std::string& reason) {
    mRewardReason = reason;
    mVideoRewardCallback = std::move(callback);
    return false;
}

bool GBaseAdsAdapter::IsInterstitialAvailable() { return false; }
GBaseAdsAdapter::AdsLoadState GBaseAdsAdapter::InterstitialLoadState() { return AdsLoadState::Idle; }
bool GBaseAdsAdapter::IsRewardedVideoAvailable() { return false; }
GBaseAdsAdapter::AdsLoadState GBaseAdsAdapter::RewardedVideoLoadState() { return AdsLoadState::Idle; }
void GBaseAdsAdapter::AdsRequestCallback(AdsType, bool) {}
bool GBaseAdsAdapter::IsBannerLoaded() { return false; }
void GBaseAdsAdapter::RequestBannerAds() {}
void GBaseAdsAdapter::RequestInterstitialAds() {}
void GBaseAdsAdapter::RequestRewardAds() {}
bool GBaseAdsAdapter::IsFullScreenAdPending() const { return mInterstitialShowing || mRewardedVideoShowing; }

void GBaseAdsAdapter::AddRewardCallback(std::function<void(bool)> callback) {
    if (!callback) return;
    // An empty function would throw when called from the chain, so the first receiver is stored
    // directly. Adding A, B and C in turn calls them in that order.
    if (!mVideoRewardCallback) {
        mVideoRewardCallback = std::move(callback);
        return;
    }
    mVideoRewardCallback = [first = std::move(mVideoRewardCallback), second = std::move(callback)](bool rewarded) {
        first(rewarded);
        second(rewarded);
    };
}

// The parameters are taken by value and live in the coroutine, so action is still there after the
// wait.
engine::Sequence GBaseAdsAdapter::IEWaitForFrame(int frame, Action action) {
    co_await engine::WaitForFrames(frame);
    GActionExtension::Execute(action);
}

float GBaseAdsAdapter::GetAdsFirstDelayTime(AdsType type) {
    switch (type) {
        case AdsType::Banner: return GTemplateDefine::ADVERTISEMENT_ADS_FIRST_DELAY_TIME_BANNER;
        case AdsType::Interstitial: return GTemplateDefine::ADVERTISEMENT_ADS_FIRST_DELAY_TIME_INTERSTITIAL;
        case AdsType::RewardedVideo: return GTemplateDefine::ADVERTISEMENT_ADS_FIRST_DELAY_TIME_VIDEO;
        case AdsType::Count: break;
    }
    return 0;
}

// The loop's waits are in game time: a failed interstitial is asked again 5 s after the
// failure is known, a loaded one is polled every second until it has been shown.
engine::Sequence GBaseAdsAdapter::CRAutoRequestThread(AdsType type) {
    constexpr float kRetry = GTemplateDefine::ADVERTISEMENT_ADS_RETRY_WAIT;
    constexpr float kPoll = GTemplateDefine::ADVERTISEMENT_ADS_POLL_WAIT;
    while (!mInited) co_await engine::NextFrame();
    co_await engine::WaitForSeconds(GetAdsFirstDelayTime(type));
    while (mAdsEnable[Index(type)]) {
        bool guarantee_sleep = false;
        if (type == AdsType::Banner) {
            RequestBannerAds();
            co_await engine::WaitForSeconds(kRetry);
        } else if (type == AdsType::Interstitial || type == AdsType::RewardedVideo) {
            // This reference is held across waits; it stays valid because both probes have static
            // lifetime.
            const FullScreenProbe& p = type == AdsType::Interstitial ? kInterstitialProbe : kRewardProbe;
            while (this->*p.showing) {
                guarantee_sleep = guarantee_sleep || p.waitsSleep;
                co_await engine::WaitForSeconds(kPoll);
            }
            // No new request goes out while a loaded ad is still available.
            while ((this->*p.available)()) {
                guarantee_sleep = guarantee_sleep || p.waitsSleep;
                co_await engine::WaitForSeconds(kPoll);
            }
            (this->*p.request)();
            // If the request finishes at once, neither this loop nor the error branch waits, and
            // the closing wait is what suspends the pass.
            while ((this->*p.loadState)() == AdsLoadState::Downloading) {
                guarantee_sleep = guarantee_sleep || p.waitsSleep;
                co_await engine::WaitForSeconds(kPoll);
            }
            if ((this->*p.loadState)() == AdsLoadState::Error) {
                guarantee_sleep = guarantee_sleep || p.waitsSleep;
                co_await engine::WaitForSeconds(kRetry);
            }
        } else if (GCheat::IsEnabled()) {
            engine::Log::Error(std::string("Missing request function for ads type ") + AdsTypeName(type));
        }
        // Each pass must suspend at least once, or the loop would spin within one frame. With
        // waits of 5 s and 1 s, a failed interstitial is asked again after 5 s, a failed rewarded
        // video after 5 + 1 = 6 s, and a banner is requested about every 6 s.
        if (!guarantee_sleep) co_await engine::WaitForSeconds(kPoll);
    }
}
