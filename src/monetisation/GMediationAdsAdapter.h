#pragma once
// The adapter of the ad-mediation network. Every network callback is handed to the main
// thread (GUpdateManager::Enqueue), where it changes the adapter's state during the queue
// drain. A full-screen ad keeps the session counter blocked from the accepted show until
// five frames after it is over, impressions, clicks and completions go to event tracking,
// and a rewarded video held open long enough pays even without the network's "rewarded".
//
// Every accepted show ends exactly once, however the network behaves: a close, a show
// failure, or no "opened" within ADVERTISEMENT_SHOW_OPEN_TIME_OUT s all run the same end
// (result, callbacks, flags, one unblock); a second "closed" is ignored, and a "rewarded"
// up to ADVERTISEMENT_LATE_REWARD_TIME s after "closed" still counts, and an opened ad that
// lets the app come back without a "closed" is taken as closed
// ADVERTISEMENT_CLOSE_AFTER_RESUME_TIME s later. While a show is
// accepted and not over, another is refused. A load unanswered for
// ADVERTISEMENT_LOAD_TIME_OUT s counts as failed, so the loop asks again.
#include <cstdint>
#include <functional>
#include <string>

#include "monetisation/GBaseAdsAdapter.h"

namespace engine {
class IAdNetworkSdk;
}

class GMediationAdsAdapter : public GBaseAdsAdapter {
public:
    AdsLoadState mBannerLoadState = AdsLoadState::Idle;
    AdsLoadState mInterstitialLoadState = AdsLoadState::Idle;
    bool mHaveRewarded = false;  // the rewarded video on screen has earned its reward

    // The network's app key, a build setting.
    std::string GetAppID() const;

    void Init() override;
    void StartAdsThread(const AdsFlags& status) override;
    void SetBannerPosition(BannerPosition position) override;
    void ShowAdsBanner() override;
    void HideAdsBanner() override;
    bool ShowAdsInterstitial(Action callback, const std::string& reason) override;
    bool ShowAdsReward(std::function<void(bool)> callback, const std::string& reason) override;
    bool IsInterstitialAvailable() override;
    // Downloading turns into Error once the load has gone unanswered too long.
    AdsLoadState InterstitialLoadState() override;
    bool IsRewardedVideoAvailable() override;
    void RequestBannerAds() override;
    void RequestInterstitialAds() override;
    bool IsFullScreenAdPending() const override;

    // The network's callbacks, on the main thread.
    void OnRewardedVideoOpened();
    void OnRewardedVideoClosed();
    void OnRewardedVideoAvailabilityChanged(bool available);
    void OnRewardedVideoRewarded();
    void OnRewardedVideoClicked();
    void OnRewardedVideoShowFailed(std::string error);
    void OnInterstitialReady();
    void OnInterstitialLoadFailed(std::string error);
    void OnInterstitialOpened();
    void OnInterstitialShowSucceeded();
    void OnInterstitialClicked();
    void OnInterstitialClosed();
    void OnInterstitialShowFailed(std::string error);
    void OnBannerLoaded();
    void OnBannerLoadFailed(std::string error);
    void OnBannerClicked();

    void OnApplicationPause(bool paused) override;

private:
    enum class ShowStage { None, Accepted, Opened, Closed };

    static engine::IAdNetworkSdk& Sdk();
    template <class... Args>
    std::function<void(Args...)> OnMainThread(void (GMediationAdsAdapter::*handle)(Args...));
    static engine::Sequence IEOnMainThread(engine::Ref<GMediationAdsAdapter> self, std::function<void(GMediationAdsAdapter&)> work);

    void Accept(AdsType type);
    void FailShow(AdsType type);
    void EndInterstitial();
    void EndRewardedVideo();
    void EndShow();
    bool ShowPending(AdsType type) const { return m_ShowStage != ShowStage::None && m_ShowType == type; }
    bool InsuranceRunOut() const;
    engine::Sequence IEOpenTimeOut(uint64_t show);
    engine::Sequence IERewardInsurance(uint64_t show);
    engine::Sequence IELateReward(uint64_t show);
    engine::Sequence IECloseAfterResume(uint64_t show);
    // The load state after a time-out; logs the time-out once.
    void CheckLoadTimeOut(AdsLoadState& state, double requestedAt, const char* event);

    ShowStage m_ShowStage = ShowStage::None;
    AdsType m_ShowType = AdsType::Interstitial;
    uint64_t m_Show = 0;  // changes with every show and every end, so stale waits see it
    double m_OpenedAt = 0;
    double m_ClosedAt = 0;
    double m_BannerRequestedAt = 0;
    double m_InterstitialRequestedAt = 0;
};
