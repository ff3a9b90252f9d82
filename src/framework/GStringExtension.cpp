/*
 * Joins, cuts and fills short texts without any shared state; results are new strings, so they do
 * not depend on the life of the views passed in.
 */
#include "framework/GStringExtension.h"

std::string GStringExtension::Merge(std::span<const std::string> list, std::string_view separator) {
    std::string out;
    for (size_t i = 0; i < list.size(); ++i) {
        if (i) out += separator;
        out += list[i];
    }
    return out;
}

std::vector<std::string> GStringExtension::Split(std::string_view s, char c) {
    std::vector<std::string> pieces;
    // Without this the loop would give one empty piece for empty text. Empty pieces inside other
    // text are kept: "a,,b" cut at ',' gives "a", "", "b", and "a," gives "a", "".
    if (s.empty()) return pieces;
    for (size_t start = 0;;) {
        size_t at = s.find(c, start);
        pieces.emplace_back(s.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return pieces;
        start = at + 1;
    }
}

std::string GStringExtension::SubStringFromLast(std::string_view s, char c) {
    size_t at = s.rfind(c);
    return at == std::string_view::npos ? std::string() : std::string(s.substr(at + 1));
}

std::string GStringExtension::SubStringToLast(std::string_view s, char c) {
    size_t at = s.rfind(c);
    return std::string(at == std::string_view::npos ? s : s.substr(0, at));
}

std::string GStringExtension::Format(std::string_view text, std::initializer_list<std::string_view> values) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        size_t close = text[i] == '{' ? text.find('}', i) : std::string_view::npos;
        // Only one digit between braces counts as a placeholder. "{12}", or "{3}" with two values,
        // is copied as it stands.
        if (close == i + 2 && text[i + 1] >= '0' && text[i + 1] <= '9') {
            size_t index = static_cast<size_t>(text[i + 1] - '0');
            if (index < values.size()) {
                out += values.begin()[index];
                // The loop's ++i then steps past the brace. Inserted values are not scanned again,
                // so a "{0}" inside a value stays.
                i = close;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}
