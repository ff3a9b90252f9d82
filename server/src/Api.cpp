/*
 * Answers the game's HTTP requests for sign-in, profiles, statistics and leaderboards. Mount ties
 * each path to a handler wrapped by Route, which fixes the request's time, looks up the session
 * where one is needed, and turns the handler's JSON into a 200 and its exceptions into error
 * answers. Handlers that sign in or write take from the rate limits first, then check the input,
 * and call the store last. Tickets reach the store as hashes: SignIn saves the hash and gives the
 * ticket to the client, and Authenticate hashes what comes back to find the session.
 */
#include "Api.h"

#include <httplib.h>

#include <charconv>
#include <chrono>
#include <cstdio>

#include "Crypto.h"
#include "InputRules.h"
#include "Log.h"
#include "SocialToken.h"

namespace tws {
namespace {

using nlohmann::json;

// The error text in SignInDevice repeats this number, as the one in PostStatistics repeats
// kMaxStatisticsPerPost; change them together.
constexpr std::size_t kMaxExternalIdLength = 128;
constexpr std::size_t kMaxTicketLength = 128;
constexpr std::size_t kMaxTokenLength = 2048;
constexpr int kMaxPageSize = 100;
constexpr std::size_t kMaxStatisticsPerPost = 3;
// The encoded ticket must stay within kMaxTicketLength, or Authenticate would refuse the tickets
// that SignIn hands out.
constexpr std::size_t kTicketBytes = 32;

// An answer other than 200, thrown from anywhere inside a handler.
struct ApiError {
    int status;
    std::string code;
    std::string message;
    int retryAfter = 0;
};

ApiError BadRequest(std::string code, std::string message) { return {400, std::move(code), std::move(message)}; }

// Broken UTF-8 is replaced instead of making dump throw. That matters because error messages can
// quote the client's text and are sent from within Route's catch blocks, where a second exception
// would escape.
void ReplyJson(httplib::Response& res, int status, const json& body) {
    res.status = status;
    res.set_content(body.dump(-1, ' ', false, json::error_handler_t::replace), "application/json");
}

// Retry-After is in seconds and is left out when it is 0.
void ReplyError(httplib::Response& res, const ApiError& error) {
    if (error.retryAfter > 0) res.set_header("Retry-After", std::to_string(error.retryAfter));
    ReplyJson(res, error.status, {{"code", error.code}, {"message", error.message}});
}

// The answer httplib makes on its own (unknown path, body too large, bad request line).
ApiError TransportError(int status) {
    switch (status) {
        case 404: return {404, "not_found", "no such endpoint"};
        case 413: return {413, "payload_too_large", "request body too large"};
        case 405: return {405, "method_not_allowed", "method not allowed"};
        default: return {status, "bad_request", "malformed request"};
    }
}

// Parsing with exceptions off yields a discarded value for bad JSON. That is not an object either,
// so one test refuses broken text, an empty body, arrays and plain numbers alike.
json Body(const httplib::Request& request) {
    auto body = json::parse(request.body, nullptr, false);
    if (!body.is_object()) throw BadRequest("invalid_json", "the body must be a JSON object");
    return body;
}

// The limit counts bytes, not characters. An optional field may be absent, which gives an empty
// string, but if present it must still be a string; null is refused.
std::string StringField(const json& body, const char* name, std::size_t maxLength, bool required = true) {
    const auto it = body.find(name);
    if (it == body.end() && !required) return {};
    if (it == body.end() || !it->is_string())
        throw BadRequest("invalid_request", std::string("\"") + name + "\" must be a string");
    auto text = it->get<std::string>();
    if (text.size() > maxLength) throw BadRequest("invalid_request", std::string("\"") + name + "\" is too long");
    return text;
}

// Absent means false; 1 or "true" is refused, not converted.
bool BoolField(const json& body, const char* name) {
    const auto it = body.find(name);
    if (it == body.end()) return false;
    if (!it->is_boolean()) throw BadRequest("invalid_request", std::string("\"") + name + "\" must be true or false");
    return it->get<bool>();
}

// The fallback is returned without a range check, so callers must pass one that fits. A present
// but empty value is an error, as are "5x" and numbers too large for 64 bits.
std::int64_t QueryNumber(const httplib::Request& request, const char* name, std::int64_t fallback,
                         std::int64_t lowest, std::int64_t highest) {
    if (!request.has_param(name)) return fallback;
    const std::string text = request.get_param_value(name);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < lowest || value > highest)
        throw BadRequest("invalid_range", std::string("\"") + name + "\" must be from " + std::to_string(lowest) +
                                              " to " + std::to_string(highest));
    return value;
}

// Bytes from 0x80 up pass, so UTF-8 ids are accepted. The cast is needed where char is signed:
// 0xC3 would be negative there and look like a control character.
bool IsExternalId(const std::string& id) {
    if (id.empty() || id.size() > kMaxExternalIdLength) return false;
    for (const char c : id)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    return true;
}

json ProfileJson(const PlayerProfile& profile) {
    json locations = json::array();
    // No country gives an empty list, not an entry with an empty code.
    if (!profile.countryCode.empty()) locations.push_back({{"country_code", profile.countryCode}});
    return {{"player_id", profile.playerId},
            {"display_name", profile.displayName},
            {"avatar_url", profile.avatarUrl},
            {"locations", std::move(locations)}};
}

// Rows keep the order in which the store returned them. The board must point to a statistic.
json BoardJson(const Board& board, const std::vector<LeaderboardEntry>& entries) {
    json rows = json::array();
    for (const auto& entry : entries)
        rows.push_back({{"position", entry.position}, {"value", entry.value}, {"profile", ProfileJson(entry.profile)}});
    return {{"statistic", board.statistic->name},
            {"period_start", board.periodStart},
            {"period_end", board.periodEnd},
            {"entries", std::move(rows)}};
}

// 404 for a board address, 400 inside a posted body.
const Statistic& StatisticNamed(const std::string& name, int status) {
    const Statistic* statistic = FindStatistic(name);
    if (!statistic) throw ApiError{status, "unknown_statistic", "no statistic named \"" + name + "\""};
    return *statistic;
}

// "2026-12-28T00:00:00Z" or Unix seconds.
std::optional<std::int64_t> ParseTestTime(const std::string& text) {
    using namespace std::chrono;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char tail = 0;
    // The seventh field catches the character after the seconds, so a time without its Z is not
    // taken. Plain Unix seconds such as 1798416000 stop at the first dash with one field read and
    // fall through to the number below.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) == 7 && tail == 'Z') {
        const year_month_day day{year{y}, month(static_cast<unsigned>(mo)), std::chrono::day(static_cast<unsigned>(d))};
        // Refuses dates that fit the pattern but do not exist, such as February 30.
        if (!day.ok()) return std::nullopt;
        // For example, 1970-01-02T01:00:00Z gives 86400 + 3600 = 90000.
        return duration_cast<seconds>(sys_days{day}.time_since_epoch()).count() + h * 3600 + mi * 60 + s;
    }
    std::int64_t seconds = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return seconds;
}

