#pragma once
// The three statistics the game posts, and the board (period) a value belongs to at a
// given moment. Monthly boards start at 00:00 UTC on the 1st, weekly ones at Monday
// 00:00 UTC; the all-time board never resets.
#include <cstdint>
#include <optional>
#include <string_view>

namespace tws {

enum class Reset { Never, Monthly, Weekly };

struct Statistic {
    int id;
    std::string_view name;
    Reset reset;
};

// One period of one statistic. Times are Unix seconds; an all-time board has
// periodStart 0 and periodEnd 0.
struct Board {
    const Statistic* statistic = nullptr;
    std::int64_t periodStart = 0;
    std::int64_t periodEnd = 0;
};

const Statistic* FindStatistic(std::string_view name);
Board CurrentBoard(const Statistic& statistic, std::int64_t nowSeconds);

// Highest value a statistic may hold: what the game's client can post.
inline constexpr std::int64_t kMaxStatisticValue = 2147483647;

}  // namespace tws
