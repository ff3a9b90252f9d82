#pragma once
// The analytics adapter: started with the cloud SDK, it names the device as the user,
// turns collection on and logs the login event; from then on it passes every event to the
// analytics service with typed parameters. Events sent before the SDK has its app are
// dropped, not queued.
#include <string>

#include "framework/GTrackingManager.h"

class GAnalyticsService : public IAnalytic {
public:
    bool InitSuccess() const override { return m_InitSuccess; }
    void SetInitSuccess(bool value) override { m_InitSuccess = value; }
    void Init() override;
    void TrackEvent(const std::string& eventName) override;
    void TrackEvent(const std::string& eventName, const GTrackingParameters& parameters) override;
    void ApplicationOnPause(bool) override {}

private:
    bool m_InitSuccess = false;
    std::string mUDID;
};
