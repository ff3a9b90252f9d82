#pragma once
// The social network's SDK: a login with read permissions that leaves an access token
// behind, a log-out, and graph requests about the signed-in user. Login and graph answers
// arrive on a worker thread; the rest is for the main thread.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct SocialAccessToken {
    std::string tokenString;  // what the game backend verifies; never logged
    std::string userId;
    int64_t expiresAt = 0;  // Unix seconds
};

// What a login came to: an error text, a cancel by the person, or neither (a login).
struct SocialLoginResult {
    std::string error;
    bool cancelled = false;
};

// A graph answer: its JSON text, or an error text.
struct SocialGraphResult {
    std::string error;
    std::string body;
};

class ISocialSdk {
public:
    virtual ~ISocialSdk() = default;

    virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                          std::function<void(SocialLoginResult)> answer) = 0;
    virtual void LogOut() = 0;
    virtual bool IsLoggedIn() const = 0;
    virtual std::optional<SocialAccessToken> CurrentAccessToken() const = 0;
    // path as "/me?fields=first_name", method "GET".
    virtual void GraphRequest(const std::string& path, const std::string& method,
                              std::function<void(SocialGraphResult)> answer) = 0;
};

}  // namespace engine
