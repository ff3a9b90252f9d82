#include "platform/services/Services.h"

#include <chrono>
#include <filesystem>

#include "platform/services/RemoteConfigStandIn.h"

namespace engine {
namespace {

constexpr ServiceDescription kFamily[] = {
    AnalyticsStandIn::kDescription,
    RemoteConfigStandIn::kDescription,
};

DateTime SystemUtcNow() { return std::chrono::time_point_cast<DateTimeTicks>(std::chrono::system_clock::now()); }

struct State {
    ServiceScenario scenario;
    std::string remoteConfigFile;
    AnalyticsStandIn::UtcClock clock = SystemUtcNow;
    std::unique_ptr<ServiceDispatcher> dispatcher;
    std::unique_ptr<AnalyticsStandIn> analytics;
    std::unique_ptr<RemoteConfigStandIn> remoteConfig;

    ~State() { EndStandIns(); }
    // The worker goes first: its answers point into the stand-ins.
    void EndStandIns() {
        if (dispatcher) dispatcher->Shutdown();
        analytics.reset();
        remoteConfig.reset();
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
    std::error_code ignored;
    if (!options.remoteConfigFile.empty() && !std::filesystem::is_regular_file(options.remoteConfigFile, ignored)) {
        if (error) *error = options.remoteConfigFile + ": no such file";
        return false;
    }
    State& s = Current();
    s.EndStandIns();
    s.scenario = std::move(scenario);
    s.remoteConfigFile = options.remoteConfigFile;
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

void Services::SetUtcClock(AnalyticsStandIn::UtcClock clock) {
    State& s = Current();
    s.clock = clock ? std::move(clock) : SystemUtcNow;
}

ServiceDispatcher& Services::Dispatcher() {
    State& s = Current();
    if (!s.dispatcher) s.dispatcher = std::make_unique<ServiceDispatcher>();
    return *s.dispatcher;
}

IAnalyticsSdk& Services::Analytics() {
    State& s = Current();
    // The clock is read through the state, so setting it later still counts.
    if (!s.analytics) s.analytics = std::make_unique<AnalyticsStandIn>(Dispatcher(), s.scenario, [] { return Current().clock(); });
    return *s.analytics;
}

IRemoteConfigSdk& Services::RemoteConfig() {
    State& s = Current();
    if (!s.remoteConfig) s.remoteConfig = std::make_unique<RemoteConfigStandIn>(Dispatcher(), s.scenario, s.remoteConfigFile);
    return *s.remoteConfig;
}

std::span<const ServiceDescription> Services::Family() { return kFamily; }

void Services::Reset() {
    State& s = Current();
    s.EndStandIns();
    s.scenario = ServiceScenario();
    s.remoteConfigFile.clear();
    s.clock = SystemUtcNow;
}

}  // namespace engine
