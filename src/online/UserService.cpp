/*
 * Signs the player in through the backend client and posts the star count once a sign-in holds.
 * Refresh is the entry point: signed in, it posts; otherwise it starts a device or a social
 * sign-in, and each of these calls Refresh again when it succeeds. IsLoginProcessing keeps Refresh
 * from starting a second sign-in while one runs, and m_LastPostedScore keeps an unchanged count
 * from being posted twice. The display name lives in the backend client, not here. Leaderboards
 * are read by a separate sequence that waits for two answers and then makes one callback.
 */
#include "online/UserService.h"

#include <cstdio>
#include <memory>

#include "economy/GCurrency.h"
#include "economy/GCurrencyManager.h"
#include "framework/GActionExtension.h"
#include "framework/GSaveGameManager.h"
#include "framework/GUpdateManager.h"
#include "framework/GUtility.h"
#include "framework/GameDefine.h"
#include "online/GBackendManager.h"
#include "online/GSocialManager.h"
#include "online/InputRules.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "ui/GLoadingManager.h"
#include "ui/HomeHooks.h"

namespace {

constexpr const char* kTag = "[UserService]";

void Info(const std::string& line) { engine::Log::Info(kTag + line); }
void Error(const std::string& line) { engine::Log::Error(kTag + line); }

GBackendManager* Backend() { return GBackendManager::Instance(); }
// True only when the backend exists and is signed in, so code behind this check may use Backend()
// without a null test.
bool BackendSignedIn() { return Backend() && Backend()->IsLogin(); }

}  // namespace

const std::string& UserService::UserName() const {
    // The method returns a reference, so the empty name needs an object that outlives the call.
    static const std::string kNone;
    return Backend() ? Backend()->UserName() : kNone;
}

// Clears the hook, so the home screen does not call into a service that is gone.
UserService::~UserService() { HomeHooks::UserServiceRefresh = nullptr; }

void UserService::OnInitialize() {
    if (GSaveGameManager* save = GSaveGameManager::Instance()) save->AddSync(this);
    // Every entry of the home screen signs in again until a sign-in holds, then posts.
    HomeHooks::UserServiceRefresh = [] {
        if (UserService* users = UserService::Instance()) users->Refresh();
    };
}

// -1 stands for no sign-in method recorded yet; Refresh then takes the device path unless the
// social network is already signed in.
void UserService::Load(ISaveHandler& handler) { LoginMethod = handler.Load(GameDefine::USER_DATA_KEY_USER_LOGIN_METHOD, -1); }

void UserService::Save(ISaveHandler& handler) { handler.Save(GameDefine::USER_DATA_KEY_USER_LOGIN_METHOD, LoginMethod); }

void UserService::SetLoginMethod(int value) {
    Info(" SetLoginMethod - value: " + std::to_string(value));
    LoginMethod = value;
    // Set even when the value is the one already held.
    DataChanged = true;
}

void UserService::RandomUserName() {
    char name[16];
    // Pads with zeros to five digits: 42 gives Player00042, 11 characters and the terminator,
    // which fits the 16 bytes.
    std::snprintf(name, sizeof name, "Player%05d", engine::Random::Range(0, 100000));
    SetUserName(name);
}

void UserService::SetUserName(const std::string& userName) {
    if (GBackendManager* backend = Backend()) backend->SetUserName(userName);
}

// Gives 0 when the currency manager or the star currency does not exist, so callers need no check
// of their own.
int UserService::StarCount() {
    GCurrencyManager* currencies = GCurrencyManager::Instance();
    GCurrency* star = currencies ? currencies->Get(GameDefine::CURRENCY_NAME_STAR) : nullptr;
    return star ? star->Value() : 0;
}

void UserService::LoginWithDeviceID() {
    GBackendManager* backend = Backend();
    if (IsLoginProcessing || !backend) return;
    // Set before the request: if the answer came during the call, setting it afterwards would
    // leave the flag on and block later sign-ins.
    IsLoginProcessing = true;
    backend->LoginWithDeviceID([this] { OnDeviceSignIn(); }, [this] { IsLoginProcessing = false; });
}

