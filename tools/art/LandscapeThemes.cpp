// Landscapes: layered hills and ridges that fade into the sky with distance.
#include <algorithm>
#include <cmath>

#include "art/Draw.h"
#include "art/Scenery.h"
#include "art/Themes.h"

namespace tools::themes {
namespace {

// Paints whole landscape pictures straight onto a cairo context, working from the far sky to the
// near foreground so that later shapes cover the feet and edges of earlier ones. Each painter
// picks a colour set at random, lays the sky, adds its terrain and details with sizes given mostly
// as fractions of w and h, and ends with a vignette over the lot. The chosen sky colours are mixed
// into the distant layers, which ties land and sky together. One Rng is passed through everything,
// so adding, dropping or moving a draw changes what all later steps receive.
template <typename T, std::size_t N>
const T& Pick(Rng& rng, const T (&options)[N]) {
    // The upper bound is N - 1, so the last entry comes up only because Int includes both ends.
    // The result refers to the array itself, so callers pass static tables, and Forest relies on
    // the element's address.
    return options[rng.Int(0, static_cast<int>(N) - 1)];
}

// Sky colours from top to bottom, plus one accent. Forest has no use for a sun colour here and
// keeps its darkest tree colour in that field.
struct SkySet {
    Color top, mid, horizon, sun;
};

void Flower(cairo_t* cr, double x, double y, double r, const Color& petal, const Color& heart) {
    petal.Set(cr);
    for (int i = 0; i < 5; ++i) {
        const double a = i * 2 * M_PI / 5;
        cairo_arc(cr, x + r * 0.8 * std::cos(a), y + r * 0.8 * std::sin(a), r * 0.6, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    heart.Set(cr);
    cairo_arc(cr, x, y, r * 0.45, 0, 2 * M_PI);
    cairo_fill(cr);
}

// x is the middle of the house, baseY its ground line and s the wall width; the roof peak reaches
// 1.2s up. Walls and door run 0.02s below baseY.
void House(cairo_t* cr, double x, double baseY, double s, const Color& wall, const Color& roof) {
    wall.Set(cr);
    RoundedRect(cr, x - s * 0.5, baseY - s * 0.7, s, s * 0.72, s * 0.05);
    cairo_fill(cr);
    roof.Set(cr);
    // The eaves sit at 0.66s while the walls rise to 0.7s, so the roof has to be painted after the
    // walls to hide their top edge.
    RoundedPolygon(cr, {{x - s * 0.65, baseY - s * 0.66}, {x, baseY - s * 1.2}, {x + s * 0.65, baseY - s * 0.66}}, s * 0.06);
    cairo_fill(cr);
    Color::Hex(0x7A4B35).Set(cr);
    RoundedRect(cr, x - s * 0.12, baseY - s * 0.38, s * 0.24, s * 0.4, s * 0.06);
    cairo_fill(cr);
    Color::Hex(0xFFE9A8).Set(cr);
    RoundedRect(cr, x + s * 0.2, baseY - s * 0.5, s * 0.18, s * 0.16, s * 0.03);
    cairo_fill(cr);
}

}  // namespace

// Hills run from pale and far to deep green and near, then flowers fill the bottom edge.
void Meadow(cairo_t* cr, Rng& rng, double w, double h) {
    static const SkySet skies[] = {
        {Color::Hex(0x7CC4F0), Color::Hex(0xB5E0F7), Color::Hex(0xFFF3D6), Color::Hex(0xFFE27A)},
        {Color::Hex(0x9FB8F2), Color::Hex(0xF5C9D9), Color::Hex(0xFFE9C7), Color::Hex(0xFFD07A)},
        {Color::Hex(0x68B7E8), Color::Hex(0xA8DDF0), Color::Hex(0xE8F7F0), Color::Hex(0xFFF0A0)},
    };
    // In each pair the first green is the light one for distant hills, the second the dark one
    // that nearer hills and trees lean towards.
    static const Color greens[][2] = {
        {Color::Hex(0xA8D98A), Color::Hex(0x4E9A4A)},
        {Color::Hex(0xC9DE7C), Color::Hex(0x6F9E3A)},
        {Color::Hex(0x9ED6A0), Color::Hex(0x3F8F63)},
    };
    const SkySet& sky = Pick(rng, skies);
    const auto& green = Pick(rng, greens);
    Sky(cr, w, h, {sky.top, sky.mid, sky.horizon});
    Sun(cr, w * rng.Range(0.2, 0.8), h * rng.Range(0.1, 0.24), w * 0.075, sky.sun, sky.sun.Alpha(0.45));
    // The count is drawn once and then run down; a draw in the loop condition would be repeated on
    // every pass.
    for (int i = rng.Int(2, 4); i > 0; --i) Cloud(cr, rng, w * rng.Range(0.05, 0.95), h * rng.Range(0.12, 0.38), w * rng.Range(0.2, 0.34), palette::White.Alpha(0.92));
    const int layers = rng.Int(3, 4);
    // The farthest hill never gets the house, and -1 matches no layer, which means no house at
    // all.
    const int houseLayer = rng.Chance(0.6) ? rng.Int(1, layers - 1) : -1;
    for (int i = 0; i < layers; ++i) {
        // t goes from 0 at the back to 1 at the front. There must be at least two layers, or this
        // divides by zero. With three, the base lines fall at 0.5h, 0.66h and 0.82h.
        const double t = static_cast<double>(i) / (layers - 1);
        const double baseY = h * (0.5 + 0.32 * t);
        // The sky's share falls from 0.45 at the back to nothing at the front, while the dark
        // green's share grows from 0 to 0.6.
        const Color top = green[0].Mix(sky.mid, 0.45 * (1 - t)).Mix(green[1], t * 0.6);
        FillHills(cr, rng, w, h, baseY, h * (0.1 - 0.03 * t), top, top.Darker(0.15));
        if (i == houseLayer) House(cr, w * rng.Range(0.2, 0.8), baseY + h * 0.02, w * (0.1 + 0.05 * t), Color::Hex(0xFFF1DC), palette::Coral);
        // Trees stand on the middle layers only: layer 1 of three, or layers 1 and 2 of four. The
        // nearest hill is left open for the flowers.
        if (i > 0 && i < layers - 1)
            for (int k = rng.Int(1, 4); k > 0; --k)
                RoundTree(cr, w * rng.Range(0.05, 0.95), baseY + h * 0.03, w * (0.1 + 0.07 * t), green[1].Mix(top, 0.3), Color::Hex(0x8A5A3C));
    }
    static const Color petals[] = {palette::White, Color::Hex(0xFFD75E), palette::Pink, Color::Hex(0xC9A6F2)};
    for (int i = 0; i < 40; ++i) {
        const double y = h * rng.Range(0.86, 1.0);
        // Flowers grow towards the viewer: the last factor is 0.72 at y = 0.86h and 1.0 at the
        // bottom edge.
        Flower(cr, w * rng.Range(0, 1), y, w * rng.Range(0.012, 0.022) * (0.6 + (y / h - 0.8) * 2), Pick(rng, petals), palette::Gold);
    }
    Vignette(cr, w, h, 0.18);
}

// Ridges darken towards the viewer and end either at the bottom of the picture or at the shore of
// a lake that reflects the sky.
void Mountains(cairo_t* cr, Rng& rng, double w, double h) {
    static const SkySet skies[] = {
        {Color::Hex(0x2E2A6B), Color::Hex(0xB05A8F), Color::Hex(0xFFB36B), Color::Hex(0xFFE6A3)},
        {Color::Hex(0x3B3F86), Color::Hex(0xE07A7A), Color::Hex(0xFFD38A), Color::Hex(0xFFF2C0)},
        {Color::Hex(0x1F3A6E), Color::Hex(0x7A6FC2), Color::Hex(0xF7A6A0), Color::Hex(0xFFE0C0)},
        {Color::Hex(0x472A5E), Color::Hex(0xD4607A), Color::Hex(0xFF9C5A), Color::Hex(0xFFD88A)},
    };
    const SkySet& sky = Pick(rng, skies);
    const bool lake = rng.Chance(0.5);
    // Without a lake the horizon is the bottom edge, so the clip and the ridge spacing below work
    // for both cases.
    const double horizon = lake ? h * rng.Range(0.6, 0.68) : h;
    Sky(cr, w, h, {sky.top, sky.mid, sky.horizon});
    const double sunY = h * rng.Range(0.3, 0.45);
    // Kept in a variable because the glints on the lake must line up under the sun.
    const double sunX = w * rng.Range(0.2, 0.8);
    Sun(cr, sunX, sunY, w * rng.Range(0.07, 0.11), sky.sun, sky.horizon.Alpha(0.6));
    const Color nearest = sky.top.Darker(0.45).Mix(Color::Hex(0x2A1838), 0.3);
    const int layers = rng.Int(4, 5);
    // Ridges are held above the horizon. The matching restore has to come before the lake, which
    // lies wholly outside this clip and would otherwise not appear.
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, w, horizon);
    cairo_clip(cr);
    for (int i = 0; i < layers; ++i) {
        const double t = static_cast<double>(i) / (layers - 1);
        const double top = lake ? horizon - h * 0.26 : h * 0.42;
        // Ridge bases cover 15 to 70 percent of the way from top to horizon. With a lake at 0.64h
        // that is about 0.42h to 0.56h; without one, about 0.51h to 0.83h.
        const double baseY = top + (horizon - top) * (0.15 + 0.55 * t);
        const Color c = sky.mid.Mix(sky.horizon, 0.35).Mix(nearest, 0.15 + 0.6 * t);
        FillRidge(cr, w, h, baseY, h * (0.11 - 0.05 * t), RidgeHeights(rng, 33, 0.5 + 0.05 * t), {c.Lighter(0.08), c, c.Darker(0.15)});
    }
    cairo_restore(cr);
    if (lake) {
        cairo_rectangle(cr, 0, horizon, w, h - horizon);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, horizon, 0, h);
        // The sky's colours in reverse order, brightest at the shore, so the water reads as a
        // mirror.
        sky.horizon.Mix(sky.mid, 0.4).Stop(g, 0);
        sky.mid.Mix(sky.top, 0.6).Stop(g, 0.5);
        sky.top.Darker(0.3).Stop(g, 1);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        // The context holds its own reference to the source, so this gives up only ours; leaving
        // it out would leak the pattern.
        cairo_pattern_destroy(g);
        for (int i = 0; i < 14; ++i) {
            const double y = horizon + (h - horizon) * (i + 0.5) / 14;
            // Glints shorten with nearness, from 0.27w in the first row to about 0.07w in the
            // last, before the random factor.
            const double len = w * (0.05 + 0.22 * (1 - i / 14.0)) * rng.Range(0.6, 1.2);
            // Alpha falls from 0.55 to 0.16 over the 14 rows. It would drop below zero from i =
            // 19, so more rows need a smaller step.
            sky.sun.Alpha(0.55 - i * 0.03).Set(cr);
            RoundedRect(cr, sunX - len / 2 + rng.Range(-10, 10), y, len, 4 + i * 0.6, 3);
            cairo_fill(cr);
        }
    }
    palette::Cocoa.Darker(0.4).Alpha(0.6).Set(cr);
    cairo_set_line_width(cr, w * 0.005);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = rng.Int(3, 7); i > 0; --i) {
        const double x = w * rng.Range(0.1, 0.9), y = h * rng.Range(0.1, 0.3), s = w * rng.Range(0.015, 0.03);
        // A bird is two arched wings meeting at (x, y), with tips 0.4s above that point. Its span
        // is 2s.
        cairo_move_to(cr, x - s, y - s * 0.4);
        cairo_curve_to(cr, x - s * 0.5, y - s * 0.7, x - s * 0.2, y - s * 0.4, x, y);
        cairo_curve_to(cr, x + s * 0.2, y - s * 0.4, x + s * 0.5, y - s * 0.7, x + s, y - s * 0.4);
        cairo_stroke(cr);
    }
    Vignette(cr, w, h, 0.25);
}

