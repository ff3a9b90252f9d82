/*
 * Runs a real service inside the test process and talks to it over HTTP. Start picks settings for
 * the chosen store, binds a free port and serves on a thread; the request helpers all go through
 * SendRaw, which adds the test's clock and ticket. Stop ends the service but leaves its data,
 * while Discard also removes the database file or the schema and Redis keys. Names unique to each
 * fixture keep tests from seeing each other's data.
 */
#include "ServerFixture.h"

#include <httplib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <utility>
#include <pqxx/pqxx>

#include "Crypto.h"
#include "RedisConnection.h"

#include <hiredis/hiredis.h>

namespace tws::testing {
namespace {

// A variable set to an empty string counts as not set.
const char* Environment(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

// Process id and random hex keep parallel runs apart. The test name is added for recognition, and
// characters such as the slash in a parameterized name become underscores.
std::string UniqueName() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = "t" + std::to_string(::getpid()) + "_" + crypto::RandomHex(4);
    if (test) name += std::string("_") + test->name();
    for (auto& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

// The time travels with every request, so the server's clock moves only when a test changes it.
// Without a ticket the Authorization header is left out entirely.
httplib::Headers HeadersFor(const std::string& ticket, const std::string& now) {
    httplib::Headers headers{{"X-Test-Now", now}};
    if (!ticket.empty()) headers.emplace("Authorization", "Bearer " + ticket);
    return headers;
}

}  // namespace

// Returns nothing when a URL is missing, and callers then skip. In CI a failure is recorded first,
// so a missing store cannot pass as a quiet skip.
std::optional<Settings> RealStoreSettings() {
    const char* postgres = Environment("TW_TEST_POSTGRES_URL");
    const char* redis = Environment("TW_TEST_REDIS_URL");
    if (!postgres || !redis) {
        // In CI the stores must be there: .ci/run starts them.
        if (Environment("CI")) ADD_FAILURE() << "CI run without TW_TEST_POSTGRES_URL / TW_TEST_REDIS_URL";
        return std::nullopt;
    }
    Settings settings;
    settings.postgresUrl = postgres;
    settings.redisUrl = redis;
    // One name marks both the schema and the key prefix, which lets Discard remove exactly what
    // this fixture made.
    const std::string name = UniqueName();
    settings.postgresSchema = name;
    settings.redisPrefix = name + ":";
    settings.poolSize = 4;
    return settings;
}

ServerFixture::~ServerFixture() { Discard(); }

// False means only that the real stores are not configured; a service that does not come up shows
// as a test failure.
bool ServerFixture::Start(const std::string& store, const std::function<void(Settings&)>& adjust) {
    if (store == "postgres") {
        auto real = RealStoreSettings();
        if (!real) return false;
        m_Settings = *real;
    } else {
        m_SqlitePath = (std::filesystem::temp_directory_path() / (UniqueName() + ".db")).string();
        m_Settings.sqlitePath = m_SqlitePath;
    }
    // Port 0 lets the system choose a free port; Bind reports which one.
    m_Settings.port = 0;
    m_Settings.threads = 8;
    m_Settings.testClock = true;
    m_Settings.socialSecret = kSocialSecret;
    m_Settings.logLevel = LogLevel::Warning;
    // Runs after the defaults so that a test can override any of them, and before the service is
    // built from them.
    if (adjust) adjust(m_Settings);
    SetLogLevel(m_Settings.logLevel);
    m_Service = std::make_unique<Service>(m_Settings);
    m_Port = m_Service->Bind();
    EXPECT_GT(m_Port, 0);
    m_Thread = std::thread([this] { m_Service->Serve(); });
    // Stopping a server that has not begun to listen would leave it listening for good.
    for (int i = 0; i < 500 && !m_Service->IsServing(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The wait above ends after about 5 seconds, 500 tries of 10 ms, so a server that never starts
    // fails here instead of hanging.
    EXPECT_TRUE(m_Service->IsServing());
    return true;
}

// The order matters: the thread uses the service until Serve returns, so it is joined before the
// service is destroyed. A second call does nothing.
void ServerFixture::Stop() {
    if (!m_Service) return;
    m_Service->Stop();
    m_Thread.join();
    m_Service.reset();
}

void ServerFixture::Discard() {
    // The service must be gone before its files, schema and keys are removed, or it could still be
    // using them.
    Stop();
    if (!m_SqlitePath.empty())
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(m_SqlitePath + suffix);
    m_SqlitePath.clear();
    if (!m_Settings.UsesPostgres()) return;
    // Taking the settings out leaves defaults behind, so a later call, such as the destructor's
    // after an explicit Discard, does not repeat the cleanup.
    const Settings settings = std::exchange(m_Settings, Settings{});
    pqxx::connection db(settings.postgresUrl);
    pqxx::nontransaction(db).exec("DROP SCHEMA IF EXISTS " + db.quote_name(settings.postgresSchema) + " CASCADE");
    RedisConnection redis(ParseRedisUrl(settings.redisUrl));
    const Reply keys = redis.Command({"KEYS", settings.redisPrefix + "*"});
    for (std::size_t i = 0; i < keys->elements; ++i) redis.Command({"DEL", keys->element[i]->str});
}

Answer ServerFixture::SendRaw(const std::string& method, const std::string& path, const std::string& body,
                              const std::string& ticket) {
    httplib::Client client("127.0.0.1", m_Port);
    client.set_read_timeout(10);
    httplib::Request request;
    request.method = method;
    request.path = path;
    request.headers = HeadersFor(ticket, m_Now);
    request.body = body;
    if (!body.empty()) request.set_header("Content-Type", "application/json");
    auto result = client.send(request);
    // No answer at all is a test failure with an empty Answer, unlike an HTTP error status, which
    // is returned for the test to judge.
    if (!result) {
        ADD_FAILURE() << method << " " << path << ": no answer";
        return {};
    }
    // With exceptions turned off, invalid JSON becomes a discarded value, which the next check
    // reports together with the raw text.
    Answer answer{result->status, json::parse(result->body, nullptr, false), result->get_header_value("Retry-After")};
    EXPECT_FALSE(answer.body.is_discarded()) << method << " " << path << " answered non-JSON: " << result->body;
    return answer;
}

Answer ServerFixture::Send(const std::string& method, const std::string& path, const json& body,
                           const std::string& ticket) {
    return SendRaw(method, path, body.dump(), ticket);
}

Answer ServerFixture::Get(const std::string& path, const std::string& ticket) {
    return SendRaw("GET", path, "", ticket);
}

// Signs in with create_account on, so the same device id gives a new player the first time and the
// same one afterwards.
Player ServerFixture::SignIn(const std::string& deviceId) {
    const auto answer = Send("POST", "/v1/login/device", {{"device_id", deviceId}, {"create_account", true}});
    EXPECT_EQ(answer.status, 200) << answer.body;
    return {answer.body.value("player_id", ""), answer.body.value("session_ticket", "")};
}

// For posts that must succeed. A test that expects a refusal uses Send and checks the status
// itself.
void ServerFixture::Post(const Player& player, const std::string& statistic, std::int64_t value) {
    const auto answer = Send("POST", "/v1/player/statistics",
                             {{"statistics", {{{"name", statistic}, {"value", value}}}}}, player.ticket);
    EXPECT_EQ(answer.status, 200) << answer.body;
}

// The query is appended as it stands, so it may be "?start=1&max=1" or a longer path such as
// "/around-me?max=3".
Answer ServerFixture::Board(const Player& player, const std::string& statistic, const std::string& query) {
    return Get("/v1/leaderboards/" + Path(statistic) + query, player.ticket);
}

// Encodes spaces only, which is enough for the statistic names: "Highest Block Value" becomes
// "Highest%20Block%20Value". Other reserved characters would pass through unchanged.
std::string Path(const std::string& statistic) {
    std::string path;
    for (const char c : statistic) path += c == ' ' ? std::string("%20") : std::string(1, c);
    return path;
}

}  // namespace tws::testing
