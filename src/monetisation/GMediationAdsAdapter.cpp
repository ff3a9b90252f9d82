/*
 * Carries each full-screen ad through the stages in m_ShowStage: Accept starts a show, the
 * network's opened and closed callbacks move it on, and EndInterstitial or EndRewardedVideo clears
 * the state and runs the caller's callback. Only one show can be pending, whichever its type.
 * Timers stand in for callbacks that do not come: never opened, never closed, or a reward that is
 * late. Each timer carries the number of its show and does nothing once m_Show has moved on.
 * Banner and interstitial loading is tracked apart from this, in load states that a time-out turns
 * to Error.
 */
#include "monetisation/GMediationAdsAdapter.h"

#include <utility>

#include "framework/GBuildSettings.h"
#include "framework/GCheat.h"
#include "framework/GSession.h"
#include "framework/GTemplateDefine.h"
#include "framework/GTrackingManager.h"
#include "framework/GUpdateManager.h"
#include "monetisation/GAdvertisement.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/services/AdNetworkSdk.h"
#include "platform/services/Services.h"

namespace {

void LogError(const std::string& text) {
    if (GCheat::IsEnabled()) engine::Log::Error(text);
}

GTrackingManager* Tracking() { return GTrackingManager::Instance(); }

// Runs some frames after the show has ended, when the session may already be gone.
void UnBlockSession() {
    if (GSession* session = GSession::Instance()) session->UnBlock();
}

void DispatchBanner(bool shown) {
    if (GAdvertisement* ads = GAdvertisement::Instance()) ads->DispatchBanner(shown);
}

// Uses unscaled time, so a paused or slowed game does not stretch the limits. The bound is
// inclusive: since 10 with 5 seconds is true from 15 on.
bool Elapsed(double since, float seconds) { return engine::Time::UnscaledTime() - since >= seconds; }

}  // namespace

engine::IAdNetworkSdk& GMediationAdsAdapter::Sdk() { return engine::Services::AdNetwork(); }

std::string GMediationAdsAdapter::GetAppID() const { return GBuildSettings::Current().AdAppKey; }

// The network answers on its own thread: each callback only queues its work for the main
// thread, holding the adapter weakly, as the adapter may be gone by the drain.
template <class... Args>
std::function<void(Args...)> GMediationAdsAdapter::OnMainThread(void (GMediationAdsAdapter::*handle)(Args...)) {
    return [self = engine::Ref<GMediationAdsAdapter>(this), handle](Args... args) {
        // The arguments are copied into the work, because it runs after the network's call has
        // returned.
        GUpdateManager::Enqueue(IEOnMainThread(self, [handle, args...](GMediationAdsAdapter& adapter) { (adapter.*handle)(args...); }));
    };
}

// The adapter is looked up when the routine runs, not when it is queued, and the work is dropped
// if it is gone. The co_await is also what makes this function a coroutine that yields a Sequence.
engine::Sequence GMediationAdsAdapter::IEOnMainThread(engine::Ref<GMediationAdsAdapter> self,
                                                      std::function<void(GMediationAdsAdapter&)> work) {
    if (GMediationAdsAdapter* adapter = self.Get()) work(*adapter);
    co_await engine::NextFrame();
}

// The network's start-up (MyAppStart) sets mInited. Started, ended, and the banner's
// screen presented, dismissed and left-application callbacks change nothing here.
void GMediationAdsAdapter::Init() {
    GBaseAdsAdapter::Init();
    // Until this is set, both availability checks answer false, so no full-screen ad is accepted,
    // and StartAdsThread leaves the banner alone.
    mInited = false;
    engine::AdNetworkCallbacks& on = Sdk().Callbacks();
    on.rewardedVideoOpened.Add(OnMainThread(&GMediationAdsAdapter::OnRewardedVideoOpened));
    on.rewardedVideoClosed.Add(OnMainThread(&GMediationAdsAdapter::OnRewardedVideoClosed));
    on.rewardedVideoAvailabilityChanged.Add(OnMainThread(&GMediationAdsAdapter::OnRewardedVideoAvailabilityChanged));
    on.rewardedVideoRewarded.Add(OnMainThread(&GMediationAdsAdapter::OnRewardedVideoRewarded));
    on.rewardedVideoClicked.Add(OnMainThread(&GMediationAdsAdapter::OnRewardedVideoClicked));
    on.rewardedVideoShowFailed.Add(OnMainThread(&GMediationAdsAdapter::OnRewardedVideoShowFailed));
    on.interstitialReady.Add(OnMainThread(&GMediationAdsAdapter::OnInterstitialReady));
    on.interstitialLoadFailed.Add(OnMainThread(&GMediationAdsAdapter::OnInterstitialLoadFailed));
    on.interstitialOpened.Add(OnMainThread(&GMediationAdsAdapter::OnInterstitialOpened));
    on.interstitialShowSucceeded.Add(OnMainThread(&GMediationAdsAdapter::OnInterstitialShowSucceeded));
    on.interstitialClicked.Add(OnMainThread(&GMediationAdsAdapter::OnInterstitialClicked));
    on.interstitialClosed.Add(OnMainThread(&GMediationAdsAdapter::OnInterstitialClosed));
    on.interstitialShowFailed.Add(OnMainThread(&GMediationAdsAdapter::OnInterstitialShowFailed));
    on.bannerLoaded.Add(OnMainThread(&GMediationAdsAdapter::OnBannerLoaded));
    on.bannerLoadFailed.Add(OnMainThread(&GMediationAdsAdapter::OnBannerLoadFailed));
    on.bannerClicked.Add(OnMainThread(&GMediationAdsAdapter::OnBannerClicked));
}

