#pragma once
// The stand-in social network's access token: a user id and an expiry, signed with a
// secret that the network and this service share. The game's social stand-in signs
// with SignSocialToken; the service accepts only what VerifySocialToken lets through.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tws {

struct SocialClaims {
    std::string userId;
    std::int64_t expiresAt = 0;  // Unix seconds
};

inline constexpr std::size_t kMaxSocialUserIdLength = 128;

std::string SignSocialToken(const SocialClaims& claims, std::string_view secret);

// The claims of a token whose signature matches and which has not expired at `nowSeconds`.
std::optional<SocialClaims> VerifySocialToken(std::string_view token, std::string_view secret,
                                              std::int64_t nowSeconds);

}  // namespace tws
