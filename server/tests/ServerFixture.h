#pragma once
// Runs the service in the test process on a free port, over the embedded store or over
// PostgreSQL + Redis (the stores scripts/with-stores.sh starts), and talks to it over
// real HTTP. Each test gets its own SQLite file, or its own PostgreSQL schema and Redis
// key prefix, so tests that CTest runs side by side never meet.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "Service.h"
#include "Settings.h"

namespace tws::testing {

using nlohmann::json;

inline constexpr char kSocialSecret[] = "test-social-secret";

struct Answer {
    int status = 0;
    json body;
    std::string retryAfter;
};

struct Player {
    std::string id;
    std::string ticket;
};

// Settings naming the real stores, or nothing (after a skip or failure) when the
// environment does not name them.
std::optional<Settings> RealStoreSettings();

class ServerFixture {
public:
    ~ServerFixture();

    // Starts on `store` ("sqlite" or "postgres"); returns false when the store is missing.
    bool Start(const std::string& store, const std::function<void(Settings&)>& adjust = {});
    void Stop();
    // Stops and removes this test's tables and keys (the destructor does it otherwise).
    void Discard();

    // Every request carries X-Test-Now: `now` (see SetNow).
    Answer Get(const std::string& path, const std::string& ticket = "");
    Answer Send(const std::string& method, const std::string& path, const json& body, const std::string& ticket = "");
    Answer SendRaw(const std::string& method, const std::string& path, const std::string& body,
                   const std::string& ticket = "");

    Player SignIn(const std::string& deviceId);
    void Post(const Player& player, const std::string& statistic, std::int64_t value);
    Answer Board(const Player& player, const std::string& statistic, const std::string& query = "");

    void SetNow(const std::string& now) { m_Now = now; }
    const Settings& CurrentSettings() const { return m_Settings; }
    IStore& Store() { return m_Service->Store(); }

private:

    Settings m_Settings;
    std::unique_ptr<Service> m_Service;
    std::thread m_Thread;
    int m_Port = 0;
    std::string m_Now = "2027-03-10T12:00:00Z";  // a Wednesday
    std::string m_SqlitePath;
};

// The API's cases, run once per store.
class StoreTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        if (!server.Start(GetParam())) GTEST_SKIP() << "no PostgreSQL and Redis named in the environment";
    }
    ServerFixture server;
};

// URL form of a statistic's name.
std::string Path(const std::string& statistic);

}  // namespace tws::testing