void UserService::OnDeviceSignIn() {
    IsLoginProcessing = false;
    SetLoginMethod(LOGIN_METHOD_DEVICE);
    // A new sign-in forgets the last posted score, so the Refresh below posts even an unchanged
    // count.
    m_LastPostedScore.reset();
    GBackendManager* backend = Backend();
    if (UserName().empty()) RandomUserName();
    // A name chosen while signed out reaches the service now.
    else if (UserName() != backend->ServiceDisplayName()) backend->UpdateUserDisplayName(UserName());
    // Refresh starts another sign-in when the backend is not signed in; the check keeps this
    // answer from setting off a loop.
    if (BackendSignedIn()) Refresh();
}

void UserService::LoginSocial() {
    if (IsLoginProcessing) return;
    if (GUpdateManager* host = GUpdateManager::Instance()) host->StartCoroutine(IELoginSocial());
}

// As in every sequence here, locals live at the top and waits are named, capturing
// plain pointers: the compiler we build with destroys temporaries and inner-block locals
// that span a suspension twice.
engine::Sequence UserService::IELoginSocial() {
    GSocialManager* social = GSocialManager::Instance();
    GLoadingManager* overlay = GLoadingManager::Instance();
    auto socialAnswer = std::make_shared<std::optional<bool>>();
    auto backendAnswer = std::make_shared<std::optional<bool>>();
    std::optional<bool>* socialDone = socialAnswer.get();
    std::optional<bool>* backendDone = backendAnswer.get();
    engine::WaitUntil socialAnswered([socialDone] { return socialDone->has_value(); });
    engine::WaitUntil backendAnswered([backendDone] { return backendDone->has_value(); });
    std::string token;
    bool signedIn = social != nullptr;

    IsLoginProcessing = true;
    // A player already signed in to the social network skips this stage and goes straight to the
    // token.
    if (social && !social->IsLogin()) {
        if (overlay) overlay->Show(GameDefine::TEXT_LOADING);
        social->SignIn({}, [socialAnswer] { *socialAnswer = true; }, [socialAnswer] { *socialAnswer = false; });
        co_await socialAnswered;
        signedIn = **socialDone;
        if (overlay && !signedIn) overlay->Hide(GameDefine::TEXT_SIGN_IN_FAILED);
        else if (overlay) overlay->InstantHide();
    }
    if (signedIn) token = social->AccessToken();
    // The backend needs the token: a login that left none is a failed sign-in.
    if (signedIn && token.empty()) Error(" LoginSocial -- error - message: no_token");
    if (!token.empty() && Backend()) {
        Backend()->LoginWithSocialToken(token, [backendAnswer] { *backendAnswer = true; },
                                        [backendAnswer] { *backendAnswer = false; });
        co_await backendAnswered;
    }
    // The backend answer stays empty when no token was obtained or no backend exists; value_or
    // turns that into a failure, so a missing network, a refused sign-in and a missing token all
    // add to m_SocialFailures.
    if (backendDone->value_or(false)) {
        SetLoginMethod(LOGIN_METHOD_SOCIAL);
        m_LastPostedScore.reset();
        TakeSocialProfile();
    } else {
        ++m_SocialFailures;
    }
    // Cleared on success and failure alike, and before Refresh, which returns early while it is
    // set and the backend is signed out.
    IsLoginProcessing = false;
    if (BackendSignedIn()) Refresh();
}

// Called only after a social sign-in, so the social manager is used without a null check. The
// avatar is sent on without waiting for the name to arrive.
void UserService::TakeSocialProfile() {
    GSocialManager* social = GSocialManager::Instance();
    // Fills in a random name only when there is none, so a failed or refused profile name leaves
    // the present one alone.
    auto fallBack = [this] {
        if (UserName().empty()) RandomUserName();
    };
    social->GetName(
        [fallBack](std::string name) {
            std::optional<std::string> accepted = online::NormalizeDisplayName(name);
            if (accepted) {
                if (GBackendManager* backend = Backend()) backend->SetUserName(*accepted);
                return;
            }
            Error(" LoginSocial -- error - message: the profile's first name breaks the name rule");
            fallBack();
        },
        fallBack);
    if (GBackendManager* backend = Backend()) backend->UpdateAvatarUrl(social->AvatarURL());
}

