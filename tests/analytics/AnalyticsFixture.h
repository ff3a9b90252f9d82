#pragma once
// The analytics services booted as the game boots them (cloud SDK, remote configuration,
// the registry with the game's remote constants, tracking with the analytics adapter), on
// the stand-ins a test scripts, with the events the analytics stand-in wrote.
#include <string>
#include <vector>

#include "analytics/GRemoteConfigService.h"
#include "analytics/GRemoteConfigVariable.h"
#include "framework/FrameworkFixture.h"
#include "framework/GTrackingManager.h"

namespace analytics_tests {

// One line of analytics.jsonl: the event and its parameters as JSON text.
struct TrackedEvent {
    std::string event;
    std::string parameters;
    bool operator==(const TrackedEvent&) const = default;
};
void PrintTo(const TrackedEvent& e, std::ostream* os);

class AnalyticsFixture : public framework_tests::FrameworkFixture {
protected:
    void TearDown() override;

    // Scripts the stand-ins; call before Boot.
    void Script(const std::string& scenario);
    void WriteDataFile(const std::string& name, const std::string& text);
    // Boots the analytics services with the developer switch on.
    void BootAnalytics();
    // Runs frames until the cloud SDK is up, then fetches and runs until the refresh is done.
    void FetchRemoteConfig();
    std::vector<TrackedEvent> Tracked() const;
    std::vector<std::string> TrackedNames() const;

    GTrackingManager* Tracking() { return GTrackingManager::Instance(); }
    GRemoteConfigService* RemoteConfig() { return GRemoteConfigService::Instance(); }
};

// Counts the refreshes it hears of.
class CountingListener : public IRemoteConfigListener {
public:
    int told = 0;
    void OnRemoteConfigUpdated() override { ++told; }
};

}  // namespace analytics_tests
