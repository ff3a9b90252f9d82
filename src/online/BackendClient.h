#pragma once
// The game's connection to its leaderboard service: the service's address, the session
// of the signed-in player and one method per call of the service's API. Every call ends
// in exactly one reply on the main thread, within the backend's time limit: the checked
// record, or an error with the service's code and text (or the client's own code when no
// usable answer came). A "session expired" or "not signed in" answer ends the session, so
// the next sign-in starts afresh; an answer that arrives after the client is gone, or a
// session's 401 after a newer sign-in, changes nothing.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "online/BackendAnswers.h"

namespace online {

class BackendClient {
public:
    template <class T>
    using Reply = std::function<void(std::optional<BackendError> error, T value)>;
    using Done = std::function<void(std::optional<BackendError> error)>;

    BackendClient();
    ~BackendClient();
    BackendClient(const BackendClient&) = delete;
    BackendClient& operator=(const BackendClient&) = delete;

    // The service's base address ("https://lb.example.org", "http://127.0.0.1:8080");
    // "" for none, which fails every call with "no_backend". Ends the session.
    void SetAddress(std::string address);
    const std::string& Address() const;
    bool IsLogin() const;
    const std::string& PlayerId() const;
    void SignOut();

    void LoginWithCustomId(const std::string& customId, bool createAccount, const std::string& countryCode,
                           Reply<SignInResult> reply);
    void LoginWithSocialToken(const std::string& accessToken, bool createAccount, const std::string& countryCode,
                              Reply<SignInResult> reply);
    void UpdateUserTitleDisplayName(const std::string& displayName, Reply<std::string> reply);
    void UpdateAvatarUrl(const std::string& url, Done reply);
    void UpdatePlayerStatistic(const std::string& statisticName, int value, Done reply);
    void GetLeaderboard(const std::string& statisticName, int startPosition, int maxResults,
                        Reply<std::vector<LeaderboardEntry>> reply);
    void GetLeaderboardAroundPlayer(const std::string& statisticName, int maxResults,
                                    Reply<std::vector<LeaderboardEntry>> reply);

private:
    struct Session;
    using Answered = std::function<void(std::optional<BackendError> error, const std::string& body)>;

    void Call(const std::string& method, const std::string& path, std::string body, bool signedIn, Answered answered);
    void Login(const std::string& path, std::string body, Reply<SignInResult> reply);

    std::shared_ptr<Session> session_;
};

}  // namespace online
