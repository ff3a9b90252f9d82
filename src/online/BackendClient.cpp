/*
 * Sends the leaderboard service's calls over HTTP and hands back checked records or errors. Each
 * public method builds a path and JSON body and goes through Call, which refuses what cannot be
 * sent, adds the ticket and sorts failures; the method's own callback then reads the body.
 * Address, ticket and player id sit in a shared Session that pending requests hold weakly, so
 * answers can tell whether the client still exists. A sign-in has to succeed before the player and
 * leaderboard calls will be sent.
 */
#include "online/BackendClient.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "framework/GTemplateDefine.h"
#include "platform/HttpClient.h"
#include "platform/JsonWriter.h"

namespace online {

// Kept apart from the client so that a callback can hold a weak pointer to it: the client owns it,
// and a failed lock means the client is gone.
struct BackendClient::Session {
    std::string address;
    std::string ticket;
    std::string playerId;
    uint64_t generation = 0;  // moves on with every sign-in and every end of a session

    // Keeps the address, so the next sign-in can go to the same service. The empty ticket is what
    // marks the player as signed out.
    void End() {
        ticket.clear();
        playerId.clear();
        ++generation;
    }
};

namespace {

const BackendError kMalformed{"malformed_answer", "the service's answer is malformed"};

// Percent-encodes byte by byte, so a space (0x20) becomes "%20" and a slash "%2F", which keeps the
// name within one path segment. The bytes are made unsigned first, because a negative char would
// give a bad index into kHex.
std::string PathSegment(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char c : text) {
        auto u = static_cast<unsigned char>(c);
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '_' || c == '.' || c == '~';
        if (unreserved) {
            out.push_back(c);
        } else {
            out.push_back('%');
            out.push_back(kHex[u >> 4]);
            out.push_back(kHex[u & 0xF]);
        }
    }
    return out;
}

// An answer over the size limit shares its code with one that cannot be read, but keeps the
// transport's own text. Failures without a case of their own count as network errors.
BackendError TransportError(const engine::HttpResponse& response) {
    using Failure = engine::HttpResponse::Failure;
    switch (response.failure) {
        case Failure::TimedOut: return {"time_out", response.error};
        case Failure::BadAddress: return {"bad_address", response.error};
        case Failure::TooLarge: return {kMalformed.code, response.error};
        default: return {"network_error", response.error};
    }
}

std::string SignInBody(const char* key, const std::string& value, bool createAccount, const std::string& countryCode) {
    engine::JsonWriter w;
    w.BeginObject().Key(key).String(value).Key("create_account").Bool(createAccount);
    // An unknown country is left out of the body instead of being sent as an empty string.
    if (!countryCode.empty()) w.Key("country_code").String(countryCode);
    return w.EndObject().Text();
}

using EntriesReply = BackendClient::Reply<std::vector<LeaderboardEntry>>;

// Reads a page of at most limit entries for reply.
std::function<void(std::optional<BackendError>, const std::string&)> ReadEntries(EntriesReply reply, std::size_t limit) {
    // A page with no entries is a success with an empty list; only a page that fails its checks is
    // malformed. On an error the list is empty too.
    return [reply = std::move(reply), limit](std::optional<BackendError> error, const std::string& body) {
        if (error) return reply(std::move(error), {});
        auto entries = ReadLeaderboard(body, limit);
        if (!entries) return reply(kMalformed, {});
        reply(std::nullopt, std::move(*entries));
    };
}

}  // namespace

BackendClient::BackendClient() : session_(std::make_shared<Session>()) {}
// Releasing the session here makes the callbacks of requests still under way return without a
// reply.
BackendClient::~BackendClient() = default;

// Paths begin with a slash, so trailing ones are dropped to avoid a double slash in the joined
// url. An address made of slashes alone ends up empty, which counts as no backend.
void BackendClient::SetAddress(std::string address) {
    while (!address.empty() && address.back() == '/') address.pop_back();
    session_->address = std::move(address);
    // A ticket issued under the former address must not be sent to the new one.
    session_->End();
}

const std::string& BackendClient::Address() const { return session_->address; }
bool BackendClient::IsLogin() const { return !session_->ticket.empty(); }
// The reference follows the session and reads empty once that ends, so copy the id if it must
// last.
const std::string& BackendClient::PlayerId() const { return session_->playerId; }
void BackendClient::SignOut() { session_->End(); }

// Both refusals below answer before Call returns, so whatever the callback touches must be ready
// by then. Later outcomes come through the HTTP client's callback.
void BackendClient::Call(const std::string& method, const std::string& path, std::string body, bool signedIn,
                         Answered answered) {
    if (session_->address.empty()) return answered(BackendError{"no_backend", "no backend address is set"}, "");
    if (signedIn && session_->ticket.empty()) return answered(BackendError{"not_signed_in", "not signed in"}, "");
    engine::HttpRequest request;
    request.method = method;
    request.url = session_->address + path;
    request.body = std::move(body);
    request.timeoutSeconds = GTemplateDefine::BACKEND_TIME_OUT;
    request.maxResponseBytes = GTemplateDefine::BACKEND_MAX_ANSWER_BYTES;
    request.headers.emplace_back("Accept", "application/json");
    if (signedIn) request.headers.emplace_back("Authorization", "Bearer " + session_->ticket);
    std::weak_ptr<Session> weak = session_;
    // Remembered at sending time, to tell later whether the session that sent the request is still
    // the current one.
    uint64_t generation = session_->generation;
    engine::HttpClient::Send(std::move(request), [weak, generation, signedIn, answered](engine::HttpResponse response) {
        // The local shared pointer also keeps the session alive while the callback runs.
        std::shared_ptr<Session> session = weak.lock();
        if (!session) return;
        if (response.failure != engine::HttpResponse::Failure::None) return answered(TransportError(response), "");
        if (!response.Succeeded()) {
            BackendError error = ReadError(response.status, response.body);
            // This session's ticket is no longer good: the next sign-in starts afresh.
            if (response.status == 401 && signedIn && session->generation == generation) session->End();
            return answered(std::move(error), "");
        }
        answered(std::nullopt, response.body);
    });
}

