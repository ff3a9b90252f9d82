#include "platform/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {
std::mutex g_mutex;
bool g_enabled = true;
Log::Sink g_sink;
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    std::lock_guard lock(g_mutex);
    if (!g_enabled) return;
    if (g_sink) {
        g_sink(level, text);
        return;
    }
    const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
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

}  // namespace engine
