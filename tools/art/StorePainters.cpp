// The store's art: the piggy bank in its three fill states and its front half (the coins
// that drop in pass behind it), heaps of coins for the coin packs and the bundles' gift
// boxes. They are built from the house coin, hint bulb and piggy, so the store's
// pictures match the counters and popups.
#include <cmath>
#include <string>

#include "art/IconStyle.h"
#include "art/SpritePainters.h"

namespace tools::painters {
namespace {

// Where the piggy's coin slot lies, in the 100-unit box of the piggy icon.
constexpr double kSlotX = 49, kSlotY = 29.5;

PathFn Rect(double x, double y, double w, double h, double r) {
    return [=](cairo_t* cr) { RoundedRect(cr, x, y, w, h, r); };
}

// Another painter's picture, drawn `size` units wide with its centre at (cx, cy) of the
// 100-unit box; painted at the pixels it will cover, so it stays sharp.
void Place(cairo_t* cr, Painter paint, const char* kind, double cx, double cy, double size, double turn = 0) {
    const double px = PixelsPerUnit(cr);
    SpriteRequest r;
    r.kind = kind;
    r.width = r.height = std::max(8, static_cast<int>(std::lround(size * px)));
    const SpriteArt art = paint(r);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, turn);
    cairo_scale(cr, size / r.width, size / r.height);
    cairo_set_source_surface(cr, art.canvas.Surface(), -r.width / 2.0, -r.height / 2.0);
    cairo_paint(cr);
    cairo_restore(cr);
}

void Sparkle(cairo_t* cr, double cx, double cy, double r, double alpha) {
    palette::White.Alpha(alpha).Set(cr);
    RoundedPolygon(cr, StarPoints(cx, cy, r, r * 0.28, 4), r * 0.08);
    cairo_fill(cr);
}

// The last digit of the kind: the size of a coin heap or of a bundle's box.
int Tier(const SpriteRequest& r) { return r.kind.empty() ? 1 : std::max(1, r.kind.back() - '0'); }

// A heap of coins, count of them, resting on a line at y, each `size` units wide.
void CoinHeap(cairo_t* cr, int count, double cx, double y, double size) {
    // A pyramid: rows from the bottom, each a coin narrower, the base just wide enough.
    int base = 1;
    while (base * (base + 1) / 2 < count) ++base;
    int laid = 0;
    for (int row = 0; laid < count; ++row) {
        const int inRow = std::max(1, std::min(count - laid, base - row));
        const double rowY = y - size * 0.5 - row * size * 0.42;
        for (int i = 0; i < inRow; ++i) {
            const double x = cx + (i - (inRow - 1) / 2.0) * size * 0.62;
            Place(cr, Coin, "coin", x, rowY, size, 0.18 * std::sin(3.1 * (laid + i)));
        }
        laid += inRow;
    }
}

}  // namespace

SpriteArt PiggyBankReady(const SpriteRequest& r) {
    auto art = UnitCanvas(r);
    cairo_t* cr = art.canvas.Cr();
    RadialGlow(cr, 50, 54, 48, palette::Gold.Lighter(0.5).Alpha(0.55), palette::Gold.Alpha(0));
    Place(cr, PiggyBank, "piggy_bank", 50, 50, 100);
    // A coin on its way in, half through the slot.
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, 100, kSlotY + 1);
    cairo_clip(cr);
    Place(cr, Coin, "coin", kSlotX, kSlotY - 4, 20);
    cairo_restore(cr);
    Sparkle(cr, 24, 20, 6, 0.9);
    Sparkle(cr, 80, 22, 4.5, 0.8);
    return art;
}

SpriteArt PiggyBankFull(const SpriteRequest& r) {
    auto art = UnitCanvas(r);
    cairo_t* cr = art.canvas.Cr();
    RadialGlow(cr, 50, 52, 50, palette::Gold.Lighter(0.3).Alpha(0.85), palette::Gold.Alpha(0));
    Place(cr, PiggyBank, "piggy_bank", 50, 54, 92);
    // Coins heaped on its back, more than it can swallow.
    CoinHeap(cr, 6, kSlotX - 2, 33, 17);
    Place(cr, Coin, "coin", 17, 84, 16, -0.4);
    Place(cr, Coin, "coin", 84, 86, 14, 0.5);
    Sparkle(cr, 14, 22, 7, 0.95);
    Sparkle(cr, 86, 16, 6, 0.9);
    Sparkle(cr, 90, 52, 4, 0.8);
    return art;
}

SpriteArt PiggyBankFront(const SpriteRequest& r) {
    auto art = UnitCanvas(r);
    cairo_t* cr = art.canvas.Cr();
    // The piggy below the middle of its slot: drawn over a coin, it swallows it.
    cairo_rectangle(cr, 0, kSlotY, 100, 100 - kSlotY);
    cairo_clip(cr);
    Place(cr, PiggyBank, "piggy_bank", 50, 50, 100);
    return art;
}