// Sent as not signed in, so a 401 here does not end an existing session. That session is replaced
// only after the new answer has passed its checks.
void BackendClient::Login(const std::string& path, std::string body, Reply<SignInResult> reply) {
    std::weak_ptr<Session> weak = session_;
    Call("POST", path, std::move(body), false, [weak, reply](std::optional<BackendError> error, const std::string& body) {
        std::shared_ptr<Session> session = weak.lock();
        if (!session) return;
        if (error) return reply(std::move(error), {});
        std::optional<SignInResult> result = ReadSignIn(body);
        if (!result) return reply(kMalformed, {});
        // Ending first moves the generation on, which cuts off 401 answers to requests sent with
        // the former ticket.
        session->End();
        session->ticket = result->SessionTicket;
        session->playerId = result->PlayerId;
        // The session is filled in before the reply, so the callback can make signed-in calls
        // straight away. The result is moved last, after its ticket and id were copied.
        reply(std::nullopt, std::move(*result));
    });
}

void BackendClient::LoginWithCustomId(const std::string& customId, bool createAccount, const std::string& countryCode,
                                      Reply<SignInResult> reply) {
    Login("/v1/login/device", SignInBody("device_id", customId, createAccount, countryCode), std::move(reply));
}

void BackendClient::LoginWithSocialToken(const std::string& accessToken, bool createAccount,
                                         const std::string& countryCode, Reply<SignInResult> reply) {
    Login("/v1/login/social", SignInBody("access_token", accessToken, createAccount, countryCode), std::move(reply));
}

// The reply carries the name from the service's answer, not the one that was sent.
void BackendClient::UpdateUserTitleDisplayName(const std::string& displayName, Reply<std::string> reply) {
    engine::JsonWriter w;
    w.BeginObject().Key("display_name").String(displayName).EndObject();
    Call("PUT", "/v1/player/display-name", w.Text(), true, [reply](std::optional<BackendError> error, const std::string& body) {
        if (error) return reply(std::move(error), {});
        std::optional<std::string> stored = ReadDisplayName(body);
        if (!stored) return reply(kMalformed, {});
        reply(std::nullopt, std::move(*stored));
    });
}

// The body of a successful answer is not read: the status alone decides.
void BackendClient::UpdateAvatarUrl(const std::string& url, Done reply) {
    engine::JsonWriter w;
    w.BeginObject().Key("avatar_url").String(url).EndObject();
    Call("PUT", "/v1/player/avatar-url", w.Text(), true,
         [reply](std::optional<BackendError> error, const std::string&) { reply(std::move(error)); });
}

// The body holds a list with this one statistic in it: {"statistics":[{"name":...,"value":...}]}.
void BackendClient::UpdatePlayerStatistic(const std::string& statisticName, int value, Done reply) {
    engine::JsonWriter w;
    w.BeginObject().Key("statistics").BeginArray();
    w.BeginObject().Key("name").String(statisticName).Key("value").Int(value).EndObject();
    w.EndArray().EndObject();
    Call("POST", "/v1/player/statistics", w.Text(), true,
         [reply](std::optional<BackendError> error, const std::string&) { reply(std::move(error)); });
}

void BackendClient::GetLeaderboard(const std::string& statisticName, int startPosition, int maxResults,
                                   Reply<std::vector<LeaderboardEntry>> reply) {
    std::string path = "/v1/leaderboards/" + PathSegment(statisticName) + "?start=" + std::to_string(startPosition) +
                       "&max=" + std::to_string(maxResults);
    // A negative count is raised to 0 before the cast, since -1 as a size_t would become a huge
    // limit.
    Call("GET", path, "", true, ReadEntries(std::move(reply), static_cast<std::size_t>(std::max(maxResults, 0))));
}

// The path names no player: the ticket in the header is what tells the service whose surroundings
// are meant.
void BackendClient::GetLeaderboardAroundPlayer(const std::string& statisticName, int maxResults,
                                               Reply<std::vector<LeaderboardEntry>> reply) {
    std::string path = "/v1/leaderboards/" + PathSegment(statisticName) + "/around-me?max=" + std::to_string(maxResults);
    // Extra entries are the caller's to judge ("no_record"); the page's own bound still holds.
    Call("GET", path, "", true,
         ReadEntries(std::move(reply), static_cast<std::size_t>(GTemplateDefine::BACKEND_LEADERBOARD_MAX_RESULTS)));
}

}  // namespace online