// The network loads rewarded videos by itself, so their loop ends at its first check. A
// destroyed banner starts again from nothing when banners come back.
void GMediationAdsAdapter::StartAdsThread(const AdsFlags& status) {
    GBaseAdsAdapter::StartAdsThread(status);
    // Set after the base call, so that this value is the one that stands.
    mAdsEnable[static_cast<size_t>(AdsType::RewardedVideo)] = false;
    if (!status[static_cast<size_t>(AdsType::Banner)] && mInited) {
        Sdk().DestroyBanner();
        // Idle is one of the two states from which RequestBannerAds loads; left at Loaded, the
        // destroyed banner would not be requested again.
        mBannerLoadState = AdsLoadState::Idle;
    }
}

// Banner.

void GMediationAdsAdapter::SetBannerPosition(BannerPosition position) {
    GBaseAdsAdapter::SetBannerPosition(position);
    if (mInited) RequestBannerAds();
}

void GMediationAdsAdapter::RequestBannerAds() {
    // Comes first so that an overdue load turns to Error and is repeated by this same call. With a
    // time-out of 30 seconds, a load requested at 100 is given up and requested anew by a call at
    // 130.
    CheckLoadTimeOut(mBannerLoadState, m_BannerRequestedAt, "BannerAdLoadFailedEvent");
    // A load in progress or a loaded banner is left as it is.
    if (mBannerLoadState != AdsLoadState::Idle && mBannerLoadState != AdsLoadState::Error) return;
    // The three top positions become Top, and every other position becomes Bottom.
    bool top = mBannerPosition == BannerPosition::Top || mBannerPosition == BannerPosition::TopLeft ||
               mBannerPosition == BannerPosition::TopRight;
    Sdk().LoadBanner(engine::BannerSize::Smart, top ? engine::BannerPlacement::Top : engine::BannerPlacement::Bottom);
    // The network's answer is queued for the main thread, so it cannot arrive before this state is
    // set and be overwritten by it.
    mBannerLoadState = AdsLoadState::Downloading;
    m_BannerRequestedAt = engine::Time::UnscaledTime();
}

// The wish is remembered even if no banner is loaded, because OnBannerLoaded reads it to decide
// whether to hide the new one. Listeners hear of a shown banner here only when one is loaded.
void GMediationAdsAdapter::ShowAdsBanner() {
    mBannerVisibility = true;
    Sdk().DisplayBanner();
    if (mBannerLoadState == AdsLoadState::Loaded) DispatchBanner(true);
}

void GMediationAdsAdapter::HideAdsBanner() {
    mBannerVisibility = false;
    Sdk().HideBanner();
    DispatchBanner(false);
}

// There is no timer behind this: a load is found overdue only when someone asks. The state is
// passed by reference so that banners and interstitials share the rule, and a late answer can
// still replace the Error.
void GMediationAdsAdapter::CheckLoadTimeOut(AdsLoadState& state, double requestedAt, const char* event) {
    if (state != AdsLoadState::Downloading || !Elapsed(requestedAt, GTemplateDefine::ADVERTISEMENT_LOAD_TIME_OUT)) return;
    state = AdsLoadState::Error;
    LogError(std::string(event) + " no answer");
}

// Interstitials and rewarded videos.

