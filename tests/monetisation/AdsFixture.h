#pragma once
// Advertising on a headless engine: the services the ads need booted as the game boots
// them (the facade, the session, the save store, the coins and their flights, the
// tracking with an adapter that writes every event into a journal, the splash ad), the
// test ad network scripted by the test's scenario and started as the game starts it, on
// the first frame.
#include <mutex>
#include <string>
#include <vector>

#include "framework/FrameworkFixture.h"
#include "framework/GSession.h"
#include "monetisation/GAdvertisement.h"
#include "monetisation/GMediationAdsAdapter.h"
#include "monetisation/IRemoveAd.h"
#include "platform/services/AdNetworkStandIn.h"

namespace monetisation_tests {

// A remove-ads source whose answer the test sets.
class RemoveAdSwitch : public IRemoveAd {
public:
    bool removed = false;
    bool IsRemove() override { return removed; }
};

class AdsFixture : public framework_tests::FrameworkFixture {
protected:
    void SetUp() override;

    // Boots with the scenario; the network starts with the next frame unless told not to.
    void Start(const std::string& scenario = "{}", bool startNetwork = true);
    // Runs until both kinds are loaded (false when they never were); the journal is cleared.
    bool WaitUntilLoaded(float maxSeconds = 15);
    // The tracked events since the last call, as "NAME {key = value, ...}".
    std::vector<std::string> TakeEvents();

    GAdvertisement* Ads() const { return GAdvertisement::Instance(); }
    GMediationAdsAdapter* Adapter() const { return Ads()->Adapter.Get(); }
    engine::AdNetworkStandIn& Network() const;
    GSession* Session() const { return GSession::Instance(); }
    bool HasLogLine(const std::string& text);

    RemoveAdSwitch removeAd;

private:
    std::mutex mutex_;  // the network's callbacks log on its worker
    std::vector<std::string> events_;
};

}  // namespace monetisation_tests
