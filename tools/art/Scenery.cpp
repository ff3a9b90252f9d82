/*
 * Draws the landscape parts of a picture straight onto the caller's cairo context, each scaled by
 * the sizes passed in. Shapes with chance in them take their numbers from the caller's generator,
 * so the order of calls is part of what a seed produces. Ridges take two steps: one function makes
 * a list of heights and another turns it into a filled shape. Later calls paint over earlier ones,
 * so a scene is built from back to front.
 */
#include "art/Scenery.h"

#include <algorithm>
#include <cmath>

#include "art/Draw.h"

namespace tools {

Color Hsv(double hue, double sat, double val, double alpha) {
    // The first fmod leaves negative hues negative, so 360 is added and wrapped again. A hue of
    // -30 becomes 330, then 5.5: sector 5, halfway through.
    hue = std::fmod(std::fmod(hue, 360.0) + 360.0, 360.0) / 60.0;
    const int i = static_cast<int>(hue);
    // Within a sector one channel stays at val, one at p, and the third moves along q or t. Hue 30
    // at full saturation and value gives (1, 0.5, 0).
    const double f = hue - i, p = val * (1 - sat), q = val * (1 - sat * f), t = val * (1 - sat * (1 - f));
    switch (i) {
        case 0: return {val, t, p, alpha};
        case 1: return {q, val, p, alpha};
        case 2: return {p, val, t, alpha};
        case 3: return {p, q, val, alpha};
        case 4: return {t, p, val, alpha};
        default: return {val, p, q, alpha};
    }
}

std::vector<double> RidgeHeights(Rng& rng, int n, double roughness) {
    // Midpoint splitting needs a power of two, so the result can have more than n points: asking
    // for 50 gives 65.
    int size = 1;
    while (size + 1 < n) size *= 2;
    std::vector<double> h(static_cast<std::size_t>(size + 1), 0.0);
    h.front() = rng.Range(-0.3, 0.3);
    h.back() = rng.Range(-0.3, 0.3);
    double spread = 0.7;
    for (int step = size; step > 1; step /= 2) {
        // Visits the middle of each stretch whose ends are already set. With size 4 it sets point
        // 2 first, then 1 and 3.
        for (int i = step / 2; i < size; i += step) {
            const auto at = static_cast<std::size_t>(i);
            h[at] = (h[at - step / 2] + h[at + step / 2]) / 2 + rng.Range(-spread, spread);
        }
        // A roughness below 1 makes the finer steps smaller, so detail does not swamp the big
        // shape.
        spread *= roughness;
    }
    // One pass of smoothing takes the needles off the peaks.
    std::vector<double> soft(h);
    // Reads only from h and writes to soft, so no point is averaged with already smoothed
    // neighbours. Both ends keep their height.
    for (std::size_t i = 1; i + 1 < h.size(); ++i) soft[i] = 0.25 * h[i - 1] + 0.5 * h[i] + 0.25 * h[i + 1];
    h.swap(soft);
    const auto [lowest, highest] = std::minmax_element(h.begin(), h.end());
    // The lower limit avoids dividing by zero on a flat ridge, which then comes out as -1
    // throughout.
    const double lo = *lowest, span = std::max(1e-6, *highest - lo);
    for (double& v : h) v = (v - lo) / span * 2 - 1;
    return h;
}

void FillRidge(cairo_t* cr, double w, double h, double baseY, double amp, const std::vector<double>& heights,
               const Color& top, const Color& bottom) {
    FillRidge(cr, w, h, baseY, amp, heights, std::vector<Color>{top, bottom});
}

void FillRidge(cairo_t* cr, double w, double h, double baseY, double amp, const std::vector<double>& heights,
               const std::vector<Color>& stops) {
    cairo_new_path(cr);
    cairo_move_to(cr, -2, h + 2);
    // Needs at least two heights, since the spacing divides by the number of gaps between them.
    const double n = static_cast<double>(heights.size() - 1);
    for (std::size_t i = 0; i < heights.size(); ++i)
        cairo_line_to(cr, -2 + (w + 4) * static_cast<double>(i) / n, baseY - amp * heights[i]);
    cairo_line_to(cr, w + 2, h + 2);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, baseY - amp, 0, std::min(h, baseY + amp * 2));
    // Also needs at least two stops. Three land at 0, 0.5 and 1.
    for (std::size_t i = 0; i < stops.size(); ++i) stops[i].Stop(g, static_cast<double>(i) / static_cast<double>(stops.size() - 1));
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void FillHills(cairo_t* cr, Rng& rng, double w, double h, double baseY, double amp, const Color& top,
               const Color& bottom) {
    double phase[3], freq[3];
    for (int k = 0; k < 3; ++k) {
        phase[k] = rng.Range(0, 6.28);
        // Each wave is faster than the last on average, ranging from 0.6 to 4.2 swings across the
        // width.
        freq[k] = rng.Range(0.6, 1.4) * (k + 1);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, -2, h + 2);
    for (int i = 0; i <= 64; ++i) {
        const double x = w * i / 64.0, t = x / w * 6.28;
        double y = 0;
        for (int k = 0; k < 3; ++k) y += std::sin(t * freq[k] + phase[k]) / (k + 1);
        // The three waves can add up to 1 + 1/2 + 1/3, about 1.83, so dividing by 1.8 keeps the
        // line close to amp either way.
        cairo_line_to(cr, x, baseY - amp * y / 1.8);
    }
    cairo_line_to(cr, w + 2, h + 2);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, baseY - amp, 0, h);
    top.Stop(g, 0);
    bottom.Stop(g, 1);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void Sky(cairo_t* cr, double w, double h, const std::vector<Color>& stops) {
    // Saved and restored around the clip, so later drawing is not limited by it.
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_clip(cr);
    VerticalGradient(cr, 0, h, stops);
    cairo_restore(cr);
}

void Sun(cairo_t* cr, double x, double y, double r, const Color& core, const Color& glow) {
    // Fades to the same colour at zero alpha, so the halo thins out without shifting in hue.
    RadialGlow(cr, x, y, r * 3.2, glow, glow.Alpha(0));
    core.Set(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_fill(cr);
}

void Cloud(cairo_t* cr, Rng& rng, double x, double y, double size, const Color& color) {
    cairo_new_path(cr);
    const int puffs = rng.Int(3, 5);
    for (int i = 0; i < puffs; ++i) {
        const double t = (i + 0.5) / puffs;
        // The sine makes the middle puffs largest: with three puffs the factors are 0.31, 0.40 and
        // 0.31 before the random change.
        const double r = size * (0.22 + 0.18 * std::sin(t * M_PI)) * rng.Range(0.85, 1.15);
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + (t - 0.5) * size * 1.2, y - r * 0.6, r, 0, 2 * M_PI);
    }
    // A wide bar joins the puffs into one body with a flatter underside.
    RoundedRect(cr, x - size * 0.7, y - size * 0.18, size * 1.4, size * 0.3, size * 0.15);
    color.Set(cr);
    cairo_fill(cr);
}

void Stars(cairo_t* cr, Rng& rng, double w, double h, int count, double maxRadius, double alpha) {
    for (int i = 0; i < count; ++i) {
        const double x = rng.Range(0, w), y = rng.Range(0, h);
        // The power favours small stars: a draw of 0.5 adds only 0.18 of maxRadius to the minimum
        // of 0.6.
        const double r = maxRadius * std::pow(rng.Unit(), 2.5) + 0.6;
        cairo_set_source_rgba(cr, 1, 0.97, 0.9, alpha * rng.Range(0.4, 1.0));
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        cairo_fill(cr);
        // Only the larger stars get a halo. With a maxRadius of 3, the draw must be above about
        // 0.69.
        if (r > maxRadius * 0.6) RadialGlow(cr, x, y, r * 5, Color{1, 0.95, 0.85, 0.35 * alpha}, Color{1, 1, 1, 0});
    }
}

void Pine(cairo_t* cr, double x, double baseY, double height, const Color& color) {
    color.Set(cr);
    const double w = height * 0.42;
    for (int tier = 0; tier < 3; ++tier) {
        // Each tier starts 0.22 of the height lower but is 0.5 tall, so they overlap. For a height
        // of 100 on a base of 200, the tiers run 100 to 150, 122 to 172 and 144 to 194.
        const double top = baseY - height + tier * height * 0.22;
        const double bottom = top + height * 0.5;
        const double half = w * (0.55 + tier * 0.22) / 2;
        RoundedPolygon(cr, {{x, top}, {x + half, bottom}, {x - half, bottom}}, height * 0.03);
        cairo_fill(cr);
    }
    cairo_rectangle(cr, x - w * 0.06, baseY - height * 0.1, w * 0.12, height * 0.12);
    cairo_fill(cr);
}

void RoundTree(cairo_t* cr, double x, double baseY, double size, const Color& crown, const Color& trunk) {
    trunk.Set(cr);
    // Reaches up behind the crown, which is painted later and hides its top, and slightly below
    // baseY to root it in the ground.
    RoundedRect(cr, x - size * 0.07, baseY - size * 0.7, size * 0.14, size * 0.72, size * 0.05);
    cairo_fill(cr);
    const double cy = baseY - size * 0.95;
    crown.Set(cr);
    cairo_arc(cr, x, cy, size * 0.42, 0, 2 * M_PI);
    // Cairo joins this circle to the previous one with a line, which stays inside the crown and
    // does not show.
    cairo_arc(cr, x - size * 0.28, cy + size * 0.15, size * 0.3, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_arc(cr, x + size * 0.28, cy + size * 0.15, size * 0.3, 0, 2 * M_PI);
    cairo_fill(cr);
    crown.Lighter(0.25).Set(cr);
    cairo_arc(cr, x - size * 0.12, cy - size * 0.14, size * 0.17, 0, 2 * M_PI);
    cairo_fill(cr);
}

void Vignette(cairo_t* cr, double w, double h, double strength) {
    const double r = std::hypot(w, h) / 2;
    // The first stop also applies inside the inner circle, so the middle stays unchanged and full
    // strength is reached only at the corners.
    cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, h / 2, r * 0.55, w / 2, h / 2, r);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.1, 0.05, 0.1, 0);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.1, 0.05, 0.1, strength);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
}

}  // namespace tools
