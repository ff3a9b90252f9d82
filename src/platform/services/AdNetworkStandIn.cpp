/*
 * Plays the ad network as timed steps posted to the dispatcher, each of which changes the state
 * under mutex_, releases it and then raises the callbacks. Loads need Init first, and a show needs
 * an ad that has loaded. A show exists twice: show_ is the network's view, guarded by mutex_, and
 * shown_ is what the main thread has put on screen. MarkChanged links the two by raising a flag,
 * on which RunStage copies the state and opens or closes the screens. Taps and a person's earned
 * reward go back the other way, as posted steps carrying the show's id.
 */
#include "platform/services/AdNetworkStandIn.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/services/TestAdScreen.h"

namespace engine {

AdNetworkStandIn::AdNetworkStandIn(ServiceDispatcher& dispatcher, const ServiceScenario& scenario, bool interactive)
    : StandIn(kDescription, dispatcher, scenario), interactive_(interactive) {
    Engine::AddStage(FramePhase::PollInput, this);  // after the dispatcher's, which is made first
    Engine::AddWakeSource(this);
}

AdNetworkStandIn::~AdNetworkStandIn() {
    Engine::RemoveWakeSource(this);
    Engine::RemoveStage(FramePhase::PollInput, this);
    // Either screen may never have been created, since both are made on first use.
    if (TestAdScreen* screen = screen_.Get()) Destroy(screen->gameObject());
    if (TestBannerStrip* banner = banner_.Get()) Destroy(banner->gameObject());
}

std::string AdNetworkStandIn::AdvertiserId() const { return "00000000-0000-0000-0000-000000000000"; }

void AdNetworkStandIn::ValidateIntegration() { Log::Info("AdNetworkStandIn - integration: the test network, nothing to check"); }

void AdNetworkStandIn::Init(const std::string& appKey) {
    if (appKey.empty()) Log::Warning("AdNetworkStandIn - Init without an app key");
    {
        std::lock_guard lock(mutex_);
        // A second Init stops here, so only one chain of rewarded-video loads is started.
        if (inited_) return;
        inited_ = true;
    }
    LoadRewardedVideo();
}

// Banner.

void AdNetworkStandIn::LoadBanner(BannerSize, BannerPlacement placement) {
    uint64_t load;
    {
        std::lock_guard lock(mutex_);
        if (!inited_) {
            // The failure is posted rather than raised here because mutex_ is held: a handler that
            // called LoadBanner again would wait for the same mutex.
            Post(0, [this] { callbacks_.bannerLoadFailed(kNotInitialised); });
            return;
        }
        placement_ = placement;
        load = ++bannerLoad_;
    }
    Answer(
        kLoadBanner,
        [this, load] {
            {
                std::lock_guard lock(mutex_);
                // A newer LoadBanner or a DestroyBanner has moved bannerLoad_ on, so this fill
                // belongs to a banner that is no longer wanted.
                if (load != bannerLoad_) return;
                // The fill also sets bannerShown_, so a HideBanner made while the load was still
                // under way does not keep the banner hidden.
                bannerLoaded_ = bannerShown_ = true;
            }
            MarkChanged();
            callbacks_.bannerLoaded();
        },
        [this](const std::string& reason) { callbacks_.bannerLoadFailed(reason); });
}

void AdNetworkStandIn::DisplayBanner() {
    std::lock_guard lock(mutex_);
    bannerShown_ = true;
    MarkChanged();
}

void AdNetworkStandIn::HideBanner() {
    std::lock_guard lock(mutex_);
    bannerShown_ = false;
    MarkChanged();
}

void AdNetworkStandIn::DestroyBanner() {
    std::lock_guard lock(mutex_);
    ++bannerLoad_;
    bannerLoaded_ = bannerShown_ = false;
    MarkChanged();
}

// Interstitials and rewarded videos.

void AdNetworkStandIn::LoadInterstitial() {
    {
        std::lock_guard lock(mutex_);
        if (!inited_) {
            Post(0, [this] { callbacks_.interstitialLoadFailed(kNotInitialised); });
            return;
        }
    }
    Answer(
        kLoadInterstitial,
        [this] {
            {
                std::lock_guard lock(mutex_);
                interstitialReady_ = true;
            }
            callbacks_.interstitialReady();
        },
        [this](const std::string& reason) { callbacks_.interstitialLoadFailed(reason); });
}

bool AdNetworkStandIn::IsInterstitialReady() const {
    std::lock_guard lock(mutex_);
    return interstitialReady_;
}

void AdNetworkStandIn::ExpireInterstitial() {
    std::lock_guard lock(mutex_);
    interstitialReady_ = false;
}

bool AdNetworkStandIn::IsRewardedVideoAvailable() const {
    std::lock_guard lock(mutex_);
    return rewardedAvailable_;
}

// Success makes the video available and says so. A failure raises no callback; it only posts the
// next try, and this repeats until a load succeeds.
void AdNetworkStandIn::LoadRewardedVideo() {
    Answer(
        kLoadRewardedVideo,
        [this] {
            {
                std::lock_guard lock(mutex_);
                rewardedAvailable_ = true;
            }
            callbacks_.rewardedVideoAvailabilityChanged(true);
        },
        [this](const std::string&) { Post(kRewardedRetry, [this] { LoadRewardedVideo(); }); });
}

void AdNetworkStandIn::ShowInterstitial() { StartShow(false, kShowInterstitial); }

void AdNetworkStandIn::ShowRewardedVideo() { StartShow(true, kShowRewardedVideo); }

// Checks and uses up the ad under one lock, so two calls cannot both show the same one. A person's
// show gets only its opening posted here, and taps and the countdown do the rest; a scripted one
// has its whole course laid out by Play.
void AdNetworkStandIn::StartShow(bool rewarded, const ServiceCall& call) {
    uint64_t id;
    bool person = interactive_ && !Scripted(call);
    ServiceOutcome outcome;
    {
        std::lock_guard lock(mutex_);
        bool& ready = rewarded ? rewardedAvailable_ : interstitialReady_;
        if (!ready || show_.phase == Phase::Open) {
            auto& failed = rewarded ? callbacks_.rewardedVideoShowFailed : callbacks_.interstitialShowFailed;
            Post(0, [&failed] { failed(kNotReady); });
            return;
        }
        ready = false;  // a shown ad is used up
        id = ++lastShowId_;
        if (!person) outcome = Take(call);
        // The countdown starts at the opening, not at the show call, so a scripted ad with a delay
        // of 3 counts down 2.9 seconds.
        double length = person ? (rewarded ? kPersonRewardSeconds : kPersonSkipSeconds) : AdLength(outcome) - kOpenDelay;
        show_ = {id, rewarded, person, Phase::Waiting, length};
    }
    // Told before the ad opens, which comes kOpenDelay later.
    if (rewarded) Post(0, [this] { callbacks_.rewardedVideoAvailabilityChanged(false); });
    if (person) Post(kOpenDelay, [this, id] { Open(id); });
    else Play(id, rewarded, outcome);
}

// The minimum of 0.2 seconds keeps "rewarded", sent kRewardLead before the end, from being due
// before the opening at 0.1.
double AdNetworkStandIn::AdLength(const ServiceOutcome& outcome) { return std::max(outcome.delay, kOpenDelay + kRewardLead); }

// The scripted show: its delay is the ad's length from the show call.
void AdNetworkStandIn::Play(uint64_t id, bool rewarded, const ServiceOutcome& outcome) {
    // Nothing is posted, so the ad is used up without a callback. The show stays in Waiting, which
    // does not block a later show, but no new rewarded video is loaded, as that follows Close or
    // Fail.
    if (outcome.kind == ServiceOutcome::Kind::Hang) return;
    if (outcome.kind == ServiceOutcome::Kind::Failure) {
        Post(outcome.delay, [this, id, reason = outcome.reason] { Fail(id, reason); });
        return;
    }
    std::string_view play = outcome.play.empty() ? std::string_view(kShowPlays[0]) : std::string_view(outcome.play);
    double end = AdLength(outcome);
    Post(kOpenDelay, [this, id] { Open(id); });
    if (play == "failed_after_opened") {
        Post(end, [this, id] { Fail(id, "Show failed after it opened"); });
        return;
    }
    if (play == "no_close") {
        Post(end, [this, id] { Close(id, false); });
        return;
    }
    // With a delay of 5 the ad opens at 0.1, pays at 4.9 and closes at 5; rewarded_after_closed
    // pays at 5.5 instead. An interstitial never pays.
    if (rewarded && play != "closed_early")
        Post(play == "rewarded_after_closed" ? end + kLateReward : end - kRewardLead, [this, id] { Reward(id); });
    if (play == "click") Post(end / 2, [this, id] { Click(id); });
    Post(end, [this, id] { Close(id, true); });
    // The second Close finds the phase already None, so it repeats only "closed": no second
    // "ended" and no second load.
    if (play == "duplicate_close") Post(end, [this, id] { Close(id, true); });
}

void AdNetworkStandIn::Open(uint64_t id) {
    bool rewarded;
    {
        std::lock_guard lock(mutex_);
        // A later show has taken over, or this one is no longer waiting to open.
        if (show_.id != id || show_.phase != Phase::Waiting) return;
        show_.phase = Phase::Open;
        rewarded = show_.rewarded;
    }
    MarkChanged();
    if (rewarded) {
        // Raised with mutex_ released, because a handler may call back into this object and the
        // mutex is not recursive.
        callbacks_.rewardedVideoOpened();
        callbacks_.rewardedVideoStarted();
    } else {
        callbacks_.interstitialOpened();
        callbacks_.interstitialShowSucceeded();
    }
}

// A duplicate close is told again, as a faulty network would.
void AdNetworkStandIn::Close(uint64_t id, bool tell) {
    bool rewarded, wasOn;
    {
        std::lock_guard lock(mutex_);
        if (show_.id != id) return;
        wasOn = show_.phase != Phase::None;
        show_.phase = Phase::None;
        rewarded = show_.rewarded;
    }
    MarkChanged();
    // With tell false the show still ends and the app resumes, but the game hears nothing; a
    // rewarded video is still loaded for next time.
    if (tell && rewarded) {
        if (wasOn) callbacks_.rewardedVideoEnded();
        callbacks_.rewardedVideoClosed();
    } else if (tell) {
        callbacks_.interstitialClosed();
    }
    if (rewarded && wasOn) LoadRewardedVideo();
}

void AdNetworkStandIn::Fail(uint64_t id, const std::string& reason) {
    bool rewarded;
    {
        std::lock_guard lock(mutex_);
        // Waiting is accepted as well as Open, since a scripted failure outcome arrives without an
        // opening.
        if (show_.id != id || show_.phase == Phase::None) return;
        show_.phase = Phase::None;
        rewarded = show_.rewarded;
    }
    MarkChanged();
    if (rewarded) {
        callbacks_.rewardedVideoShowFailed(reason);
        LoadRewardedVideo();
    } else {
        callbacks_.interstitialShowFailed(reason);
    }
}

void AdNetworkStandIn::Reward(uint64_t id) {
    {
        std::lock_guard lock(mutex_);
        // The phase is not checked, because a late reward comes after the close. It is lost if
        // another show has started by then.
        if (show_.id != id) return;
    }
    if (clientSide_) callbacks_.rewardedVideoRewarded();
}

void AdNetworkStandIn::Click(uint64_t id) {
    bool rewarded;
    {
        std::lock_guard lock(mutex_);
        if (show_.id != id || show_.phase != Phase::Open) return;
        rewarded = show_.rewarded;
    }
    if (rewarded) callbacks_.rewardedVideoClicked();
    else callbacks_.interstitialClicked();
}

void AdNetworkStandIn::MarkChanged() {
    // The flag is set before the wake, so the loop finds it when it runs.
    changed_.store(true, std::memory_order_release);
    Engine::Wake();
}

// The screen, on the main thread.

bool AdNetworkStandIn::FullScreenAdOnScreen() const { return shown_.phase == Phase::Open; }

bool AdNetworkStandIn::BannerOnScreen() const {
    TestBannerStrip* banner = banner_.Get();
    return banner && banner->gameObject()->ActiveSelf();
}

void AdNetworkStandIn::RunStage(FramePhase) {
    // The flag is cleared before the state is read, so a change made during Apply raises it again
    // and is picked up at the next step.
    if (changed_.exchange(false, std::memory_order_acq_rel)) Apply();
    if (shown_.phase == Phase::Open) Countdown();
    // HandleTaps relies on this condition: it uses screen_ or banner_ without checking for null.
    if (shown_.phase == Phase::Open || BannerOnScreen()) HandleTaps();
}

void AdNetworkStandIn::Apply() {
    Show show;
    bool bannerOnScreen;
    BannerPlacement placement;
    {
        std::lock_guard lock(mutex_);
        // Copied under the lock and applied after it, so pausing the app and drawing do not run
        // with mutex_ held.
        show = show_;
        bannerOnScreen = bannerLoaded_ && bannerShown_;
        placement = placement_;
    }
    ApplyFullScreen(show);
    ApplyBanner(bannerOnScreen, placement);
}

// The ad's own screen covers the app: it pauses while the ad is open and comes back after.
void AdNetworkStandIn::ApplyFullScreen(const Show& show) {
    bool open = show.phase == Phase::Open;
    // A banner change also leads here; the same show still open must not restart its countdown or
    // pause the app again. If one show closed and another opened between two steps, the ids
    // differ, and the old one is taken down first.
    if (open == (shown_.phase == Phase::Open) && show.id == shown_.id) return;
    if (shown_.phase == Phase::Open) {
        shown_.phase = Phase::None;
        screen_->Close();
        Engine::SendApplicationPause(false);
    }
    if (!open) return;
    if (!screen_) screen_ = TestAdScreen::Create();
    shown_ = show;
    shownSince_ = Time::UnscaledTime();
    // No countdown gives -1, so the first Countdown always writes its text.
    countdownShown_ = -1;
    earnedSent_ = false;
    screen_->Open(show.rewarded);
    // A person can close a rewarded video at once, giving up the reward; an interstitial's close
    // control waits for Countdown.
    screen_->SetCloseShown(show.rewarded && show.person);
    Engine::SendApplicationPause(true);
}

void AdNetworkStandIn::ApplyBanner(bool onScreen, BannerPlacement placement) {
    if (onScreen && !banner_) banner_ = TestBannerStrip::Create();
    if (!banner_) return;
    if (onScreen) banner_->Show(placement);
    else banner_->Hide();
}

// A person's rewarded video pays once its countdown has run; a person's interstitial can be
// closed once its countdown has run. A scripted ad only shows the time it has left.
double AdNetworkStandIn::CountdownLeft() const { return shown_.length - (Time::UnscaledTime() - shownSince_); }

// Time until the displayed second changes: with 4.3 seconds left the text reads 5, and 0.3 seconds
// later it turns to 4. Once the countdown has run there is nothing left to wake for.
double AdNetworkStandIn::SecondsUntilDue() const {
    double left = CountdownLeft();
    if (shown_.phase != Phase::Open || left <= 0) return Engine::kNever;
    return left - std::floor(left);
}

void AdNetworkStandIn::Countdown() {
    double left = CountdownLeft();
    int seconds = left > 0 ? static_cast<int>(std::ceil(left)) : 0;
    if (seconds == countdownShown_) return;
    countdownShown_ = seconds;
    if (shown_.rewarded) {
        screen_->SetCountdown(seconds > 0 ? "Reward in " + std::to_string(seconds) : "Reward earned");
        // Play already posts a scripted show's reward, so only a person's is posted here.
        if (seconds == 0 && shown_.person && !earnedSent_) {
            earnedSent_ = true;
            Post(0, [this, id = shown_.id] { Reward(id); });
        }
    } else {
        screen_->SetCountdown(seconds > 0 ? "Close in " + std::to_string(seconds) : "");
        if (seconds == 0 && shown_.person) screen_->SetCloseShown(true);
    }
}

void AdNetworkStandIn::HandleTaps() {
    for (const Touch& touch : Input::Touches()) {
        if (touch.phase != TouchPhase::Ended) continue;
        if (shown_.phase == Phase::Open) {
            // A scripted ad swallows taps, and they do not reach a banner either.
            if (!shown_.person) continue;
            TestAdScreen::Hit hit = screen_->HitAt(touch.position);
            // Copied because shown_ may hold another show by the time the posted step runs.
            uint64_t id = shown_.id;
            if (hit == TestAdScreen::Hit::Close) Post(0, [this, id] { Close(id, true); });
            else if (hit == TestAdScreen::Hit::Ad) Post(0, [this, id] { Click(id); });
        } else if (banner_->HitAt(touch.position)) {
            Post(0, [this] {
                callbacks_.bannerClicked();
                callbacks_.bannerLeftApplication();
            });
        }
    }
}

}  // namespace engine
