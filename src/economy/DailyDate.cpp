/*
 * Holds a date that may be absent and tells whether enough days have passed since it. HasPassed
 * can change the date as it answers.
 */
#include "economy/DailyDate.h"

#include <algorithm>

namespace {
// Read back only when the key holds no date; no stored date can be this one.
constexpr engine::DateTime kAbsent = engine::DateTime::min();
// Ticks of 100 ns: 86,400 seconds times 10,000,000 is 864,000,000,000.
constexpr double kTicksPerDay = 24.0 * 3600.0 * 10'000'000.0;
}  // namespace

bool DailyDate::Set(engine::DateTime value) {
    if (value_ == value) return false;
    value_ = value;
    return true;
}

bool DailyDate::CatchUp(engine::DateTime now) { return value_ && *value_ > now && Set(now); }

std::optional<double> DailyDate::DaysSince(engine::DateTime now) const {
    if (!value_) return std::nullopt;
    // The clamp covers callers that have not called CatchUp first.
    return std::max(0.0, static_cast<double>((now - *value_).count()) / kTicksPerDay);
}

void DailyDate::Load(const ISaveHandler& handler, std::string_view key) {
    engine::DateTime stored = handler.Load(key, kAbsent);
    value_ = stored == kAbsent ? std::nullopt : std::optional(stored);
}

void DailyDate::Save(ISaveHandler& handler, std::string_view key) const {
    if (value_) handler.Save(key, *value_);
}

bool DailyDate::HasPassed(double days, bool strictly, bool& dataChanged) {
    engine::DateTime now = engine::Clock::UtcNow();
    // The flag is only ever raised here, so a change the caller noted earlier survives.
    if (CatchUp(now)) dataChanged = true;
    std::optional<double> since = DaysSince(now);
    if (!since) return true;
    // At exactly 1.0 days, a limit of 1.0 passes only when not strict.
    return strictly ? *since > days : *since >= days;
}
