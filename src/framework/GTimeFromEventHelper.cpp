/*
 * Records when an event happened and measures the time since then. OnEventExecute turns the
 * clock's time into text and stores it under the key; the queries go through Recorded, which reads
 * and parses it again. A missing entry and an unreadable one both come back as nullopt, and each
 * query picks its own answer for that.
 */
#include "framework/GTimeFromEventHelper.h"

#include <charconv>

#include "platform/Clock.h"
#include "platform/Preferences.h"

namespace {

// Ticks from 0001-01-01 to 1970-01-01, and the largest tick count a date can have
// (9999-12-31 23:59:59.9999999).
constexpr int64_t kEpochTicks = 621'355'968'000'000'000;
constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;
// The flag lies above kMaxTicks, so a valid tick count never reaches bit 62 and the mask can
// separate the two.
constexpr int64_t kUtcFlag = int64_t{1} << 62;
constexpr int64_t kTicksMask = kUtcFlag - 1;
constexpr double kTicksPerHour = 36'000'000'000.0;

}  // namespace

engine::DateTime GTimeFromEventHelper::Now() { return engine::Clock::UtcNow(); }

std::string GTimeFromEventHelper::ToBinaryText(engine::DateTime time) {
    // Moves the count from 1970 to year 1: the 1970 epoch itself is stored as 5233041986427387904
    // once the flag is set.
    int64_t ticks = time.time_since_epoch().count() + kEpochTicks;
    return std::to_string(ticks | kUtcFlag);
}

std::optional<engine::DateTime> GTimeFromEventHelper::FromBinaryText(std::string_view text) {
    int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text: "12x", an empty text and a value too large for 64 bits
    // are all refused.
    if (ec != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
    // Bit 62 marks UTC; a number without it is taken as UTC ticks as they are.
    int64_t ticks = value & kTicksMask;
    if ((value & ~kTicksMask) != 0 && (value & ~kTicksMask) != kUtcFlag) return std::nullopt;
    // The 62 masked bits can hold more than the last date, so the range needs its own check.
    if (ticks > kMaxTicks) return std::nullopt;
    return engine::DateTime(engine::DateTimeTicks(ticks - kEpochTicks));
}

std::optional<engine::DateTime> GTimeFromEventHelper::Recorded(std::string_view key) {
    if (!engine::Preferences::HasKey(key)) return std::nullopt;
    return FromBinaryText(engine::Preferences::GetString(key));
}

void GTimeFromEventHelper::OnEventExecute(std::string_view key) { engine::Preferences::SetString(key, ToBinaryText(Now())); }

engine::DateTimeTicks GTimeFromEventHelper::TimeFromEvent(std::string_view key) {
    auto recorded = Recorded(key);
    // Zero also means "just now"; a caller that must tell the two apart asks Recorded.
    return recorded ? Now() - *recorded : engine::DateTimeTicks::zero();
}

engine::DateTime GTimeFromEventHelper::GetDateTimeExecuteEvent(std::string_view key) {
    return Recorded(key).value_or(engine::DateTime(engine::DateTimeTicks(-kEpochTicks)));
}

bool GTimeFromEventHelper::MeetConditionToExecuteNextEvent(std::string_view key, int waitingHours) {
    auto recorded = Recorded(key);
    if (!recorded) return true;
    auto elapsed = Now() - *recorded;
    if (elapsed == engine::DateTimeTicks::zero()) return true;
    // The division keeps fractions: with 24 waiting hours, 23 h 30 min gives 23.5 and fails, while
    // exactly 24 h passes. If the clock was moved back, the elapsed time is negative and does not
    // reach a positive wait.
    return static_cast<double>(elapsed.count()) / kTicksPerHour >= waitingHours;
}
