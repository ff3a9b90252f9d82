/*
 * Turns the app's lifecycle into a session count. OnInitialize registers the object with the save
 * store, whose load has to run before OnStart, because Load overwrites the total that OnStart then
 * raises. A return from the background starts a short coroutine that counts only if no block is
 * held when it ends. Both paths meet in IncreaseSession, which raises the total, marks it for
 * saving, then reports to analytics and the listeners.
 */
#include "framework/GSession.h"

#include <algorithm>
#include <limits>

#include "framework/GCheat.h"
#include "framework/GSaveGameManager.h"
#include "framework/GTemplateDefine.h"
#include "framework/GTrackingManager.h"
#include "framework/GUpdateManager.h"
#include "platform/Log.h"

const char* GSessionTypeName(GSessionType type) { return type == GSessionType::OpenGame ? "OpenGame" : "ResumeGame"; }

void GSession::UnBlock() {
    --counter_;
    if (counter_ < 0 && GCheat::IsEnabled()) engine::Log::Error("GSession - UnBlock\n\tstatus:negative_counter");
}

void GSession::Remove(ISessionListener* listener) {
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it != listeners_.end()) listeners_.erase(it);
}

void GSession::IncreaseSession(GSessionType sessionType) {
    // A hand-edited total at the top of the range stays there instead of wrapping.
    if (session_ < std::numeric_limits<int32_t>::max()) ++session_;
    DataChanged = true;
    Track();
    // The size is read again on each pass, so a listener may add another from its callback; the
    // new one is called in this same round.
    for (size_t i = 0; i < listeners_.size(); ++i) listeners_[i]->OnSessionChanged(sessionType);
    if (GCheat::IsEnabled())
        engine::Log::Info("GSession - IncreaseSession\n\tsession:" + std::to_string(session_) + ", type:" + GSessionTypeName(sessionType));
}

void GSession::Track() {
    GTrackingManager* tracking = GTrackingManager::Instance();
    if (!tracking) return;
    tracking->TrackEvent(GTemplateDefine::SESSION_LOG_EVENT_INCREASE);
    const auto& milestones = GTemplateDefine::SESSION_TRACK_LIST;
    if (std::find(milestones.begin(), milestones.end(), session_) == milestones.end()) return;
    std::string name = GTemplateDefine::SESSION_LOG_EVENT_FORMAT;
    // Session 10 becomes "user_play_SS_10". The format must keep its "{0}", as replace throws when
    // find gives npos.
    name.replace(name.find("{0}"), 3, std::to_string(session_));
    tracking->TrackEvent(name);
}

void GSession::Load(ISaveHandler& handler) { session_ = handler.Load(GTemplateDefine::USER_KEY_SESSION, int32_t{0}); }

void GSession::Save(ISaveHandler& handler) { handler.Save(GTemplateDefine::USER_KEY_SESSION, session_); }

void GSession::OnInitialize() { GSaveGameManager::Instance()->AddSync(this); }

void GSession::OnStart() { IncreaseSession(GSessionType::OpenGame); }

void GSession::DoApplicationPause(bool pauseStatus) {
    if (pauseStatus) return;
    GUpdateManager::Instance()->StartCoroutine(IEResume());
}

engine::Sequence GSession::IEResume() {
    // A hand-over that ends with the return still holds its block for these frames.
    co_await engine::WaitForFrames(kResumeCheckFrames);
    // The counter is read after the wait, so a Block taken during those frames also keeps the
    // return from counting.
    if (counter_ <= 0) IncreaseSession(GSessionType::ResumeGame);
}
