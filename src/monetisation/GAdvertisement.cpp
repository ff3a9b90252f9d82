/*
 * Stands between the game and the ad adapter and decides whether a request may go through. OnAwake
 * makes the adapter, OnPreStart initialises it and hooks its availability events, and OnStart
 * reads the remove-ads sources and starts the request loops, so the phases must run in that order.
 * Later changes of the sources are applied by UpdateRemove. The banner follows a wish and a block
 * count, while full-screen shows pass their callbacks on to the adapter.
 */
#include "monetisation/GAdvertisement.h"

#include <algorithm>

#include "framework/GCheat.h"
#include "framework/GTemplateDefine.h"
#include "framework/GTrackingManager.h"
#include "monetisation/GMediationAdsAdapter.h"
#include "monetisation/IRemoveAd.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace {

void LogInfo(const char* text) {
    if (GCheat::IsEnabled()) engine::Log::Info(text);
}

void LogError(const char* text) {
    if (GCheat::IsEnabled()) engine::Log::Error(text);
}

template <class T>
void Erase(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

void TrackView(AdsType type, const std::string& reason) {
    if (GTrackingManager* tracking = GTrackingManager::Instance()) tracking->TrackAdsView(type, {{"location", reason}});
}

}  // namespace

void GAdvertisement::Add(IAdvertisementListener* listener) { Listeners.push_back(listener); }
void GAdvertisement::Remove(IAdvertisementListener* listener) { Erase(Listeners, listener); }
void GAdvertisement::Add(IRemoveAd* source) { RemoveAdList.push_back(source); }
void GAdvertisement::Remove(IRemoveAd* source) { Erase(RemoveAdList, source); }

bool GAdvertisement::IsAdsRemove() const {
    for (IRemoveAd* source : RemoveAdList)
        if (source->IsRemove()) return true;
    return false;
}

// Indexed by AdsType, as the adapter reads them. With ads removed this gives {false, false, true},
// so rewarded videos keep loading.
std::array<bool, 3> GAdvertisement::EnableFlags() const { return {!IsAdRemove, !IsAdRemove, true}; }

void GAdvertisement::UpdateRemove() {
    if (!IsStarted) return;
    bool removed = IsAdsRemove();
    if (removed == IsAdRemove) return;
    IsAdRemove = removed;
    if (Adapter) Adapter->StartAdsThread(EnableFlags());
    // Removal also drops the wish for a banner, a forced one included. If ads come back later the
    // loops restart, but the banner stays hidden until ShowBanner is called again.
    if (removed) {
        m_BannerShowed = false;
        UpdateBanner();
    }
}

bool GAdvertisement::IsInterstitialAvailable() const { return Adapter && Adapter->IsInterstitialAvailable(); }
bool GAdvertisement::IsRewardAvailable() const { return Adapter && Adapter->IsRewardedVideoAvailable(); }
bool GAdvertisement::IsFullScreenAdShowing() const { return Adapter && Adapter->IsFullScreenAdPending(); }

void GAdvertisement::SetBannerPosition(BannerPosition position) {
    if (Adapter) Adapter->SetBannerPosition(position);
}

BannerPosition GAdvertisement::GetBannerPosition() const {
    return Adapter ? Adapter->GetBannerPosition() : GTemplateDefine::ADVERTISEMENT_BANNER_POSITION;
}

bool GAdvertisement::IsBannerShow() const { return Adapter && Adapter->BannerVisibility(); }
bool GAdvertisement::IsBannerLoaded() const { return Adapter && Adapter->IsBannerLoaded(); }

void GAdvertisement::UpdateBanner() {
    if (!Adapter) return;
    // Example: two screens block and the count is 2; one unblocks, it is 1 and the banner stays
    // hidden; the other unblocks, it is 0 and a banner still wanted returns.
    if (m_BannerShowed && m_BannerBlock <= 0) Adapter->ShowAdsBanner();
    else Adapter->HideAdsBanner();
}

void GAdvertisement::ShowBanner(bool force) {
    // Asks the sources afresh, since IsAdRemove is not computed until OnStart.
    if (!force && IsAdsRemove()) {
        LogInfo("Advertisement - Banner will not show because RemoveAd is activate");
        return;
    }
    LogInfo("Advertisement - Banner Show Request");
    m_BannerShowed = true;
    UpdateBanner();
}

