/*
 * Holds the fixed table of statistics and works out which board a given moment belongs to.
 * CurrentBoard cuts Unix time down to a UTC day and finds the month or week around it. A Board
 * keeps a pointer to its Statistic, so that object must outlive it; those from FindStatistic last
 * for the whole run.
 */
#include "Statistics.h"

#include <array>
#include <chrono>

namespace tws {
namespace {

using namespace std::chrono;

// The ids run from 0 and also index the values of imported players, so they have to match that
// order.
constexpr std::array<Statistic, 3> kStatistics{{
    {0, "Highest Block Value", Reset::Never},
    {1, "Highest Block Value Monthly", Reset::Monthly},
    {2, "Highest Block Value Weekly", Reset::Weekly},
}};

std::int64_t ToSeconds(sys_days day) { return duration_cast<seconds>(day.time_since_epoch()).count(); }

Board MonthBoard(const Statistic& statistic, sys_days today) {
    const year_month_day ymd{today};
    const sys_days first{ymd.year() / ymd.month() / 1};
    // Carries over the year: December plus one month is January of the next year.
    const sys_days next{(ymd.year() / ymd.month() + months{1}) / 1};
    return {&statistic, ToSeconds(first), ToSeconds(next)};
}

Board WeekBoard(const Statistic& statistic, sys_days today) {
    // Weekday subtraction wraps into 0 to 6 days, so a Sunday goes back 6 days to its Monday and a
    // Monday stays put.
    const sys_days monday = today - (weekday{today} - Monday);
    return {&statistic, ToSeconds(monday), ToSeconds(monday + days{7})};
}

}  // namespace

const Statistic* FindStatistic(std::string_view name) {
    for (const auto& statistic : kStatistics)
        if (statistic.name == name) return &statistic;
    return nullptr;
}

Board CurrentBoard(const Statistic& statistic, std::int64_t nowSeconds) {
    const sys_days today = floor<days>(sys_seconds{seconds{nowSeconds}});
    switch (statistic.reset) {
        case Reset::Monthly: return MonthBoard(statistic, today);
        case Reset::Weekly: return WeekBoard(statistic, today);
        case Reset::Never: break;
    }
    // A board without resets has one period, with 0 for both its start and its end.
    return {&statistic, 0, 0};
}

}  // namespace tws
