// The art generator: pictures are decided by theme and seed alone and are not flat;
// the cell pictures match the board's hexagon geometry and neighbour order; every
// sprite of the recipe renders, and its side data reaches the built content.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <nlohmann/json.hpp>

#include "art/ArtRecipe.h"
#include "art/Pictures.h"
#include "art/Sprites.h"

namespace {

std::vector<std::uint8_t> Pixels(const tools::Canvas& c) {
    cairo_surface_flush(c.Surface());
    const auto* data = cairo_image_surface_get_data(c.Surface());
    const auto size = static_cast<std::size_t>(cairo_image_surface_get_stride(c.Surface()) * c.Height());
    return {data, data + size};
}

// Mean absolute difference of the colour channels, 0..255.
double Difference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    double sum = 0;
    for (std::size_t i = 0; i < a.size(); ++i) sum += std::abs(a[i] - b[i]);
    return sum / static_cast<double>(a.size());
}

double LumaSpread(const std::vector<std::uint8_t>& px) {
    double sum = 0, sq = 0;
    const std::size_t n = px.size() / 4;
    for (std::size_t i = 0; i < n; ++i) {
        const double l = (px[i * 4] + px[i * 4 + 1] + px[i * 4 + 2]) / 3.0;
        sum += l;
        sq += l * l;
    }
    return std::sqrt(sq / n - (sum / n) * (sum / n));
}

nlohmann::json ArtRecipes() {
    std::ifstream in(std::string(TW_SOURCE_DIR) + "/content/Recipes/Art.json");
    return nlohmann::json::parse(in);
}

TEST(ArtTool, PicturesDependOnThemeAndSeedOnlyAndAreNotFlat) {
    for (const auto& theme : tools::ThemeNames()) {
        SCOPED_TRACE(theme);
        const auto a = Pixels(tools::RenderPicture(theme, 7, 180, 220));
        EXPECT_EQ(a, Pixels(tools::RenderPicture(theme, 7, 180, 220)));
        EXPECT_GT(Difference(a, Pixels(tools::RenderPicture(theme, 8, 180, 220))), 4.0) << "seeds look alike";
        EXPECT_GT(LumaSpread(a), 12.0) << "flat picture";
    }
}

TEST(ArtTool, PictureEntriesFollowTheBoardAspect) {
    const std::vector<double> aspects{0.834, 1.0, 1.27};
    for (double aspect : aspects) {
        const auto art = tools::RenderArtEntry({{"theme", "meadow"}, {"seed", 3}, {"aspect", aspect}});
        EXPECT_NEAR(static_cast<double>(art.canvas.Width()) / art.canvas.Height(), aspect, 0.01);
        EXPECT_NEAR(art.canvas.Width() * art.canvas.Height(), tools::kPictureWidth * tools::kPictureHeight, 5000);
    }
    const auto thumb = tools::RenderArtEntry({{"theme", "space"}, {"seed", 3}, {"thumbnail", true}});
    EXPECT_EQ(thumb.canvas.Width(), tools::kThumbnailSize);
    EXPECT_EQ(thumb.canvas.Height(), tools::kThumbnailSize);
}

TEST(ArtTool, BadEntriesNameTheField) {
    const std::vector<std::pair<nlohmann::json, std::string>> cases{
        {{{"kind", "rainbow"}}, "kind"},
        {{{"kind", "coin"}, {"size", {0, 10}}}, "size"},
        {{{"kind", "button"}, {"color", "plaid"}}, "color"},
        {{{"theme", "volcano"}, {"seed", 1}}, "theme"},
        {{{"theme", "meadow"}, {"seed", -4}}, "seed"},
        {{{"theme", "meadow"}, {"seed", 1}, {"aspect", 40}}, "aspect"},
        {{{"path", "UI/x"}}, "kind"},
        {{{"kind", "flag"}, {"code", "de"}}, "code"},
        {{{"kind", "flag"}}, "code"},
    };
    for (const auto& [entry, field] : cases) {
        try {
            tools::RenderArtEntry(entry);
            ADD_FAILURE() << entry.dump() << " was accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(field), std::string::npos) << e.what();
        }
    }
}

TEST(ArtTool, EverySpriteIsTheSameEachTimeAndBuiltWithItsSideData) {
    const char* content = std::getenv("TW_CONTENT_DIR");
    ASSERT_NE(content, nullptr);
    for (const auto& entry : ArtRecipes()) {
        const std::string path = entry["path"];
        SCOPED_TRACE(path);
        const auto request = tools::ParseSpriteRequest(entry);
        const auto art = tools::PaintSprite(request);
        EXPECT_EQ(Pixels(art.canvas), Pixels(tools::PaintSprite(request).canvas));
        EXPECT_TRUE(std::filesystem::exists(std::string(content) + "/" + path + ".png"));
        EXPECT_EQ(std::filesystem::exists(std::string(content) + "/" + path + ".json"), !art.meta.is_null());
        if (!art.meta.contains("border")) continue;
        // A nine-slice border must leave a middle to stretch.
        const auto b = art.meta["border"].get<std::vector<int>>();  // left, bottom, right, top
        EXPECT_LT(b[0] + b[2], art.canvas.Width());
        EXPECT_LT(b[1] + b[3], art.canvas.Height());
    }
}

