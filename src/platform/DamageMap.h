#pragma once
// DamageMap: which parts of the target a new draw list changes. The target is cut into
// square tiles; each tile keeps a hash of every primitive that touches it, in drawing
// order. A tile whose hash is the one of the frame drawn last shows the same pixels, so
// only the other tiles need drawing again. The backends use it to redraw and present the
// changed rectangles only; a frame that changes no tile is not drawn at all.
#include <cstdint>
#include <vector>

#include "platform/DrawList.h"

namespace engine {

class DamageMap {
public:
    static constexpr int kTile = 32;   // pixels
    static constexpr int kMaxRects = 24;  // past this, their common box is drawn instead

    // A target of this size; the next frame is damaged everywhere.
    void Reset(int width, int height);
    // The pixels are gone (a new surface, an exposed window): the next frame redraws all.
    void DamageAll() { all_ = true; }

    // Compares list with the frame drawn last and takes it as the frame drawn. rects
    // receives the changed area as few rectangles in target pixels (cleared first).
    // False when nothing changed.
    bool Compare(const DrawList& list, std::vector<ClipRect>& rects);

    // What Compare last found, for benchmarks and diagnostics.
    int DamagedTiles() const { return damagedTiles_; }

private:
    void Hash(const DrawList& list);
    void Merge(std::vector<ClipRect>& rects);

    int width_ = 0, height_ = 0, columns_ = 0, rows_ = 0;
    std::vector<uint64_t> drawn_;  // per tile, of the frame drawn last
    std::vector<uint64_t> next_;
    std::vector<ClipRect> open_;   // scratch for merging runs of rows
    bool all_ = true;
    int damagedTiles_ = 0;
};

}  // namespace engine
