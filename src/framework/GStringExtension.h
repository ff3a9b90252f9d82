#pragma once
// Small text helpers used by log lines and asset names.
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class GStringExtension {
public:
    // The texts joined by separator; an empty (or absent) list gives "".
    static std::string Merge(std::span<const std::string> list, std::string_view separator);
    // The pieces between the cs, the inverse of Merge; empty text gives no pieces.
    static std::vector<std::string> Split(std::string_view s, char c);
    // The text after the last c; "" when s has no c.
    static std::string SubStringFromLast(std::string_view s, char c);
    // The text before the last c; all of s when s has no c.
    static std::string SubStringToLast(std::string_view s, char c);
    // Puts the values in place of "{0}", "{1}"…; other text is copied as it is.
    static std::string Format(std::string_view text, std::initializer_list<std::string_view> values);
};