// The order of the tests matters: a live session posts, a running sign-in is left alone, and only
// then is a new one chosen.
void UserService::Refresh() {
    if (BackendSignedIn()) {
        CheckAndPostScore();
        return;
    }
    if (IsLoginProcessing) return;
    GSocialManager* social = GSocialManager::Instance();
    if ((social && social->IsLogin()) || LoginMethod == LOGIN_METHOD_SOCIAL) {
        // With a limit of 2, the second failure brings the counter to 2 and the next call stops
        // here. It does not turn to the device sign-in, which would replace the recorded social
        // method.
        if (m_SocialFailures >= SOCIAL_ATTEMPTS_PER_RUN) {
            Error(" Refresh -- error - message: social_sign_in_rests_until_the_next_run");
            return;
        }
        LoginSocial();
    } else {
        LoginWithDeviceID();
    }
}

void UserService::CheckAndPostScore() {
    if (!BackendSignedIn()) return;
    int score = StarCount();
    // An empty optional equals no number, so the first call after a sign-in posts even a count of
    // 0.
    if (m_LastPostedScore == score) return;
    m_LastPostedScore = score;
    PostScoreAllTime(score);
    PostScoreMonthly(score);
    PostScoreWeekly(score);
}

// The three posts use the backend unchecked; CheckAndPostScore has tested it before calling them.
void UserService::PostScoreAllTime(int score) { Backend()->PostScore(LEADERBOARD_GLOBAL_KEY, score); }
void UserService::PostScoreMonthly(int score) { Backend()->PostScore(LEADERBOARD_MONTHLY_KEY, score); }
void UserService::PostScoreWeekly(int score) { Backend()->PostScore(LEADERBOARD_WEEKLY_KEY, score); }

void UserService::GetLeaderboard(const std::string& leaderboardName, IGLoading* loading, Complete complete) {
    if (GUpdateManager* host = GUpdateManager::Instance())
        host->StartCoroutine(IEGetLeaderboard(leaderboardName, loading, std::move(complete)));
}

// The top ten and the player's own entry, asked for together.
void UserService::RequestBoth(const std::string& leaderboardName, const std::shared_ptr<LeaderboardLoad>& load) {
    GBackendManager* backend = Backend();
    backend->GetLeaderboard(
        leaderboardName,
        [load](std::vector<Entry> list) {
            Info(" GetLeaderboard -- success get_leaderboard");
            load->list = std::move(list);
            // Only the top list decides success. When the player's own entry fails, the list is
            // still delivered and own stays empty.
            load->success = load->topDone = true;
        },
        [load] {
            Error(" GetLeaderboard -- error - message: get_leaderboard_fail");
            load->topDone = true;
        });
    backend->GetMyRank(
        leaderboardName,
        [load](Entry own) {
            Info(" GetLeaderboard -- success get_myrank");
            load->own = std::move(own);
            load->ownDone = true;
        },
        [load] {
            Error(" GetLeaderboard -- error - message: get_myrank_fail");
            load->ownDone = true;
        });
}

// The name is taken by value because the sequence can outlive the caller's string across the wait.
engine::Sequence UserService::IEGetLeaderboard(std::string leaderboardName, IGLoading* loading, Complete complete) {
    auto load = std::make_shared<LeaderboardLoad>();
    LeaderboardLoad* state = load.get();
    engine::WaitUntil bothAnswered([state] { return state->topDone && state->ownDone; });

    Info(" GetLeaderboard - leaderboardName: " + leaderboardName);
    if (!loading) loading = GLoadingManager::Instance();
    if (loading) loading->Show(GameDefine::TEXT_LOADING);
    // Without a session or a connection nothing is requested and the wait is skipped, since no
    // callback would end it. The code below still runs, so complete is called with an empty list
    // and no own entry.
    if (!BackendSignedIn()) {
        Error(" GetLeaderboard -- error - message: not_login");
    } else if (!GUtility::HasInternet()) {
        Error(" GetLeaderboard -- error - message: network_error");
    } else {
        RequestBoth(leaderboardName, load);
        co_await bothAnswered;
    }
    Info(std::string(" GetLeaderboard -- complete - success: ") + (state->success ? "True" : "False"));
    // The indicator is told to hide before the caller's callback runs.
    if (loading && state->success) loading->InstantHide();
    else if (loading) loading->Hide(GameDefine::TEXT_LOAD_LEADERBOARD_FAILED);
    GActionExtension::Execute(complete, std::move(state->list), std::move(state->own));
}
