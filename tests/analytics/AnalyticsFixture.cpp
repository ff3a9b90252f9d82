#include "AnalyticsFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>

#include "analytics/GAnalyticsService.h"
#include "analytics/GCloudServices.h"
#include "analytics/GameDefineRemote.h"
#include "framework/GUtility.h"
#include "platform/Json.h"
#include "platform/services/AnalyticsStandIn.h"
#include "platform/services/Services.h"

namespace analytics_tests {
namespace {

class AnalyticsMain : public GMain {
protected:
    std::vector<ServiceConstructor> ServiceConstructors() override {
        return {
            [this] { InitializeCheat(); },
            [this] { AddService<GCloudServices>(); },
            [this] { AddService<GRemoteConfigService>(); },
            [this] { AddService<GRemoteConfigVariable>(); },
            [this] { InitializeSaveGame(); },
            [this] { InitializeSession(); },
            [this] { InitializeTracking(); },
        };
    }
    void InitializeTracking() override {
        AddService<GTrackingManager>([] { return std::make_unique<GAnalyticsService>(); });
    }
    // Relies on the registry service from the list above, since Instance() is used here without a
    // null check.
    void OnInitialize() override { GRemoteConfigVariable::Instance()->AddConstants(GameDefine::REMOTE_CONSTANTS); }
};

}  // namespace

void PrintTo(const TrackedEvent& e, std::ostream* os) { *os << e.event << " " << e.parameters; }

// The remote constants are globals that outlive the services, so a value fetched by one test would
// be the starting value of the next without this reset.
void AnalyticsFixture::TearDown() {
    FrameworkFixture::TearDown();
    for (GBaseRemoteData* data : GameDefine::REMOTE_CONSTANTS) data->ResetValue();
}

void AnalyticsFixture::Script(const std::string& scenario) {
    std::string error;
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_TRUE(engine::Services::UseScenario(scenario, &error)) << error;
}

void AnalyticsFixture::WriteDataFile(const std::string& name, const std::string& text) {
    // Usable before boot: an output stream does not create a missing directory.
    std::filesystem::create_directories(dataDir_);
    std::ofstream(DataFile(name), std::ios::binary) << text;
}

void AnalyticsFixture::BootAnalytics() {
    SetDeveloperDevices({GUtility::GetUDID()});
    Boot<AnalyticsMain>();
}

void AnalyticsFixture::FetchRemoteConfig() {
    // The frame limit turns a service that never comes up into a failed assertion instead of an
    // endless loop.
    for (int i = 0; i < 600 && !RemoteConfig()->IsInitialized; ++i) RunFrames(1);
    ASSERT_TRUE(RemoteConfig()->IsInitialized);
    RemoteConfig()->FetchDataAsync();
    for (int i = 0; i < 1200 && RemoteConfig()->IsFetchingDataAsync(); ++i) RunFrames(1);
    ASSERT_FALSE(RemoteConfig()->IsFetchingDataAsync());
    RunFrames(1);  // the refresh
}

std::vector<TrackedEvent> AnalyticsFixture::Tracked() const {
    std::vector<TrackedEvent> events;
    // If the file does not exist the first read fails, so the result is empty, which is how tests
    // see that nothing was written.
    std::ifstream in(DataFile(engine::AnalyticsStandIn::kFileName));
    for (std::string line; std::getline(in, line);) {
        auto doc = engine::JsonDocument::Parse(line);
        if (!doc) {
            // Marks the test as failed but reads on, so the remaining events still show up in the
            // comparison.
            ADD_FAILURE() << "not JSON: " << line;
            continue;
        }
        events.push_back({std::string(doc->Root().Find("event").AsString()), doc->Root().Find("parameters").Dump()});
    }
    return events;
}

std::vector<std::string> AnalyticsFixture::TrackedNames() const {
    std::vector<std::string> names;
    for (const TrackedEvent& e : Tracked()) names.push_back(e.event);
    return names;
}

}  // namespace analytics_tests
