/*
 * Rounds down to whole seconds, so 1.9 s shows as "00:00:01"; the returned view points into out
 * and lasts only as long as that buffer's content.
 */
#include "framework/GTimeSpanText.h"

#include <chrono>
#include <cstdio>

std::string_view GTimeSpanText::Format(engine::DateTimeTicks span, Buffer& out) {
    long long seconds = std::chrono::floor<std::chrono::seconds>(span).count();
    if (seconds < 0) seconds = 0;
    int n = std::snprintf(out.data(), out.size(), "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return {out.data(), static_cast<size_t>(n)};
}
