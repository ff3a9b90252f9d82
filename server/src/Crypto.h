#pragma once
// The few cryptographic pieces the service needs, on OpenSSL: random tickets, the
// hash they are stored under, and the signature of social tokens.
#include <optional>
#include <string>
#include <string_view>

namespace tws::crypto {

// A URL-safe text carrying `bytes` random bytes from the system's generator.
std::string RandomToken(std::size_t bytes);
// Lower-case hexadecimal of `bytes` random bytes.
std::string RandomHex(std::size_t bytes);

std::string Sha256Hex(std::string_view data);
std::string HmacSha256(std::string_view key, std::string_view data);  // raw 32 bytes

std::string Base64UrlEncode(std::string_view data);
std::optional<std::string> Base64UrlDecode(std::string_view text);

// Compares in time that does not depend on where the texts differ.
bool ConstantTimeEquals(std::string_view a, std::string_view b);

}  // namespace tws::crypto
