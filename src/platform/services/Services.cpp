#include "platform/services/Services.h"

#include <filesystem>

#include "platform/services/AdNetworkStandIn.h"
#include "platform/services/PlatformLeaderboardStandIn.h"
#include "platform/services/RemoteConfigStandIn.h"
#include "platform/services/SocialStandIn.h"
#include "platform/services/StoreStandIn.h"

namespace engine {
namespace {

// Both ways of reading a scenario receive this table, and Family hands it out as a span, which
// stays valid because the array has static storage.
constexpr ServiceDescription kFamily[] = {
    AnalyticsStandIn::kDescription,
    RemoteConfigStandIn::kDescription,
    StoreStandIn::kDescription,
    AdNetworkStandIn::kDescription,
    SocialStandIn::kDescription,
    PlatformLeaderboardStandIn::kDescription,
};

struct State {
    ServiceScenario scenario;
    std::string remoteConfigFile;
    bool interactive = false;
    std::unique_ptr<ServiceDispatcher> dispatcher;
    std::unique_ptr<AnalyticsStandIn> analytics;
    std::unique_ptr<RemoteConfigStandIn> remoteConfig;
    std::unique_ptr<StoreStandIn> store;
    std::unique_ptr<AdNetworkStandIn> adNetwork;
    std::unique_ptr<SocialStandIn> social;
    std::unique_ptr<PlatformLeaderboardStandIn> platformLeaderboard;

    ~State() { EndStandIns(); }
    // The worker goes first: its answers point into the stand-ins.
    void EndStandIns() {
        // Null until something first asks for the dispatcher, so ending an unused or already ended
        // set is harmless.
        if (dispatcher) dispatcher->Shutdown();
        analytics.reset();
        remoteConfig.reset();
        store.reset();
        adNetwork.reset();
        social.reset();
        platformLeaderboard.reset();
        // Freed last because each StandIn holds a reference to it.
        dispatcher.reset();
    }
};

State& Current() {
    static State state;
    return state;
}

}  // namespace

bool Services::Configure(const Options& options, std::string* error) {
    ServiceScenario scenario;
    if (!options.scenarioFile.empty()) {
        auto loaded = ServiceScenario::Load(options.scenarioFile, kFamily, error);
        if (!loaded) return false;
        scenario = std::move(*loaded);
    }
    // The error_code overload reports a failed lookup as false instead of throwing; a directory is
    // refused as well.
    std::error_code ignored;
    if (!options.remoteConfigFile.empty() && !std::filesystem::is_regular_file(options.remoteConfigFile, ignored)) {
        if (error) *error = options.remoteConfigFile + ": no such file";
        return false;
    }
    State& s = Current();
    s.EndStandIns();
    s.scenario = std::move(scenario);
    s.remoteConfigFile = options.remoteConfigFile;
    s.interactive = options.interactive;
    return true;
}

bool Services::UseScenario(std::string_view text, std::string* error) {
    auto scenario = ServiceScenario::Parse(text, kFamily, error);
    if (!scenario) return false;
    State& s = Current();
    s.EndStandIns();
    s.scenario = std::move(*scenario);
    return true;
}

ServiceDispatcher& Services::Dispatcher() {
    State& s = Current();
    if (!s.dispatcher) s.dispatcher = std::make_unique<ServiceDispatcher>();
    return *s.dispatcher;
}

IAnalyticsSdk& Services::Analytics() {
    State& s = Current();
    if (!s.analytics) s.analytics = std::make_unique<AnalyticsStandIn>(Dispatcher(), s.scenario);
    return *s.analytics;
}

IRemoteConfigSdk& Services::RemoteConfig() {
    State& s = Current();
    if (!s.remoteConfig) s.remoteConfig = std::make_unique<RemoteConfigStandIn>(Dispatcher(), s.scenario, s.remoteConfigFile);
    return *s.remoteConfig;
}

IStoreSdk& Services::Store() {
    State& s = Current();
    if (!s.store) s.store = std::make_unique<StoreStandIn>(Dispatcher(), s.scenario, s.interactive);
    return *s.store;
}

IAdNetworkSdk& Services::AdNetwork() {
    State& s = Current();
    if (!s.adNetwork) s.adNetwork = std::make_unique<AdNetworkStandIn>(Dispatcher(), s.scenario, s.interactive);
    return *s.adNetwork;
}

ISocialSdk& Services::Social() {
    State& s = Current();
    if (!s.social) s.social = std::make_unique<SocialStandIn>(Dispatcher(), s.scenario);
    return *s.social;
}

IPlatformLeaderboardSdk& Services::PlatformLeaderboard() {
    State& s = Current();
    if (!s.platformLeaderboard) s.platformLeaderboard = std::make_unique<PlatformLeaderboardStandIn>(Dispatcher(), s.scenario);
    return *s.platformLeaderboard;
}

std::span<const ServiceDescription> Services::Family() { return kFamily; }

void Services::Reset() {
    State& s = Current();
    s.EndStandIns();
    s.scenario = ServiceScenario();
    s.remoteConfigFile.clear();
    s.interactive = false;
}

}  // namespace engine