// The flags tell the countries apart: every shipped code draws its own picture.
TEST(ArtTool, FlagsOfDifferentCountriesDiffer) {
    std::set<std::vector<std::uint8_t>> seen;
    int flags = 0;
    for (const auto& entry : ArtRecipes()) {
        if (entry["kind"] != "flag") continue;
        ++flags;
        seen.insert(Pixels(tools::PaintSprite(tools::ParseSpriteRequest(entry)).canvas));
    }
    EXPECT_GT(flags, 1);
    EXPECT_EQ(seen.size(), static_cast<size_t>(flags));
}

// Where the visible pixels of an outline sprite lie, from the canvas centre, y up.
std::pair<double, double> InkDirection(const tools::Canvas& c) {
    cairo_surface_flush(c.Surface());
    const auto* data = cairo_image_surface_get_data(c.Surface());
    const int stride = cairo_image_surface_get_stride(c.Surface());
    double sx = 0, sy = 0, n = 0;
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x)
            if (data[y * stride + x * 4 + 3] > 200) {
                sx += x - c.Width() / 2.0;
                sy += c.Height() / 2.0 - y;
                ++n;
            }
    return {sx / n, sy / n};
}

TEST(ArtTool, OutlineIFacesHexagonNeighbourI) {
    // Neighbours of an even and an odd column, in the order the pieces use, and their
    // centres on a flat-topped grid of width 1 whose odd columns sit half a row higher.
    for (int x : {2, 3}) {
        const int k = x % 2, y = 2;
        const int nx[6] = {x - 1, x - 1, x + 1, x + 1, x, x};
        const int ny[6] = {y + k, y + k - 1, y + k, y + k - 1, y + 1, y - 1};
        const auto centre = [](int cx, int cy) {
            return std::pair{cx * 0.75, 0.866 * (cy + (cx % 2 ? 0.5 : 0.0))};
        };
        const auto [ox, oy] = centre(x, y);
        for (int i = 0; i < 6; ++i) {
            SCOPED_TRACE("column " + std::to_string(x) + " outline " + std::to_string(i));
            const auto [tx, ty] = centre(nx[i], ny[i]);
            const auto art = tools::PaintSprite({"outline_" + std::to_string(i)});
            const auto [dx, dy] = InkDirection(art.canvas);
            const double cosine = (dx * (tx - ox) + dy * (ty - oy)) / (std::hypot(dx, dy) * std::hypot(tx - ox, ty - oy));
            EXPECT_GT(cosine, 0.95);
            // The edge sits at the hexagon's inner radius, 0.433 of its width.
            EXPECT_NEAR(std::hypot(dx, dy), 0.433 * tools::kCellPixelsPerUnit, 6.0);
        }
    }
}

TEST(ArtTool, MaskIsTheFullHexagonTheGridTiles) {
    const auto art = tools::PaintSprite({"cell_mask"});
    EXPECT_EQ(art.meta["pixelsPerUnit"], tools::kCellPixelsPerUnit);
    const auto& outline = art.meta["outline"];
    ASSERT_EQ(outline.size(), 6u);
    double maxX = 0, maxY = 0;
    for (const auto& p : outline) {
        maxX = std::max(maxX, std::abs(p[0].get<double>()));
        maxY = std::max(maxY, std::abs(p[1].get<double>()));
    }
    EXPECT_NEAR(maxX, 0.5, 1e-9);    // corner to corner: one unit
    EXPECT_NEAR(maxY, 0.433, 1e-3);  // flat top and bottom: 0.866 units apart
    // Opaque right up to the corners of the frame's hexagon, clear outside it.
    cairo_surface_flush(art.canvas.Surface());
    const auto* data = cairo_image_surface_get_data(art.canvas.Surface());
    const int stride = cairo_image_surface_get_stride(art.canvas.Surface());
    const auto alpha = [&](double ux, double uy) {
        const int x = static_cast<int>(tools::kCellCanvasWidth / 2.0 + ux * tools::kCellPixelsPerUnit);
        const int y = static_cast<int>(tools::kCellCanvasHeight / 2.0 - uy * tools::kCellPixelsPerUnit);
        return data[y * stride + x * 4 + 3];
    };
    EXPECT_EQ(alpha(0.46, 0), 255);
    EXPECT_EQ(alpha(0, 0.41), 255);
    EXPECT_EQ(alpha(0, 0.45), 0);
    EXPECT_EQ(alpha(0.45, 0.35), 0);
}

}  // namespace
