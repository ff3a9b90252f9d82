#pragma once
// Event clocks: when a named event last happened, kept in the engine's preferences (not
// the save files) under a key the caller chooses, and whether enough hours have passed
// since. The time is stored as text: the UTC instant as 100-ns ticks since 0001-01-01
// with bit 62 set to mark it as UTC. A stored text that is not such a number reads as
// never recorded. Now is the game's one clock (engine::Clock), which scripts and tests move.
#include <optional>
#include <string>
#include <string_view>

#include "platform/SaveFile.h"

class GTimeFromEventHelper {
public:
    static engine::DateTime Now();
    static void OnEventExecute(std::string_view key);
    // Now minus the recorded time; zero when nothing is recorded.
    static engine::DateTimeTicks TimeFromEvent(std::string_view key);
    // The recorded time; the epoch of the tick count when nothing is recorded.
    static engine::DateTime GetDateTimeExecuteEvent(std::string_view key);
    static bool MeetConditionToExecuteNextEvent(std::string_view key, int waitingHours);
    // The recorded time; nullopt when the event never happened.
    static std::optional<engine::DateTime> Recorded(std::string_view key);

    // The stored text of a time, and back (nullopt for text that is not one).
    static std::string ToBinaryText(engine::DateTime time);
    static std::optional<engine::DateTime> FromBinaryText(std::string_view text);
};
