#include "platform/Clock.h"

#include <atomic>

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

}  // namespace engine