SpriteArt CoinPile(const SpriteRequest& r) {
    auto art = UnitCanvas(r);
    cairo_t* cr = art.canvas.Cr();
    const int tier = Tier(r);
    static constexpr int kCoins[] = {3, 5, 8, 10, 12, 15};
    const int count = kCoins[std::min(tier, 6) - 1];
    if (tier >= 4) RadialGlow(cr, 50, 58, 46, palette::Gold.Lighter(0.4).Alpha(0.2 + 0.12 * (tier - 3)), palette::Gold.Alpha(0));
    CoinHeap(cr, count, 50, 90, 34 - tier * 2);
    if (tier >= 5) Sparkle(cr, 20, 26, 6, 0.9);
    if (tier >= 6) Sparkle(cr, 82, 20, 5, 0.85);
    return art;
}

SpriteArt Bundle(const SpriteRequest& r) {
    auto art = UnitCanvas(r);
    cairo_t* cr = art.canvas.Cr();
    const int tier = Tier(r);
    const double w = 46 + 8 * tier, h = 34 + 6 * tier;
    const double x = 50 - w / 2, y = 92 - h;
    if (tier >= 3) RadialGlow(cr, 50, 56, 48, r.color.Lighter(0.5).Alpha(0.35), r.color.Alpha(0));
    ShadedShape(cr, Rect(x, y, w, h, 6), r.color);
    FillPath(cr, Rect(50 - 5, y, 10, h, 2), palette::Gold);
    FillPath(cr, Rect(x, y + h * 0.38, w, 7, 2), palette::Gold.Darker(0.08));
    ShadedShape(cr, Rect(x - 3, y - 6, w + 6, 12, 5), r.color.Lighter(0.12), false);
    FillPath(cr, Rect(50 - 5.5, y - 6, 11, 12, 2), palette::Gold.Lighter(0.1));
    // What it holds sits on the lid: the hint bulb behind a heap of coins.
    Place(cr, Hint, "hint", 64, y - 20, 28 + 3 * tier, 0.2);
    CoinHeap(cr, 1 + 2 * tier, 40, y - 4, 17);
    return art;
}

// Free coins: a small heap with a green clock before it, for coins that come back in time.
SpriteArt FreeCoins(const SpriteRequest& r) {
    auto art = UnitCanvas(r);
    cairo_t* cr = art.canvas.Cr();
    CoinHeap(cr, 5, 42, 80, 26);
    const double cx = 70, cy = 66, radius = 19;
    ShadedShape(cr, [=](cairo_t* c) { cairo_arc(c, cx, cy, radius, 0, 2 * M_PI); }, palette::Green);
    FillPath(cr, [=](cairo_t* c) { cairo_arc(c, cx, cy, radius - 5, 0, 2 * M_PI); }, palette::Cream);
    palette::Cocoa.Set(cr);
    RoundPen(cr, 3.5);
    cairo_move_to(cr, cx, cy - 9);
    cairo_line_to(cr, cx, cy);
    cairo_line_to(cr, cx + 7, cy + 4);
    cairo_stroke(cr);
    Sparkle(cr, 22, 30, 6, 0.9);
    return art;
}

// Remove ads: a screen showing "AD" under a coral no-entry ring.
SpriteArt RemoveAds(const SpriteRequest& r) {
    auto art = UnitCanvas(r);
    cairo_t* cr = art.canvas.Cr();
    ShadedShape(cr, Rect(16, 24, 68, 50, 9), palette::Sky);
    FillPath(cr, Rect(22, 30, 56, 38, 5), palette::Cream);
    FillPath(cr, Rect(42, 74, 16, 8, 2), palette::Sky.Darker(0.2));
    FillPath(cr, Rect(32, 80, 36, 6, 3), palette::Sky.Darker(0.2));
    // The letters drawn smaller, on the screen.
    cairo_save(cr);
    cairo_translate(cr, 50, 49);
    cairo_scale(cr, 0.72, 0.72);
    cairo_translate(cr, -51, -50);
    AdLetters(cr);
    cairo_restore(cr);
    palette::Cocoa.Set(cr);
    RoundPen(cr, 5);
    cairo_stroke(cr);
    const PaintFn ring = [](cairo_t* c) {
        RoundPen(c, 8);
        cairo_new_path(c);
        cairo_arc(c, 50, 49, 36, 0, 2 * M_PI);
        cairo_stroke(c);
        cairo_move_to(c, 25, 24);
        cairo_line_to(c, 75, 74);
        cairo_stroke(c);
    };
    DropShadow(cr, ring, 0.8);
    palette::Coral.Set(cr);
    ring(cr);
    return art;
}

}  // namespace tools::painters
