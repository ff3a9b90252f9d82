#pragma once
// The JSON API under /v1 on an httplib server: sign-in, profile writes, statistics and
// leaderboard reads. Every answer is JSON; every error is {"code", "message"} with its
// HTTP status. See server/README.md for the endpoints.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "RateLimiter.h"
#include "Settings.h"
#include "Store.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace tws {

class Api {
public:
    Api(IStore& store, const Settings& settings);

    // Routes, size limits and error answers on `server`.
    void Mount(httplib::Server& server);

private:
    struct Call {
        const httplib::Request& request;
        std::int64_t nowMicros;
        std::optional<SessionPlayer> player;  // set on routes that need a session
    };
    using Handler = std::function<nlohmann::json(Call&)>;

    std::function<void(const httplib::Request&, httplib::Response&)> Route(bool needsSession, Handler handler);
    std::int64_t Now(const httplib::Request& request) const;
    SessionPlayer Authenticate(const httplib::Request& request, std::int64_t nowMicros);
    void Limit(RateLimiter& limiter, const std::string& key, std::int64_t nowMicros);

    nlohmann::json Health(Call& call);
    nlohmann::json SignInDevice(Call& call);
    nlohmann::json SignInSocial(Call& call);
    nlohmann::json SignIn(Call& call, IdentityKind kind, const std::string& externalId, const nlohmann::json& body);
    nlohmann::json SetDisplayName(Call& call);
    nlohmann::json SetAvatarUrl(Call& call);
    nlohmann::json PostStatistics(Call& call);
    nlohmann::json GetPlayer(Call& call);
    nlohmann::json GetTop(Call& call);
    nlohmann::json GetAroundMe(Call& call);
    void LimitWrite(Call& call);

    IStore& m_Store;
    const Settings& m_Settings;
    RateLimiter m_SignInsByAddress;
    RateLimiter m_SignInsByPlayer;
    RateLimiter m_WritesByAddress;
    RateLimiter m_WritesByPlayer;
};

}  // namespace tws
