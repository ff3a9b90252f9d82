#pragma once
// The game's client of its leaderboard service: signs the player in by the device's
// identifier or a social access token, keeps the chosen display name (saved, and pushed
// when signed in), pushes the avatar address and statistics, and reads the top of a board
// and the player's own entry. Sign-ins and reads are sequences on the update manager that
// wait for the answer frame by frame, at most the backend's time limit; every one ends in
// its success or its fail callback. Writes are fire-and-forget. UserService is the only
// caller of the sign-ins and reads.
//
// The service's address is a setting: SetAddressOverride (the command line's --backend)
// before start-up, else the preference "Orvellis.Backend.Address"; with neither, every
// call fails at once and nothing else is touched.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/GActionExtension.h"
#include "framework/GSingleton.h"
#include "framework/ISaveHandler.h"
#include "framework/Lifecycle.h"
#include "online/BackendClient.h"
#include "platform/Sequence.h"

class GBackendManager : public GSingleton<GBackendManager>, public IInitialize, public ISaveData {
public:
    using Entry = online::LeaderboardEntry;

    // The command line's address, taken by the next start-up; "" leaves the preference.
    static void SetAddressOverride(std::string address);

    const std::string& UserName() const { return userName_; }
    bool IsLogin() const { return client_.IsLogin(); }
    // The display name the service held at the last sign-in or name update ("" before).
    const std::string& ServiceDisplayName() const { return serviceDisplayName_; }
    const std::string& Address() const { return client_.Address(); }

    void SetUserName(const std::string& userName);
    void UpdateUserDisplayName(const std::string& userName);
    void UpdateAvatarUrl(const std::string& url);
    void LoginWithDeviceID(Action successCallback, Action failCallback);
    void LoginWithSocialToken(const std::string& accessToken, Action successCallback, Action failCallback);
    void PostScore(const std::string& leaderboardName, int score);
    void GetLeaderboard(const std::string& leaderboardName, std::function<void(std::vector<Entry>)> successCallback,
                        Action failCallback);
    void GetMyRank(const std::string& leaderboardName, std::function<void(Entry)> successCallback, Action failCallback);

    void OnInitialize() override;
    void Load(ISaveHandler& handler) override;
    void Save(ISaveHandler& handler) override;

private:
    // What a waiting sequence reads once per frame; the reply fills it.
    template <class T>
    struct Pending {
        bool done = false;
        std::optional<online::BackendError> error;
        T value{};
    };
    template <class T>
    static std::shared_ptr<Pending<T>> Wait();
    template <class T>
    static online::BackendClient::Reply<T> Fill(std::shared_ptr<Pending<T>> pending);
    // Until the reply is in, or the time limit has passed (then a "time_out" error).
    template <class T>
    static engine::Sequence IEWait(Pending<T>* pending);

    engine::Sequence IELogin(const char* name, std::shared_ptr<Pending<online::SignInResult>> pending, Action success,
                             Action fail);
    engine::Sequence IEGetLeaderboard(std::string leaderboardName, std::function<void(std::vector<Entry>)> success,
                                      Action fail);
    engine::Sequence IEGetMyRank(std::string leaderboardName, std::function<void(Entry)> success, Action fail);
    void StartSequence(engine::Sequence sequence);

    static inline std::string addressOverride_;
    online::BackendClient client_;
    std::string userName_;
    std::string serviceDisplayName_;
};