std::int64_t WallClockMicros() {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

Api::Api(IStore& store, const Settings& settings)
    : m_Store(store),
      m_Settings(settings),
      m_SignInsByAddress(settings.signInPerAddress.perMinute, settings.signInPerAddress.Burst()),
      m_SignInsByPlayer(settings.signInPerPlayer.perMinute, settings.signInPerPlayer.Burst()),
      m_WritesByAddress(settings.writesPerAddress.perMinute, settings.writesPerAddress.Burst()),
      m_WritesByPlayer(settings.writesPerPlayer.perMinute, settings.writesPerPlayer.Burst()) {}

// The routes keep a pointer to this Api, so it must outlive the server's use of them.
void Api::Mount(httplib::Server& server) {
    server.set_payload_max_length(m_Settings.maxBodyBytes);
    // httplib calls this for error answers in general, including those written by ReplyError. The
    // test for an empty body keeps them and fills in just the ones httplib made itself.
    server.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (res.body.empty()) ReplyError(res, TransportError(res.status));
    });
    // Turns a member function into the plain callable that Route takes.
    auto bind = [this](nlohmann::json (Api::*handler)(Call&)) {
        return [this, handler](Call& call) { return (this->*handler)(call); };
    };
    server.Get("/v1/health", Route(false, bind(&Api::Health)));
    server.Post("/v1/login/device", Route(false, bind(&Api::SignInDevice)));
    server.Post("/v1/login/social", Route(false, bind(&Api::SignInSocial)));
    server.Put("/v1/player/display-name", Route(true, bind(&Api::SetDisplayName)));
    server.Put("/v1/player/avatar-url", Route(true, bind(&Api::SetAvatarUrl)));
    server.Post("/v1/player/statistics", Route(true, bind(&Api::PostStatistics)));
    // An id in another form matches no route and comes back as not_found, without reaching
    // GetPlayer.
    server.Get("/v1/players/([0-9a-f]{1,32})", Route(true, bind(&Api::GetPlayer)));
    // [^/]+ stops at a slash, so this path cannot be taken for a board's name by the route below.
    server.Get("/v1/leaderboards/([^/]+)/around-me", Route(true, bind(&Api::GetAroundMe)));
    server.Get("/v1/leaderboards/([^/]+)", Route(true, bind(&Api::GetTop)));
}

