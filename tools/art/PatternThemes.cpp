// Flowers and patterns: a garden of big blooms, mandalas and stained glass.
#include <algorithm>
#include <cmath>

#include "art/Draw.h"
#include "art/Scenery.h"
#include "art/Themes.h"

namespace tools::themes {
namespace {

// Only adds the petal to the current path; the caller fills it. The path keeps its place after
// cairo_restore because cairo stores it already transformed, while the caller's later gradient
// uses unrotated coordinates. Width sets the curve's control points, so the petal really reaches
// about two thirds of it to each side.
void Petal(cairo_t* cr, double cx, double cy, double angle, double inner, double length, double width) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, inner, 0);
    cairo_curve_to(cr, inner + length * 0.3, -width, inner + length * 0.9, -width * 0.8, inner + length, 0);
    cairo_curve_to(cr, inner + length * 0.9, width * 0.8, inner + length * 0.3, width, inner, 0);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void Leaf(cairo_t* cr, double x, double y, double angle, double size, const Color& c) {
    // An inner distance of 0 puts the stalk end exactly on (x, y), and the leaf grows from there
    // along the angle.
    Petal(cr, x, y, angle, 0, size, size * 0.32);
    // Runs straight down the picture whatever the leaf's angle, so all leaves look lit from above.
    // It spans one leaf length both ways to cover every direction.
    cairo_pattern_t* g = cairo_pattern_create_linear(x, y - size, x, y + size);
    c.Lighter(0.15).Stop(g, 0);
    c.Darker(0.15).Stop(g, 1);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// Paints two layers of petals, the shorter and lighter one on top, then a yellow heart that hides
// where the petals meet.
void Bloom(cairo_t* cr, Rng& rng, double x, double y, double r, const Color& c) {
    const int petals = rng.Int(5, 12);
    const double turn = rng.Range(0, 1);
    for (int layer = 0; layer < 2; ++layer) {
        const double len = r * (layer == 0 ? 1.0 : 0.65);
        const Color col = layer == 0 ? c : c.Lighter(0.25);
        for (int i = 0; i < petals; ++i) {
            // Turn is a fraction of one petal step, and the second layer sits half a step further
            // to show between the first. With 6 petals and a turn of 0.25, the layers start at 15
            // and 45 degrees.
            const double a = (i + turn + layer * 0.5) * 2 * M_PI / petals;
            // Above 8 petals each gets narrower, so a full flower still shows separate petals.
            Petal(cr, x, y, a, r * 0.1, len, len * (petals > 8 ? 0.2 : 0.34));
            cairo_pattern_t* g = cairo_pattern_create_radial(x, y, r * 0.1, x, y, len);
            col.Lighter(0.3).Stop(g, 0);
            col.Stop(g, 0.7);
            col.Darker(0.1).Stop(g, 1);
            cairo_set_source(cr, g);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
        }
    }
    RadialGlow(cr, x, y, r * 0.28, Color::Hex(0xFFE070), Color::Hex(0xE09A30));
}

struct Polygon {
    std::vector<Point> pts;
};

// The plain mean of the corners, not the centre of mass. It lies inside any convex polygon, which
// Shatter relies on for its cuts. Needs at least one point, since it divides by the count.
Point Centroid(const Polygon& p) {
    Point c{0, 0};
    for (const auto& q : p.pts) c = {c.x + q.x, c.y + q.y};
    return {c.x / p.pts.size(), c.y / p.pts.size()};
}

// The shoelace sum: its sign depends on the winding, so the absolute value makes either direction
// work. A 900 by 1100 frame gives 990000.
double Area(const Polygon& p) {
    double a = 0;
    for (std::size_t i = 0; i < p.pts.size(); ++i) {
        const Point& u = p.pts[i];
        const Point& v = p.pts[(i + 1) % p.pts.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return std::abs(a) / 2;
}

// Cuts a convex polygon along the line through o with direction d.
std::pair<Polygon, Polygon> Split(const Polygon& p, Point o, Point d) {
    Polygon left, right;
    // A cross product: its sign tells the side of the line, and its size grows with the distance
    // from it, which the crossing below uses.
    const auto side = [&](const Point& q) { return (q.x - o.x) * d.y - (q.y - o.y) * d.x; };
    for (std::size_t i = 0; i < p.pts.size(); ++i) {
        const Point& a = p.pts[i];
        const Point& b = p.pts[(i + 1) % p.pts.size()];
        const double sa = side(a), sb = side(b);
        (sa <= 0 ? left : right).pts.push_back(a);
        // Strict signs on both ends: a corner lying exactly on the line has already gone to the
        // left part and adds no crossing point.
        if ((sa < 0 && sb > 0) || (sa > 0 && sb < 0)) {
            // The share of the way from a to b where the side value reaches zero. With sa = 3 and
            // sb = -1 it is 0.75.
            const double t = sa / (sa - sb);
            const Point m{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
            // Both parts get the same point, so the two panes share their new edge without a gap.
            // A line that misses the polygon leaves one part empty.
            left.pts.push_back(m);
            right.pts.push_back(m);
        }
    }
    return {left, right};
}

// Cuts pieces again and again until each is smaller than minArea, using a list of open work
// instead of recursion. The results together still cover the whole start polygon. The order of the
// random draws follows the list, so changing the order changes the picture for a given seed.
std::vector<Polygon> Shatter(Rng& rng, Polygon start, double minArea) {
    std::vector<Polygon> done, todo{std::move(start)};
    while (!todo.empty()) {
        Polygon p = std::move(todo.back());
        todo.pop_back();
        if (Area(p) < minArea || p.pts.size() < 3) {
            done.push_back(std::move(p));
            continue;
        }
        const Point c = Centroid(p);
        const double a = rng.Range(0, M_PI);
        // Half a turn of angles covers every possible line. The shift of up to 10 units keeps the
        // cuts from all passing through the exact middle.
        auto [l, r] = Split(p, {c.x + rng.Range(-10, 10), c.y + rng.Range(-10, 10)}, {std::cos(a), std::sin(a)});
        // The shifted line can miss a small or thin piece. Split only read p, so p is still whole
        // and is kept as a finished pane, even if it is larger than minArea.
        if (l.pts.size() < 3 || r.pts.size() < 3) {
            done.push_back(std::move(p));
            continue;
        }
        todo.push_back(std::move(l));
        todo.push_back(std::move(r));
    }
    return done;
}

void Glass(cairo_t* cr, const Polygon& p, const Color& c, double lead) {
    const Point m = Centroid(p);
    cairo_new_path(cr);
    // With no current point after cairo_new_path, the first cairo_line_to acts as a move.
    for (const auto& q : p.pts) cairo_line_to(cr, q.x, q.y);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(m.x, m.y, 0, m.x, m.y, std::sqrt(Area(p)));
    c.Lighter(0.35).Stop(g, 0);
    c.Stop(g, 0.6);
    c.Darker(0.15).Stop(g, 1);
    cairo_set_source(cr, g);
    // Keeps the outline for the stroke below. That stroke is centred on the edge, so a neighbour's
    // fill covers half of it and the neighbour's own stroke restores it.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    Color::Hex(0x2A2030).Set(cr);
    cairo_set_line_width(cr, lead);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

}  // namespace

void Garden(cairo_t* cr, Rng& rng, double w, double h) {
    static const Color grounds[][2] = {
        {Color::Hex(0x9FD48A), Color::Hex(0x3E8A52)},
        {Color::Hex(0xC8E6A0), Color::Hex(0x5A9A48)},
        {Color::Hex(0x8CCFB0), Color::Hex(0x2F7A6A)},
    };
    const auto& ground = grounds[rng.Int(0, 2)];
    Sky(cr, w, h, {ground[0], ground[1]});
    // Leaves go down before the blooms, so they only show in the gaps as a background.
    for (int i = 0; i < 26; ++i)
        Leaf(cr, w * rng.Unit(), h * rng.Unit(), rng.Range(0, 2 * M_PI), w * rng.Range(0.15, 0.3), ground[1].Mix(ground[0], rng.Range(0, 0.6)));
    static const Color blooms[] = {Color::Hex(0xF26D7D), Color::Hex(0xFFC94A), Color::Hex(0xF7A1C4), Color::Hex(0xB38AF0),
                                   Color::Hex(0xFFF4E6), Color::Hex(0xFF8A4A), Color::Hex(0x6AA8F0)};
    // A loose grid shaped like the picture keeps the blooms apart, so each owns its region.
    const int count = rng.Int(5, 8);
    // Picks columns so that the cells come out roughly square. For 900 by 1100 and a count of 8,
    // the root of 6.5 rounds to 3 columns.
    const int cols = std::max(2, static_cast<int>(std::lround(std::sqrt(count * w / h))));
    // Rounds up so that the grid holds at least count blooms. Every cell is filled, so a count of
    // 8 in 3 columns gives 3 rows and 9 blooms.
    const int rows = std::max(2, (count + cols - 1) / cols);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            // Staying between 0.3 and 0.7 of the cell keeps neighbouring centres in a row at least
            // 0.6 of a cell apart.
            const double x = w * (c + rng.Range(0.3, 0.7)) / cols, y = h * (r + rng.Range(0.3, 0.7)) / rows;
            // This is a radius, so a bloom spans 0.84 to 1.2 times the shorter cell side and may
            // slightly overlap its neighbours.
            const double size = std::min(w / cols, h / rows) * rng.Range(0.42, 0.6);
            Bloom(cr, rng, x, y, size, blooms[rng.Int(0, 6)]);
        }
    Vignette(cr, w, h, 0.2);
}

void Mandala(cairo_t* cr, Rng& rng, double w, double h) {
    const double hue = rng.Range(0, 360), spin = rng.Range(25, 60) * (rng.Chance(0.5) ? 1 : -1);
    const double cx = w / 2, cy = h / 2;
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_pattern_t* bg = cairo_pattern_create_radial(cx, cy, 0, cx, cy, std::hypot(w, h) / 2);
    Hsv(hue + 200, 0.5, 0.35).Stop(bg, 0);
    Hsv(hue + 230, 0.6, 0.2).Stop(bg, 1);
    cairo_set_source(cr, bg);
    cairo_fill(cr);
    cairo_pattern_destroy(bg);
    const int symmetry = 6 + 2 * rng.Int(0, 4);
    // Half the diagonal, so the outermost disc reaches the corners.
    const double maxR = std::hypot(w, h) / 2;
    double r = maxR;
    int ring = 0;
    // From the outside in, each ring drawn over the last.
    while (r > w * 0.03) {
        const Color c = Hsv(hue + ring * spin, rng.Range(0.45, 0.75), rng.Range(0.75, 0.98));
        // The two outermost rings get twice as many motifs to fill their longer circumference. The
        // second ring has at least 0.56 of maxR and the third at most 0.46, so the change falls
        // between them.
        const int n = symmetry * (r > maxR * 0.5 ? 2 : 1);
        const int motif = rng.Int(0, 2);
        const double turn = rng.Range(0, 1) * 2 * M_PI / n;
        c.Darker(0.35).Set(cr);
        cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
        cairo_fill(cr);
        for (int i = 0; i < n; ++i) {
            const double a = turn + i * 2 * M_PI / n;
            if (motif == 0) {
                // Starts at 0.55 r, just inside the smallest possible next disc at 0.56 r, so the
                // inner tips end up covered.
                Petal(cr, cx, cy, a, r * 0.55, r * 0.45, r * 0.45 * M_PI / n);
            } else if (motif == 1) {
                // Without this, cairo_arc would draw a line from any current point to the circle.
                cairo_new_sub_path(cr);
                // The radius is half the arc between two centres, so neighbouring circles just
                // about touch.
                cairo_arc(cr, cx + r * 0.8 * std::cos(a), cy + r * 0.8 * std::sin(a), r * 0.8 * M_PI / n, 0, 2 * M_PI);
            } else {
                // Half a motif step to each side, so the base corners of neighbouring triangles
                // meet.
                const double da = M_PI / n;
                RoundedPolygon(cr, {{cx + r * 0.58 * std::cos(a - da), cy + r * 0.58 * std::sin(a - da)},
                                    {cx + r * 0.97 * std::cos(a), cy + r * 0.97 * std::sin(a)},
                                    {cx + r * 0.58 * std::cos(a + da), cy + r * 0.58 * std::sin(a + da)}}, r * 0.02);
            }
            c.Set(cr);
            cairo_fill(cr);
        }
        c.Lighter(0.5).Set(cr);
        cairo_set_line_width(cr, std::max(2.0, r * 0.015));
        cairo_arc(cr, cx, cy, r * 0.56, 0, 2 * M_PI);
        cairo_stroke(cr);
        // Shrinking by a factor always ends the loop: a 900 by 1100 picture gets 6 to 9 rings.
        r *= rng.Range(0.56, 0.68);
        ++ring;
    }
    RadialGlow(cr, cx, cy, w * 0.06, Hsv(hue + 40, 0.3, 1), Hsv(hue + 40, 0.6, 0.9));
    // A warm light from one corner breaks the symmetry, so mirrored pieces still differ.
    cairo_pattern_t* light = cairo_pattern_create_linear(0, 0, w, h);
    const bool flip = rng.Chance(0.5);
    cairo_pattern_add_color_stop_rgba(light, flip ? 1 : 0, 1, 0.85, 0.55, 0.2);
    cairo_pattern_add_color_stop_rgba(light, flip ? 0 : 1, 0.2, 0.1, 0.4, 0.25);
    cairo_set_source(cr, light);
    cairo_paint(cr);
    cairo_pattern_destroy(light);
}

void StainedGlass(cairo_t* cr, Rng& rng, double w, double h) {
    const double hue = rng.Range(0, 360);
    const double lead = w * 0.012;
    const auto colourAt = [&](Point p) {
        // Hue drifts across the window, so neighbouring panes are related and far ones differ.
        const double t = (p.x / w) * 0.6 + (p.y / h) * 0.9;
        return Hsv(hue + t * 140 + rng.Range(-18, 18), rng.Range(0.55, 0.8), rng.Range(0.7, 0.95));
    };
    Polygon frame{{{0, 0}, {w, 0}, {w, h}, {0, h}}};
    // The loop evaluates Shatter once, so all cuts take their random numbers before the first pane
    // takes its colour.
    for (const auto& pane : Shatter(rng, frame, w * h / rng.Range(28, 45))) Glass(cr, pane, colourAt(Centroid(pane)), lead);
    if (rng.Chance(0.6)) {
        // A rose window in the middle.
        const double cx = w * 0.5, cy = h * rng.Range(0.4, 0.6), R = w * rng.Range(0.3, 0.4);
        const int spokes = 6 + 2 * rng.Int(0, 3);
        const double rings[] = {R, R * 0.62, R * 0.3};
        for (int k = 0; k < 3; ++k) {
            const double outer = rings[k], inner = k < 2 ? rings[k + 1] : 0;
            // The outer ring has two panes per spoke, the middle ring one, and the centre is a
            // single pane.
            const int n = k == 2 ? 1 : spokes * (k == 0 ? 2 : 1);
            for (int i = 0; i < n; ++i) {
                Polygon seg;
                const double a0 = i * 2 * M_PI / n, a1 = (i + 1) * 2 * M_PI / n;
                for (int s = 0; s <= 6; ++s) {
                    const double a = a0 + (a1 - a0) * s / 6;
                    seg.pts.push_back({cx + outer * std::cos(a), cy + outer * std::sin(a)});
                }
                // The inner arc runs backwards so the outline goes round without crossing itself.
                // The centre pane has no inner arc: its seven points, 60 degrees apart, make a
                // hexagon.
                if (inner > 0)
                    for (int s = 6; s >= 0; --s) {
                        const double a = a0 + (a1 - a0) * s / 6;
                        seg.pts.push_back({cx + inner * std::cos(a), cy + inner * std::sin(a)});
                    }
                // Both outer rings have an even number of panes, so the two hues alternate all the
                // way round, even where the last pane meets the first.
                const Color c = Hsv(hue + 180 + k * 50 + (i % 2) * 25, 0.7, 0.95);
                Glass(cr, seg, c, lead);
            }
        }
    }
    cairo_rectangle(cr, 0, 0, w, h);
    Color::Hex(0x2A2030).Set(cr);
    // Half of the stroke falls outside the picture: at a width of 900 it is 32.4 wide and shows
    // 16.2.
    cairo_set_line_width(cr, lead * 3);
    cairo_stroke(cr);
}

}  // namespace tools::themes
