#pragma once
// The social network on this machine. A login leaves an access token signed with the
// secret this machine shares with the game's backend (the environment's TW_SOCIAL_SECRET,
// as the backend reads it), so the backend can verify it; without a secret a login leaves
// no token. The user is the device's own ("standin-" and the device identifier), and the
// graph answers with the profile the scenario picks.
//
// LogIn plays:  login (a token), cancel (the person backed out), no_token (a login the
//               SDK reports without a token); a failure is a login error with its reason.
// Graph plays:  first_name ("Robin"), no_first_name, long_first_name (64 letters),
//               markup_first_name ("<color=red>Robin</color>").
#include <mutex>
#include <optional>
#include <string>

#include "platform/services/SocialSdk.h"
#include "platform/services/StandIn.h"

namespace engine {

class SocialStandIn : public ISocialSdk, public StandIn {
public:
    static constexpr const char* kLogInPlays[] = {"login", "cancel", "no_token"};
    static constexpr const char* kGraphPlays[] = {"first_name", "no_first_name", "long_first_name",
                                                  "markup_first_name"};
    static constexpr ServiceCall kLogIn{"LogIn", 1.0, kLogInPlays};
    static constexpr ServiceCall kGraph{"Graph", 0.3, kGraphPlays};
    static constexpr ServiceCall kCalls[] = {kLogIn, kGraph};
    static constexpr ServiceDescription kDescription{"social", kCalls};
    static constexpr const char* kSecretVariable = "TW_SOCIAL_SECRET";
    static constexpr const char* kFirstName = "Robin";
    static constexpr int64_t kTokenLifetimeSeconds = 3600;

    SocialStandIn(ServiceDispatcher& dispatcher, const ServiceScenario& scenario);

    void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                  std::function<void(SocialLoginResult)> answer) override;
    void LogOut() override;
    bool IsLoggedIn() const override;
    std::optional<SocialAccessToken> CurrentAccessToken() const override;
    void GraphRequest(const std::string& path, const std::string& method,
                      std::function<void(SocialGraphResult)> answer) override;

    // "tw1." + base64url({"uid", "exp"}) + "." + base64url(HMAC-SHA256(secret, what precedes the dot)).
    static std::string SignToken(const std::string& userId, int64_t expiresAt, const std::string& secret);

private:
    static std::string FirstNameOf(const std::string& play);

    std::string secret_;
    std::string userId_;
    mutable std::mutex mutex_;  // the login state is written by answers on the worker
    bool loggedIn_ = false;
    std::optional<SocialAccessToken> token_;
};

}  // namespace engine
