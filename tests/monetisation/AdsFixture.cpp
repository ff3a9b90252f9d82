/*
 * Boots the game services that advertising needs and collects what they report. SetUp prepares
 * settings, the log sink, templates and the static hooks of the test main; Start then picks the
 * network's scenario, boots and runs the first frame. Tracked events and log lines are gathered
 * under one mutex, because they can come from the network's worker thread. The order is fixed: the
 * hooks must be set before Start, since the booting services use them.
 */
#include "monetisation/AdsFixture.h"

#include <algorithm>
#include <memory>

#include "economy/GCurrencyEffect.h"
#include "economy/GCurrencyManager.h"
#include "framework/GBuildSettings.h"
#include "framework/GameDefine.h"
#include "framework/GMain.h"
#include "framework/GTrackingManager.h"
#include "framework/GUtility.h"
#include "monetisation/GSplashAd.h"
#include "monetisation/GSplashAdVisual.h"
#include "monetisation/MyAppStart.h"
#include "platform/services/Services.h"
#include "support/RecordingAnalytic.h"
#include "ui/GAudio.h"
#include "ui/GInputBlocker.h"
#include "ui/GVibrate.h"

namespace monetisation_tests {

namespace {


// The game's services that advertising touches, in the game's table order.
class AdsMain : public GMain {
public:
    // Static because Boot builds the main from its type; SetUp fills both before a test can boot.
    static inline std::function<void(std::string)> note;
    static inline IRemoveAd* removeAd = nullptr;

protected:
    std::vector<ServiceConstructor> ServiceConstructors() override {
        return {
            [this] { AddService<GAdvertisement>(); },
            [this] { AddService<GAudio>(); },
            [this] { InitializeCheat(); },
            [this] { AddService<GCurrencyEffect>(); },
            [this] { AddService<GCurrencyManager>(); },
            [this] { AddService<GInputBlocker>(); },
            [this] { InitializeSaveGame(); },
            [this] { InitializeSession(); },
            [this] { AddService<GSplashAd>(); },
            [this] { AddService<GTrackingManager>([] {
                return std::make_unique<testing_support::RecordingAnalytic>(
                    [](const std::string& name, const std::string& parameters) {
                        // An event without parameters is written as its bare name, so the tests
                        // can compare with "ADS_BANNER_SHOW" and need no empty braces.
                        note(parameters.empty() ? name : name + " {" + parameters + "}");
                    });
            }); },
            [this] { AddService<GVibrate>(); },
        };
    }
    // Registers the coin, starting at 0, so the amounts that the reward tests expect are exactly
    // what was paid.
    void OnSetup() override {
        GCurrencyManager::Instance()->Add(
            GCurrencyData::Collectable(GameDefine::CURRENCY_NAME_COIN, 0, GameDefine::CURRENCY_DISPLAY_DURATION));
    }
    // Where the remove-ads product registers: the Initialize phase.
    void OnInitialize() override { GAdvertisement::Instance()->Add(removeAd); }
};

}  // namespace

void AdsFixture::SetUp() {
    FrameworkFixture::SetUp();
    GBuildSettings settings;
    settings.CheatUserList = {GUtility::GetUDID()};
    settings.AdAppKey = "5e1f0a2b";
    GBuildSettings::SetCurrent(settings);
    engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
        std::lock_guard lock(mutex_);
        log_.push_back({level, std::string(text)});
    });
    // The templates are registered before Boot, ahead of the services that build their visuals
    // from them.
    GSplashAdVisual::RegisterTemplate();
    GInputBlocker::RegisterTemplate();
    GCurrencyEffect::RegisterTemplates();
    AdsMain::note = [this](std::string event) {
        std::lock_guard lock(mutex_);
        events_.push_back(std::move(event));
    };
    AdsMain::removeAd = &removeAd;
}

void AdsFixture::Start(const std::string& scenario, bool startNetwork) {
    std::string error;
    // The scenario has to be chosen before the services boot. A failed assertion leaves only this
    // function, and the test itself goes on.
    ASSERT_TRUE(engine::Services::UseScenario(scenario, &error)) << error;
    Boot<AdsMain>();
    if (startNetwork) MyAppStart::Create();
    RunFrames(1);
}

// Counts game time in steps of one frame, not real time. The check comes before the frame, so ads
// that are ready already cost no frame. The events are dropped only on success; after a timeout
// they are still there to look at.
bool AdsFixture::WaitUntilLoaded(float maxSeconds) {
    for (float t = 0; t < maxSeconds; t += kStep) {
        if (Ads()->IsInterstitialAvailable() && Ads()->IsRewardAvailable()) {
            TakeEvents();
            return true;
        }
        RunFrames(1);
    }
    return false;
}

std::vector<std::string> AdsFixture::TakeEvents() {
    std::lock_guard lock(mutex_);
    // Copies out and empties the list under one lock, so an event arriving meanwhile falls into
    // this batch or the next.
    return std::exchange(events_, {});
}

engine::AdNetworkStandIn& AdsFixture::Network() const {
    // The cast is unchecked and relies on the scripted network being the one installed.
    return static_cast<engine::AdNetworkStandIn&>(engine::Services::AdNetwork());
}

bool AdsFixture::HasLogLine(const std::string& text) {
    std::lock_guard lock(mutex_);
    // Compares the whole text of a line, so a part of a message doesn't match.
    return std::any_of(log_.begin(), log_.end(), [&](const framework_tests::LogLine& l) { return l.text == text; });
}

}  // namespace monetisation_tests
