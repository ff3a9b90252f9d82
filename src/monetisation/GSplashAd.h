#pragma once
// The splash advertisement: on every resumed session (the player came back to the game
// and no hand-over held a session block) it may show an interstitial before play goes on,
// after a short cover screen fades in. The game's rule (ISplashAdHandler) may veto it or
// open it itself. Nothing shows while ads are removed, no interstitial is loaded or a
// purchase runs; the same is asked again when the cover ends, and the cover holds input.
#include <functional>
#include <memory>
#include <string>

#include "framework/GSession.h"
#include "framework/GSingleton.h"
#include "framework/Lifecycle.h"
#include "monetisation/ISplashAdHandler.h"
#include "platform/Object.h"
#include "platform/Sequence.h"

class GSplashAdVisual;

class GSplashAd : public GSingleton<GSplashAd>, public IInitialize, public ISessionListener, public IDidEnterForeground {
public:
    engine::Ref<GSplashAdVisual> SplashAdVisual;
    std::unique_ptr<ISplashAdHandler> Handler;
    bool IsShowing = false;   // between the decision and the open
    bool IsGetVisual = false;  // the cover was looked for
    bool HasVisual = false;
    // Whether a purchase is running (the purchase service's IsProcessing); until that
    // service is wired in, no purchase ever runs.
    std::function<bool()> IsPurchaseProcessing;

    void SetHandler(std::unique_ptr<ISplashAdHandler> handler) { Handler = std::move(handler); }

    void OnInitialize() override;
    void OnSessionChanged(GSessionType sessionType) override;
    void DidEnterForeground(const std::string&) override {}

private:
    // Ads removed, a purchase running or a full-screen ad up: no splash ad now.
    bool Refused() const;
    void FindVisual();
    engine::Sequence IEShowVisual();
    void Open();
};
