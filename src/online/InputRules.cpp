/*
 * Checks names, avatar addresses and country codes without keeping state; only the name check also
 * changes its input, by trimming it.
 */
#include "online/InputRules.h"

#include "platform/Utf8.h"

namespace online {

namespace {

// The range from '\t' to '\r' also holds newline, vertical tab and form feed.
bool IsAsciiSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

std::optional<std::string> NormalizeDisplayName(std::string_view raw) {
    while (!raw.empty() && IsAsciiSpace(raw.front())) raw.remove_prefix(1);
    while (!raw.empty() && IsAsciiSpace(raw.back())) raw.remove_suffix(1);
    // Counts code points, not bytes: "Zoë" takes 4 bytes but counts as 3 and just meets the
    // minimum.
    std::size_t length = 0;
    for (std::size_t i = 0; i < raw.size(); ++length) {
        std::optional<char32_t> cp = engine::Utf8::Next(raw, i);
        if (!cp || engine::Utf8::IsControl(*cp) || *cp == '<' || *cp == '>') return std::nullopt;
    }
    if (length < kMinNameLength || length > kMaxNameLength) return std::nullopt;
    return std::string(raw);
}

bool IsAvatarUrl(std::string_view url) {
    if (url.empty()) return true;
    constexpr std::string_view kScheme = "https://";
    if (url.size() > kMaxAvatarUrlLength || url.size() <= kScheme.size() || !url.starts_with(kScheme)) return false;
    for (char c : url) {
        // Where char is signed, bytes from 0x80 up would be negative and fail the next test.
        auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F || c == '<' || c == '>' || c == '"') return false;
    }
    return true;
}

bool IsCountryCode(std::string_view code) {
    return code.size() == 2 && code[0] >= 'A' && code[0] <= 'Z' && code[1] >= 'A' && code[1] <= 'Z';
}

}  // namespace online
