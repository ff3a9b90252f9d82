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

namespace {

constexpr const char* kTag = "[UserService]";

void Info(const std::string& line) { engine::Log::Info(kTag + line); }
void Error(const std::string& line) { engine::Log::Error(kTag + line); }

GBackendManager* Backend() { return GBackendManager::Instance(); }
bool BackendSignedIn() { return Backend() && Backend()->IsLogin(); }

}  // namespace

const std::string& UserService::UserName() const {
    static const std::string kNone;
    return Backend() ? Backend()->UserName() : kNone;
}

void UserService::OnInitialize() {
    if (GSaveGameManager* save = GSaveGameManager::Instance()) save->AddSync(this);
}

void UserService::Load(ISaveHandler& handler) { LoginMethod = handler.Load(GameDefine::USER_DATA_KEY_USER_LOGIN_METHOD, -1); }

void UserService::Save(ISaveHandler& handler) { handler.Save(GameDefine::USER_DATA_KEY_USER_LOGIN_METHOD, LoginMethod); }

void UserService::SetLoginMethod(int value) {
    Info(" SetLoginMethod - value: " + std::to_string(value));
    LoginMethod = value;
    DataChanged = true;
}

void UserService::RandomUserName() {
    char name[16];
    std::snprintf(name, sizeof name, "Player%05d", engine::Random::Range(0, 100000));
    SetUserName(name);
}

void UserService::SetUserName(const std::string& userName) {
    if (GBackendManager* backend = Backend()) backend->SetUserName(userName);
}

int UserService::StarCount() {
    GCurrencyManager* currencies = GCurrencyManager::Instance();
    GCurrency* star = currencies ? currencies->Get(GameDefine::CURRENCY_NAME_STAR) : nullptr;
    return star ? star->Value() : 0;
}

void UserService::LoginWithDeviceID() {
    GBackendManager* backend = Backend();
    if (IsLoginProcessing || !backend) return;
    IsLoginProcessing = true;
    backend->LoginWithDeviceID([this] { OnDeviceSignIn(); }, [this] { IsLoginProcessing = false; });
}

void UserService::OnDeviceSignIn() {
    IsLoginProcessing = false;
    SetLoginMethod(LOGIN_METHOD_DEVICE);
    m_LastPostedScore.reset();
    GBackendManager* backend = Backend();
    if (UserName().empty()) RandomUserName();
    // A name chosen while signed out reaches the service now.
    else if (UserName() != backend->ServiceDisplayName()) backend->UpdateUserDisplayName(UserName());
    if (BackendSignedIn()) Refresh();
}

void UserService::LoginSocial() {
    if (IsLoginProcessing) return;
    if (GUpdateManager* host = GUpdateManager::Instance()) host->StartCoroutine(IELoginSocial());
}

engine::Sequence UserService::IELoginSocial() {
    IsLoginProcessing = true;
    GSocialManager* social = GSocialManager::Instance();
    GLoadingManager* overlay = GLoadingManager::Instance();
    bool signedIn = social != nullptr;
    if (social && !social->IsLogin()) {
        if (overlay) overlay->Show(GameDefine::TEXT_LOADING);
        auto answered = std::make_shared<std::optional<bool>>();
        social->SignIn({}, [answered] { *answered = true; }, [answered] { *answered = false; });
        co_await engine::WaitUntil([answered] { return answered->has_value(); });
        signedIn = **answered;
        if (overlay && !signedIn) overlay->Hide(GameDefine::TEXT_SIGN_IN_FAILED);
        else if (overlay) overlay->InstantHide();
    }
    std::string token = signedIn ? social->AccessToken() : "";
    if (signedIn && token.empty()) Error(" LoginSocial -- error - message: no_token");
    bool backendSignedIn = false;
    if (!token.empty() && Backend()) {
        auto answered = std::make_shared<std::optional<bool>>();
        Backend()->LoginWithSocialToken(token, [answered] { *answered = true; }, [answered] { *answered = false; });
        co_await engine::WaitUntil([answered] { return answered->has_value(); });
        backendSignedIn = **answered;
    }
    if (backendSignedIn) {
        SetLoginMethod(LOGIN_METHOD_SOCIAL);
        m_LastPostedScore.reset();
        TakeSocialProfile();
    } else {
        ++m_SocialFailures;
    }
    IsLoginProcessing = false;
    if (BackendSignedIn()) Refresh();
}

void UserService::TakeSocialProfile() {
    GSocialManager* social = GSocialManager::Instance();
    auto fallBack = [this] {
        if (UserName().empty()) RandomUserName();
    };
    social->GetName(
        [this, fallBack](std::string name) {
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

void UserService::Refresh() {
    if (BackendSignedIn()) {
        CheckAndPostScore();
        return;
    }
    if (IsLoginProcessing) return;
    GSocialManager* social = GSocialManager::Instance();
    if ((social && social->IsLogin()) || LoginMethod == LOGIN_METHOD_SOCIAL) {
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
    if (m_LastPostedScore == score) return;
    m_LastPostedScore = score;
    PostScoreAllTime(score);
    PostScoreMonthly(score);
    PostScoreWeekly(score);
}

void UserService::PostScoreAllTime(int score) { Backend()->PostScore(LEADERBOARD_GLOBAL_KEY, score); }
void UserService::PostScoreMonthly(int score) { Backend()->PostScore(LEADERBOARD_MONTHLY_KEY, score); }
void UserService::PostScoreWeekly(int score) { Backend()->PostScore(LEADERBOARD_WEEKLY_KEY, score); }

void UserService::GetLeaderboard(const std::string& leaderboardName, IGLoading* loading, Complete complete) {
    if (GUpdateManager* host = GUpdateManager::Instance())
        host->StartCoroutine(IEGetLeaderboard(leaderboardName, loading, std::move(complete)));
}

engine::Sequence UserService::IEGetLeaderboard(std::string leaderboardName, IGLoading* loading, Complete complete) {
    Info(" GetLeaderboard - leaderboardName: " + leaderboardName);
    if (!loading) loading = GLoadingManager::Instance();
    if (loading) loading->Show(GameDefine::TEXT_LOADING);
    struct Load {
        bool topDone = false, ownDone = false, success = false;
        std::optional<std::vector<Entry>> list;
        std::optional<Entry> own;
    };
    auto load = std::make_shared<Load>();
    if (!BackendSignedIn()) {
        Error(" GetLeaderboard -- error - message: not_login");
    } else if (!GUtility::HasInternet()) {
        Error(" GetLeaderboard -- error - message: network_error");
    } else {
        GBackendManager* backend = Backend();
        backend->GetLeaderboard(
            leaderboardName,
            [load](std::vector<Entry> list) {
                Info(" GetLeaderboard -- success get_leaderboard");
                load->list = std::move(list);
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
        co_await engine::WaitUntil([load] { return load->topDone && load->ownDone; });
    }
    Info(std::string(" GetLeaderboard -- complete - success: ") + (load->success ? "True" : "False"));
    if (loading && load->success) loading->InstantHide();
    else if (loading) loading->Hide(GameDefine::TEXT_LOAD_LEADERBOARD_FAILED);
    GActionExtension::Execute(complete, std::move(load->list), std::move(load->own));
}
