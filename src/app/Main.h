#pragma once
// The game's bootstrap. The engine calls Main::Start once, before the first scene loads;
// it builds one Main and runs the framework's start-up with the game's whole ordered list
// of service constructors and the game's own services.
#include <vector>

#include "framework/GMain.h"

class Main : public GMain {
public:
    static void Start();
    // The running bootstrap, null before Start and after Stop.
    static Main* Current();
    // Destroys the bootstrap and its services (tests; the process end does it too).
    static void Stop();

protected:
    // The game's services (and the currencies) join in an OnSetup override as their
    // subsystems arrive.
    std::vector<ServiceConstructor> ServiceConstructors() override;
    // Registers the game's services in their order and then the currencies: Coin 0,
    // Star 0, Hint 5.
    void OnSetup() override;
    // Registers the game's remote constants and sets the splash ad's rules, between the
    // Awake and Initialize phases.
    void OnInitialize() override;
    // The tracking with the analytics subsystem's adapter.
    void InitializeTracking() override;

private:
    // Services of the analytics subsystem.
    void InitializeCloudServices();
    void InitializeRemoteConfig();
    void InitializeRemoteConfigVariable();
    // Services of monetisation.
    void InitializeAdvertisement();
    void InitializeSplashAd();
    // Services of the screen kit, which the framework cannot see.
    void InitializeAudio();
    void InitializeCurrencyEffect();
    void InitializeCurrencyManager();
    void InitializeFlow();
    void InitializeIAP();
    void InitializeInputBlocker();
    void InitializeLoading();
    void InitializeVibrate();
    // Services of the online subsystem.
    void InitializeSocial();
    void InitializeLeaderBoard();
    void InitializeBackend();
};
