/*
 * Gives the current UTC time as a base plus an offset, where the base is the system clock or,
 * while pinned, a stored tick count. Both live in process-wide atomics, so a change made on one
 * thread shows in later readings on the others. IsoText formats a given time and touches none of
 * that state.
 */
#include "platform/Clock.h"

#include <atomic>
#include <cstdio>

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
// One atomic addition, so advances from several threads add up.
void Clock::Advance(DateTimeTicks by) { g_offset += by.count(); }

void Clock::Pin(std::optional<DateTime> base) {
    // Stored before the flag is set, so a reader that sees the clock newly pinned also finds its
    // base.
    if (base) g_pinnedTicks = base->time_since_epoch().count();
    g_pinned = base.has_value();
}

void Clock::Reset() {
    Pin(std::nullopt);
    SetOffset(DateTimeTicks::zero());
}

std::string Clock::IsoText(DateTime time, bool milliseconds) {
    using namespace std::chrono;
    // Floor rounds towards the past even before 1970, where a cast would round towards zero; one
    // tick before the epoch becomes 23:59:59.999 of the previous day.
    auto ms = floor<std::chrono::milliseconds>(time);
    auto day = floor<days>(ms);
    year_month_day date(day);
    hh_mm_ss clock(ms - day);
    char text[48];
    int length = std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d", static_cast<int>(date.year()),
                               static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                               static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                               static_cast<int>(clock.seconds().count()));
    std::string out(text, static_cast<size_t>(length));
    if (milliseconds) {
        std::snprintf(text, sizeof text, ".%03d", static_cast<int>(clock.subseconds().count()));
        out += text;
    }
    return out + "Z";
}

}  // namespace engine
