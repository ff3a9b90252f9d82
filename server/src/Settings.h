#pragma once
// The service's settings, from its flags, with a few taken from the environment so no
// secret has to stand on a command line. `tilewright-server --help` prints them all.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Log.h"

namespace tws {

struct RateSetting {
    double perMinute;  // 0 turns the limit off
    double Burst() const { return perMinute / 4; }
};

struct Settings {
    std::string host = "127.0.0.1";
    int port = 8080;
    std::string sqlitePath = "tilewright.db";
    std::string postgresUrl;  // with redisUrl: PostgreSQL + Redis instead of SQLite
    std::string redisUrl;
    std::string postgresSchema = "public";
    std::string redisPrefix = "tw:";
    std::string socialSecret;
    std::int64_t sessionSeconds = 24 * 3600;
    std::int64_t graceSeconds = 7 * 24 * 3600;
    int threads = 32;
    int poolSize = 16;
    std::size_t maxBodyBytes = 4096;
    RateSetting signInPerAddress{60};
    RateSetting signInPerPlayer{12};
    RateSetting writesPerAddress{1200};
    RateSetting writesPerPlayer{120};
    // Off: PostgreSQL acknowledges a commit before it reaches the disk. A crash then loses
    // at most the last fraction of a second of writes, which the game repairs by itself
    // (it posts its scores after every sign-in and signs in again on "session expired").
    bool durableCommits = false;
    bool testClock = false;
    LogLevel logLevel = LogLevel::Info;

    bool UsesPostgres() const { return !postgresUrl.empty(); }
};

struct ParsedSettings {
    Settings settings;
    bool showHelp = false;
};

using Environment = std::function<std::optional<std::string>(const std::string&)>;

// Throws std::invalid_argument with a message for the user on a bad flag or value.
ParsedSettings ParseSettings(const std::vector<std::string>& args, const Environment& environment);
std::string SettingsHelp();

}  // namespace tws
