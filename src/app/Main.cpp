/*
 * Builds the game's one bootstrap object and plugs the game's services into the framework's
 * start-up. Start registers the templates and the scene list, creates the instance, runs
 * StartService and then creates the ad network's starter. The overrides give the framework its
 * ordered constructor table, add the game's own services and currencies, and finish with the
 * remote constants and splash ad rules. Those later steps reach other services through Instance(),
 * so the table's services have to exist by then.
 */
#include "app/Main.h"

#include <memory>

#include "analytics/GAnalyticsService.h"
#include "analytics/GCloudServices.h"
#include "analytics/GRemoteConfigService.h"
#include "analytics/GRemoteConfigVariable.h"
#include "analytics/GameDefineRemote.h"
#include "app/ResourceRegistry.h"
#include "app/SceneList.h"
#include "app/SplashAdHandler.h"
#include "economy/DailyQuestService.h"
#include "economy/DailyRewardService.h"
#include "economy/GCurrencyEffect.h"
#include "economy/GCurrencyManager.h"
#include "economy/StarRewardService.h"
#include "economy/VipDailyRewardService.h"
#include "framework/GTrackingManager.h"
#include "framework/GameDefine.h"
#include "monetisation/BundlePackageService.h"
#include "monetisation/CoinPackageService.h"
#include "monetisation/GAdvertisement.h"
#include "monetisation/GIAP.h"
#include "monetisation/GSplashAd.h"
#include "monetisation/MyAppStart.h"
#include "monetisation/PiggyBankService.h"
#include "monetisation/RemoveAdPackage.h"
#include "monetisation/SpecialOfferService.h"
#include "online/GBackendManager.h"
#include "online/GLeaderBoard.h"
#include "online/GSocialManager.h"
#include "online/UserService.h"
#include "platform/Log.h"
#include "ui/GAudio.h"
#include "ui/GFlow.h"
#include "ui/GInputBlocker.h"
#include "ui/GLoadingManager.h"
#include "ui/GVibrate.h"

namespace {
// Owns the only instance. As a function-local static it is made on first use, so it does not
// depend on the order in which other statics are initialised; an empty pointer means the game is
// not started.
std::unique_ptr<Main>& Running() {
    static std::unique_ptr<Main> main;
    return main;
}
}  // namespace

void Main::Start() {
    // A second Start is logged and ignored, so the services are not built twice. After Stop the
    // pointer is empty and Start goes through again.
    if (Running()) {
        engine::Log::Error("Main - Start\n\tstatus:already_started");
        return;
    }
    // Registration comes before the scene list because SetSceneList leaves out any scene that has
    // no builder yet.
    app::RegisterResources();
    app::SetSceneList();
    // The instance is stored before StartService runs, so Main::Current() already returns it to
    // code called during start-up.
    Running() = std::make_unique<Main>();
    Running()->StartService();
    MyAppStart::Create();  // the ad network starts with the first frame
}

Main* Main::Current() { return Running().get(); }

void Main::Stop() { Running().reset(); }

// The framework's service table in its fixed order; each subsystem's services take
// their place here as they come.
std::vector<GMain::ServiceConstructor> Main::ServiceConstructors() {
    // InitializeCheat, InitializeSaveGame and InitializeSession are inherited from GMain; the
    // other entries call methods of Main. Each lambda captures this, so the list must not be run
    // after the instance is destroyed.
    return {
        [this] { InitializeAdvertisement(); },
        [this] { InitializeAudio(); },
        [this] { InitializeCheat(); },
        [this] { InitializeCurrencyEffect(); },
        [this] { InitializeCurrencyManager(); },
        [this] { InitializeSocial(); },
        [this] { InitializeCloudServices(); },
        [this] { InitializeRemoteConfig(); },
        [this] { InitializeFlow(); },
        [this] { InitializeIAP(); },
        [this] { InitializeInputBlocker(); },
        [this] { InitializeLeaderBoard(); },
        [this] { InitializeLoading(); },
        [this] { InitializeBackend(); },
        [this] { InitializeRemoteConfigVariable(); },
        [this] { InitializeSaveGame(); },
        [this] { InitializeSession(); },
        [this] { InitializeSplashAd(); },
        [this] { InitializeTracking(); },
        [this] { InitializeVibrate(); },
    };
}

