#pragma once
// The one facade through which the game reports analytics events. It writes each event
// to the developer log and hands it to every analytics adapter plugged in, and adds the
// advertisement events: impression counters (engine preferences, so per device), their
// milestones, and a second "limited" channel meant for an attribution service. The
// framework knows only the IAnalytic interface: the bootstrap hands in a maker for the
// analytics subsystem's adapter, which the Awake phase plugs in. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "framework/AdsType.h"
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

class GTrackingManager : public GSingleton<GTrackingManager>, public IAwake, public IPreStart, public IApplicationPause {
public:
    using AdapterMaker = std::function<std::unique_ptr<IAnalytic>()>;

    // makeAnalytics (when given) makes the adapter the Awake phase adds to Analytics.
    explicit GTrackingManager(AdapterMaker makeAnalytics = {});

    // Adapters are not owned, but for the one this service made; whoever plugs one in
    // keeps it alive as long as this service.
    std::vector<IAnalytic*> Analytics;
    std::vector<IAnalytic*> LimitedAnalytics;

    void TrackEvent(const std::string& eventName);
    void TrackEvent(const std::string& eventName, const std::string& key, const std::string& value);
    void TrackEvent(const std::string& eventName, GTrackingParameters parameters);
    void TrackLimitedEvent(const std::string& eventName, const GTrackingParameters& parameters);

    // The ad was shown on request; args go with the general event.
    void TrackAdsView(AdsType type, const GTrackingParameters& args);
    void TrackAdsClick(AdsType type);
    // The network reports an impression: counted, and milestones sent.
    void TrackAdsShow(AdsType type);
    void TrackAdsComplete(AdsType type, const std::string& reason);

    // An attribution identifier; once set, every general event carries it as "trelvo_id".
    void SetTrelvoID(std::string id) { TrelvoID = std::move(id); }

    // "key = value" pairs joined by ", ".
    static std::string ParameterText(const GTrackingParameters& parameters);

    void OnAwake() override;
    int32_t GetPreStartOrder() override;
    void OnPreStart() override;
    void DoApplicationPause(bool pauseStatus) override;

private:
    // Counter milestone: the general event name and the limited event name.
    void TrackMilestone(const std::string& general, const std::string& limited);

    std::string TrelvoID;
    AdapterMaker makeAnalytics_;
    std::unique_ptr<IAnalytic> madeAnalytics_;
};
