#include "platform/Clock.h"

#include <atomic>
#include <cstdio>
#include <ctime>

namespace engine {
namespace {

std::atomic<int64_t> g_offset{0};
std::atomic<bool> g_pinned{false};
std::atomic<int64_t> g_pinnedTicks{0};

}  // namespace

DateTime Clock::UtcNow() {
    DateTime base = g_pinned ? DateTime(DateTimeTicks(g_pinnedTicks.load()))
                             : std::chrono::time_point_cast<DateTimeTicks>(std::chrono::system_clock::now());
    return base + Offset();
}

DateTimeTicks Clock::Offset() { return DateTimeTicks(g_offset.load()); }

void Clock::SetOffset(DateTimeTicks offset) { g_offset = offset.count(); }
void Clock::Advance(DateTimeTicks by) { g_offset += by.count(); }

void Clock::Pin(std::optional<DateTime> base) {
    if (base) g_pinnedTicks = base->time_since_epoch().count();
    g_pinned = base.has_value();
}

void Clock::Reset() {
    Pin(std::nullopt);
    SetOffset(DateTimeTicks::zero());
}

std::string Clock::IsoText(DateTime time) {
    auto seconds = std::chrono::floor<std::chrono::seconds>(time).time_since_epoch().count();
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm utc{};
    char text[40] = "";
    // Four-digit years by hand: strftime writes the minimum date-time's year as "1".
    if (gmtime_r(&t, &utc)) {
        std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                      utc.tm_hour, utc.tm_min, utc.tm_sec);
    }
    return text;
}

}  // namespace engine