// Relies on two entries of the constructor table: the quest service is given the address of
// GAdvertisement's OnRewardVideo event, and the currencies go into GCurrencyManager. Dropping
// either entry from the table breaks this method.
void Main::OnSetup() {
    GMain::OnSetup();
    AddService<CoinPackageService>();
    AddService<BundlePackageService>();
    AddService<RemoveAdPackage>();
    AddService<UserService>();
    AddService<SpecialOfferService>();
    AddService<DailyRewardService>();
    // Every rewarded video the player earns anywhere counts toward the video quest.
    AddService<DailyQuestService>()->SetRewardVideoEvent(&GAdvertisement::Instance()->OnRewardVideo);
    AddService<StarRewardService>();
    AddService<VipDailyRewardService>();
    AddService<PiggyBankService>();
    GCurrencyManager* currencies = GCurrencyManager::Instance();
    currencies->Add(GCurrencyData::Collectable(GameDefine::CURRENCY_NAME_COIN, GameDefine::CURRENCY_COIN_DEFAULT_VALUE,
                                               GameDefine::CURRENCY_DISPLAY_DURATION));
    currencies->Add(GCurrencyData::Collectable(GameDefine::CURRENCY_NAME_STAR, GameDefine::CURRENCY_STAR_DEFAULT_VALUE,
                                               GameDefine::CURRENCY_DISPLAY_DURATION));
    currencies->Add(GCurrencyData::Collectable(GameDefine::CURRENCY_NAME_HINT, GameDefine::CURRENCY_HINT_DEFAULT_VALUE,
                                               GameDefine::CURRENCY_DISPLAY_DURATION));
}

void Main::OnInitialize() {
    GMain::OnInitialize();
    GRemoteConfigVariable::Instance()->AddConstants(GameDefine::REMOTE_CONSTANTS);
    // The unique_ptr passes ownership of the handler to the splash ad service.
    GSplashAd::Instance()->SetHandler(std::make_unique<app::SplashAdHandler>());
    // The splash ad waits while a purchase runs: coming back from the store is no new session.
    GSplashAd::Instance()->IsPurchaseProcessing = [] {
        // GIAP is looked up on each call instead of being captured, so no stale pointer is kept
        // here. With no store service the answer is false and the splash ad is not held back.
        GIAP* iap = GIAP::Instance();
        return iap && iap->IsProcessing;
    };
}

void Main::InitializeCloudServices() { AddService<GCloudServices>(); }
void Main::InitializeRemoteConfig() { AddService<GRemoteConfigService>(); }
void Main::InitializeRemoteConfigVariable() { AddService<GRemoteConfigVariable>(); }
void Main::InitializeTracking() {
    // Passes a factory, not a finished object: the tracking manager can get its analytics adapter
    // without knowing the class, and whoever calls the lambda owns the new adapter.
    AddService<GTrackingManager>([] { return std::make_unique<GAnalyticsService>(); });
}
void Main::InitializeAdvertisement() { AddService<GAdvertisement>(); }
void Main::InitializeSplashAd() { AddService<GSplashAd>(); }
void Main::InitializeAudio() { AddService<GAudio>(); }
void Main::InitializeCurrencyEffect() { AddService<GCurrencyEffect>(); }
void Main::InitializeCurrencyManager() { AddService<GCurrencyManager>(); }
void Main::InitializeFlow() { AddService<GFlow>(); }
void Main::InitializeIAP() { AddService<GIAP>(); }
void Main::InitializeInputBlocker() { AddService<GInputBlocker>(); }
void Main::InitializeLoading() { AddService<GLoadingManager>(); }
void Main::InitializeVibrate() { AddService<GVibrate>(); }
void Main::InitializeSocial() { AddService<GSocialManager>(); }
void Main::InitializeLeaderBoard() { AddService<GLeaderBoard>(); }
void Main::InitializeBackend() { AddService<GBackendManager>(); }