bool GMediationAdsAdapter::IsInterstitialAvailable() { return mInited && Sdk().IsInterstitialReady(); }

// mInited is tested first, so the network is not asked before its start-up is done.
bool GMediationAdsAdapter::IsRewardedVideoAvailable() { return mInited && Sdk().IsRewardedVideoAvailable(); }

// Reading the state can change it, since an overdue load becomes Error here.
GBaseAdsAdapter::AdsLoadState GMediationAdsAdapter::InterstitialLoadState() {
    CheckLoadTimeOut(mInterstitialLoadState, m_InterstitialRequestedAt, "InterstitialAdLoadFailedEvent");
    return mInterstitialLoadState;
}

void GMediationAdsAdapter::RequestInterstitialAds() {
    // This does not look at the time-out itself: a load without an answer blocks new requests
    // until InterstitialLoadState has turned it to Error.
    if (IsInterstitialAvailable() || mInterstitialLoadState == AdsLoadState::Downloading) return;
    mInterstitialLoadState = AdsLoadState::Downloading;
    m_InterstitialRequestedAt = engine::Time::UnscaledTime();
    Sdk().LoadInterstitial();
}

// True from Accept to EndShow, so it includes the wait for a late reward after the video has
// closed.
bool GMediationAdsAdapter::IsFullScreenAdPending() const {
    return m_ShowStage != ShowStage::None || GBaseAdsAdapter::IsFullScreenAdPending();
}

bool GMediationAdsAdapter::ShowAdsInterstitial(Action callback, const std::string& reason) {
    // A refused show returns before the callback is handed on, so that callback is not run and the
    // one of a pending show is not replaced.
    if (!IsInterstitialAvailable() || m_ShowStage != ShowStage::None) return false;
    GBaseAdsAdapter::ShowAdsInterstitial(std::move(callback), reason);
    // Precedes the network call, as OnInterstitialOpened acts only on a show in the Accepted
    // stage.
    Accept(AdsType::Interstitial);
    Sdk().ShowInterstitial();
    return true;
}

bool GMediationAdsAdapter::ShowAdsReward(std::function<void(bool)> callback, const std::string& reason) {
    // A pending interstitial refuses a rewarded video too, because both types share m_ShowStage.
    if (!IsRewardedVideoAvailable() || m_ShowStage != ShowStage::None) return false;
    GBaseAdsAdapter::ShowAdsReward(std::move(callback), reason);
    Accept(AdsType::RewardedVideo);
    Sdk().ShowRewardedVideo();
    return true;
}

// The show is accepted: the return from the ad is no new session, and an ad that never
// opens still ends.
void GMediationAdsAdapter::Accept(AdsType type) {
    m_ShowStage = ShowStage::Accepted;
    m_ShowType = type;
    // Numbers the show for its timers. From 0, the first show is 1, its end makes 2 and the next
    // show is 3, so a timer still holding 1 matches nothing later.
    ++m_Show;
    // Released by EndShow, which every way out of an accepted show passes through.
    if (GSession* session = GSession::Instance()) session->Block();
    StartCoroutine(IEOpenTimeOut(m_Show));
}

engine::Sequence GMediationAdsAdapter::IEOpenTimeOut(uint64_t show) {
    co_await engine::WaitForSecondsRealtime(GTemplateDefine::ADVERTISEMENT_SHOW_OPEN_TIME_OUT);
    // Either the show has ended, perhaps with another one running, or the ad opened in time.
    if (show != m_Show || m_ShowStage != ShowStage::Accepted) co_return;
    LogError(std::string("GMediationAdsAdapter - Show\n\tstatus:not_opened, type:") + AdsTypeName(m_ShowType));
    FailShow(m_ShowType);
}

void GMediationAdsAdapter::FailShow(AdsType type) {
    // A failure reported after the show has ended, for instance by the time-out above, must not
    // end it a second time.
    if (!ShowPending(type)) return;
    if (type == AdsType::Interstitial) {
        EndInterstitial();
    } else {
        // A reward reported before the failure is discarded, so the caller gets false.
        mHaveRewarded = false;
        EndRewardedVideo();
    }
}

// The one end of every accepted show: state first, so the callback may show the next ad.
void GMediationAdsAdapter::EndInterstitial() {
    // Moved to a local and then cleared, because a moved-from function has no certain value and
    // the callback may start a show that fills the member again.
    Action callback = std::move(mInterstitialEndCallback);
    mInterstitialEndCallback = nullptr;
    mInterstitialShowing = false;
    // The interstitial is used up, so the next one has to be requested.
    mInterstitialLoadState = AdsLoadState::Idle;
    EndShow();
    GActionExtension::Execute(callback);
}