// Wraps a handler with what the endpoints have in common. A handler that reads call.player needs
// true here, because it uses the player without testing for one.
std::function<void(const httplib::Request&, httplib::Response&)> Api::Route(bool needsSession, Handler handler) {
    return [this, needsSession, handler = std::move(handler)](const httplib::Request& req, httplib::Response& res) {
        try {
            // Done inside the try, so a bad test time becomes a 400. The one reading serves
            // limits, session expiry and board period, so they cannot disagree within a request.
            Call call{req, Now(req), std::nullopt};
            if (needsSession) call.player = Authenticate(req, call.nowMicros);
            ReplyJson(res, 200, handler(call));
        } catch (const ApiError& error) {
            // ApiError has no base class, so the std::exception branch below would not catch it.
            ReplyError(res, error);
        } catch (const StoreUnavailable& error) {
            Log(LogLevel::Warning, std::string("store unavailable: ") + error.what());
            // Asks the client to wait one second and try again.
            ReplyError(res, {503, "store_unavailable", "the service is unavailable, try again shortly", 1});
        } catch (const std::exception& error) {
            // The cause goes to the log; the client gets a fixed text with no internals in it.
            Log(LogLevel::Error, std::string("request ") + req.method + " " + req.path + " failed: " + error.what());
            ReplyError(res, {500, "internal_error", "internal error"});
        }
    };
}

std::int64_t Api::Now(const httplib::Request& request) const {
    // The header counts only when the testClock setting is on; otherwise it is ignored, not
    // refused.
    if (!m_Settings.testClock || !request.has_header("X-Test-Now")) return WallClockMicros();
    const auto seconds = ParseTestTime(request.get_header_value("X-Test-Now"));
    if (!seconds) throw BadRequest("invalid_request", "X-Test-Now must be Unix seconds or YYYY-MM-DDTHH:MM:SSZ");
    return *seconds * 1000000;
}

// Tells a missing sign-in from a dead one: no Bearer header gives not_signed_in, while an empty,
// overlong, unknown or expired ticket gives session_expired.
SessionPlayer Api::Authenticate(const httplib::Request& request, std::int64_t nowMicros) {
    const std::string header = request.get_header_value("Authorization");
    constexpr std::string_view kBearer = "Bearer ";
    if (!header.starts_with(kBearer)) throw ApiError{401, "not_signed_in", "sign in first"};
    const std::string ticket = header.substr(kBearer.size());
    // Bounds the length before any hashing or store access.
    if (ticket.empty() || ticket.size() > kMaxTicketLength) throw ApiError{401, "session_expired", "session expired"};
    auto player = m_Store.FindSession(crypto::Sha256Hex(ticket), nowMicros / 1000000);
    if (!player) throw ApiError{401, "session_expired", "session expired"};
    return *player;
}

// Take returns a value when the request is refused, the seconds to wait; an empty result lets it
// through.
void Api::Limit(RateLimiter& limiter, const std::string& key, std::int64_t nowMicros) {
    if (const auto wait = limiter.Take(key, nowMicros))
        throw ApiError{429, "rate_limited", "too many requests, try again later", *wait};
}

