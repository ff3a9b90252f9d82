#pragma once
// UTF-8, strictly: overlong forms, surrogates and values past U+10FFFF are malformed.
#include <cstddef>
#include <optional>
#include <string_view>

namespace engine::Utf8 {

// The code point at text[i], advancing i past it; nothing (i past the bad byte) when
// the bytes there are not UTF-8.
std::optional<char32_t> Next(std::string_view text, std::size_t& i);
// C0 and C1 controls and DEL.
bool IsControl(char32_t codePoint);
// Code points of well-formed text; nothing when any byte is malformed.
std::optional<std::size_t> Length(std::string_view text);

}  // namespace engine::Utf8
