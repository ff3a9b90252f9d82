/*
 * Turns a theme name and a seed into a finished picture. One table maps names to painter functions
 * and serves listing, checking and rendering alike, so a new entry appears in all three. Rendering
 * looks up the painter, makes a canvas and a fresh random generator, and lets the painter draw;
 * thumbnails render the full default picture first and then scale it down.
 */
#include "art/Pictures.h"

#include <cmath>
#include <stdexcept>

#include "art/Draw.h"
#include "art/Themes.h"
#include "common/Rng.h"

namespace tools {
namespace {

// In the order the packs use them: the gentle meadow teaches the game.
const std::vector<std::pair<std::string, themes::Painter>>& Table() {
    // Built on the first call, and the order here is the order ThemeNames returns.
    static const std::vector<std::pair<std::string, themes::Painter>> table{
        {"meadow", themes::Meadow},        {"mountains", themes::Mountains},
        {"seaside", themes::Seaside},      {"flowers", themes::Garden},
        {"forest", themes::Forest},        {"city", themes::NightCity},
        {"mandala", themes::Mandala},      {"aurora", themes::Aurora},
        {"glass", themes::StainedGlass},   {"space", themes::Space},
    };
    return table;
}

themes::Painter Find(const std::string& theme) {
    for (const auto& [name, painter] : Table())
        if (name == theme) return painter;
    throw std::runtime_error("unknown theme '" + theme + "'");
}

}  // namespace

std::vector<std::string> ThemeNames() {
    std::vector<std::string> out;
    for (const auto& [name, painter] : Table()) out.push_back(name);
    return out;
}

bool HasTheme(const std::string& theme) {
    for (const auto& [name, painter] : Table())
        if (name == theme) return true;
    return false;
}

Canvas RenderPicture(const std::string& theme, std::uint64_t seed, int width, int height) {
    // Looked up first, so an unknown name throws before a canvas is made.
    const themes::Painter painter = Find(theme);
    Canvas canvas(width, height);
    Rng rng(seed);
    painter(canvas.Cr(), rng, width, height);
    return canvas;
}

PictureSize SizeForAspect(double aspect) {
    // Written as a negated range so that NaN, which fails every comparison, is rejected too.
    if (!(aspect >= 0.25 && aspect <= 4)) throw std::runtime_error("aspect must be between 0.25 and 4");
    // Solves width × height = default area for the given aspect. An aspect of 1 gives 995 by 995,
    // and 4 gives 1990 by 497.
    const double width = std::sqrt(static_cast<double>(kPictureWidth) * kPictureHeight * aspect);
    return {static_cast<int>(std::lround(width)), static_cast<int>(std::lround(width / aspect))};
}

Canvas RenderThumbnail(const std::string& theme, std::uint64_t seed, int size) {
    // The middle of the full picture, where the board sits, framed like a card.
    Canvas picture = RenderPicture(theme, seed);
    Canvas thumb(size, size);
    cairo_t* cr = thumb.Cr();
    RoundedRect(cr, 0, 0, size, size, size * 0.12);
    cairo_clip(cr);
    const double k = static_cast<double>(size) / kPictureWidth;
    // Scaling comes before the source is set, so the offset below is in picture pixels: -100 skips
    // the top 100 of 1100 rows.
    cairo_scale(cr, k, k);
    cairo_set_source_surface(cr, picture.Surface(), 0, -(kPictureHeight - kPictureWidth) / 2.0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    return thumb;
}

}  // namespace tools
