// The name, avatar and country rules the game shares with the leaderboard service, as a
// table; where the service is built, the same table goes through the service's own rules,
// so the two cannot drift apart.
#include "online/InputRules.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#ifdef TW_WITH_SERVER_RULES
#include "InputRules.h"
#endif

namespace {

struct NameCase {
    std::string raw;
    std::optional<std::string> stored;
};

const NameCase kNames[] = {
    {"abc", "abc"},
    {"ab", std::nullopt},
    {"  ab  ", std::nullopt},
    {"  Robin \t", "Robin"},
    {"Player00042", "Player00042"},
    {std::string(20, 'x'), std::string(20, 'x')},
    {std::string(21, 'x'), std::nullopt},
    {"\xC3\xA9\xC3\xA8\xC3\xAA", "\xC3\xA9\xC3\xA8\xC3\xAA"},  // three characters, six bytes
    {"<color=red>x</color>", std::nullopt},
    {"a>b", std::nullopt},
    {"ab\x01" "c", std::nullopt},
    {"ab\xC2\x85" "c", std::nullopt},  // a C1 control
    {"ab\xC3", std::nullopt},          // cut in the middle of a character
    {"\xC0\xAF\xC0\xAF\xC0\xAF", std::nullopt},  // overlong slashes
    {"", std::nullopt},
};

TEST(InputRulesTest, NamesFollowTheServicesRule) {
    for (const NameCase& c : kNames) {
        EXPECT_EQ(online::NormalizeDisplayName(c.raw), c.stored) << c.raw;
#ifdef TW_WITH_SERVER_RULES
        EXPECT_EQ(tws::NormalizeDisplayName(c.raw), c.stored) << "the service: " << c.raw;
#endif
    }
}

TEST(InputRulesTest, AvatarAddressesAndCountryCodes) {
    const std::pair<std::string, bool> avatars[] = {
        {"", true},
        {"https://graph.local.test/v1/42/picture", true},
        {"http://graph.local.test/42.png", false},
        {"https://", false},
        {"https://a.test/x y", false},
        {"https://a.test/\"onerror", false},
        {"https://a.test/" + std::string(500, 'a'), false},
        {"javascript:alert(1)", false},
    };
    for (const auto& [url, ok] : avatars) {
        EXPECT_EQ(online::IsAvatarUrl(url), ok) << url;
#ifdef TW_WITH_SERVER_RULES
        EXPECT_EQ(tws::IsAvatarUrl(url), ok) << "the service: " << url;
#endif
    }
    for (const char* code : {"DE", "US"}) EXPECT_TRUE(online::IsCountryCode(code)) << code;
    for (const char* code : {"de", "D", "DEU", "", "D1"}) EXPECT_FALSE(online::IsCountryCode(code)) << code;
}

}  // namespace
