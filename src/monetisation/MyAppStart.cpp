/*
 * Brings the ad network up in a fixed order and passes app pauses on to it. Start takes the app
 * key from the adapter that GAdvertisement holds, so that adapter must exist by then. The log
 * callbacks go in before Init, and the adapter is marked as started after it.
 */
#include "monetisation/MyAppStart.h"

#include <string>

#include "framework/GCheat.h"
#include "monetisation/GAdvertisement.h"
#include "monetisation/GMediationAdsAdapter.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/services/Services.h"

namespace {

// Writes only while cheats are enabled; the missing-adapter error in Start goes to the log
// directly and so appears in every case.
void LogInfo(const std::string& text) {
    if (GCheat::IsEnabled()) engine::Log::Info(text);
}

// The banner's own callbacks only tell the developer what happened; they arrive on the
// network's thread, and the log may be written from any thread.
void LogBannerCallbacks(engine::AdNetworkCallbacks& on) {
    // These lambdas capture nothing, so they stay valid even if the component is destroyed before
    // the network calls them.
    on.bannerLoaded.Add([] { LogInfo("MyAppStart - Banner loaded"); });
    on.bannerLoadFailed.Add([](const std::string& error) { LogInfo("MyAppStart - Banner load failed: " + error); });
    on.bannerClicked.Add([] { LogInfo("MyAppStart - Banner clicked"); });
    on.bannerScreenPresented.Add([] { LogInfo("MyAppStart - Banner screen presented"); });
    on.bannerScreenDismissed.Add([] { LogInfo("MyAppStart - Banner screen dismissed"); });
    on.bannerLeftApplication.Add([] { LogInfo("MyAppStart - Banner left application"); });
}

}  // namespace

MyAppStart* MyAppStart::Create() {
    engine::GameObject* go = engine::GameObject::Create(kObjectName);
    engine::DontDestroyOnLoad(go);
    return go->AddComponent<MyAppStart>();
}

void MyAppStart::Start() {
    GAdvertisement* ads = GAdvertisement::Instance();
    GMediationAdsAdapter* adapter = ads ? ads->Adapter.Get() : nullptr;
    // Without an adapter there is no app key, so the network is not initialised and no callbacks
    // are added.
    if (!adapter) {
        engine::Log::Error("MyAppStart - Start\n\tstatus:no_adapter");
        return;
    }
    std::string appKey = adapter->GetAppID();
    engine::IAdNetworkSdk& sdk = engine::Services::AdNetwork();
    sdk.SetClientSideCallbacks(true);
    LogInfo("MyAppStart - advertiser id: " + sdk.AdvertiserId());
    sdk.ValidateIntegration();
    // Registered ahead of Init so that a banner event raised during start-up is not missed.
    LogBannerCallbacks(sdk.Callbacks());
    sdk.Init(appKey);
    adapter->mInited = true;
}

void MyAppStart::OnApplicationPause(bool paused) {
    engine::Services::AdNetwork().OnApplicationPause(paused);
}
