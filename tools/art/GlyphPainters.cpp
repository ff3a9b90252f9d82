// White glyphs for buttons and tabs: thick round strokes and soft fills.
#include <cmath>

#include "art/IconStyle.h"
#include "art/SpritePainters.h"

namespace tools::painters {
namespace {

// Every glyph below goes through here: the painter describes the shape in a frame of about 100 ×
// 100 centred on (50, 50), and Glyph decides how it is put on the canvas.
SpriteArt GlyphSprite(const SpriteRequest& r, const PaintFn& paint) {
    auto art = UnitCanvas(r);
    Glyph(art.canvas.Cr(), paint);
    return art;
}

PaintFn Lines(std::vector<std::vector<Point>> lines, double width) {
    // The points are moved into the closure because the painter runs after this function has
    // returned. Each inner list is one open polyline, stroked by itself, so separate strokes are
    // never joined.
    return [lines = std::move(lines), width](cairo_t* cr) {
        RoundPen(cr, width);
        for (const auto& line : lines) {
            cairo_new_path(cr);
            for (const auto& p : line) cairo_line_to(cr, p.x, p.y);
            cairo_stroke(cr);
        }
    };
}

// Wraps a path so that overlaps become holes: a shape laid inside another is cut out of it. Parts
// meant to stay solid must therefore not overlap. The fill rule is restored afterwards.
PaintFn EvenOdd(PathFn path) {
    return [path](cairo_t* cr) {
        cairo_save(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_new_path(cr);
        path(cr);
        cairo_fill(cr);
        cairo_restore(cr);
    };
}

}  // namespace

SpriteArt Gear(const SpriteRequest& r) {
    return GlyphSprite(r, EvenOdd([](cairo_t* cr) {
        std::vector<Point> pts;
        const int teeth = 8;
        for (int i = 0; i < teeth; ++i) {
            const double a = i * 2 * M_PI / teeth;
            // Four corners make a tooth, from root radius 30 up to 42 and back, narrower at the
            // tip than at the root. The straight edge to the next tooth's first corner forms the
            // gap; eight teeth give 32 corners.
            for (auto [da, rad] : {std::pair{-0.2, 30.0}, {-0.12, 42.0}, {0.12, 42.0}, {0.2, 30.0}})
                pts.push_back({50 + rad * std::cos(a + da), 50 + rad * std::sin(a + da)});
        }
        RoundedPolygon(cr, pts, 2.5);
        // Without a new subpath a line would run from the outline to the hole in the middle.
        cairo_new_sub_path(cr);
        cairo_arc(cr, 50, 50, 13, 0, 2 * M_PI);
    }));
}

SpriteArt Home(const SpriteRequest& r) {
    return GlyphSprite(r, EvenOdd([](cairo_t* cr) {
        RoundedPolygon(cr, {{50, 12}, {90, 48}, {80, 48}, {80, 88}, {20, 88}, {20, 48}, {10, 48}}, 5);
        // Lies over the wall, so the even-odd fill opens it as a doorway.
        RoundedRect(cr, 41, 60, 18, 28.5, 6);
    }));
}

SpriteArt Restart(const SpriteRequest& r) {
    return GlyphSprite(r, [](cairo_t* cr) {
        RoundPen(cr, 12);
        cairo_new_path(cr);
        // Sweeps from -63 to 261 degrees, leaving a gap of 36 degrees just right of the top.
        cairo_arc(cr, 50, 53, 29, -M_PI * 0.35, M_PI * 1.45);
        cairo_stroke(cr);
        // Must equal the start angle of the arc above, since the arrowhead is placed around that
        // end, at about (63, 27).
        const double a = -M_PI * 0.35;
        const Point tip{50 + 29 * std::cos(a), 53 + 29 * std::sin(a)};
        RoundedPolygon(cr, {{tip.x + 14, tip.y + 10}, {tip.x - 10, tip.y + 8}, {tip.x + 6, tip.y - 16}}, 3);
        cairo_fill(cr);
    });
}

SpriteArt Share(const SpriteRequest& r) {
    return GlyphSprite(r, [](cairo_t* cr) {
        RoundPen(cr, 8);
        cairo_new_path(cr);
        cairo_move_to(cr, 70, 26);
        cairo_line_to(cr, 30, 50);
        cairo_line_to(cr, 70, 74);
        cairo_stroke(cr);
        // The discs are wider than the line, so they cover its ends and its bend. Each fill
        // empties the path, so the next arc starts clean.
        for (Point p : {Point{70, 26}, Point{30, 50}, Point{70, 74}}) {
            cairo_arc(cr, p.x, p.y, 13, 0, 2 * M_PI);
            cairo_fill(cr);
        }
    });
}

SpriteArt Back(const SpriteRequest& r) {
    // The shaft starts at x 24, within the thick corner of the chevron at 22, so the two strokes
    // merge into one arrow.
    return GlyphSprite(r, Lines({{{50, 22}, {22, 50}, {50, 78}}, {{24, 50}, {80, 50}}}, 14));
}

SpriteArt Close(const SpriteRequest& r) {
    return GlyphSprite(r, Lines({{{26, 26}, {74, 74}}, {{74, 26}, {26, 74}}}, 15));
}

SpriteArt Plus(const SpriteRequest& r) {
    return GlyphSprite(r, Lines({{{50, 20}, {50, 80}}, {{20, 50}, {80, 50}}}, 16));
}

SpriteArt Check(const SpriteRequest& r) {
    return GlyphSprite(r, Lines({{{20, 52}, {40, 72}, {80, 30}}}, 15));
}

SpriteArt Play(const SpriteRequest& r) {
    return GlyphSprite(r, Filled([](cairo_t* cr) { RoundedPolygon(cr, {{30, 16}, {84, 50}, {30, 84}}, 10); }));
}

SpriteArt Shop(const SpriteRequest& r) {
    return GlyphSprite(r, [](cairo_t* cr) {
        RoundPen(cr, 8);
        cairo_new_path(cr);
        // The upper half of a circle as the handle. Its ends stop at y 38, just under the bag's
        // top edge at 36, so the bag hides them.
        cairo_arc(cr, 50, 38, 15, M_PI, 2 * M_PI);
        cairo_stroke(cr);
        RoundedPolygon(cr, {{18, 36}, {82, 36}, {78, 88}, {22, 88}}, 8);
        cairo_fill(cr);
    });
}

SpriteArt Packs(const SpriteRequest& r) {
    return GlyphSprite(r, [](cairo_t* cr) {
        // A picture card with a card behind it.
        cairo_save(cr);
        cairo_translate(cr, 56, 44);
        cairo_rotate(cr, 0.22);
        RoundPen(cr, 6);
        cairo_new_path(cr);
        RoundedRect(cr, -30, -26, 60, 50, 8);
        cairo_stroke(cr);
        cairo_restore(cr);
        cairo_save(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_new_path(cr);
        RoundedRect(cr, 12, 36, 62, 50, 8);
        // The ridge and the disc after it are holes in the front card. They must stay clear of
        // each other, because even-odd would fill their overlap again.
        RoundedPolygon(cr, {{20, 78}, {38, 56}, {50, 68}, {58, 60}, {66, 78}}, 2);
        cairo_new_sub_path(cr);
        cairo_arc(cr, 58, 48, 5, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_restore(cr);
    });
}

SpriteArt Team(const SpriteRequest& r) {
    return GlyphSprite(r, [](cairo_t* cr) {
        // The second figure is full size and the first 0.85 of it. Both stand on y 84, so the
        // smaller head is lowered by (1 - 0.85) × 20 = 3. The shoulders overlap, so each part is
        // filled separately and stays solid.
        for (auto [x, s] : {std::pair{34.0, 0.85}, {64.0, 1.0}}) {
            cairo_new_path(cr);
            cairo_arc(cr, x, 34 + (1 - s) * 20, 13 * s, 0, 2 * M_PI);
            cairo_fill(cr);
            cairo_new_path(cr);
            cairo_arc(cr, x, 84, 26 * s, M_PI, 2 * M_PI);
            cairo_close_path(cr);
            cairo_fill(cr);
        }
    });
}

SpriteArt Leaderboard(const SpriteRequest& r) {
    return GlyphSprite(r, EvenOdd([](cairo_t* cr) {
        // The three bars share a base at y 88 and keep 2 units between them. The star ends above
        // the middle bar, so nothing overlaps under the even-odd rule.
        RoundedRect(cr, 38, 34, 24, 54, 5);
        RoundedRect(cr, 12, 52, 24, 36, 5);
        RoundedRect(cr, 64, 62, 24, 26, 5);
        RoundedPolygon(cr, StarPoints(50, 18, 12, 5.5, 5), 1.5);
    }));
}

SpriteArt Quest(const SpriteRequest& r) {
    return GlyphSprite(r, [](cairo_t* cr) {
        cairo_save(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_new_path(cr);
        RoundedRect(cr, 20, 16, 60, 74, 10);
        // The inner rectangle is cut out, leaving a frame 9 wide at the sides. The tab and the
        // tick are painted afterwards, outside the even-odd state.
        RoundedRect(cr, 29, 30, 42, 52, 5);
        cairo_fill(cr);
        cairo_restore(cr);
        RoundedRect(cr, 36, 8, 28, 16, 6);
        cairo_fill(cr);
        RoundPen(cr, 7);
        cairo_move_to(cr, 37, 57);
        cairo_line_to(cr, 46, 66);
        cairo_line_to(cr, 63, 46);
        cairo_stroke(cr);
    });
}

SpriteArt Video(const SpriteRequest& r) {
    return GlyphSprite(r, [](cairo_t* cr) {
        RoundedRect(cr, 10, 28, 58, 46, 10);
        cairo_fill(cr);
        // Reaches 4 units into the camera body, so the two separate fills join without a seam.
        RoundedPolygon(cr, {{64, 46}, {90, 30}, {90, 72}, {64, 56}}, 4);
        cairo_fill(cr);
    });
}

SpriteArt NoAds(const SpriteRequest& r) {
    return GlyphSprite(r, [](cairo_t* cr) {
        RoundPen(cr, 7);
        AdLetters(cr);
        cairo_stroke(cr);
        RoundPen(cr, 9);
        cairo_new_path(cr);
        cairo_arc(cr, 50, 50, 40, 0, 2 * M_PI);
        cairo_stroke(cr);
        // The bar ends 28 × 1.414 = 39.6 from the centre, on the ring of radius 40, so both round
        // ends disappear into it.
        cairo_move_to(cr, 22, 22);
        cairo_line_to(cr, 78, 78);
        cairo_stroke(cr);
    });
}

}  // namespace tools::painters
