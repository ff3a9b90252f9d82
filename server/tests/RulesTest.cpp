// The pure rules under the API: names, addresses, board periods.
#include <gtest/gtest.h>

#include <chrono>

#include "Crypto.h"
#include "InputRules.h"
#include "Statistics.h"

namespace tws {
namespace {

// An expected nullopt means the name is refused. Length is counted after trimming and in
// characters: "   ab   " has 8 bytes but only 2 characters left, while the 16 Japanese characters
// pass with 48 bytes.
TEST(DisplayNameRule, AcceptsTrimmedNamesOfThreeToTwentyCharacters) {
    // Some literals are split, as in "\x01" "c", because a hex escape takes in all hex digits that
    // follow and would swallow the c.
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases{
        {"abc", "abc"},
        {" \tabc\n", "abc"},
        {"ab", std::nullopt},
        {"   ab   ", std::nullopt},
        {std::string(20, 'x'), std::string(20, 'x')},
        {std::string(21, 'x'), std::nullopt},
        {"Jürgen Größe-Müller", "Jürgen Größe-Müller"},       // 19 characters in 24 bytes
        {"日本語の名前です二十文字以内です", "日本語の名前です二十文字以内です"},  // counted as characters
        {"<color=red>x</color>", std::nullopt},
        {"a>b", std::nullopt},
        {"ab\x01" "c", std::nullopt},
        {"ab\x7f" "c", std::nullopt},
        {"ab\xc2\x85" "c", std::nullopt},  // U+0085, a C1 control
        {"ab\xc3", std::nullopt},          // cut UTF-8
        {"ab\xc0\xaf" "c", std::nullopt},  // overlong '/'
        {"ab\xed\xa0\x80" "c", std::nullopt},  // a surrogate
    };
    for (const auto& [raw, expected] : cases) EXPECT_EQ(NormalizeDisplayName(raw), expected) << raw;
}

// An empty avatar URL is valid, but an empty country code is not.
TEST(AvatarAndCountryRules, TakeOnlyWhatTheClientCanShow) {
    EXPECT_TRUE(IsAvatarUrl(""));
    EXPECT_TRUE(IsAvatarUrl("https://pics.test/p/1.png"));
    EXPECT_FALSE(IsAvatarUrl("http://pics.test/p/1.png"));
    EXPECT_FALSE(IsAvatarUrl("https://"));
    EXPECT_FALSE(IsAvatarUrl("https://pics.test/a b.png"));
    // The prefix comes on top of kMaxAvatarUrlLength letters, so the whole URL is over the limit.
    EXPECT_FALSE(IsAvatarUrl("https://pics.test/" + std::string(kMaxAvatarUrlLength, 'a')));
    EXPECT_TRUE(IsCountryCode("DE"));
    for (const char* bad : {"de", "D", "DEU", "D1", ""}) EXPECT_FALSE(IsCountryCode(bad)) << bad;
}

// Unix seconds for a UTC date and time, worked out apart from the code under test. At(2027, 3, 8)
// gives 1804464000.
std::int64_t At(int y, unsigned m, unsigned d, int h = 0, int mi = 0, int s = 0) {
    using namespace std::chrono;
    const sys_days date{year{y} / month{m} / day{d}};
    return duration_cast<seconds>(date.time_since_epoch()).count() + h * 3600 + mi * 60 + s;
}

TEST(BoardPeriods, MonthsStartOnTheFirstAndWeeksOnMonday) {
    const Statistic& monthly = *FindStatistic("Highest Block Value Monthly");
    const Statistic& weekly = *FindStatistic("Highest Block Value Weekly");
    struct Case {
        const Statistic& statistic;
        std::int64_t now, start, end;
    };
    // A period includes its start and excludes its end: the last second of March 31 is still
    // March, and midnight opens April. The leap-year row ends on March 1, 2028, after a February
    // of 29 days.
    const std::vector<Case> cases{
        {monthly, At(2027, 3, 31, 23, 59, 59), At(2027, 3, 1), At(2027, 4, 1)},
        {monthly, At(2027, 4, 1), At(2027, 4, 1), At(2027, 5, 1)},
        {monthly, At(2027, 12, 31, 12), At(2027, 12, 1), At(2028, 1, 1)},
        {monthly, At(2028, 2, 29, 23), At(2028, 2, 1), At(2028, 3, 1)},
        {weekly, At(2027, 3, 14, 23, 59, 59), At(2027, 3, 8), At(2027, 3, 15)},  // Sunday
        {weekly, At(2027, 3, 15), At(2027, 3, 15), At(2027, 3, 22)},             // Monday
        {weekly, At(2027, 1, 2), At(2026, 12, 28), At(2027, 1, 4)},              // across the year
    };
    for (const auto& c : cases) {
        const Board board = CurrentBoard(c.statistic, c.now);
        EXPECT_EQ(board.periodStart, c.start) << c.statistic.name << " at " << c.now;
        EXPECT_EQ(board.periodEnd, c.end) << c.statistic.name << " at " << c.now;
    }
    const Board allTime = CurrentBoard(*FindStatistic("Highest Block Value"), At(2027, 3, 15));
    EXPECT_EQ(allTime.periodStart, 0);
    EXPECT_EQ(allTime.periodEnd, 0);
    // Names are matched exactly, so a difference in case finds nothing.
    EXPECT_EQ(FindStatistic("highest block value"), nullptr);
}

TEST(Base64Url, RoundTripsAndRefusesForeignText) {
    // Lengths 0 to 4 cover every remainder of a three-byte group. The last string needs its
    // explicit length because it begins with a zero byte.
    for (const std::string& data : std::vector<std::string>{"", "f", "fo", "foo", "foob", std::string("\0\xff\x10", 3)})
        EXPECT_EQ(crypto::Base64UrlDecode(crypto::Base64UrlEncode(data)), data);
    // "Zm9v" alone is "foo"; the plus sign belongs to standard Base64, not to the URL alphabet.
    // The next line shows that '=' padding is refused too.
    EXPECT_EQ(crypto::Base64UrlDecode("Zm9v+"), std::nullopt);
    EXPECT_EQ(crypto::Base64UrlDecode("Zg="), std::nullopt);
    // "Zg" is "f", and "Zh" would give the same byte if the leftover bits were ignored. Refusing
    // it leaves one spelling per value.
    EXPECT_EQ(crypto::Base64UrlDecode("Zh"), std::nullopt);  // non-zero padding bits
}

}  // namespace
}  // namespace tws
