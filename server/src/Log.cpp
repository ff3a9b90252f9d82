/*
 * Writes time-stamped lines to stderr when their level reaches a process-wide minimum, which is
 * Info until it is set. The minimum is atomic, so it can change while other threads log.
 */
#include "Log.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace tws {
namespace {

std::atomic<LogLevel> g_Lowest{LogLevel::Info};

// These words are both printed in the log and accepted by ParseLogLevel, so a change here alters
// both.
const char* Name(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

}  // namespace

void SetLogLevel(LogLevel lowest) { g_Lowest = lowest; }

bool ParseLogLevel(std::string_view text, LogLevel& level) {
    for (const auto candidate : {LogLevel::Info, LogLevel::Warning, LogLevel::Error})
        if (text == Name(candidate)) {
            level = candidate;
            return true;
        }
    return false;
}

void Log(LogLevel level, std::string_view line) {
    // Relies on the enum listing its levels from least to most severe.
    if (level < g_Lowest.load()) return;
    while (!line.empty() && (line.back() == '\n' || line.back() == ' ')) line.remove_suffix(1);
    const auto now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    // One fprintf per line, so lines of different threads never interleave.
    std::fprintf(stderr, "%s %s %.*s\n", stamp, Name(level), static_cast<int>(line.size()), line.data());
}

}  // namespace tws
