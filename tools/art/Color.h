/*
 * Gives the painters one colour value that can be derived from another and handed straight to
 * Cairo as a source or a gradient stop. The deriving methods return new colours and leave the
 * original alone, so the shared palette constants can be adjusted in place at each use.
 */
#pragma once
// Color: an RGBA colour in 0..1 and the house palette (written down in content/STYLE.md).
#include <cairo.h>

#include <cstdint>

namespace tools {

struct Color {
    double r = 0, g = 0, b = 0, a = 1;

    // 0xF7953B splits into 247, 149 and 59, giving about 0.97, 0.58 and 0.23.
    static constexpr Color Hex(std::uint32_t rgb, double alpha = 1) {
        return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
    }
    // A t of 0 gives this colour and 1 gives o; t is not clamped.
    Color Mix(const Color& o, double t) const {
        return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
    }
    // The target takes this colour's own alpha, so opacity stays unchanged.
    Color Lighter(double t) const { return Mix({1, 1, 1, a}, t); }
    Color Darker(double t) const { return Mix({0, 0, 0, a}, t); }
    // Replaces the alpha rather than scaling it: Shadow.Alpha(0.55) has 0.55, whatever Shadow had
    // before.
    Color Alpha(double alpha) const { return {r, g, b, alpha}; }
    void Set(cairo_t* cr) const { cairo_set_source_rgba(cr, r, g, b, a); }
    void Stop(cairo_pattern_t* p, double at) const { cairo_pattern_add_color_stop_rgba(p, at, r, g, b, a); }
};

namespace palette {
constexpr Color Cream = Color::Hex(0xFFF6E6);
constexpr Color Paper = Color::Hex(0xF8E7CC);
constexpr Color Sand = Color::Hex(0xE9CFA8);
constexpr Color Cocoa = Color::Hex(0x6B4634);   // text and dark lines
// The one palette colour that is translucent by default.
constexpr Color Shadow = Color::Hex(0x4A2C1E, 0.35);
constexpr Color Orange = Color::Hex(0xF7953B);  // primary
constexpr Color Coral = Color::Hex(0xEE6A5E);   // alerts, the "new" badge
constexpr Color Teal = Color::Hex(0x3DB5A6);    // secondary
constexpr Color Green = Color::Hex(0x7BC35A);   // confirm
constexpr Color Sky = Color::Hex(0x6BB8E8);
constexpr Color Lilac = Color::Hex(0x9B84D6);   // hints
constexpr Color Gold = Color::Hex(0xFFC53D);
constexpr Color GoldDark = Color::Hex(0xD98E1A);
constexpr Color Pink = Color::Hex(0xF7A1B5);
constexpr Color Stone = Color::Hex(0xB9A99A);   // disabled, locked
constexpr Color White = Color::Hex(0xFFFFFF);
}  // namespace palette

}  // namespace tools
