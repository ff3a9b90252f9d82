#pragma once
// What the service accepts from players before anything is stored: display names,
// avatar addresses and country codes. The game's client checks names by the same rule.
#include <optional>
#include <string>
#include <string_view>

namespace tws {

inline constexpr std::size_t kMinNameLength = 3;   // in characters, after trimming
inline constexpr std::size_t kMaxNameLength = 20;
inline constexpr std::size_t kMaxAvatarUrlLength = 512;

// The name as it is stored (trimmed), or nothing when it breaks the rule: 3 to 20
// characters of valid UTF-8, no control characters, no '<' or '>'.
std::optional<std::string> NormalizeDisplayName(std::string_view raw);

// An https address without spaces or control characters, or empty for "no avatar".
bool IsAvatarUrl(std::string_view url);

// Two capital letters, as in "DE".
bool IsCountryCode(std::string_view code);

}  // namespace tws