void GAdvertisement::HideBanner() {
    LogInfo("Advertisement - Banner Hide Request");
    m_BannerShowed = false;
    UpdateBanner();
}

// The flag must start false and stay with the same caller; passing it to UnBlockBanner is what
// gives back its share of the count.
void GAdvertisement::BlockBanner(bool& flag) {
    if (flag) return;
    flag = true;
    ++m_BannerBlock;
    UpdateBanner();
}

void GAdvertisement::UnBlockBanner(bool& flag) {
    if (!flag) return;
    flag = false;
    --m_BannerBlock;
    UpdateBanner();
}

bool GAdvertisement::ShowInterstitial(const std::string& reason, bool force, Action callback) {
    LogInfo("Advertisement - Interstitial Show Request");
    if (IsAdsRemove() && !force) {
        LogInfo("Advertisement - Interstitial will not show because RemoveAd is activate");
        return false;
    }
    // Runs when the show is over: the facade's event first, then the caller's own callback.
    Action complete = [this, callback = std::move(callback)] {
        GActionExtension::Execute(Action([this] { OnInterstitial(); }));
        GActionExtension::Execute(callback);
    };
    if (!Adapter || !Adapter->ShowAdsInterstitial(std::move(complete), reason)) {
        LogError("Advertisement - Interstitial Is Not Ready");
        return false;
    }
    // Tracked after acceptance, so a refused request does not count as a view.
    TrackView(AdsType::Interstitial, reason);
    return true;
}

// Unlike an interstitial, this does not ask the remove-ads sources, so a player without ads can
// still earn rewards.
bool GAdvertisement::ShowRewardVideo(const std::string& reason, std::function<void(bool)> callback) {
    LogInfo("Advertisement - Video Show Request");
    std::function<void(bool)> complete = [this, callback = std::move(callback)](bool rewarded) {
        GActionExtension::Execute(std::function<void(bool)>([this](bool r) { OnRewardVideo(r); }), rewarded);
        GActionExtension::Execute(callback, rewarded);
    };
    if (!Adapter || !Adapter->ShowAdsReward(std::move(complete), reason)) {
        LogError("Advertisement - Video Is Not Ready");
        return false;
    }
    TrackView(AdsType::RewardedVideo, reason);
    return true;
}

void GAdvertisement::DispatchBanner(bool status) {
    // Indexed, with the size read anew each time, because a listener may register another during
    // the call and the vector may then move its storage.
    for (size_t i = 0; i < Listeners.size(); ++i) Listeners[i]->OnBannerAdsChanged(status);
}

void GAdvertisement::DispatchInterstitial(bool status) {
    for (size_t i = 0; i < Listeners.size(); ++i) Listeners[i]->OnInterstitialAdsChanged(status);
}

void GAdvertisement::DispatchRewardedVideo(bool status) {
    for (size_t i = 0; i < Listeners.size(); ++i) Listeners[i]->OnRewardAdsChanged(status);
}

void GAdvertisement::OnAwake() {
    engine::GameObject* go = engine::GameObject::Create(GTemplateDefine::ADVERTISEMENT_ADS_ADAPTER_NAME);
    // The adapter hosts the request loops, so its object must survive scene changes.
    engine::DontDestroyOnLoad(go);
    Adapter = go->AddComponent<GMediationAdsAdapter>();
}

int32_t GAdvertisement::GetPreStartOrder() { return GTemplateDefine::FLOW_ORDER_ADVERTISEMENT; }

void GAdvertisement::OnPreStart() {
    if (!Adapter) return;
    Adapter->Init();
    SetBannerPosition(GTemplateDefine::ADVERTISEMENT_BANNER_POSITION);
    Adapter->InternalEventOnInterstitialAdsChanged = [this] { DispatchInterstitial(IsInterstitialAvailable()); };
    Adapter->InternalEventOnRewardAdsChanged = [this] { DispatchRewardedVideo(IsRewardAvailable()); };
}

void GAdvertisement::OnStart() {
    // Set before EnableFlags, which reads it. IsStarted comes last, so until then UpdateRemove
    // leaves the loops alone.
    IsAdRemove = IsAdsRemove();
    if (Adapter) Adapter->StartAdsThread(EnableFlags());
    IsStarted = true;
}
