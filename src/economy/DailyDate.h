#pragma once
// The date of a daily reward's last claim or roll-over, as the save file keeps it. A date
// that was never set is its own state, not a far-past time, and a date ahead of the
// clock (the device's clock was turned back) is brought back to now, so turning the
// clock never grants anything: the day then runs from the moment it was noticed.
#include <optional>
#include <string_view>

#include "framework/ISaveHandler.h"
#include "platform/Clock.h"

class DailyDate {
public:
    bool IsNever() const { return !value_; }
    const std::optional<engine::DateTime>& Value() const { return value_; }
    // True when the stored date changed.
    bool Set(engine::DateTime value);
    // Brings a date ahead of now back to now; true when it did.
    bool CatchUp(engine::DateTime now);
    // Days from the date to now, never negative; nullopt when never set.
    std::optional<double> DaysSince(engine::DateTime now) const;
    // Whether at least (strictly: more than) the given days have passed since the date,
    // or it was never set, by the game's clock. A date ahead of the clock is caught up
    // first, and then dataChanged is set.
    bool HasPassed(double days, bool strictly, bool& dataChanged);

    // A missing key, or one that holds something other than a date, reads as never.
    void Load(const ISaveHandler& handler, std::string_view key);
    // Never is written as no key at all.
    void Save(ISaveHandler& handler, std::string_view key) const;

private:
    std::optional<engine::DateTime> value_;
};
