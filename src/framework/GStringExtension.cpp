#include "framework/GStringExtension.h"

std::string GStringExtension::Merge(std::span<const std::string> list, std::string_view separator) {
    std::string out;
    for (size_t i = 0; i < list.size(); ++i) {
        if (i) out += separator;
        out += list[i];
    }
    return out;
}

std::string GStringExtension::SubStringFromLast(std::string_view s, char c) {
    size_t at = s.rfind(c);
    return at == std::string_view::npos ? std::string() : std::string(s.substr(at + 1));
}

std::string GStringExtension::SubStringToLast(std::string_view s, char c) {
    size_t at = s.rfind(c);
    return std::string(at == std::string_view::npos ? s : s.substr(0, at));
}
