#pragma once
// Clock: the one UTC "now" of the game. Everything that reads the current date and time
// (event clocks, date-times kept in the save file, sessions, analytics time stamps, daily
// rewards and offers, and whatever comes later) takes it from Clock::UtcNow and never
// from the system clock, so the scripted player and the tests can move the whole game
// through hours and days at once. A value kept "in local time" is derived from UtcNow
// too. The offset moves this clock only: frame time and real time (Time) run on.
// Safe to read from any thread.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// UTC date and time in 100-nanosecond ticks since 1970-01-01.
using DateTimeTicks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
using DateTime = std::chrono::time_point<std::chrono::system_clock, DateTimeTicks>;

class Clock {
public:
    // The system's UTC time (or the pinned one) plus the offset.
    static DateTime UtcNow();

    static DateTimeTicks Offset();
    static void SetOffset(DateTimeTicks offset);
    static void Advance(DateTimeTicks by);

    // Tests stop the system part at a fixed time; nullopt lets it run again.
    static void Pin(std::optional<DateTime> base);
    // The system clock again, without offset.
    static void Reset();

    // ISO 8601 UTC text with four-digit years: "2026-03-01T12:00:00Z" in whole seconds, or
    // "2026-03-01T12:00:00.250Z" with milliseconds.
    static std::string IsoText(DateTime time, bool milliseconds = false);
};

}  // namespace engine
