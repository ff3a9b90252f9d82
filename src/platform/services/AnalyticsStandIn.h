#pragma once
// The analytics service on this machine. The dependency check answers as the scenario
// says (by default "available" after 0.5 s; a failure's reason names the status). Every
// event it accepts becomes one JSON line in "analytics.jsonl" in the data folder:
//   {"time":"2025-03-01T12:00:00.250Z","event":"completeLevel","user_id":"…",
//    "parameters":{"name":"Forest","levelIndex":3,"ratio":0.5}}
// with texts as strings, integers as integers and decimals always with a fraction, so a
// reader sees each parameter's type. With collection turned off nothing is written.
#include <functional>
#include <string>

#include "platform/SaveFile.h"
#include "platform/services/AnalyticsSdk.h"
#include "platform/services/StandIn.h"

namespace engine {

class AnalyticsStandIn : public IAnalyticsSdk, public StandIn {
public:
    static constexpr const char* kFileName = "analytics.jsonl";
    static constexpr ServiceCall kCheckDependencies{"CheckDependencies", 0.5};
    static constexpr ServiceCall kCalls[] = {kCheckDependencies};
    static constexpr ServiceDescription kDescription{"analytics", kCalls};

    // Events are stamped with the game's clock.
    AnalyticsStandIn(ServiceDispatcher& dispatcher, const ServiceScenario& scenario);

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> answer) override;
    const CloudApp& DefaultInstance() const override { return app_; }
    void SetUserId(std::string_view userId) override { userId_ = userId; }
    void SetAnalyticsCollectionEnabled(bool enabled) override { collecting_ = enabled; }
    void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) override;

private:
    CloudApp app_{"[DEFAULT]"};
    std::string userId_;
    bool collecting_ = true;
};

}  // namespace engine
