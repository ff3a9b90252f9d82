#include "framework/GTrackingManager.h"

#include <charconv>
#include <type_traits>

#include "framework/GCheat.h"
#include "framework/GTemplateDefine.h"
#include "platform/Log.h"

namespace {

template <class N>
std::string NumberText(N value) {
    char buffer[32];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

std::string ValueText(const GTrackingValue& value) {
    return std::visit([](const auto& v) -> std::string {
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) return v;
        else return NumberText(v);
    }, value);
}

}  // namespace

std::string GTrackingManager::ParameterText(const GTrackingParameters& parameters) {
    std::string out;
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (i) out += ", ";
        out += parameters[i].first + " = " + ValueText(parameters[i].second);
    }
    return out;
}

void GTrackingManager::TrackEvent(const std::string& eventName) { TrackEvent(eventName, GTrackingParameters{}); }

void GTrackingManager::TrackEvent(const std::string& eventName, const std::string& key, const std::string& value) {
    TrackEvent(eventName, GTrackingParameters{{key, value}});
}

void GTrackingManager::TrackEvent(const std::string& eventName, GTrackingParameters parameters) {
    bool developer = GCheat::IsEnabled();
    if (developer)
        engine::Log::Info("GTrackingManager - TrackEvent Start\n\teventName:" + eventName + "\n\t" + ParameterText(parameters));
    for (IAnalytic* a : Analytics) a->TrackEvent(eventName, parameters);
    if (developer) engine::Log::Info("GTrackingManager - TrackEvent End\n\tparameters:" + ParameterText(parameters));
}

void GTrackingManager::TrackLimitedEvent(const std::string& eventName, const GTrackingParameters& parameters) {
    bool developer = GCheat::IsEnabled();
    if (developer)
        engine::Log::Info("GTrackingManager - TrackLimitedEvent Start\n\teventName:" + eventName + "\n\t" + ParameterText(parameters));
    for (IAnalytic* a : LimitedAnalytics) a->TrackEvent(eventName, parameters);
    if (developer) engine::Log::Info("GTrackingManager - TrackLimitedEvent End");
}

int32_t GTrackingManager::GetPreStartOrder() { return GTemplateDefine::FLOW_ORDER_TRACKING; }

void GTrackingManager::OnPreStart() {
    for (IAnalytic* a : Analytics) a->Init();
    for (IAnalytic* a : LimitedAnalytics) a->Init();
}

void GTrackingManager::DoApplicationPause(bool pauseStatus) {
    for (IAnalytic* a : Analytics) a->ApplicationOnPause(pauseStatus);
    for (IAnalytic* a : LimitedAnalytics) a->ApplicationOnPause(pauseStatus);
}
