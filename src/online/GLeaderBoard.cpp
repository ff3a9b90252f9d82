/*
 * Turns the platform leaderboard's callback answers into sequences and queued actions on the
 * update manager. SignIn blocks the session and input and starts IESignIn, which waits for an
 * answer or the deadline and then queues the input release, the callback and the delayed session
 * release. Platform answers pass through GUpdateManager::Enqueue before they touch any state.
 * WasSignIn is the saved part; the other two flags start false in each run.
 */
#include "online/GLeaderBoard.h"

#include <memory>

#include "framework/GCheat.h"
#include "framework/GSaveGameManager.h"
#include "framework/GSession.h"
#include "framework/GUpdateManager.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/services/Services.h"
#include "ui/GInputBlocker.h"

namespace {

void Chatter(const std::string& line) {
    if (GCheat::IsEnabled()) engine::Log::Info(line);
}

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

void Start(engine::Sequence sequence) {
    if (GUpdateManager* host = GUpdateManager::Instance()) host->StartCoroutine(std::move(sequence));
}

}  // namespace

void GLeaderBoard::OnInitialize() {
    if (GSaveGameManager* save = GSaveGameManager::Instance()) save->AddSync(this);
}

void GLeaderBoard::Load(ISaveHandler& handler) {
    WasSignIn = handler.Load(GTemplateDefine::USER_KEY_LEADER_BOARD_WAS_SIGN_IN, false);
}

void GLeaderBoard::Save(ISaveHandler& handler) { handler.Save(GTemplateDefine::USER_KEY_LEADER_BOARD_WAS_SIGN_IN, WasSignIn); }

void GLeaderBoard::SignIn(Action callback) {
    Chatter("GLeaderboard - SignIn Start");
    // Only the first request marks the save as changed; later calls find the flag already set.
    if (!WasSignIn) {
        WasSignIn = true;
        DataChanged = true;
    }
    // This path runs the callback inside the call itself and returns before anything is blocked,
    // so there is nothing to release.
    if (IsSignIn) {
        Chatter("GLeaderboard - SignIn End\n\tstatus:already_sign_in");
        GActionExtension::Execute(callback);
        return;
    }
    TrySignIn = true;
    // Both blocks are undone at the end of IESignIn: input by a queued action, the session by
    // IEUnBlockSession.
    if (GSession* session = GSession::Instance()) session->Block();
    GInputBlocker::Block();
    Start(IESignIn(std::move(callback)));
}

engine::Sequence GLeaderBoard::IESignIn(Action callback) {
    struct Answer {
        bool done = false;
        bool success = false;
    };
    // Shared with the platform's callback, which may still arrive after this sequence has given up
    // and ended.
    auto answer = std::make_shared<Answer>();
    engine::Services::PlatformLeaderboard().AuthenticateLocalPlayer([answer](bool success) {
        GUpdateManager::Enqueue(Action([answer, success] {
            if (answer->done) return;
            answer->success = success;
            answer->done = true;
        }));
    });
    // Named, capturing a plain pointer: the compiler we build with destroys a temporary
    // that spans a suspension twice.
    Answer* waiting = answer.get();
    // Unscaled time keeps the limit independent of the game's time scale: a wait begun at 100 s
    // gives up at 130 s.
    double giveUp = engine::Time::UnscaledTime() + GTemplateDefine::LEADER_BOARD_AUTHENTICATION_TIME_OUT;
    engine::WaitUntil answered([waiting, giveUp] { return waiting->done || engine::Time::UnscaledTime() >= giveUp; });
    co_await answered;
    answer->done = true;  // a late answer changes nothing
    // After a timeout success still has its initial false, so silence and a refusal end alike.
    IsSignIn = answer->success;
    Chatter(std::string("GLeaderboard - SignIn End\n\tstatus:ok") + "\n\tsuccess:" + TrueFalse(IsSignIn));
    GUpdateManager::Enqueue(Action([] { GInputBlocker::UnBlock(); }));
    GUpdateManager::Enqueue(callback);
    GUpdateManager::Enqueue(IEUnBlockSession());
}

engine::Sequence GLeaderBoard::IEUnBlockSession() {
    co_await engine::WaitForFrames(GTemplateDefine::LEADER_BOARD_UNBLOCK_FRAMES);
    if (GSession* session = GSession::Instance()) session->UnBlock();
}

void GLeaderBoard::PostScore(int64_t score, const std::string& Id) {
    Chatter("GLeaderboard - PostScore Start\n\tscore:" + std::to_string(score) + "\n\tid:" + Id);
    engine::Services::PlatformLeaderboard().ReportScore(score, Id, [](bool success) {
        GUpdateManager::Enqueue(Action([success] {
            Chatter(std::string("GLeaderboard - PostScore End\n\tsuccess:") + TrueFalse(success));
        }));
    });
}

void GLeaderBoard::ShowLeaderBoard() {
    // Once a sign-in has been tried, the screen opens without asking again, even if that try
    // failed. The callback carries no result, so Show also follows a failed first sign-in.
    if (IsSignIn || TrySignIn) Show();
    else SignIn([this] { Show(); });
}

void GLeaderBoard::Show() {
    Chatter("GLeaderboard - ShowLeaderBoard");
    // Showing the system's screen needs its own session block, paired with the IEUnBlockSession
    // started below.
    if (GSession* session = GSession::Instance()) session->Block();
    engine::Services::PlatformLeaderboard().ShowLeaderboardUI();
    Start(IEUnBlockSession());
}
