/*
 * Sends game and ad events to two sets of analytics adapters, the general list and the limited
 * one. OnAwake builds the adapter from the maker, OnPreStart initialises what both lists hold by
 * then, and pauses are passed on to both. TrackEvent serves the general list and TrackLimitedEvent
 * the limited one; the ad methods call both, with names and parameters that differ per channel.
 * TrackAdsShow also keeps view counters in the preferences and derives milestone events from them.
 */
#include "framework/GTrackingManager.h"

#include <algorithm>
#include <charconv>
#include <type_traits>

#include "framework/GCheat.h"
#include "framework/GTemplateDefine.h"
#include "platform/Log.h"
#include "platform/Preferences.h"

namespace {

// to_chars ignores the locale and gives floating values their shortest exact form. It writes no
// terminating zero, hence the string built from both ends.
template <class N>
std::string NumberText(N value) {
    char buffer[32];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

// Strings pass through and every other alternative goes to to_chars, so adding one that it does
// not take, such as bool, stops the build here.
std::string ValueText(const GTrackingValue& value) {
    return std::visit([](const auto& v) -> std::string {
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) return v;
        else return NumberText(v);
    }, value);
}

// "ADS_INTERSTITIAL" + suffix, and so on per type.
std::string AdEventName(AdsType type, const char* suffix) {
    // Any type other than rewarded video and interstitial gets the banner name.
    const char* base = type == AdsType::RewardedVideo ? "ADS_REWARD" : type == AdsType::Interstitial ? "ADS_INTERSTITIAL" : "ADS_BANNER";
    return std::string(base) + suffix;
}

GTrackingParameters AdTypeParameter(const char* key, AdsType type) { return {{key, std::string(AdsTypeName(type))}}; }

template <class List>
bool Contains(const List& list, int32_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

GTrackingManager::GTrackingManager(AdapterMaker makeAnalytics) : makeAnalytics_(std::move(makeAnalytics)) {}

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

// The parameters are taken by value, so the id added below stays out of the caller's own list.
void GTrackingManager::TrackEvent(const std::string& eventName, GTrackingParameters parameters) {
    bool developer = GCheat::IsEnabled();
    if (developer)
        engine::Log::Info("GTrackingManager - TrackEvent Start\n\teventName:" + eventName + "\n\t" + ParameterText(parameters));
    const auto& limited = GTemplateDefine::TRACKING_LIMITED_EVENT_LIST;
    // This runs before the id is appended, so the limited adapters get the event without
    // "trelvo_id". The comparison is by text, since eventName is a std::string.
    if (std::find(limited.begin(), limited.end(), eventName) != limited.end()) TrackLimitedEvent(eventName, parameters);
    if (!TrelvoID.empty()) parameters.emplace_back("trelvo_id", TrelvoID);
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

// The caller's args go to the general adapters only; the limited ones get just the ad type.
void GTrackingManager::TrackAdsView(AdsType type, const GTrackingParameters& args) {
    TrackEvent(AdEventName(type, ""), args);
    TrackLimitedEvent("zv_ad_view", AdTypeParameter("zv_adrev_ad_type", type));
}

void GTrackingManager::TrackAdsClick(AdsType type) {
    TrackEvent(AdEventName(type, "_CLICK"));
    TrackLimitedEvent("zv_ad_click", AdTypeParameter("zv_adrev_ad_type", type));
}

void GTrackingManager::TrackAdsShow(AdsType type) {
    // Both counters are read whatever the type is, because the total below needs them both.
    int32_t inter = engine::Preferences::GetInt(GTemplateDefine::TRACKING_KEY_INTER_AD_VIEW, 0);
    int32_t reward = engine::Preferences::GetInt(GTemplateDefine::TRACKING_KEY_REWARD_AD_VIEW, 0);
    TrackEvent(AdEventName(type, "_SHOW"));
    // The increment comes first, so the stored count and the milestones below include this view.
    if (type == AdsType::RewardedVideo) engine::Preferences::SetInt(GTemplateDefine::TRACKING_KEY_REWARD_AD_VIEW, ++reward);
    if (type == AdsType::Interstitial) engine::Preferences::SetInt(GTemplateDefine::TRACKING_KEY_INTER_AD_VIEW, ++inter);
    TrackLimitedEvent("zv_ad_view", AdTypeParameter("zv_adrev_ad_type", type));

    // Every type looks at the total, banners too: while it sits on a milestone, each
    // banner impression repeats it.
    int32_t total = inter + reward;
    // With 3 interstitials and 1 rewarded video stored, one more interstitial makes the total 5:
    // "ad_view_5" goes to the general list and "ad_views_5" to the limited one. The interstitial
    // count, now 4, is no milestone of its own.
    if (Contains(GTemplateDefine::TRACKING_AD_VIEW_MILESTONES, total))
        TrackMilestone("ad_view_" + std::to_string(total), "ad_views_" + std::to_string(total));
    // The type test keeps a count resting on a milestone from being reported again when an ad of
    // another type is shown.
    if (type == AdsType::Interstitial && Contains(GTemplateDefine::TRACKING_AD_VIEW_MILESTONES, inter)) {
        std::string name = "ad_views_inters_" + std::to_string(inter);
        TrackMilestone(name, name);
    }
    if (type == AdsType::RewardedVideo && Contains(GTemplateDefine::TRACKING_AD_VIEW_REWARD_MILESTONES, reward)) {
        std::string name = "ad_views_reward_" + std::to_string(reward);
        TrackMilestone(name, name);
    }
}

void GTrackingManager::TrackMilestone(const std::string& general, const std::string& limited) {
    TrackEvent(general);
    TrackLimitedEvent(limited, {});
}

// The reason travels only on the general event. The limited event's key is "ad_type" here, not the
// "zv_adrev_ad_type" of views and clicks.
void GTrackingManager::TrackAdsComplete(AdsType type, const std::string& reason) {
    TrackEvent(AdEventName(type, "_COMPLETE"), "location", reason);
    TrackLimitedEvent("ad_complete", AdTypeParameter("ad_type", type));
}

void GTrackingManager::OnAwake() {
    if (!makeAnalytics_) return;
    madeAnalytics_ = makeAnalytics_();
    // The list holds a plain pointer while madeAnalytics_ owns the adapter, so the owner has to
    // stay alive as long as the list is used. A missing maker, or one that returns null, adds
    // nothing.
    if (madeAnalytics_) Analytics.push_back(madeAnalytics_.get());
}

int32_t GTrackingManager::GetPreStartOrder() { return GTemplateDefine::FLOW_ORDER_TRACKING; }

// An adapter added to a list after this point is not initialised here, and one in both lists gets
// Init twice.
void GTrackingManager::OnPreStart() {
    for (IAnalytic* a : Analytics) a->Init();
    for (IAnalytic* a : LimitedAnalytics) a->Init();
}

void GTrackingManager::DoApplicationPause(bool pauseStatus) {
    for (IAnalytic* a : Analytics) a->ApplicationOnPause(pauseStatus);
    for (IAnalytic* a : LimitedAnalytics) a->ApplicationOnPause(pauseStatus);
}
