/*
 * Decodes UTF-8 one code point at a time; Length walks a whole text through Next and gives up at
 * the first malformed sequence.
 */
#include "platform/Utf8.h"

namespace engine::Utf8 {

std::optional<char32_t> Next(std::string_view text, std::size_t& i) {
    // The caller must make sure that i is below text.size(): this read is not checked.
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80) return lead;
    int extra = 0;
    char32_t cp = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
    } else {
        return std::nullopt;
    }
    for (int k = 0; k < extra; ++k) {
        if (i >= text.size()) return std::nullopt;
        const auto next = static_cast<unsigned char>(text[i]);
        // i stays on a byte that does not continue the sequence, so the next call reads that byte
        // as a lead.
        if ((next & 0xC0) != 0x80) return std::nullopt;
        ++i;
        cp = (cp << 6) | (next & 0x3F);
    }
    static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    // C0 80 decodes to 0, below the 0x80 that a two-byte form must reach, so it is refused.
    if (cp < kSmallest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
    return cp;
}

bool IsControl(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F); }

std::optional<std::size_t> Length(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++count)
        if (!Next(text, i)) return std::nullopt;
    return count;
}

}  // namespace engine::Utf8
