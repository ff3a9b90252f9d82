#pragma once
// The ad-mediation network: initialise with the app's key, a banner at the top or the
// bottom of the screen, interstitials the game loads and shows, and rewarded videos the
// network loads by itself and reports through its availability callback. Every callback
// may arrive on any thread; the calls are for the main thread.
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace engine {

enum class BannerSize { Smart };
enum class BannerPlacement { Top, Bottom };

// A list of handlers raised from whatever thread the network answers on. Handlers run
// outside the lock, so one may add another.
template <class... Args>
class AdCallback {
public:
    using Handler = std::function<void(Args...)>;

    void Add(Handler handler) {
        std::lock_guard lock(mutex_);
        handlers_.push_back(std::move(handler));
    }
    void operator()(Args... args) const {
        std::vector<Handler> handlers;
        {
            std::lock_guard lock(mutex_);
            handlers = handlers_;
        }
        for (const Handler& h : handlers) h(args...);
    }

private:
    mutable std::mutex mutex_;
    std::vector<Handler> handlers_;
};

// What the network tells the game. An error is the network's description of it.
struct AdNetworkCallbacks {
    AdCallback<> rewardedVideoOpened;
    AdCallback<> rewardedVideoClosed;
    AdCallback<bool> rewardedVideoAvailabilityChanged;
    AdCallback<> rewardedVideoRewarded;
    AdCallback<> rewardedVideoClicked;
    AdCallback<std::string> rewardedVideoShowFailed;
    AdCallback<> rewardedVideoStarted;
    AdCallback<> rewardedVideoEnded;

    AdCallback<> interstitialReady;
    AdCallback<std::string> interstitialLoadFailed;
    AdCallback<> interstitialOpened;
    AdCallback<> interstitialShowSucceeded;
    AdCallback<> interstitialClicked;
    AdCallback<> interstitialClosed;
    AdCallback<std::string> interstitialShowFailed;

    AdCallback<> bannerLoaded;
    AdCallback<std::string> bannerLoadFailed;
    AdCallback<> bannerClicked;
    AdCallback<> bannerScreenPresented;
    AdCallback<> bannerScreenDismissed;
    AdCallback<> bannerLeftApplication;
};

class IAdNetworkSdk {
public:
    virtual ~IAdNetworkSdk() = default;

    virtual AdNetworkCallbacks& Callbacks() = 0;

    // Start-up. Without client-side callbacks the network never says "rewarded" to the app.
    virtual void SetClientSideCallbacks(bool enabled) = 0;
    virtual std::string AdvertiserId() const = 0;
    virtual void ValidateIntegration() = 0;
    virtual void Init(const std::string& appKey) = 0;
    virtual void OnApplicationPause(bool paused) = 0;

    // A loaded banner shows itself until it is hidden.
    virtual void LoadBanner(BannerSize size, BannerPlacement placement) = 0;
    virtual void DisplayBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void DestroyBanner() = 0;

    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual void ShowInterstitial() = 0;

    virtual bool IsRewardedVideoAvailable() const = 0;
    virtual void ShowRewardedVideo() = 0;
};

}  // namespace engine