// Sky, sea and beach are stacked in that order, and one of three features is set on the sand.
void Seaside(cairo_t* cr, Rng& rng, double w, double h) {
    static const SkySet skies[] = {
        {Color::Hex(0x4FA8E0), Color::Hex(0x9ED8F2), Color::Hex(0xF2F7EE), Color::Hex(0xFFF1A8)},
        {Color::Hex(0x5B7FCF), Color::Hex(0xF0A8B8), Color::Hex(0xFFE2B8), Color::Hex(0xFFD27A)},
        {Color::Hex(0x3D5A9E), Color::Hex(0xF29A6E), Color::Hex(0xFFD58A), Color::Hex(0xFFF0B0)},
    };
    const SkySet& sky = Pick(rng, skies);
    const double horizon = h * rng.Range(0.38, 0.52);
    // The sky is given the horizon as its height, so its lowest colour arrives at the waterline
    // instead of behind the sea.
    Sky(cr, w, horizon, {sky.top, sky.mid, sky.horizon});
    const double sunX = w * rng.Range(0.2, 0.8);
    Sun(cr, sunX, horizon - h * rng.Range(0.08, 0.2), w * 0.07, sky.sun, sky.sun.Alpha(0.4));
    for (int i = rng.Int(1, 3); i > 0; --i) Cloud(cr, rng, w * rng.Range(0, 1), h * rng.Range(0.08, 0.3), w * rng.Range(0.2, 0.32), palette::White.Alpha(0.9));
    if (rng.Chance(0.6)) {
        cairo_save(cr);
        cairo_rectangle(cr, 0, 0, w, horizon);
        cairo_clip(cr);
        const Color isle = sky.mid.Mix(Color::Hex(0x4C7FA0), 0.6);
        FillRidge(cr, w, h, horizon - h * 0.015, h * 0.04, RidgeHeights(rng, 17, 0.5), isle, isle);
        cairo_restore(cr);
    }
    cairo_rectangle(cr, 0, horizon, w, h - horizon);
    cairo_pattern_t* sea = cairo_pattern_create_linear(0, horizon, 0, h);
    Color::Hex(0x5BC2CF).Stop(sea, 0);
    Color::Hex(0x2E8FB8).Stop(sea, 0.5);
    Color::Hex(0x1F6A9A).Stop(sea, 1);
    cairo_set_source(cr, sea);
    cairo_fill(cr);
    cairo_pattern_destroy(sea);
    for (int i = 0; i < 40; ++i) {
        // The power of 1.5 crowds the glitter towards the horizon: a draw of 0.25 lands 7.5
        // percent of the way down the sea, and 0.5 about 21 percent. None goes past 60 percent.
        const double y = horizon + (h - horizon) * std::pow(rng.Unit(), 1.5) * 0.6;
        const double len = w * rng.Range(0.02, 0.08);
        palette::White.Alpha(rng.Range(0.25, 0.55)).Set(cr);
        RoundedRect(cr, sunX + rng.Range(-0.15, 0.15) * w - len / 2, y, len, 3, 1.5);
        cairo_fill(cr);
    }
    // Rocks with a ring of foam.
    for (int i = rng.Int(0, 2); i > 0; --i) {
        const double x = w * rng.Range(0.05, 0.95), y = horizon + h * rng.Range(0.08, 0.2), s = w * rng.Range(0.05, 0.1);
        palette::White.Alpha(0.7).Set(cr);
        // Foam goes down before the rock. It sticks out at both sides and 0.09s below the rock's
        // foot, which leaves the visible ring.
        RoundedRect(cr, x - s * 1.2, y - s * 0.08, s * 2.4, s * 0.22, s * 0.1);
        cairo_fill(cr);
        Color::Hex(0x7D7A86).Set(cr);
        RoundedPolygon(cr, {{x - s, y + s * 0.05}, {x - s * 0.6, y - s * 0.6}, {x + s * 0.1, y - s * 0.8}, {x + s * 0.9, y + s * 0.05}}, s * 0.25);
        cairo_fill(cr);
        Color::Hex(0x9A97A3).Set(cr);
        RoundedPolygon(cr, {{x - s * 0.55, y - s * 0.5}, {x + s * 0.05, y - s * 0.72}, {x + s * 0.3, y - s * 0.3}}, s * 0.12);
        cairo_fill(cr);
    }
    // A sailboat or two out at sea.
    for (int i = rng.Int(0, 2); i > 0; --i) {
        const double x = w * rng.Range(0.1, 0.9), y = horizon + h * rng.Range(0.04, 0.12), s = w * rng.Range(0.06, 0.1);
        palette::White.Set(cr);
        RoundedPolygon(cr, {{x, y - s * 1.3}, {x + s * 0.7, y - s * 0.2}, {x, y - s * 0.2}}, 2);
        cairo_fill(cr);
        palette::Coral.Set(cr);
        RoundedPolygon(cr, {{x - s * 0.1, y - s * 1.0}, {x - s * 0.1, y - s * 0.2}, {x - s * 0.55, y - s * 0.2}}, 2);
        cairo_fill(cr);
        Color::Hex(0x7A4B35).Set(cr);
        RoundedPolygon(cr, {{x - s * 0.7, y - s * 0.15}, {x + s * 0.8, y - s * 0.15}, {x + s * 0.55, y + s * 0.1}, {x - s * 0.5, y + s * 0.1}}, 3);
        cairo_fill(cr);
    }
    // The beach sweeps across the foreground.
    const bool fromLeft = rng.Chance(0.5);
    const double y0 = h * rng.Range(0.68, 0.8), y1 = h * rng.Range(0.85, 0.95);
    // a and b are the shoreline heights at the left and right edges. y0 is the smaller, thus
    // higher on screen, so fromLeft means the sand stands taller on the left. The ranges stay
    // 0.05h apart, so the beach always slopes.
    const double a = fromLeft ? y0 : y1, b = fromLeft ? y1 : y0;
    // Builds the path only; the caller picks the colour and fills. It runs 2 units past the
    // picture so no soft edge shows at the border.
    const auto beach = [&](cairo_t* c, double lift) {
        cairo_new_path(c);
        cairo_move_to(c, -2, a - lift);
        cairo_curve_to(c, w * 0.35, a - lift + h * 0.06, w * 0.65, b - lift - h * 0.06, w + 2, b - lift);
        cairo_line_to(c, w + 2, h + 2);
        cairo_line_to(c, -2, h + 2);
        cairo_close_path(c);
    };
    // White is filled first with the shoreline raised by 0.02h, then sand at its true height. The
    // strip left between them is the surf, so the order matters.
    beach(cr, h * 0.02);
    palette::White.Alpha(0.85).Set(cr);
    cairo_fill(cr);
    beach(cr, 0);
    // When the right side is higher, the curve rises slightly above b before reaching it. That
    // sliver takes the first colour, since cairo gradients pad beyond their ends.
    cairo_pattern_t* sand = cairo_pattern_create_linear(0, std::min(a, b), 0, h);
    Color::Hex(0xF7DFAE).Stop(sand, 0);
    Color::Hex(0xE8BF82).Stop(sand, 1);
    cairo_set_source(cr, sand);
    cairo_fill(cr);
    cairo_pattern_destroy(sand);
    // The feature stands on the side where the beach is lower, leaving the tall side open.
    const double px = fromLeft ? w * rng.Range(0.6, 0.85) : w * rng.Range(0.15, 0.4);
    const double py = h * 0.97;
    const int feature = rng.Int(0, 2);
    if (feature == 0) {
        // A lighthouse on its rock.
        const double s = w * 0.12;
        Color::Hex(0x8A7A70).Set(cr);
        RoundedRect(cr, px - s, py - s * 0.6, s * 2, s * 0.8, s * 0.3);
        cairo_fill(cr);
        for (int k = 0; k < 4; ++k) {
            (k % 2 ? palette::White : palette::Coral).Set(cr);
            // Four tapering sections of 0.9s each, from the bottom up. The first starts at 0.5s,
            // inside the rock's top at 0.6s, and the last ends at 4.1s.
            const double y = py - s * 0.5 - (k + 1) * s * 0.9, wk = s * (0.5 - 0.06 * k);
            RoundedPolygon(cr, {{px - wk, y + s * 0.9}, {px + wk, y + s * 0.9}, {px + wk - s * 0.05, y}, {px - wk + s * 0.05, y}}, 2);
            cairo_fill(cr);
        }
        // The glow is centred between the tower's top at 4.1s and the cap's underside at 4.35s, so
        // the gap looks like a lit lamp. The cap is painted afterwards to stay dark.
        RadialGlow(cr, px, py - s * 4.3, s * 1.2, Color::Hex(0xFFF2A0, 0.9), Color::Hex(0xFFF2A0, 0));
        Color::Hex(0x4A3A40).Set(cr);
        RoundedRect(cr, px - s * 0.3, py - s * 4.7, s * 0.6, s * 0.35, 3);
        cairo_fill(cr);
    } else if (feature == 1) {
        // A palm leaning over the sand.
        const double s = h * rng.Range(0.32, 0.42), lean = fromLeft ? 1 : -1;
        // The trunk leans towards the nearer side edge of the picture, and the fronds and coconuts
        // all hang from this point.
        const Point top{px + lean * s * 0.35, py - s};
        Color::Hex(0x9A6A44).Set(cr);
        cairo_set_line_width(cr, w * 0.028);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_move_to(cr, px, py);
        cairo_curve_to(cr, px, py - s * 0.5, top.x - lean * s * 0.1, top.y + s * 0.3, top.x, top.y);
        cairo_stroke(cr);
        for (int k = 0; k < 6; ++k) {
            // Fronds fan out sideways and droop at their tips.
            const double a = -M_PI * (0.95 - 0.9 * k / 5.0);
            // The frond is drawn with its tip bent to local +y. Rotated to the left, that side
            // would point up, so fronds 0 to 2 are mirrored to make them droop as well.
            const double droop = std::cos(a) >= 0 ? 1 : -1;
            cairo_save(cr);
            cairo_translate(cr, top.x, top.y);
            cairo_rotate(cr, a);
            // Must follow the rotation, so that the flip acts across the frond's own length and
            // not across the picture.
            cairo_scale(cr, 1, droop);
            cairo_move_to(cr, 0, 0);
            cairo_curve_to(cr, s * 0.2, -s * 0.16, s * 0.48, -s * 0.1, s * 0.62, s * 0.16);
            cairo_curve_to(cr, s * 0.42, s * 0.04, s * 0.2, s * 0.06, 0, 0);
            // The path is not part of cairo's saved state and its points are already transformed,
            // so the fill below still paints the frond in place.
            cairo_restore(cr);
            Color::Hex(0x3E9A5A).Mix(Color::Hex(0x6CC46A), k / 5.0).Set(cr);
            cairo_fill(cr);
        }
        Color::Hex(0x7A4B35).Set(cr);
        for (int k = 0; k < 3; ++k) {
            cairo_arc(cr, top.x + (k - 1) * s * 0.04, top.y + s * 0.04, s * 0.03, 0, 2 * M_PI);
            cairo_fill(cr);
        }
    } else {
        // A striped parasol.
        const double s = w * 0.2;
        Color::Hex(0x8A5A3C).Set(cr);
        cairo_rectangle(cr, px - 4, py - s * 1.1, 8, s * 1.1);
        cairo_fill(cr);
        const double cy = py - s * 1.05;
        for (int k = 0; k < 6; ++k) {
            (k % 2 ? palette::White : Color::Hex(0x3DB5A6)).Set(cr);
            cairo_move_to(cr, px, cy);
            // Each wedge covers 30 degrees. With y pointing down, π to 2π passes over the top,
            // giving a dome; the move to the centre makes the arc start with a straight side.
            cairo_arc(cr, px, cy, s * 0.75, M_PI + k * M_PI / 6, M_PI + (k + 1) * M_PI / 6);
            cairo_close_path(cr);
            cairo_fill(cr);
        }
        Color::Hex(0x3DB5A6).Set(cr);
        cairo_arc(cr, px, cy - s * 0.02, s * 0.06, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    Vignette(cr, w, h, 0.18);
}

// Five rows of pines close in from mist to near darkness, with different lighting by day and by
// night.
void Forest(cairo_t* cr, Rng& rng, double w, double h) {
    static const SkySet moods[] = {
        {Color::Hex(0xBFE3D0), Color::Hex(0xE9F2D0), Color::Hex(0xFFF3C8), Color::Hex(0x2F6B4A)},
        {Color::Hex(0xF4C98A), Color::Hex(0xF7E2B0), Color::Hex(0xFFF4D8), Color::Hex(0x7A3F2A)},
        {Color::Hex(0x9CC9D8), Color::Hex(0xD8EAE0), Color::Hex(0xF0F4E4), Color::Hex(0x24505A)},
        {Color::Hex(0x15294A), Color::Hex(0x2E5470), Color::Hex(0x7FA8B0), Color::Hex(0x0D1C28)},
    };
    const SkySet& mood = Pick(rng, moods);
    // Compares addresses, not colours. It holds only while mood is a reference into the table and
    // the night colours stay in the last row, index 3.
    const bool night = &mood == &moods[3];
    Sky(cr, w, h, {mood.top, mood.mid, mood.horizon});
    const double sunX = w * rng.Range(0.15, 0.85);
    if (night) {
        Stars(cr, rng, w, h * 0.45, 90, 2.2, 0.8);
        Sun(cr, sunX, h * 0.14, w * 0.06, Color::Hex(0xFFF4D6), Color::Hex(0xFFF4D6, 0.25));
    } else {
        RadialGlow(cr, sunX, h * 0.18, w * 0.5, palette::White.Alpha(0.7), palette::White.Alpha(0));
    }
    // Beams of light fall through the trees.
    cairo_save(cr);
    // At night the loop runs zero times. By day the beams fan out from one point near the glow,
    // and they are painted before the trees so that trunks stand in front.
    for (int i = 0; i < (night ? 0 : 5); ++i) {
        const double x = sunX + w * rng.Range(-0.5, 0.5), spread = w * rng.Range(0.04, 0.1);
        cairo_move_to(cr, sunX, h * 0.1);
        cairo_line_to(cr, x - spread, h);
        cairo_line_to(cr, x + spread, h);
        cairo_close_path(cr);
        palette::White.Alpha(0.12).Set(cr);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    const int layers = 5;
    const bool cabin = rng.Chance(0.45);
    for (int i = 0; i < layers; ++i) {
        const double t = static_cast<double>(i) / (layers - 1);
        const double ground = h * (0.48 + 0.4 * t);
        // The tree colour's share climbs from 0.2 to 1, so the front row is pure mood.sun and the
        // back row mostly haze.
        const Color c = mood.mid.Mix(mood.sun, 0.2 + 0.8 * t);
        const int trees = 8 - i;
        for (int k = 0; k < trees; ++k) {
            // Each tree gets its own slot of width w / trees and stays within its middle 80
            // percent, which avoids clumps and bare gaps. With 8 trees, the first lands between
            // 0.0125w and 0.1125w.
            const double x = w * (k + rng.Range(0.1, 0.9)) / trees;
            // The foot is 0.04h below ground, while the hill filled next is based at 0.03h, so the
            // hill buries the trunks' ends.
            Pine(cr, x, ground + h * 0.04, h * rng.Range(0.22, 0.34) * (0.7 + 0.5 * t), c);
        }
        FillHills(cr, rng, w, h, ground + h * 0.03, h * 0.03, c, c.Darker(0.1));
        // Index 3 is the row before the last, so the front row can still overlap the cabin. The
        // number is tied to layers being 5.
        if (cabin && i == 3) {
            // A cabin in a clearing, its window lit.
            const double x = w * rng.Range(0.25, 0.75);
            RadialGlow(cr, x, ground, w * 0.22, Color::Hex(0xFFE9A8, night ? 0.35 : 0.2), Color::Hex(0xFFE9A8, 0));
            House(cr, x, ground + h * 0.035, w * 0.16, Color::Hex(0xB7794A), Color::Hex(0x8E3B32));
        }
    }
    if (rng.Chance(0.6)) {
        // A stream winds out of the trees towards us.
        const double x0 = w * rng.Range(0.3, 0.7), x1 = w * rng.Range(0.2, 0.8), bend = w * rng.Range(-0.3, 0.3);
        cairo_new_path(cr);
        cairo_move_to(cr, x0 - w * 0.01, h * 0.74);
        // The left bank runs down and the right bank back up, with the control points in reverse
        // order. The width grows from 0.02w at the source to 0.32w at the bottom, which gives the
        // depth.
        cairo_curve_to(cr, x0 + bend, h * 0.82, x1 - bend - w * 0.1, h * 0.9, x1 - w * 0.16, h + 2);
        cairo_line_to(cr, x1 + w * 0.16, h + 2);
        cairo_curve_to(cr, x1 - bend + w * 0.1, h * 0.9, x0 + bend + w * 0.03, h * 0.82, x0 + w * 0.01, h * 0.74);
        cairo_close_path(cr);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, h * 0.74, 0, h);
        mood.horizon.Stop(g, 0);
        mood.top.Mix(palette::Sky, 0.4).Stop(g, 1);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
    if (night)
        for (int i = 0; i < 28; ++i) {
            const double x = w * rng.Unit(), y = h * rng.Range(0.55, 0.98), r = w * rng.Range(0.004, 0.008);
            // A halo six times the radius of the bright dot, painted first so the dot stays crisp.
            RadialGlow(cr, x, y, r * 6, Color::Hex(0xFFF08A, 0.5), Color::Hex(0xFFF08A, 0));
            Color::Hex(0xFFFBD0).Set(cr);
            cairo_arc(cr, x, y, r, 0, 2 * M_PI);
            cairo_fill(cr);
        }
    // Toadstools in the front.
    for (int i = rng.Int(1, 3); i > 0; --i) {
        const double x = w * rng.Range(0.1, 0.9), y = h * rng.Range(0.93, 0.98), s = w * rng.Range(0.04, 0.07);
        palette::Cream.Set(cr);
        // The stem reaches 0.9s up but the cap's flat underside is at 0.8s, so the cap, painted
        // next, hides the join.
        RoundedRect(cr, x - s * 0.25, y - s * 0.9, s * 0.5, s * 0.9, s * 0.15);
        cairo_fill(cr);
        palette::Coral.Set(cr);
        cairo_arc(cr, x, y - s * 0.8, s * 0.7, M_PI, 2 * M_PI);
        cairo_close_path(cr);
        cairo_fill(cr);
        palette::White.Set(cr);
        for (double dx : {-0.35, 0.0, 0.35}) {
            // The middle spot sits 0.2s higher than the outer two to follow the curve of the cap.
            // The exact comparison works because dx comes from the literal 0.0.
            cairo_arc(cr, x + dx * s, y - s * (1.05 + (dx == 0 ? 0.2 : 0)), s * 0.1, 0, 2 * M_PI);
            cairo_fill(cr);
        }
    }
    Vignette(cr, w, h, 0.22);
}

}  // namespace tools::themes
