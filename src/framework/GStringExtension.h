#pragma once
// Small text helpers used by log lines and asset names.
#include <span>
#include <string>
#include <string_view>

class GStringExtension {
public:
    // The texts joined by separator; an empty (or absent) list gives "".
    static std::string Merge(std::span<const std::string> list, std::string_view separator);
    // The text after the last c; "" when s has no c.
    static std::string SubStringFromLast(std::string_view s, char c);
    // The text before the last c; all of s when s has no c.
    static std::string SubStringToLast(std::string_view s, char c);
};
