/*
 * Makes and checks signed tokens of the form prefix, base64url JSON payload, dot, signature.
 * Signing and checking share Signature(), which covers the prefix and the payload. Checking
 * compares the signature first and parses the claims only after it matches, then applies the
 * expiry.
 */
#include "SocialToken.h"

#include <nlohmann/json.hpp>

#include "Crypto.h"

namespace tws {
namespace {

constexpr std::string_view kPrefix = "tw1.";

std::string Signature(std::string_view signedPart, std::string_view secret) {
    return crypto::Base64UrlEncode(crypto::HmacSha256(secret, signedPart));
}

bool IsUserId(const std::string& id) {
    if (id.empty() || id.size() > kMaxSocialUserIdLength) return false;
    // Allows printable ASCII without the space. Bytes from 0x80 up fail whether char is signed
    // (they are negative) or unsigned (they are above 0x7F).
    for (const char c : id)
        if (c <= 0x20 || c >= 0x7F) return false;
    return true;
}

std::optional<SocialClaims> ParseClaims(std::string_view payload) {
    const auto decoded = crypto::Base64UrlDecode(payload);
    if (!decoded) return std::nullopt;
    // With exceptions off, malformed JSON gives a discarded value, which is_object() then turns
    // down.
    const auto json = nlohmann::json::parse(*decoded, nullptr, false);
    if (!json.is_object() || !json.contains("uid") || !json["uid"].is_string() || !json.contains("exp") ||
        !json["exp"].is_number_integer())
        return std::nullopt;
    SocialClaims claims{json["uid"].get<std::string>(), json["exp"].get<std::int64_t>()};
    if (!IsUserId(claims.userId)) return std::nullopt;
    return claims;
}

}  // namespace

std::string SignSocialToken(const SocialClaims& claims, std::string_view secret) {
    const nlohmann::json payload{{"uid", claims.userId}, {"exp", claims.expiresAt}};
    std::string signedPart = std::string(kPrefix) + crypto::Base64UrlEncode(payload.dump());
    return signedPart + "." + Signature(signedPart, secret);
}

std::optional<SocialClaims> VerifySocialToken(std::string_view token, std::string_view secret,
                                              std::int64_t nowSeconds) {
    // An empty secret means social sign-in is off, so every token is refused.
    if (secret.empty() || !token.starts_with(kPrefix)) return std::nullopt;
    const auto dot = token.rfind('.');
    // The last dot must come after the prefix. In "tw1.abc" it is the prefix's own, at 3 and below
    // 4, so there is no signature part.
    if (dot < kPrefix.size()) return std::nullopt;
    const std::string_view signedPart = token.substr(0, dot);
    if (!crypto::ConstantTimeEquals(token.substr(dot + 1), Signature(signedPart, secret))) return std::nullopt;
    auto claims = ParseClaims(signedPart.substr(kPrefix.size()));
    // A token is already expired in the second named by its expiry.
    if (!claims || claims->expiresAt <= nowSeconds) return std::nullopt;
    return claims;
}

}  // namespace tws