void GMediationAdsAdapter::EndRewardedVideo() {
    // Copied before the flag is cleared, since the callback receives it last. Completion is
    // tracked only for a rewarded video.
    bool rewarded = mHaveRewarded;
    if (rewarded && Tracking()) Tracking()->TrackAdsComplete(AdsType::RewardedVideo, mRewardReason);
    std::function<void(bool)> callback = std::move(mVideoRewardCallback);
    mVideoRewardCallback = nullptr;
    mHaveRewarded = false;
    mInterstitialShowing = false;
    mRewardedVideoShowing = false;
    EndShow();
    GActionExtension::Execute(callback, rewarded);
}

// Opens the way for the next show at once and makes running timers void by raising the number,
// while the session is unblocked some frames later.
void GMediationAdsAdapter::EndShow() {
    m_ShowStage = ShowStage::None;
    ++m_Show;
    GUpdateManager::Enqueue(IEWaitForFrame(GTemplateDefine::ADVERTISEMENT_UNBLOCK_FRAMES, UnBlockSession));
}

// Means something only once the video has opened, as m_OpenedAt otherwise belongs to an earlier
// show; both callers make sure of that.
bool GMediationAdsAdapter::InsuranceRunOut() const {
    return Elapsed(m_OpenedAt, GTemplateDefine::ADVERTISEMENT_REWARD_INSURANCE_TIME);
}

// Counts real time since "opened": frames stop while the ad covers the app.
engine::Sequence GMediationAdsAdapter::IERewardInsurance(uint64_t show) {
    co_await engine::WaitUntil([this, show] { return show != m_Show || !mRewardedVideoShowing || InsuranceRunOut(); });
    // Grants only if the time ran out with the video still showing. With 20 seconds of insurance
    // and an opening at 100, a video still open at 120 is rewarded; one closed at 110 ends the
    // wait with nothing granted here.
    if (show == m_Show && mRewardedVideoShowing) mHaveRewarded = true;
}

// The network may report the reward after the close, so the result is held back for a while. If
// the reward comes, the show ends with true; if the time passes first, with false.
engine::Sequence GMediationAdsAdapter::IELateReward(uint64_t show) {
    co_await engine::WaitUntil([this, show] {
        return show != m_Show || mHaveRewarded || Elapsed(m_ClosedAt, GTemplateDefine::ADVERTISEMENT_LATE_REWARD_TIME);
    });
    if (show == m_Show) EndRewardedVideo();
}

// The app is back while the ad still counts as open: a network that never says "closed"
// must not keep the session blocked and every later ad refused.
void GMediationAdsAdapter::OnApplicationPause(bool paused) {
    // Several returns to the app can start several of these timers. The first to fire moves the
    // stage on from Opened, and the rest then do nothing.
    if (!paused && m_ShowStage == ShowStage::Opened) StartCoroutine(IECloseAfterResume(m_Show));
}

engine::Sequence GMediationAdsAdapter::IECloseAfterResume(uint64_t show) {
    co_await engine::WaitForSecondsRealtime(GTemplateDefine::ADVERTISEMENT_CLOSE_AFTER_RESUME_TIME);
    if (show != m_Show || m_ShowStage != ShowStage::Opened) co_return;
    LogError(std::string("GMediationAdsAdapter - Show\n\tstatus:no_close, type:") + AdsTypeName(m_ShowType));
    // Uses the ordinary close handlers, so tracking, the insurance and the wait for a late reward
    // apply as after a real close.
    if (m_ShowType == AdsType::Interstitial) OnInterstitialClosed();
    else OnRewardedVideoClosed();
}

// Rewarded-video callbacks.

void GMediationAdsAdapter::OnRewardedVideoOpened() {
    // A repeated event, or one that follows the open time-out, is ignored; it would otherwise
    // restart the insurance clock or revive an ended show.
    if (!ShowPending(AdsType::RewardedVideo) || m_ShowStage != ShowStage::Accepted) return;
    m_ShowStage = ShowStage::Opened;
    if (Tracking()) Tracking()->TrackAdsShow(AdsType::RewardedVideo);
    // Raised for rewarded videos as well as interstitials, so both ways of ending a video lower it
    // again.
    mInterstitialShowing = true;
    mRewardedVideoShowing = true;
    // Clears a reward left by a stray event, since OnRewardedVideoRewarded sets the flag without
    // looking at the stage.
    mHaveRewarded = false;
    // Must be set before the insurance routine starts, because that routine measures from it.
    m_OpenedAt = engine::Time::UnscaledTime();
    StartCoroutine(IERewardInsurance(m_Show));
}

