/*
 * Forwards game events to the cloud analytics SDK, converting each tracking value to the parameter
 * type the SDK takes. Init reads the device id at once but leaves the SDK calls to a callback that
 * GCloudServices runs when its app is there. TrackEvent asks the same class on each call, so both
 * paths depend on that one shared state.
 */
#include "analytics/GAnalyticsService.h"

#include <type_traits>
#include <vector>

#include "analytics/GCloudServices.h"
#include "framework/GUtility.h"
#include "platform/services/Services.h"

namespace {

// Texts stay texts, whole numbers go as 64-bit integers, the rest as doubles.
engine::AnalyticsParameter ToParameter(const std::string& key, const GTrackingValue& value) {
    return std::visit([&key](const auto& v) -> engine::AnalyticsParameter {
        using V = std::decay_t<decltype(v)>;
        // The branch is chosen at compile time per variant type; the braces refuse a narrowing
        // conversion, so a type that could lose digits here would not build.
        if constexpr (std::is_same_v<V, std::string>) return {key, v};
        else if constexpr (std::is_integral_v<V>) return {key, int64_t{v}};
        else return {key, double{v}};
    }, value);
}

}  // namespace

void GAnalyticsService::Init() {
    mUDID = GUtility::GetUDID();
    GCloudServices::CheckAndTryInit([this] {
        engine::IAnalyticsSdk& sdk = engine::Services::Analytics();
        sdk.SetUserId(mUDID);
        sdk.SetAnalyticsCollectionEnabled(true);
        sdk.LogEvent(engine::IAnalyticsSdk::kEventLogin, {});
        m_InitSuccess = true;
    });
}

void GAnalyticsService::TrackEvent(const std::string& eventName) { TrackEvent(eventName, GTrackingParameters{}); }

void GAnalyticsService::TrackEvent(const std::string& eventName, const GTrackingParameters& parameters) {
    if (!GCloudServices::HasInstance()) return;
    std::vector<engine::AnalyticsParameter> converted;
    converted.reserve(parameters.size());
    for (const auto& [key, value] : parameters) converted.push_back(ToParameter(key, value));
    engine::Services::Analytics().LogEvent(eventName, converted);
}
