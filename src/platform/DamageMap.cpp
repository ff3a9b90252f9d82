/*
 * Finds the rectangles of the target that a new draw list changes. Reset sizes the tile grid and
 * has to come first, since with no tiles Compare reports no change. Compare has Hash fold the list
 * into next_, checks it against drawn_ tile by tile, stores the new hashes and overwrites the
 * changed entries of next_ with a marker, which Merge reads to build the rectangles.
 */
#include "platform/DamageMap.h"

#include <algorithm>

namespace engine {

namespace {
constexpr uint64_t kEmptyTile = 0x74696c65;
constexpr uint64_t kDamaged = ~uint64_t{0};

uint64_t Mix(uint64_t h, uint64_t word) {
    h = (h ^ word) * 0xff51afd7ed558ccdull;
    return h ^ (h >> 31);
}
}  // namespace

void DamageMap::Reset(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    // Rounds up so a partial tile at the edge counts: a width of 100 gives (100 + 31) / 32 = 4
    // columns.
    columns_ = (width_ + kTile - 1) / kTile;
    rows_ = (height_ + kTile - 1) / kTile;
    size_t tiles = static_cast<size_t>(columns_) * static_cast<size_t>(rows_);
    drawn_.assign(tiles, 0);
    next_.assign(tiles, 0);
    open_.reserve(static_cast<size_t>(columns_) + 1);
    all_ = true;
}

void DamageMap::Hash(const DrawList& list) {
    std::fill(next_.begin(), next_.end(), kEmptyTile);
    for (const DrawPrimitive& p : list.Primitives()) {
        int c0 = std::max(p.bounds.x, 0) / kTile, r0 = std::max(p.bounds.y, 0) / kTile;
        int c1 = std::min((p.bounds.x + p.bounds.width - 1) / kTile, columns_ - 1);
        int r1 = std::min((p.bounds.y + p.bounds.height - 1) / kTile, rows_ - 1);
        // Division rounds toward zero, so a box ending at x = -5 would still get tile 0 as its
        // last one; boxes wholly left of or above the target have to be dropped here.
        if (p.bounds.width <= 0 || p.bounds.height <= 0 || p.bounds.x + p.bounds.width <= 0 ||
            p.bounds.y + p.bounds.height <= 0)
            continue;
        for (int r = r0; r <= r1; ++r) {
            uint64_t* row = &next_[static_cast<size_t>(r) * static_cast<size_t>(columns_)];
            for (int c = c0; c <= c1; ++c) row[c] = Mix(row[c], p.hash);
        }
    }
}

bool DamageMap::Compare(const DrawList& list, std::vector<ClipRect>& rects) {
    rects.clear();
    damagedTiles_ = 0;
    if (columns_ == 0 || rows_ == 0) return false;
    Hash(list);
    for (size_t i = 0; i < next_.size(); ++i) {
        if (!all_ && next_[i] == drawn_[i]) continue;
        ++damagedTiles_;
        drawn_[i] = next_[i];
        next_[i] = kDamaged;  // for Merge
    }
    if (all_) {
        all_ = false;
        rects.push_back({0, 0, width_, height_});
        return true;
    }
    if (damagedTiles_ == 0) return false;
    Merge(rects);
    return true;
}

// Runs of damaged tiles per row, stacked into rectangles while the rows below repeat them.
void DamageMap::Merge(std::vector<ClipRect>& rects) {
    auto damaged = [&](int r, int c) { return next_[static_cast<size_t>(r) * static_cast<size_t>(columns_) + static_cast<size_t>(c)] == kDamaged; };
    std::vector<ClipRect>& open = open_;
    open.clear();
    // The extra pass at r == rows_ finds no runs, so kept stays 0 and everything still open is
    // flushed.
    for (int r = 0; r <= rows_; ++r) {
        size_t kept = 0;
        for (int c = 0; r < rows_ && c < columns_;) {
            if (!damaged(r, c)) {
                ++c;
                continue;
            }
            int start = c;
            while (c < columns_ && damaged(r, c)) ++c;
            ClipRect run{start, r, c - start, 1};
            // Entries before kept already belong to this row, so only the rest can be continued.
            // If columns 1 and 2 are damaged in rows 2 and 3, the run {1, 2, 2, 1} grows to height
            // 2 and ends as {32, 64, 64, 64} in pixels.
            auto same = std::find_if(open.begin() + static_cast<std::ptrdiff_t>(kept), open.end(),
                                     [&](const ClipRect& o) { return o.x == run.x && o.width == run.width; });
            if (same != open.end()) {
                ++same->height;
                std::swap(*same, open[kept++]);
            } else {
                open.push_back(run);
                std::swap(open.back(), open[kept++]);
            }
        }
        // Open rectangles that this row did not continue are finished.
        for (size_t i = kept; i < open.size(); ++i) rects.push_back(open[i]);
        open.resize(kept);
    }
    for (ClipRect& t : rects) {
        // At a width of 100 the last tile spans 96 to 128 and is cut to 4 pixels.
        t = ClipRect{t.x * kTile, t.y * kTile, t.width * kTile, t.height * kTile}.Intersect({0, 0, width_, height_});
    }
    if (rects.size() <= static_cast<size_t>(kMaxRects)) return;
    int x0 = width_, y0 = height_, x1 = 0, y1 = 0;
    for (const ClipRect& t : rects) {
        x0 = std::min(x0, t.x), y0 = std::min(y0, t.y);
        x1 = std::max(x1, t.x + t.width), y1 = std::max(y1, t.y + t.height);
    }
    rects.assign(1, ClipRect{x0, y0, x1 - x0, y1 - y0});
}

}  // namespace engine
