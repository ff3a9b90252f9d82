#pragma once
// The network-neutral half of the ad adapter: the load states and flags, one request loop
// per ad type that keeps a banner and an interstitial loaded without the game asking, the
// first wait of each loop after start-up, and an action run some frames later. The one
// concrete adapter (GMediationAdsAdapter) drives the network. It lives on the persistent
// object "AdsAdapter" that the advertising facade makes, which hosts the loops.
#include <array>
#include <functional>
#include <string>

#include "framework/AdsType.h"
#include "framework/GActionExtension.h"
#include "platform/Component.h"
#include "platform/Sequence.h"

class GBaseAdsAdapter : public engine::Behaviour {
public:
    enum class AdsLoadState { Idle = 0, Downloading = 1, Loaded = 2, Error = 3 };
    static constexpr size_t kTypes = static_cast<size_t>(AdsType::Count);
    using AdsFlags = std::array<bool, kTypes>;

    // How the facade hears of availability changes.
    Action InternalEventOnBannerAdsChanged;
    Action InternalEventOnInterstitialAdsChanged;
    Action InternalEventOnRewardAdsChanged;
    bool mInited = false;
    BannerPosition mBannerPosition = BannerPosition::Bottom;
    AdsFlags mAdsEnable{};  // which request loops should run
    std::array<engine::SequenceHandle, kTypes> mAdsThreadHolder{};
    bool mBannerVisibility = false;
    std::function<void(bool)> mVideoRewardCallback;
    Action mInterstitialEndCallback;
    std::string mIntersReason;
    std::string mRewardReason;
    // A full-screen ad of that kind is on screen; a rewarded video sets both.
    bool mInterstitialShowing = false;
    bool mRewardedVideoShowing = false;

    virtual void Init();
    // Starts the loops that status enables and stops those it disables.
    virtual void StartAdsThread(const AdsFlags& status);
    virtual void SetBannerPosition(BannerPosition position);
    virtual void ShowAdsBanner();
    virtual void HideAdsBanner();
    // True when the show was accepted; callback then runs once when it is over.
    virtual bool ShowAdsInterstitial(Action callback, const std::string& reason);
    virtual bool ShowAdsReward(std::function<void(bool)> callback, const std::string& reason);
    virtual bool IsInterstitialAvailable();
    virtual AdsLoadState InterstitialLoadState();
    virtual bool IsRewardedVideoAvailable();
    virtual AdsLoadState RewardedVideoLoadState();
    virtual void AdsRequestCallback(AdsType type, bool result);
    virtual engine::Sequence CRAutoRequestThread(AdsType type);
    virtual bool IsBannerLoaded();
    virtual void RequestBannerAds();
    virtual void RequestInterstitialAds();
    virtual void RequestRewardAds();
    // An accepted full-screen ad is not over yet.
    virtual bool IsFullScreenAdPending() const;

    bool BannerVisibility() const { return mBannerVisibility; }
    BannerPosition GetBannerPosition() const { return mBannerPosition; }
    // One more receiver of the current rewarded video's result.
    void AddRewardCallback(std::function<void(bool)> callback);
    // Runs action once frame frames have passed (at once for 0).
    static engine::Sequence IEWaitForFrame(int frame, Action action);
    static float GetAdsFirstDelayTime(AdsType type);
};
