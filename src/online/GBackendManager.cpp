/*
 * Gives the game sign-in, naming, score and leaderboard calls on top of the backend client, and
 * keeps the chosen user name in the save file. Updates are sent and their outcome is only logged.
 * Sign-ins and leaderboard reads instead share a Pending between the client's reply, written by
 * Fill, and a coroutine that waits in IEWait and then runs the success or fail action.
 * OnInitialize has to set the address before a request can go out, and calls other than the
 * sign-ins need a session.
 */
#include "online/GBackendManager.h"

#include <utility>

#include "framework/GSaveGameManager.h"
#include "framework/GTemplateDefine.h"
#include "framework/GUpdateManager.h"
#include "framework/GUtility.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Time.h"

namespace {

constexpr const char* kTag = "[GBackendManager]";

void Info(const std::string& line) { engine::Log::Info(kTag + line); }
void Error(const std::string& line) { engine::Log::Error(kTag + line); }

}  // namespace

// Only stores the value; the client gets it in OnInitialize, so a later call has no effect until
// that runs again.
void GBackendManager::SetAddressOverride(std::string address) { addressOverride_ = std::move(address); }

void GBackendManager::OnInitialize() {
    if (GSaveGameManager* save = GSaveGameManager::Instance()) save->AddSync(this);
    // A non-empty override wins over the address in the preferences. If both are empty the client
    // has no backend and its calls fail with "no_backend".
    client_.SetAddress(addressOverride_.empty() ? engine::Preferences::GetString(GTemplateDefine::PREFERENCE_KEY_BACKEND_ADDRESS)
                                                : addressOverride_);
}

void GBackendManager::Load(ISaveHandler& handler) { userName_ = handler.Load(GTemplateDefine::USER_KEY_BACKEND_USER_NAME, ""); }

void GBackendManager::Save(ISaveHandler& handler) { handler.Save(GTemplateDefine::USER_KEY_BACKEND_USER_NAME, userName_); }

void GBackendManager::StartSequence(engine::Sequence sequence) {
    if (GUpdateManager* host = GUpdateManager::Instance()) host->StartCoroutine(std::move(sequence));
}

// Shared ownership lets the coroutine and the reply end in either order: a reply arriving after
// the coroutine has finished still has a valid object to look at.
template <class T>
std::shared_ptr<GBackendManager::Pending<T>> GBackendManager::Wait() {
    return std::make_shared<Pending<T>>();
}

template <class T>
online::BackendClient::Reply<T> GBackendManager::Fill(std::shared_ptr<Pending<T>> pending) {
    return [pending](std::optional<online::BackendError> error, T value) {
        if (pending->done) return;  // already timed out
        // The result is written before done is raised, because done is what the waiting coroutine
        // tests.
        pending->error = std::move(error);
        pending->value = std::move(value);
        pending->done = true;
    };
}

// The caller's frame keeps pending alive. Like every sequence here its locals live at the
// top and its waits are named, capturing plain pointers: the compiler we build with
// destroys temporaries and inner-block locals that span a suspension twice.
template <class T>
engine::Sequence GBackendManager::IEWait(Pending<T>* pending) {
    // The deadline is fixed once, before the wait, so repeated checks do not push it back.
    double giveUp = engine::Time::UnscaledTime() + GTemplateDefine::BACKEND_TIME_OUT;
    engine::WaitUntil answered([pending, giveUp] { return pending->done || engine::Time::UnscaledTime() >= giveUp; });
    co_await answered;
    // An answer that arrived by the time the wait ends wins, even if the limit has passed as well.
    if (pending->done) co_return;
    // Raising done here makes Fill drop a late reply, so the time-out error cannot be overwritten
    // while the coroutine goes on to use it.
    pending->done = true;
    pending->error = online::BackendError{"time_out", "no answer within the time limit"};
}

// The name is kept and marked for saving even when signed out. The login check comes first because
// a rename while offline is ordinary and should not log the error that UpdateUserDisplayName
// would.
void GBackendManager::SetUserName(const std::string& userName) {
    Info(" SetUserName - userName: " + userName);
    DataChanged = true;
    userName_ = userName;
    if (IsLogin()) UpdateUserDisplayName(userName);
}

void GBackendManager::UpdateUserDisplayName(const std::string& userName) {
    Info(" UpdateUserDisplayName - userName: " + userName);
    if (!IsLogin()) {
        Error(" UpdateUserDisplayName -- error - message: not_login");
        return;
    }
    // Capturing this relies on the client being a member: once it is destroyed, it drops answers
    // still to come.
    client_.UpdateUserTitleDisplayName(userName, [this](std::optional<online::BackendError> error, std::string stored) {
        if (error) {
            Error(" UpdateUserDisplayName -- error - message: " + error->message);
            return;
        }
        // The service's version of the name is kept apart from userName_, which stays as the
        // player entered it.
        serviceDisplayName_ = stored;
        Info(" UpdateUserDisplayName -- success - name: " + stored);
    });
}

// The caller learns nothing of the outcome: a refusal or failure ends in the log and is not tried
// again.
void GBackendManager::UpdateAvatarUrl(const std::string& url) {
    Info(" UpdateAvatarUrl - url: " + url);
    if (!IsLogin()) {
        Error(" UpdateAvatarUrl -- error - message: not_login");
        return;
    }
    client_.UpdateAvatarUrl(url, [](std::optional<online::BackendError> error) {
        if (error) Error(" UpdateAvatarUrl -- error - message: " + error->message);
        else Info(" UpdateAvatarUrl -- success");
    });
}

