#include "platform/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace engine {
namespace {
std::mutex g_mutex;
bool g_enabled = true;
Log::Sink g_sink;
std::FILE* g_file = nullptr;

const char* Prefix(LogLevel level) {
    return level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
}

void WriteLine(std::FILE* to, LogLevel level, std::string_view text) {
    std::fprintf(to, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
    std::fflush(to);
}

void CloseFile() {
    if (g_file) std::fclose(g_file);
    g_file = nullptr;
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    std::lock_guard lock(g_mutex);
    if (!g_enabled && level == LogLevel::Info) return;
    if (g_file) WriteLine(g_file, level, text);
    if (g_sink) g_sink(level, text);
    else WriteLine(stderr, level, text);
}

void Log::SetEnabled(bool enabled) {
    std::lock_guard lock(g_mutex);
    g_enabled = enabled;
}

bool Log::Enabled() {
    std::lock_guard lock(g_mutex);
    return g_enabled;
}

void Log::SetSink(Sink sink) {
    std::lock_guard lock(g_mutex);
    g_sink = std::move(sink);
}

bool Log::OpenFile(const std::string& path) {
    std::lock_guard lock(g_mutex);
    CloseFile();
    if (path.empty()) return true;
    std::rename(path.c_str(), (path + ".1").c_str());
    g_file = std::fopen(path.c_str(), "w");
    if (!g_file) std::fprintf(stderr, "warning: Log - cannot write %s: %s\n", path.c_str(), std::strerror(errno));
    return g_file != nullptr;
}

}  // namespace engine
