// Night skies: a city skyline, the northern lights, and outer space.
#include <algorithm>
#include <array>
#include <cmath>

#include "art/Draw.h"
#include "art/Scenery.h"
#include "art/Themes.h"

namespace tools::themes {
namespace {

// Paints in layers: a glow three radii wide, the full disc, then either a bite that makes a
// crescent or four craters. The bite is painted over, not cut out, so sky has to be close to the
// backdrop behind the moon, or the covering disc shows up as a patch.
void Moon(cairo_t* cr, Rng& rng, double x, double y, double r, const Color& sky) {
    RadialGlow(cr, x, y, r * 3, Color::Hex(0xFFF4D0, 0.35), Color::Hex(0xFFF4D0, 0));
    Color::Hex(0xFFF4D6).Set(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_fill(cr);
    if (rng.Chance(0.5)) {
        // A crescent: the sky takes a bite.
        sky.Set(cr);
        cairo_arc(cr, x + r * 0.45, y - r * 0.2, r * 0.85, 0, 2 * M_PI);
        cairo_fill(cr);
        return;
    }
    // Craters cannot spill over the rim: the farthest centre is about 0.71 r away, 0.5 r on both
    // axes, and the largest crater adds 0.2 r, which makes 0.91 r. Widening either range needs
    // that sum kept under r.
    Color::Hex(0xE8D9B0).Set(cr);
    for (int i = 0; i < 4; ++i) {
        cairo_arc(cr, x + rng.Range(-0.5, 0.5) * r, y + rng.Range(-0.5, 0.5) * r, r * rng.Range(0.1, 0.2), 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

// Lays one row of buildings from left to right until x passes w. Widths are fractions of w,
// heights are 35 to 100 percent of tallest, and lit is the chance that a window glows. Callers
// layer several rows by calling it from the farthest to the nearest.
void Skyline(cairo_t* cr, Rng& rng, double w, double ground, double tallest, const Color& body, double lit) {
    // Starting a little off the left edge lets the first building be cut by the frame instead of
    // lining up with it. The last one overhangs the right edge in the same way.
    double x = -rng.Range(0, w * 0.05);
    while (x < w) {
        const double bw = w * rng.Range(0.06, 0.14);
        const double bh = tallest * rng.Range(0.35, 1.0);
        const double top = ground - bh;
        body.Set(cr);
        // The width loses 2 pixels to leave a gap between neighbours, while the height gains 2 so
        // the foot dips below the ground line.
        cairo_rectangle(cr, x, top, bw - 2, bh + 2);
        cairo_fill(cr);
        // A roll of 0 leaves the roof flat. The other shapes are filled with the body colour still
        // set above, so they must come before the windows, which change the source.
        const int roof = rng.Int(0, 3);
        if (roof == 1) {
            cairo_rectangle(cr, x + bw * 0.2, top - bh * 0.08, bw * 0.55, bh * 0.08 + 1);
            cairo_fill(cr);
        } else if (roof == 2) {
            cairo_move_to(cr, x, top + 1);
            cairo_line_to(cr, x + bw / 2 - 1, top - bw * 0.4);
            cairo_line_to(cr, x + bw - 2, top + 1);
            cairo_fill(cr);
        } else if (roof == 3) {
            cairo_rectangle(cr, x + bw / 2 - 2, top - bh * 0.15, 3, bh * 0.15);
            cairo_fill(cr);
        }
        if (lit > 0) {
            // Window spacing follows the building's width but stays at 10 or more. With bw 100 the
            // cell is 20, so columns start 10, 30, 50 and 70 from x, and each pane is 11 wide and
            // 14 high. The loop limits keep panes off the right wall and the ground.
            const double cell = std::max(10.0, bw / 5);
            for (double wy = top + cell * 0.8; wy < ground - cell; wy += cell * 1.3)
                for (double wx = x + cell * 0.5; wx < x + bw - cell; wx += cell) {
                    if (!rng.Chance(lit)) continue;
                    Color::Hex(0xFFD98A).Mix(Color::Hex(0xFFF6D8), rng.Unit()).Set(cr);
                    cairo_rectangle(cr, wx, wy, cell * 0.55, cell * 0.7);
                    cairo_fill(cr);
                }
        }
        x += bw;
    }
}

}  // namespace

// Works from back to front: sky, stars, moon, three rows of towers, then perhaps a river, with the
// vignette over everything. Later layers hide earlier ones, so the moon can be partly covered by a
// tower.
void NightCity(cairo_t* cr, Rng& rng, double w, double h) {
    static const Color skies[][3] = {
        {Color::Hex(0x141B48), Color::Hex(0x3B2C74), Color::Hex(0xC45A8C)},
        {Color::Hex(0x0E2140), Color::Hex(0x1F4E7A), Color::Hex(0x6FB0C8)},
        {Color::Hex(0x1C1238), Color::Hex(0x5A2A6E), Color::Hex(0xF08A6A)},
    };
    const auto& sky = skies[rng.Int(0, 2)];
    const bool river = rng.Chance(0.35);
    // Without a river the ground lies just below the frame, so the feet of the buildings are out
    // of sight. With one, it becomes the waterline and the sky is painted only down to it.
    const double ground = river ? h * rng.Range(0.76, 0.82) : h * 1.01;
    Sky(cr, w, ground, {sky[0], sky[1], sky[2]});
    Stars(cr, rng, w, ground * 0.6, 120, 2.5, 0.9);
    Moon(cr, rng, w * rng.Range(0.15, 0.85), h * rng.Range(0.1, 0.22), w * 0.07, sky[0].Mix(sky[1], 0.25));
    const Color far = sky[1].Mix(sky[2], 0.3).Darker(0.15);
    const Color mid = sky[0].Mix(sky[1], 0.5).Darker(0.2);
    const Color near = sky[0].Darker(0.45);
    // Tall towers fill most of the frame: lit windows tell the pieces apart, plain sky would not.
    const double rise = ground / h;
    Skyline(cr, rng, w, ground, h * 0.68 * rise, far, 0.06);
    Skyline(cr, rng, w, ground, h * 0.52 * rise, mid, 0.2);
    Skyline(cr, rng, w, ground, h * 0.34 * rise, near, 0.35);
    if (river) {
        // Painted after the skylines so that the water covers the 2 pixels by which the buildings
        // dip below the ground line.
        cairo_rectangle(cr, 0, ground, w, h - ground);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, ground, 0, h);
        sky[1].Darker(0.3).Stop(g, 0);
        sky[0].Darker(0.5).Stop(g, 1);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        // Short strips in the base window colour act as reflections. They are scattered at random
        // over the water, not matched to the windows above, and may overhang the sides.
        for (int i = 0; i < 60; ++i) {
            const double y = ground + (h - ground) * rng.Unit();
            const double len = w * rng.Range(0.02, 0.1);
            Color::Hex(0xFFD98A, rng.Range(0.15, 0.5)).Set(cr);
            RoundedRect(cr, w * rng.Unit() - len / 2, y, len, 3, 1.5);
            cairo_fill(cr);
        }
    }
    Vignette(cr, w, h, 0.3);
}

// Draws two or three translucent curtains over the stars, then covers their lower parts with a
// ridge, a snowfield and perhaps a lake. One hue pair serves all curtains and also tints the lake,
// which ties the water to the sky.
void Aurora(cairo_t* cr, Rng& rng, double w, double h) {
    Sky(cr, w, h, {Color::Hex(0x07122A), Color::Hex(0x0D2A48), Color::Hex(0x174A5C)});
    Stars(cr, rng, w, h * 0.7, 160, 2.2, 0.85);
    static const Color hues[][2] = {
        {Color::Hex(0x5CFFB0), Color::Hex(0x48C8FF)},
        {Color::Hex(0x7CFF8A), Color::Hex(0xE07AFF)},
        {Color::Hex(0x4AF0D0), Color::Hex(0xA6FF6A)},
    };
    const auto& hue = hues[rng.Int(0, 2)];
    const int curtains = rng.Int(2, 3);
    for (int c = 0; c < curtains; ++c) {
        const double base = h * rng.Range(0.3, 0.55), amp = h * rng.Range(0.05, 0.14);
        const double freq = rng.Range(1.0, 2.2), phase = rng.Range(0, 6.28);
        const double length = h * rng.Range(0.2, 0.35);
        // One mesh per curtain: bright along its lower hem, fading upwards, with soft rays.
        cairo_pattern_t* mesh = cairo_pattern_create_mesh();
        // Height of the curtain's lower edge at x: a main wave of freq periods across the frame
        // plus a smaller, differently paced one, so the curve does not look regular. It strays
        // from base by 1.4 amp at most.
        const auto hem = [&](double x) {
            const double t = x / w;
            return base + amp * std::sin(t * 6.28 * freq + phase) + amp * 0.4 * std::sin(t * 17 + phase);
        };
        const auto corner = [&](int i, const Color& c, double alpha) {
            cairo_mesh_pattern_set_corner_color_rgba(mesh, static_cast<unsigned>(i), c.r, c.g, c.b, alpha);
        };
        const double step = 6;
        // Builds the curtain from 6 pixel columns, starting one step outside the frame. Neighbours
        // share an edge where hem, strength and colour are computed from the same x, so no seam
        // appears between them.
        for (double x = -step; x < w + step; x += step) {
            const double x1 = x + step, y0 = hem(x), y1 = hem(x1);
            // Product of two sines, kept between 0.1 and 1. It drives both opacity and ray height:
            // with length 200, mid is 50 and the curtain rises 200 above the hem at strength 1 but
            // only 65 at 0.1.
            const auto strength = [&](double at) { return 0.55 + 0.45 * std::sin(at / w * 23.0 + phase * 2) * std::sin(at / w * 7.0 + phase); };
            const double s0 = strength(x), s1 = strength(x1);
            // The clamp is needed because the columns run past both sides of the frame, where x /
            // w falls below 0 or above 1.
            const Color c0 = hue[0].Mix(hue[1], std::clamp(x / w, 0.0, 1.0)), c1 = hue[0].Mix(hue[1], std::clamp(x1 / w, 0.0, 1.0));
            const double mid = length * 0.25;
            // Hem band: bright to mid.
            cairo_mesh_pattern_begin_patch(mesh);
            cairo_mesh_pattern_move_to(mesh, x, y0);
            cairo_mesh_pattern_line_to(mesh, x1, y1);
            cairo_mesh_pattern_line_to(mesh, x1, y1 - mid);
            cairo_mesh_pattern_line_to(mesh, x, y0 - mid);
            // Corner numbers follow the order of the path points, so 0 and 1 lie on the hem and 2
            // and 3 on the upper edge. Reordering the points means renumbering the colours.
            corner(0, c0.Lighter(0.4), 0.45 * s0 + 0.1);
            corner(1, c1.Lighter(0.4), 0.45 * s1 + 0.1);
            corner(2, c1, 0.3 * s1 + 0.05);
            corner(3, c0, 0.3 * s0 + 0.05);
            cairo_mesh_pattern_end_patch(mesh);
            // Rays: mid to nothing.
            cairo_mesh_pattern_begin_patch(mesh);
            cairo_mesh_pattern_move_to(mesh, x, y0 - mid);
            cairo_mesh_pattern_line_to(mesh, x1, y1 - mid);
            cairo_mesh_pattern_line_to(mesh, x1, y1 - mid - (length - mid) * s1);
            cairo_mesh_pattern_line_to(mesh, x, y0 - mid - (length - mid) * s0);
            // These two corners repeat the colour and alpha of the band's upper edge, so the two
            // patches join without a visible line.
            corner(0, c0, 0.3 * s0 + 0.05);
            corner(1, c1, 0.3 * s1 + 0.05);
            corner(2, c1, 0);
            corner(3, c0, 0);
            cairo_mesh_pattern_end_patch(mesh);
        }
        // A mesh is transparent outside its patches, so painting the whole surface leaves the rest
        // of the sky as it was. The context holds its own reference to the pattern, so ours can be
        // dropped afterwards.
        cairo_set_source(cr, mesh);
        cairo_paint(cr);
        cairo_pattern_destroy(mesh);
    }
    const bool lake = rng.Chance(0.5);
    const double ground = lake ? h * 0.78 : h;
    FillRidge(cr, w, h, h * rng.Range(0.62, 0.7), h * 0.1, RidgeHeights(rng, 33, 0.5),
              {Color::Hex(0xF4F8FF), Color::Hex(0xC8D8EE), Color::Hex(0x52708E), Color::Hex(0x2E4866)});
    // A snowfield in front, lit by the sky, so the trees stand out against it.
    FillRidge(cr, w, h, h * 0.76, h * 0.05, RidgeHeights(rng, 17, 0.5), {Color::Hex(0x9DB6D0), Color::Hex(0x5F7A98), Color::Hex(0x2E4462)});
    if (lake) {
        // Covers the lower part of both ridges, so the lake has to be drawn after them and before
        // the trees.
        cairo_rectangle(cr, 0, ground, w, h - ground);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, ground, 0, h);
        hue[0].Mix(Color::Hex(0x0D2A48), 0.6).Stop(g, 0);
        Color::Hex(0x07122A).Stop(g, 1);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
    for (int i = 0; i < 9; ++i) Pine(cr, w * rng.Range(0, 1), h * (lake ? 0.8 : 1.0), h * rng.Range(0.12, 0.22), Color::Hex(0x081424));
    Vignette(cr, w, h, 0.3);
}

void Space(cairo_t* cr, Rng& rng, double w, double h) {
    static const Color bases[][2] = {
        {Color::Hex(0x0B0B2A), Color::Hex(0x24134A)},
        {Color::Hex(0x071A2E), Color::Hex(0x16324F)},
        {Color::Hex(0x1A0A26), Color::Hex(0x3A1840)},
    };
    const auto& base = bases[rng.Int(0, 2)];
    Sky(cr, w, h, {base[0], base[1], base[0]});
    static const Color clouds[] = {Color::Hex(0xE060C0), Color::Hex(0x50C8F0), Color::Hex(0xFF9A5A), Color::Hex(0x8A70FF)};
    // Additive blending makes overlapping clouds brighten each other. The save and restore keep
    // that operator away from the stars and planets, which need normal painting.
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    for (int i = 0; i < 9; ++i) {
        const Color c = clouds[rng.Int(0, 3)];
        RadialGlow(cr, w * rng.Range(-0.1, 1.1), h * rng.Range(-0.1, 1.1), w * rng.Range(0.25, 0.6), c.Alpha(0.35), c.Alpha(0));
    }
    cairo_restore(cr);
    Stars(cr, rng, w, h, 260, 2.8, 1.0);
    static const Color planets[][2] = {
        {Color::Hex(0xFFB36B), Color::Hex(0xC0504A)}, {Color::Hex(0x7AD8F0), Color::Hex(0x2A5CA8)},
        {Color::Hex(0xB8F08A), Color::Hex(0x3A8A6A)}, {Color::Hex(0xF0D8FF), Color::Hex(0x8A5AC0)},
        {Color::Hex(0xFFE08A), Color::Hex(0xD08A30)},
    };
    const int count = rng.Int(2, 3);
    std::vector<std::array<double, 3>> placed;  // x, y, r: planets keep their distance
    for (int i = 0; i < count; ++i) {
        const auto& p = planets[rng.Int(0, 4)];
        // The first planet is the large one and sits low in the frame; the others are small and
        // stay in the upper part.
        const double r = w * (i == 0 ? rng.Range(0.2, 0.3) : rng.Range(0.06, 0.13));
        double x = 0, y = 0;
        // Up to 20 tries for a free spot. If none is found, the last position is used anyway, so
        // planets can still come close or overlap. The first planet always passes, since nothing
        // is placed yet.
        for (int attempt = 0; attempt < 20; ++attempt) {
            x = w * rng.Range(0.15, 0.85);
            y = h * (i == 0 ? rng.Range(0.55, 0.75) : rng.Range(0.12, 0.4));
            const bool clear = std::all_of(placed.begin(), placed.end(), [&](const auto& q) {
                // A ring reaches 1.76 r from its centre, 1.7 plus half the line width, so a factor
                // of 1.9 also keeps two ringed planets apart. Radii of 250 and 100 need more than
                // 665 between centres.
                return std::hypot(q[0] - x, q[1] - y) > (q[2] + r) * 1.9;
            });
            if (clear) break;
        }
        placed.push_back({x, y, r});
        const bool ringed = rng.Chance(0.5);
        const double tilt = rng.Range(-0.5, 0.5);
        // Draws part of a flattened, tilted ellipse. The transform is undone before stroking: the
        // path keeps its shape, but the line width is no longer squashed.
        const auto ring = [&](double from, double to) {
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_rotate(cr, tilt);
            cairo_scale(cr, 1, 0.28);
            cairo_arc(cr, 0, 0, r * 1.7, from, to);
            cairo_restore(cr);
            cairo_set_line_width(cr, r * 0.12);
            p[0].Lighter(0.3).Alpha(0.85).Set(cr);
            cairo_stroke(cr);
        };
        // With y pointing down, angles from pi to 2 pi are the upper half. It goes under the body
        // and the lower half over it at the end, so the ring seems to pass around the planet.
        if (ringed) ring(M_PI, 2 * M_PI);
        // The inner circle is shifted up and left to place the highlight there. The outer one is
        // slightly larger than the disc, so the darkest stop falls just outside the edge.
        cairo_pattern_t* g = cairo_pattern_create_radial(x - r * 0.4, y - r * 0.4, r * 0.1, x, y, r * 1.05);
        p[0].Lighter(0.2).Stop(g, 0);
        p[0].Stop(g, 0.45);
        p[1].Darker(0.35).Stop(g, 1);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        cairo_set_source(cr, g);
        // Keeps the disc's path alive, because the clip for the bands uses it.
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        cairo_save(cr);
        cairo_clip(cr);
        for (int b = 0; b < 4; ++b) {
            p[1].Alpha(0.25).Set(cr);
            const double by = y - r + r * 2 * rng.Unit();
            cairo_rectangle(cr, x - r, by, r * 2, r * rng.Range(0.06, 0.18));
            cairo_fill(cr);
        }
        // Lifts the clip before the front half of the ring, which has to extend beyond the disc.
        cairo_restore(cr);
        if (ringed) ring(0, M_PI);
    }
    Vignette(cr, w, h, 0.25);
}

}  // namespace tools::themes
