#pragma once
// The outside services of this run: their stand-ins, the one dispatcher they answer
// through and the scenario that scripts them. Game code reaches each SDK here; a stand-in
// is made on first use, on the main thread. Engine::Reset ends them (Reset below), so the
// next run or test starts from unanswered nothing.
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/services/AdNetworkSdk.h"
#include "platform/services/AnalyticsStandIn.h"
#include "platform/services/PlatformLeaderboardSdk.h"
#include "platform/services/RemoteConfigSdk.h"
#include "platform/services/ServiceDispatcher.h"
#include "platform/services/ServiceScenario.h"
#include "platform/services/SocialSdk.h"
#include "platform/services/StoreSdk.h"

namespace engine {

class Services {
public:
    struct Options {
        std::string scenarioFile;      // "" : every call succeeds after its built-in delay
        std::string remoteConfigFile;  // "" : remote_config.json in the data folder
        bool interactive = false;      // a person at a window plays what the scenario leaves open
    };

    // Reads the scenario and checks that a named remote-config file exists. False, with
    // error set and nothing changed, when either is unusable. Ends stand-ins made before.
    static bool Configure(const Options& options, std::string* error);
    // A scenario from text, the rest as it is (tests).
    static bool UseScenario(std::string_view text, std::string* error);

    static IAnalyticsSdk& Analytics();
    static IRemoteConfigSdk& RemoteConfig();
    static IStoreSdk& Store();
    static IAdNetworkSdk& AdNetwork();
    static ISocialSdk& Social();
    static IPlatformLeaderboardSdk& PlatformLeaderboard();
    static ServiceDispatcher& Dispatcher();

    // The stand-ins a scenario may script.
    static std::span<const ServiceDescription> Family();

    // Joins the worker and drops unanswered calls and every stand-in's state; back to the
    // built-in scenario.
    static void Reset();
};

}  // namespace engine