// Needs a signed-in player. The address comes first, and a refusal there throws before anything is
// taken from the player's own allowance.
void Api::LimitWrite(Call& call) {
    Limit(m_WritesByAddress, call.request.remote_addr, call.nowMicros);
    Limit(m_WritesByPlayer, call.player->playerId, call.nowMicros);
}

json Api::Health(Call&) {
    // A failing store is reported by an exception, which Route turns into the error answer;
    // nothing is returned to test.
    m_Store.CheckHealth();
    return {{"status", "ok"}, {"store", m_Store.Kind()}};
}

json Api::SignInDevice(Call& call) {
    // Taken before the body is read, so malformed requests use up the address's allowance too.
    Limit(m_SignInsByAddress, call.request.remote_addr, call.nowMicros);
    const json body = Body(call.request);
    const std::string deviceId = StringField(body, "device_id", kMaxExternalIdLength);
    if (!IsExternalId(deviceId)) throw BadRequest("invalid_request", "\"device_id\" must be 1 to 128 visible characters");
    // The prefix keeps a device and a social user with the same id in separate allowances.
    Limit(m_SignInsByPlayer, "device:" + deviceId, call.nowMicros);
    return SignIn(call, IdentityKind::Device, deviceId, body);
}

json Api::SignInSocial(Call& call) {
    Limit(m_SignInsByAddress, call.request.remote_addr, call.nowMicros);
    const json body = Body(call.request);
    const std::string token = StringField(body, "access_token", kMaxTokenLength);
    const auto claims = VerifySocialToken(token, m_Settings.socialSecret, call.nowMicros / 1000000);
    if (!claims) throw ApiError{401, "invalid_social_token", "the social sign-in was refused"};
    // Comes after the check of the token, so one that fails costs the address's allowance but not
    // that of the user it names.
    Limit(m_SignInsByPlayer, "social:" + claims->userId, call.nowMicros);
    return SignIn(call, IdentityKind::Social, claims->userId, body);
}

// The common end of both sign-ins; the caller has already checked the external id and taken from
// the limits. A country longer than two bytes fails in StringField, one of the wrong form in the
// test below.
json Api::SignIn(Call& call, IdentityKind kind, const std::string& externalId, const json& body) {
    const std::string country = StringField(body, "country_code", 2, false);
    if (!country.empty() && !IsCountryCode(country))
        throw BadRequest("invalid_country_code", "\"country_code\" must be two capital letters");
    const std::string ticket = crypto::RandomToken(kTicketBytes);
    // Expiry is in seconds, while the request's time passed to the store stays in microseconds.
    const std::int64_t expiresAt = call.nowMicros / 1000000 + m_Settings.sessionSeconds;
    // The store gets the hash alone, so the ticket in the answer below cannot be read back later.
    // An empty result means that no account was found and none was made.
    const auto result = m_Store.SignIn({kind, externalId, BoolField(body, "create_account"), country,
                                        crypto::Sha256Hex(ticket), expiresAt, call.nowMicros});
    if (!result) throw ApiError{404, "account_not_found", "no account for this sign-in"};
    // The line leaves out the ticket and the external id; keep it that way, since either would tie
    // the log to a login.
    Log(LogLevel::Info, std::string("sign-in ") + (kind == IdentityKind::Device ? "device" : "social") +
                            " player=" + result->profile.playerId + " new=" + (result->newlyCreated ? "yes" : "no"));
    return {{"player_id", result->profile.playerId},
            {"session_ticket", ticket},
            {"expires_at", expiresAt},
            {"newly_created", result->newlyCreated},
            {"profile", ProfileJson(result->profile)}};
}

json Api::SetDisplayName(Call& call) {
    LimitWrite(call);
    // 256 bytes merely bounds the raw input; NormalizeDisplayName sets the real rules. Its result
    // is what gets stored and returned, and it may differ from what was sent.
    const auto name = NormalizeDisplayName(StringField(Body(call.request), "display_name", 256));
    if (!name)
        throw BadRequest("invalid_display_name",
                         "a name has 3 to 20 characters, without control characters, '<' or '>'");
    m_Store.SetDisplayName(*call.player, *name);
    Log(LogLevel::Info, "display-name player=" + call.player->playerId + " name=" + *name);
    return {{"display_name", *name}};
}

