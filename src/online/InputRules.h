#pragma once
// What the leaderboard service accepts from players and what its answers may hold:
// display names, avatar addresses and country codes. The service checks by the same
// rules, so a name the game takes is a name the service stores.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace online {

inline constexpr std::size_t kMinNameLength = 3;  // in characters, after trimming
inline constexpr std::size_t kMaxNameLength = 20;
inline constexpr std::size_t kMaxAvatarUrlLength = 512;

// The name as it is stored (trimmed), or nothing when it breaks the rule: 3 to 20
// characters of valid UTF-8, no control characters, no '<' or '>'.
std::optional<std::string> NormalizeDisplayName(std::string_view raw);

// An https address without spaces, quotes, angle brackets or control characters, of at
// most 512 bytes; "" is no avatar.
bool IsAvatarUrl(std::string_view url);

// Two capital letters, as in "DE".
bool IsCountryCode(std::string_view code);

}  // namespace online
