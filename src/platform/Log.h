#pragma once
// The engine log: three levels. Lines go to standard error (a test may install a sink to
// read them back) and, once a file is opened, to that file as well.
//
// The switch silences the chatter (information lines) only: warnings and errors always
// reach the user, so a run never fails without a word.
#include <functional>
#include <string>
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

    // Every line from now on is also written to path; the file's earlier content is
    // kept as "<path>.1". False (on standard error) when it cannot be opened. An empty
    // path closes the file.
    static bool OpenFile(const std::string& path);
};

}  // namespace engine