json Api::SetAvatarUrl(Call& call) {
    LimitWrite(call);
    const std::string url = StringField(Body(call.request), "avatar_url", kMaxAvatarUrlLength);
    if (!IsAvatarUrl(url)) throw BadRequest("invalid_avatar_url", "an avatar address is an https address");
    m_Store.SetAvatarUrl(*call.player, url);
    Log(LogLevel::Info, "avatar-url player=" + call.player->playerId);
    return {{"avatar_url", url}};
}

// Works in two passes, first checking the whole list and then storing it one by one. A store
// failure during the second pass can still leave the earlier updates in place.
json Api::PostStatistics(Call& call) {
    LimitWrite(call);
    const json body = Body(call.request);
    const auto list = body.find("statistics");
    if (list == body.end() || !list->is_array() || list->empty() || list->size() > kMaxStatisticsPerPost)
        throw BadRequest("invalid_request", "\"statistics\" must list 1 to 3 updates");
    // Check every update before storing any, so a bad one leaves nothing half-posted.
    std::vector<std::pair<const Statistic*, std::int64_t>> updates;
    for (const auto& update : *list) {
        if (!update.is_object()) throw BadRequest("invalid_request", "each update is {\"name\", \"value\"}");
        const Statistic& statistic = StatisticNamed(StringField(update, "name", 64), 400);
        const auto value = update.find("value");
        // The type is tested before the value is read, so 5.0 and "5" are refused. An unsigned
        // number beyond the signed 64-bit range turns negative when read and fails the test for
        // below zero.
        if (value == update.end() || !value->is_number_integer() || value->get<std::int64_t>() < 0 ||
            value->get<std::int64_t>() > kMaxStatisticValue)
            throw BadRequest("invalid_statistic_value", "a value is a whole number from 0 to 2147483647");
        // Keeps the pointer until the second pass, so the statistics must live longer than the
        // request.
        updates.emplace_back(&statistic, value->get<std::int64_t>());
    }
    json kept = json::array();
    for (const auto& [statistic, value] : updates) {
        const Board board = CurrentBoard(*statistic, call.nowMicros / 1000000);
        // The answer reports what the store returned, which may differ from the value posted. A
        // name listed twice is posted twice, in order.
        const auto stored = m_Store.PostStatistic(*call.player, board, value, call.nowMicros);
        Log(LogLevel::Info, "statistic player=" + call.player->playerId + " name=\"" + std::string(statistic->name) +
                                "\" value=" + std::to_string(value) + " kept=" + std::to_string(stored));
        kept.push_back({{"name", statistic->name}, {"value", stored}});
    }
    return {{"statistics", std::move(kept)}};
}

json Api::GetPlayer(Call& call) {
    // The id is the part of the path caught by the route's pattern. It need not be the caller's
    // own, so players can look up one another.
    const auto profile = m_Store.FindPlayer(call.request.matches[1]);
    if (!profile) throw ApiError{404, "player_not_found", "no such player"};
    return ProfileJson(*profile);
}

json Api::GetTop(Call& call) {
    const Statistic& statistic = StatisticNamed(call.request.matches[1], 404);
    const auto start = QueryNumber(call.request, "start", 0, 0, 100000000);
    // The upper bound of 100 makes the cast to int lossless and limits the size of the answer.
    const auto max = static_cast<int>(QueryNumber(call.request, "max", 10, 1, kMaxPageSize));
    const Board board = CurrentBoard(statistic, call.nowMicros / 1000000);
    return BoardJson(board, m_Store.Top(board, start, max));
}

// Like GetTop, but placed by the caller's session instead of a start position, so it takes no
// "start". Without "max" it asks for a single entry.
json Api::GetAroundMe(Call& call) {
    const Statistic& statistic = StatisticNamed(call.request.matches[1], 404);
    const auto max = static_cast<int>(QueryNumber(call.request, "max", 1, 1, kMaxPageSize));
    const Board board = CurrentBoard(statistic, call.nowMicros / 1000000);
    return BoardJson(board, m_Store.AroundPlayer(board, *call.player, max));
}

}  // namespace tws
