#include "online/GSocialManager.h"

#include <memory>

#include "framework/GBuildSettings.h"
#include "framework/GSession.h"
#include "framework/GStringExtension.h"
#include "framework/GTemplateDefine.h"
#include "framework/GUpdateManager.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/services/Services.h"

namespace {

constexpr const char* kTag = "[GSocialManager]";
constexpr const char* kNameRequest = "/me?fields=first_name";

// An SDK answer as the waiting sequence reads it.
template <class T>
struct Answer {
    bool done = false;
    T value{};
};

template <class T>
std::function<void(T)> Fill(const std::shared_ptr<Answer<T>>& answer) {
    // The SDK answers on its worker: the flags change on the main thread.
    return [answer](T value) {
        GUpdateManager::Enqueue(Action([answer, value = std::move(value)] {
            if (answer->done) return;
            answer->value = value;
            answer->done = true;
        }));
    };
}

// Until the SDK answered, or seconds of real time have passed. The caller's frame keeps
// answer alive; as in every sequence here, locals live at the top and waits are named,
// capturing plain pointers: the compiler we build with destroys temporaries and
// inner-block locals that span a suspension twice.
template <class T>
engine::Sequence IEWaitFor(const Answer<T>* answer, float seconds) {
    double giveUp = engine::Time::UnscaledTime() + seconds;
    engine::WaitUntil answered([answer, giveUp] { return answer->done || engine::Time::UnscaledTime() >= giveUp; });
    co_await answered;
}

void Start(engine::Sequence sequence) {
    if (GUpdateManager* host = GUpdateManager::Instance()) host->StartCoroutine(std::move(sequence));
}

}  // namespace

bool GSocialManager::IsLogin() const { return engine::Services::Social().IsLoggedIn(); }

std::string GSocialManager::AccessToken() const {
    std::optional<engine::SocialAccessToken> token = engine::Services::Social().CurrentAccessToken();
    return token ? token->tokenString : "";
}

std::string GSocialManager::AvatarURL() const {
    std::optional<engine::SocialAccessToken> token = engine::Services::Social().CurrentAccessToken();
    if (!token) return "";
    std::string base = GBuildSettings::Current().SocialGraphAddress;
    if (!base.empty() && base.back() != '/') base += '/';
    return base + token->userId + "/picture";
}

void GSocialManager::SignIn(const std::vector<std::string>& permissions, Action successCallback, Action failCallback) {
    engine::Log::Info(std::string(kTag) + " SignIn - permission: " + GStringExtension::Merge(permissions, ", "));
    Start(IESignIn(permissions, std::move(successCallback), std::move(failCallback)));
}

engine::Sequence GSocialManager::IESignIn(std::vector<std::string> permissions, Action success, Action fail) {
    engine::ISocialSdk& sdk = engine::Services::Social();
    auto answer = std::make_shared<Answer<engine::SocialLoginResult>>();
    GSession* session = GSession::Instance();
    bool signedIn = sdk.IsLoggedIn();
    if (!signedIn) {
        if (permissions.empty()) permissions.push_back(GTemplateDefine::SOCIAL_DEFAULT_PERMISSION);
        // The login hands the player to the network: coming back is no new session.
        if (session) session->Block();
        sdk.LogInWithReadPermissions(permissions, Fill(answer));
        co_await IEWaitFor(answer.get(), GTemplateDefine::SOCIAL_LOGIN_TIME_OUT);
        // A person who backed out is no sign-in, whatever the SDK's error text says.
        signedIn = answer->done && answer->value.error.empty() && !answer->value.cancelled;
        if (session) Start(IEUnBlockSession());
    }
    engine::Log::Info(std::string(kTag) + (signedIn ? " SignIn -- success" : " SignIn -- fail"));
    GActionExtension::Execute(signedIn ? success : fail);
}

engine::Sequence GSocialManager::IEUnBlockSession() {
    co_await engine::WaitForFrames(GTemplateDefine::LEADER_BOARD_UNBLOCK_FRAMES);
    if (GSession* session = GSession::Instance()) session->UnBlock();
}

void GSocialManager::SignOut(Action completeCallback) {
    engine::Log::Info(std::string(kTag) + " SignOut");
    engine::Services::Social().LogOut();
    GActionExtension::Execute(completeCallback);
}

void GSocialManager::GetName(std::function<void(std::string)> successCallback, Action failCallback) {
    engine::Log::Info(std::string(kTag) + " GetName");
    Start(IEGetName(std::move(successCallback), std::move(failCallback)));
}

engine::Sequence GSocialManager::IEGetName(std::function<void(std::string)> success, Action fail) {
    auto answer = std::make_shared<Answer<engine::SocialGraphResult>>();
    std::unique_ptr<engine::JsonDocument> doc;
    engine::Services::Social().GraphRequest(kNameRequest, "GET", Fill(answer));
    co_await IEWaitFor(answer.get(), GTemplateDefine::SOCIAL_GRAPH_TIME_OUT);
    if (answer->done && answer->value.error.empty()) doc = engine::JsonDocument::Parse(answer->value.body);
    engine::Json name = doc ? doc->Root().Find("first_name") : engine::Json();
    if (!name.IsString()) {
        engine::Log::Info(std::string(kTag) + " GetName -- fail");
        GActionExtension::Execute(fail);
        co_return;
    }
    std::string text(name.AsString());
    engine::Log::Info(std::string(kTag) + " GetName -- success - name: " + text);
    GActionExtension::Execute(success, text);
}
