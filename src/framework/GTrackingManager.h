#pragma once
// The one facade through which the game reports analytics events. It writes each event
// to the developer log and hands it to every analytics adapter plugged in; the analytics
// subsystem plugs in its adapters (the framework knows only the IAnalytic interface), so
// events sent while none is plugged in reach the log alone.
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "framework/GSingleton.h"
#include "framework/Lifecycle.h"

using GTrackingValue = std::variant<std::string, int32_t, int64_t, float, double>;
// In insertion order, which is the order the log writes them.
using GTrackingParameters = std::vector<std::pair<std::string, GTrackingValue>>;

class IAnalytic {
public:
    virtual ~IAnalytic() = default;
    virtual bool InitSuccess() const = 0;
    virtual void SetInitSuccess(bool value) = 0;
    virtual void Init() = 0;
    virtual void TrackEvent(const std::string& eventName) = 0;
    virtual void TrackEvent(const std::string& eventName, const GTrackingParameters& parameters) = 0;
    virtual void ApplicationOnPause(bool paused) = 0;
};

class GTrackingManager : public GSingleton<GTrackingManager>, public IPreStart, public IApplicationPause {
public:
    // Adapters are not owned; whoever plugs one in keeps it alive as long as this service.
    std::vector<IAnalytic*> Analytics;
    std::vector<IAnalytic*> LimitedAnalytics;

    void TrackEvent(const std::string& eventName);
    void TrackEvent(const std::string& eventName, const std::string& key, const std::string& value);
    void TrackEvent(const std::string& eventName, GTrackingParameters parameters);
    void TrackLimitedEvent(const std::string& eventName, const GTrackingParameters& parameters);

    // "key = value" pairs joined by ", ".
    static std::string ParameterText(const GTrackingParameters& parameters);

    int32_t GetPreStartOrder() override;
    void OnPreStart() override;
    void DoApplicationPause(bool pauseStatus) override;
};
