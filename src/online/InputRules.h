#pragma once
// The leaderboard service's rules for what players send and what its answers may carry,
// kept here word for word as the service applies them: a name the game accepts is one
// the service stores, and an answer outside them is not the service's.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace online {

inline constexpr std::size_t kMinNameLength = 3;  // characters, once trimmed
inline constexpr std::size_t kMaxNameLength = 20;
inline constexpr std::size_t kMaxAvatarUrlLength = 512;

// The trimmed name, or nothing for a name outside the rule: 3 to 20 characters of
// well-formed UTF-8 without control characters, '<' or '>'.
std::optional<std::string> NormalizeDisplayName(std::string_view raw);
// "" (no avatar) or an https address of at most 512 bytes without spaces, quotes, angle
// brackets or control characters.
bool IsAvatarUrl(std::string_view url);
// Two capital letters ("DE").
bool IsCountryCode(std::string_view code);

}  // namespace online
