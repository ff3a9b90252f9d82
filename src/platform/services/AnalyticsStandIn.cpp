/*
 * Answers the dependency check as the scenario says and writes each collected event as one line of
 * JSON at the end of a local file. No event is held in memory between calls: LogEvent builds the
 * line, opens the file, appends and closes it again.
 */
#include "platform/services/AnalyticsStandIn.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>

#include "platform/Clock.h"
#include "platform/Device.h"
#include "platform/JsonWriter.h"
#include "platform/Log.h"

namespace engine {
namespace {
// Indexed by the enum's value, so the order must match DependencyStatus exactly.
constexpr std::array<const char*, 8> kStatusNames = {
    "Available",           "UnavailableDisabled",       "UnavailableInvalid",  "UnavailableMissing",
    "UnavailablePermission", "UnavailableUpdateRequired", "UnavailableUpdating", "UnavailableOther",
};
}  // namespace

const char* DependencyStatusName(DependencyStatus status) { return kStatusNames[static_cast<size_t>(status)]; }

DependencyStatus UnavailableStatusNamed(std::string_view name) {
    // Starts at 1 to pass over "Available", so a failure whose reason is that word still reads as
    // a failure.
    for (size_t i = 1; i < kStatusNames.size(); ++i) {
        if (name == kStatusNames[i]) return static_cast<DependencyStatus>(i);
    }
    return DependencyStatus::UnavailableOther;
}

AnalyticsStandIn::AnalyticsStandIn(ServiceDispatcher& dispatcher, const ServiceScenario& scenario)
    : StandIn(kDescription, dispatcher, scenario) {}

void AnalyticsStandIn::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> answer) {
    // A failure's reason text doubles as the status name, so a scenario picks the status by giving
    // that name as its reason.
    Answer(
        kCheckDependencies, [answer] { answer(DependencyStatus::Available); },
        [answer](const std::string& reason) { answer(UnavailableStatusNamed(reason)); });
}

void AnalyticsStandIn::LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) {
    if (!collecting_) return;
    JsonWriter line;
    line.BeginObject().Key("time").String(Clock::IsoText(Clock::UtcNow(), true)).Key("event").String(name);
    // Without a user the key is left out rather than written empty.
    if (!userId_.empty()) line.Key("user_id").String(userId_);
    line.Key("parameters").BeginObject();
    for (const AnalyticsParameter& p : parameters) {
        line.Key(p.name);
        // The last branch takes whatever is neither text nor int64_t, today only double; a type
        // added to the variant would land there too.
        std::visit([&line](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::string>) line.String(v);
            else if constexpr (std::is_same_v<V, int64_t>) line.Int(v);
            else line.Double(v);
        }, p.value);
    }
    line.EndObject().EndObject();

    std::string path = Device::DataFilePath(kFileName);
    std::ofstream out(path, std::ios::binary | std::ios::app);
    // An empty path is tested first, so nothing is written then; a failed write costs this event
    // and a log entry, and the caller is not told.
    if (path.empty() || !(out << line.Text() << '\n'))
        Log::Error("AnalyticsStandIn - cannot write " + (path.empty() ? std::string(kFileName) : path) + "; event " +
                   std::string(name) + " lost");
}

}  // namespace engine
