#pragma once
// The service's log: one line per event on stderr, with a UTC time stamp. Tickets,
// tokens and device ids are never written.
#include <string_view>

namespace tws {

enum class LogLevel { Info, Warning, Error };

void SetLogLevel(LogLevel lowest);
bool ParseLogLevel(std::string_view text, LogLevel& level);
void Log(LogLevel level, std::string_view line);

}  // namespace tws
