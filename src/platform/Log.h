#pragma once
// The engine log: three levels, one switch that silences all of them. Lines go to
// standard error; a test may install a sink to read them back.
#include <functional>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    static void SetEnabled(bool enabled);
    static bool Enabled();

    using Sink = std::function<void(LogLevel, std::string_view)>;
    // Replaces standard error as the destination; an empty sink restores it.
    static void SetSink(Sink sink);
};

}  // namespace engine