void GBackendManager::PostScore(const std::string& leaderboardName, int score) {
    Info(" PostScore - leaderboardName: " + leaderboardName + ", score: " + std::to_string(score));
    if (!IsLogin()) {
        Error(" PostScore -- error - message: not_login");
        return;
    }
    // The name is captured by value, since the caller's string may be gone when the answer comes.
    client_.UpdatePlayerStatistic(leaderboardName, score, [leaderboardName](std::optional<online::BackendError> error) {
        if (error) Error(" PostScore -- error - leaderboardName: " + leaderboardName + ", message: " + error->message);
        else Info(" PostScore -- success");
    });
}

// The request goes out before the waiting starts. With no address the reply fills pending at once,
// and the wait then finds it done. The true asks the service to create an account if needed.
void GBackendManager::LoginWithDeviceID(Action successCallback, Action failCallback) {
    Info(" LoginWithDeviceID");
    auto pending = Wait<online::SignInResult>();
    client_.LoginWithCustomId(GUtility::GetUDID(), true, engine::Device::SystemCountry(), Fill(pending));
    StartSequence(IELogin("LoginWithDeviceID", pending, std::move(successCallback), std::move(failCallback)));
}

void GBackendManager::LoginWithSocialToken(const std::string& accessToken, Action successCallback, Action failCallback) {
    Info(" LoginWithSocialToken");  // the token itself never reaches a log
    auto pending = Wait<online::SignInResult>();
    client_.LoginWithSocialToken(accessToken, true, engine::Device::SystemCountry(), Fill(pending));
    StartSequence(IELogin("LoginWithSocialToken", pending, std::move(successCallback), std::move(failCallback)));
}

// Parameters are taken by value because they must last across the wait. The name is a bare
// pointer, so pass a string literal or something else that outlives the coroutine.
engine::Sequence GBackendManager::IELogin(const char* name, std::shared_ptr<Pending<online::SignInResult>> pending,
                                          Action success, Action fail) {
    co_await IEWait(pending.get());
    if (pending->error) {
        std::string line = std::string(" ") + name + " -- error - message: " + pending->error->message;
        // Without an address the game plays offline, as it may: chatter, not an error.
        if (pending->error->code == "no_backend") Info(line);
        else Error(line);
        GActionExtension::Execute(fail);
        co_return;
    }
    // Empty when the service sent no profile with the sign-in.
    serviceDisplayName_ = pending->value.Profile.DisplayName;
    Info(std::string(" ") + name + " -- success");
    GActionExtension::Execute(success);
}

void GBackendManager::GetLeaderboard(const std::string& leaderboardName,
                                     std::function<void(std::vector<Entry>)> successCallback, Action failCallback) {
    Info(" GetLeaderboard - leaderboardName: " + leaderboardName);
    StartSequence(IEGetLeaderboard(leaderboardName, std::move(successCallback), std::move(failCallback)));
}

// The name is a copy because a reference could dangle once the caller returns while the coroutine
// is suspended.
engine::Sequence GBackendManager::IEGetLeaderboard(std::string leaderboardName,
                                                   std::function<void(std::vector<Entry>)> success, Action fail) {
    auto pending = Wait<std::vector<Entry>>();
    // The session is checked when the coroutine runs, so a signed-out caller gets its fail action
    // from here as well.
    if (!IsLogin()) {
        Error(" GetLeaderboard -- error - message: not_login");
        GActionExtension::Execute(fail);
        co_return;
    }
    // Asks for one page from the top, position 0, with the same limit that the answer is checked
    // against.
    client_.GetLeaderboard(leaderboardName, 0, GTemplateDefine::BACKEND_LEADERBOARD_MAX_RESULTS, Fill(pending));
    co_await IEWait(pending.get());
    if (pending->error) {
        Error(" GetLeaderboard -- error - message: " + pending->error->message);
        GActionExtension::Execute(fail);
        co_return;
    }
    Info(" GetLeaderboard -- success");
    // An empty board also counts as success, so the callback must cope with an empty list.
    GActionExtension::Execute(success, std::move(pending->value));
}

void GBackendManager::GetMyRank(const std::string& leaderboardName, std::function<void(Entry)> successCallback,
                                Action failCallback) {
    Info(" GetMyRank - leaderboardName: " + leaderboardName);
    StartSequence(IEGetMyRank(leaderboardName, std::move(successCallback), std::move(failCallback)));
}

engine::Sequence GBackendManager::IEGetMyRank(std::string leaderboardName, std::function<void(Entry)> success,
                                              Action fail) {
    auto pending = Wait<std::vector<Entry>>();
    if (!IsLogin()) {
        Error(" GetMyRank -- error - message: not_login");
        GActionExtension::Execute(fail);
        co_return;
    }
    // Asks for a single entry around the player, which should be the player's own.
    client_.GetLeaderboardAroundPlayer(leaderboardName, 1, Fill(pending));
    co_await IEWait(pending.get());
    if (pending->error) {
        Error(" GetMyRank -- error - message: " + pending->error->message);
        GActionExtension::Execute(fail);
    } else if (pending->value.size() != 1) {
        // Both none and several end here: the client lets a page of 3 through although 1 was asked
        // for, and then no entry can be taken as the player's.
        Error(" GetMyRank -- error - message: no_record");
        GActionExtension::Execute(fail);
    } else {
        Info(" GetMyRank -- success");
        GActionExtension::Execute(success, std::move(pending->value.front()));
    }
}