// Also accepts a close without an opening, so such a show still ends. A second close is ignored
// while the late reward is awaited.
void GMediationAdsAdapter::OnRewardedVideoClosed() {
    if (!ShowPending(AdsType::RewardedVideo) || m_ShowStage == ShowStage::Closed) return;
    // Repeats the insurance test because IERewardInsurance may have had no frame to run in while
    // the ad covered the app. Opened is required, as m_OpenedAt is otherwise not from this show.
    if (m_ShowStage == ShowStage::Opened && InsuranceRunOut()) mHaveRewarded = true;
    m_ShowStage = ShowStage::Closed;
    mInterstitialShowing = false;
    mRewardedVideoShowing = false;
    if (mHaveRewarded) {
        EndRewardedVideo();
        return;
    }
    m_ClosedAt = engine::Time::UnscaledTime();
    StartCoroutine(IELateReward(m_Show));
}

// The new availability is not passed on; listeners learn only that something changed.
void GMediationAdsAdapter::OnRewardedVideoAvailabilityChanged(bool) { GActionExtension::Execute(InternalEventOnRewardAdsChanged); }

// Only sets the flag, so reward and close may come in either order: the close handler finds it
// already set, or IELateReward picks it up afterwards.
void GMediationAdsAdapter::OnRewardedVideoRewarded() { mHaveRewarded = true; }

void GMediationAdsAdapter::OnRewardedVideoClicked() {
    if (Tracking()) Tracking()->TrackAdsClick(AdsType::RewardedVideo);
}

void GMediationAdsAdapter::OnRewardedVideoShowFailed(std::string error) {
    LogError("RewardedVideoAdShowFailedEvent " + error);
    FailShow(AdsType::RewardedVideo);
}

// Interstitial callbacks.

void GMediationAdsAdapter::OnInterstitialReady() { mInterstitialLoadState = AdsLoadState::Loaded; }

void GMediationAdsAdapter::OnInterstitialLoadFailed(std::string error) {
    // Only Downloading blocks RequestInterstitialAds, so the next request loads again.
    mInterstitialLoadState = AdsLoadState::Error;
    LogError("InterstitialAdLoadFailedEvent " + error);
}

void GMediationAdsAdapter::OnInterstitialOpened() {
    if (!ShowPending(AdsType::Interstitial) || m_ShowStage != ShowStage::Accepted) return;
    // Stops the open time-out from failing the show and lets a return to the app start the close
    // timer.
    m_ShowStage = ShowStage::Opened;
    mInterstitialShowing = true;
}

void GMediationAdsAdapter::OnInterstitialShowSucceeded() {
    // Interstitials are counted as shown here, rewarded videos when they open.
    if (Tracking()) Tracking()->TrackAdsShow(AdsType::Interstitial);
}

void GMediationAdsAdapter::OnInterstitialClicked() {
    if (Tracking()) Tracking()->TrackAdsClick(AdsType::Interstitial);
}

void GMediationAdsAdapter::OnInterstitialClosed() {
    // A close that follows the end of the show is neither tracked nor passed to the caller. One
    // without an opened event still ends a pending show.
    if (!ShowPending(AdsType::Interstitial)) return;
    if (Tracking()) Tracking()->TrackAdsComplete(AdsType::Interstitial, mIntersReason);
    EndInterstitial();
}

void GMediationAdsAdapter::OnInterstitialShowFailed(std::string error) {
    LogError("InterstitialAdShowFailedEvent " + error);
    FailShow(AdsType::Interstitial);
}

// Banner callbacks.

void GMediationAdsAdapter::OnBannerLoaded() {
    if (Tracking()) Tracking()->TrackAdsShow(AdsType::Banner);
    mBannerLoadState = AdsLoadState::Loaded;
    if (!mBannerVisibility) HideAdsBanner();  // a banner loaded while unwanted must not stay on screen
}

void GMediationAdsAdapter::OnBannerLoadFailed(std::string error) {
    // Error lets the next RequestBannerAds try again.
    mBannerLoadState = AdsLoadState::Error;
    LogError("BannerAdLoadFailedEvent " + error);
}

void GMediationAdsAdapter::OnBannerClicked() {
    if (Tracking()) Tracking()->TrackAdsClick(AdsType::Banner);
}
