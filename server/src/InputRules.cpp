/*
 * Checks player input without locale or character tables. A name is trimmed, then decoded one code
 * point at a time, so its length counts characters rather than bytes; avatar addresses and country
 * codes are only accepted or refused, not changed.
 */
#include "InputRules.h"

#include <cstdint>

namespace tws {
namespace {

// The range also takes in line feed, vertical tab and form feed.
bool IsAsciiSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsAsciiSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsAsciiSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Reads one code point at s[i], advancing i; nothing for malformed UTF-8 (overlong
// forms, surrogates and values past U+10FFFF included).
std::optional<char32_t> NextCodePoint(std::string_view s, std::size_t& i) {
    // The caller must pass i below s.size(); only the bytes after the first are checked against
    // the end.
    const auto lead = static_cast<unsigned char>(s[i++]);
    if (lead < 0x80) return lead;
    int extra = 0;
    char32_t cp = 0;
    if ((lead & 0xE0) == 0xC0) { extra = 1; cp = lead & 0x1F; }
    else if ((lead & 0xF0) == 0xE0) { extra = 2; cp = lead & 0x0F; }
    else if ((lead & 0xF8) == 0xF0) { extra = 3; cp = lead & 0x07; }
    else return std::nullopt;
    for (int k = 0; k < extra; ++k) {
        if (i >= s.size()) return std::nullopt;
        const auto next = static_cast<unsigned char>(s[i++]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        cp = (cp << 6) | (next & 0x3F);
    }
    static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    // The bytes C0 80 decode to 0, below the 0x80 that a two-byte form must reach, so they are
    // refused as overlong.
    if (cp < kSmallest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
    return cp;
}

bool IsControl(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F); }

}  // namespace

std::optional<std::string> NormalizeDisplayName(std::string_view raw) {
    const std::string_view name = Trim(raw);
    std::size_t length = 0;
    for (std::size_t i = 0; i < name.size();) {
        const auto cp = NextCodePoint(name, i);
        if (!cp || IsControl(*cp) || *cp == '<' || *cp == '>') return std::nullopt;
        ++length;
    }
    // One four-byte emoji counts as 1 and is too short, though it has more than 3 bytes.
    if (length < kMinNameLength || length > kMaxNameLength) return std::nullopt;
    return std::string(name);
}

bool IsAvatarUrl(std::string_view url) {
    if (url.empty()) return true;
    constexpr std::string_view kScheme = "https://";
    // The scheme alone is refused too, as something must follow its 8 characters.
    if (url.size() > kMaxAvatarUrlLength || url.size() <= kScheme.size() || !url.starts_with(kScheme)) return false;
    for (const char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F || c == '<' || c == '>' || c == '"') return false;
    }
    return true;
}

bool IsCountryCode(std::string_view code) {
    return code.size() == 2 && code[0] >= 'A' && code[0] <= 'Z' && code[1] >= 'A' && code[1] <= 'Z';
}

}  // namespace tws
