/*
 * Turns a resumed session into an interstitial, by way of a cover or the handler's own action.
 * OnSessionChanged decides and sets IsShowing, then each route ends in Open, which clears the flag
 * and asks Refused again before showing. The cover is looked up once, on the first resume that
 * needs it, and a failed lookup is remembered too, so later resumes go straight to Open.
 */
#include "monetisation/GSplashAd.h"

#include "framework/ComponentExtension.h"
#include "framework/GTemplateDefine.h"
#include "framework/GUpdateManager.h"
#include "monetisation/GAdvertisement.h"
#include "monetisation/GSplashAdVisual.h"
#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/Tween.h"
#include "ui/GInputBlocker.h"

void GSplashAd::OnInitialize() { GSession::Instance()->Add(this); }

bool GSplashAd::Refused() const {
    GAdvertisement* ads = GAdvertisement::Instance();
    return !ads || ads->IsAdsRemove() || ads->IsFullScreenAdShowing() || (IsPurchaseProcessing && IsPurchaseProcessing());
}

void GSplashAd::OnSessionChanged(GSessionType sessionType) {
    if (sessionType != GSessionType::ResumeGame) return;
    if (IsShowing || Refused() || !GAdvertisement::Instance()->IsInterstitialAvailable()) return;
    if (Handler && !Handler->WillShow()) return;
    // Stops a second resume from starting another run while this one waits. Only Open clears it,
    // so a handler with a custom action has to call the action it is given, or later resumes are
    // ignored.
    IsShowing = true;
    if (Handler && Handler->CustomAction()) {
        Handler->Execute([this] { Open(); });
        return;
    }
    if (!IsGetVisual) FindVisual();
    if (!HasVisual || !GUpdateManager::Instance()) {
        Open();
        return;
    }
    GUpdateManager::Instance()->StartCoroutine(IEShowVisual());
}

void GSplashAd::FindVisual() {
    IsGetVisual = true;
    SplashAdVisual = ComponentExtension::CreateInstance<GSplashAdVisual>(
        engine::Resources::LoadTemplate(GTemplateDefine::SPLASH_AD_VISUAL_PATH));
    HasVisual = SplashAdVisual && SplashAdVisual->Group();
}

// The cover fades in and holds for a moment, in real time, with input off.
engine::Sequence GSplashAd::IEShowVisual() {
    engine::CanvasGroup* group = SplashAdVisual->Group();
    SplashAdVisual->gameObject()->SetActive(true);
    GInputBlocker::Block();
    // A fade left from an earlier run is finished first, so that it can't overwrite the alpha of 0
    // set next.
    engine::Tweens::Complete(group);
    group->SetAlpha(0);
    engine::DOFade(group, 1.f, GTemplateDefine::SPLASH_AD_FADE_DURATION).SetRealtime();
    co_await engine::WaitForSecondsRealtime(GTemplateDefine::SPLASH_AD_FADE_DURATION + GTemplateDefine::SPLASH_AD_WAIT_DURATION);
    // The cover is fetched again because it may have been destroyed during the wait; input is
    // released and the ad opened either way.
    if (GSplashAdVisual* visual = SplashAdVisual.Get()) visual->gameObject()->SetActive(false);
    GInputBlocker::UnBlock();
    Open();
}

void GSplashAd::Open() {
    // Cleared before the check, so a refusal here still leaves the next resume free to try.
    IsShowing = false;
    if (Refused()) return;
    GAdvertisement::Instance()->ShowInterstitial(GTemplateDefine::ADVERTISEMENT_REASON_SPLASH_AD, false, {});
}
