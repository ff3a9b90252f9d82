#pragma once
// The game's one entry to advertising: a banner the game asks for and screens may block
// for a while, interstitials at natural breaks and rewarded videos that pay when watched.
// It owns the ad adapter (on the persistent object "AdsAdapter"), applies the remove-ads
// sources, raises OnInterstitial / OnRewardVideo when a show it started is over, and
// tracks every show it started. It has no frequency cap: callers decide when to offer an
// interstitial, the adapter how soon after start each kind loads.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "framework/AdsType.h"
#include "framework/GActionExtension.h"
#include "framework/GSingleton.h"
#include "framework/Lifecycle.h"
#include "platform/Event.h"
#include "platform/Object.h"

class GMediationAdsAdapter;
class IRemoveAd;

class IAdvertisementListener {
public:
    virtual ~IAdvertisementListener() = default;
    virtual void OnBannerAdsChanged(bool status) = 0;
    virtual void OnInterstitialAdsChanged(bool status) = 0;
    virtual void OnRewardAdsChanged(bool status) = 0;
};

class GAdvertisement : public GSingleton<GAdvertisement>, public IAwake, public IPreStart, public IStart {
public:
    bool IsAdRemove = false;  // as last computed
    bool IsStarted = false;
    engine::Ref<GMediationAdsAdapter> Adapter;
    // An interstitial this facade showed is over.
    engine::Event<> OnInterstitial;
    // A rewarded video this facade showed is over; true when its reward was earned.
    engine::Event<bool> OnRewardVideo;

    void Add(IAdvertisementListener* listener);
    void Remove(IAdvertisementListener* listener);
    void Add(IRemoveAd* source);
    void Remove(IRemoveAd* source);

    // True when a registered source answers true, asked in registration order.
    bool IsAdsRemove() const;
    // Applies a change of the sources' answer; nothing before the Start phase.
    void UpdateRemove();
    bool IsInterstitialAvailable() const;
    bool IsRewardAvailable() const;
    // An accepted interstitial or rewarded video is not over yet.
    bool IsFullScreenAdShowing() const;

    void SetBannerPosition(BannerPosition position);
    BannerPosition GetBannerPosition() const;
    bool IsBannerShow() const;
    bool IsBannerLoaded() const;
    // The banner shows while it is wanted and no screen blocks it.
    void ShowBanner(bool force);
    void HideBanner();
    // Each caller owns its flag, so its repeated block or unblock counts once.
    void BlockBanner(bool& flag);
    void UnBlockBanner(bool& flag);

    // True when the show was accepted: then, once it is over, OnInterstitial and callback
    // run. A refused show (ads removed without force, nothing loaded, another ad pending)
    // runs neither.
    bool ShowInterstitial(const std::string& reason, bool force, Action callback);
    // True when accepted: then OnRewardVideo and callback hear whether the reward was earned.
    bool ShowRewardVideo(const std::string& reason, std::function<void(bool)> callback);

    void DispatchBanner(bool status);
    void DispatchInterstitial(bool status);
    void DispatchRewardedVideo(bool status);

    void OnAwake() override;
    int32_t GetPreStartOrder() override;
    void OnPreStart() override;
    void OnStart() override;

private:
    // The adapter's request loops: banner and interstitial unless removed, video always.
    std::array<bool, 3> EnableFlags() const;
    void UpdateBanner();

    int m_BannerBlock = 0;
    bool m_BannerShowed = false;
    std::vector<IRemoveAd*> RemoveAdList;
    std::vector<IAdvertisementListener*> Listeners;
};
