/*
 * Builds a level by trial: each attempt seeds its own random stream, masks the grid to an outline,
 * blocks some cells, cuts the rest into pieces and tests them against the tray layout. A stage
 * that fails ends the attempt, and the next one starts from scratch with a new stream. The stages
 * share one mask, a flag per cell, which the outline fills, the blocking step clears in place and
 * the cut reads. The order of the random draws is part of the result, so adding or moving a draw
 * changes the levels that existing seeds give.
 */
#include "levels/LevelGenerator.h"

#include <algorithm>
#include <cmath>

#include "common/Rng.h"
#include "puzzle/CheckVaildInitPosition.h"
#include "puzzle/Coordinate.h"
#include "puzzle/GridShape.h"

namespace tools {

using engine::Vector2Int;
using puzzle::GridShape;

// A name that matches none of these, the empty one included, gives Full rather than an error.
Outline OutlineFromName(const std::string& name) {
    if (name == "rounded") return Outline::Rounded;
    if (name == "ellipse") return Outline::Ellipse;
    if (name == "hexagon") return Outline::Hexagon;
    if (name == "notched") return Outline::Notched;
    return Outline::Full;
}

namespace {

constexpr int kAttempts = 400;

// Cells are numbered row by row: on a board 5 wide, (2, 1) is 2 + 1 * 5 = 7, and Point(7) gives
// (2, 1) back. Index does not check its input, and (-1, 1) would come out as 4, a cell of another
// row, so neighbours must pass Contains first.
struct Grid {
    int w, h;
    int Index(Vector2Int p) const { return p.x + p.y * w; }
    bool Contains(Vector2Int p) const { return p.x >= 0 && p.x < w && p.y >= 0 && p.y < h; }
    Vector2Int Point(int i) const { return {i % w, i / w}; }
};

// Cells inside the outline, judged by their centres relative to the board's extent.
std::vector<bool> ShapeCells(const Grid& g, Outline outline, Rng& rng) {
    puzzle::HexaCoordinate hex(g.w, g.h, 1);
    engine::Vector3 corner = hex.PuzzleToWorld(Vector2Int{g.w - 1, g.h - 1});
    // The last cell's position serves as the half extent. The floor of 0.5 keeps the divisions
    // below away from zero on a board with a single row or column.
    float ax = std::max(0.5f, std::fabs(corner.x)), ay = std::max(0.5f, std::fabs(corner.y));
    // Drawn for every outline, not just Notched, so the later draws start at the same point of the
    // stream whichever outline is chosen.
    int notchSide = rng.Int(0, 3);
    std::vector<bool> on(static_cast<size_t>(g.w * g.h));
    for (int i = 0; i < g.w * g.h; ++i) {
        engine::Vector3 c = hex.PuzzleToWorld(g.Point(i));
        float u = c.x / ax, v = c.y / ay;  // -1 … 1 across the board
        bool keep = true;
        switch (outline) {
            case Outline::Full: break;
            // The limits above 1 keep cells on the middle of an edge and drop the corners: (1,
            // 0.5) gives 1.06 and stays, (1, 1) gives 2 and goes.
            case Outline::Rounded: keep = std::pow(std::fabs(u), 4.f) + std::pow(std::fabs(v), 4.f) <= 1.15f; break;
            case Outline::Ellipse: keep = u * u + v * v <= 1.2f; break;
            // The middle row stays whole, while at the top and bottom edge, |v| = 1, only cells
            // with |u| up to about 0.58 remain.
            case Outline::Hexagon: keep = std::fabs(v) <= 1.05f && std::fabs(u) * 0.9f + std::fabs(v) * 0.5f <= 1.02f; break;
            case Outline::Notched: {
                // The two bits of notchSide pick the corner to cut: 1 gives su = u and sv = -v, so
                // cells with u > 0.35 and v < -0.3 go.
                float su = notchSide & 1 ? u : -u, sv = notchSide & 2 ? v : -v;
                keep = !(su > 0.35f && sv > 0.3f);
                break;
            }
        }
        on[static_cast<size_t>(i)] = keep;
    }
    return on;
}

// Flood fills from the first open cell and compares the cells reached with the cells open. A mask
// with no open cell counts as not connected, so PlaceHinder can never block the last one.
bool Connected(const Grid& g, const std::vector<bool>& on) {
    auto first = std::find(on.begin(), on.end(), true);
    if (first == on.end()) return false;
    std::vector<bool> seen(on.size());
    std::vector<int> stack{static_cast<int>(first - on.begin())};
    seen[static_cast<size_t>(stack.back())] = true;
    std::vector<Vector2Int> nb;
    size_t count = 0;
    while (!stack.empty()) {
        int c = stack.back();
        stack.pop_back();
        ++count;
        GridShape::HexaNeighbours(g.Point(c), nb);
        for (Vector2Int n : nb) {
            if (!g.Contains(n)) continue;
            size_t k = static_cast<size_t>(g.Index(n));
            if (on[k] && !seen[k]) {
                // Marked when pushed, not when popped; otherwise a cell with two visited
                // neighbours could be stacked and counted twice.
                seen[k] = true;
                stack.push_back(static_cast<int>(k));
            }
        }
    }
    return count == static_cast<size_t>(std::count(on.begin(), on.end(), true));
}

// Blocks cells one by one where the rest stays connected.
std::vector<int> PlaceHinder(const Grid& g, std::vector<bool>& on, int count, Rng& rng) {
    std::vector<int> hinder;
    // At most 50 draws per wanted cell, so the loop ends even when no further cell can be blocked;
    // the list may then be shorter than count.
    for (int tries = 0; static_cast<int>(hinder.size()) < count && tries < count * 50; ++tries) {
        int c = rng.Int(0, g.w * g.h - 1);
        if (!on[static_cast<size_t>(c)]) continue;
        // The cell is closed on trial and opened again if that splits the board. Cells that stay
        // closed are left out by Cut.
        on[static_cast<size_t>(c)] = false;
        if (Connected(g, on)) hinder.push_back(c);
        else on[static_cast<size_t>(c)] = true;
    }
    std::sort(hinder.begin(), hinder.end());
    return hinder;
}

// Grows pieces from spread-out seeds, always extending the smallest piece that can grow.
bool Cut(const Grid& g, const std::vector<bool>& on, const LevelParams& p, Rng& rng, std::vector<std::vector<int>>& pieces) {
    std::vector<int> cells;
    for (int i = 0; i < g.w * g.h; ++i)
        if (on[static_cast<size_t>(i)]) cells.push_back(i);
    // Each piece needs a seed cell of its own.
    if (static_cast<int>(cells.size()) < p.pieces) return false;
    std::vector<int> owner(on.size(), -1);
    pieces.assign(static_cast<size_t>(p.pieces), {});
    // Farthest-point seeds: each new seed is the free cell farthest from the others.
    puzzle::HexaCoordinate hex(g.w, g.h, 1);
    int firstSeed = cells[static_cast<size_t>(rng.Int(0, static_cast<int>(cells.size()) - 1))];
    std::vector<int> seeds{firstSeed};
    while (static_cast<int>(seeds.size()) < p.pieces) {
        int best = -1;
        float bestD = -1;
        for (int c : cells) {
            // A cell scores by its nearest seed: at distances 1 and 3 from two seeds it scores 1,
            // before jitter.
            float d = 1e9f;
            for (int s : seeds) d = std::min(d, engine::Vector3::Distance(hex.PuzzleToWorld(g.Point(c)), hex.PuzzleToWorld(g.Point(s))));
            d += static_cast<float>(rng.Unit()) * 0.6f;  // jitter so cuts differ
            if (d > bestD) bestD = d, best = c;
        }
        seeds.push_back(best);
    }
    for (size_t i = 0; i < seeds.size(); ++i) {
        // The seed stays at the front of its piece because growth only appends, which makes it the
        // anchor.
        owner[static_cast<size_t>(seeds[i])] = static_cast<int>(i);
        pieces[i].push_back(seeds[i]);
    }
    std::vector<Vector2Int> nb;
    std::vector<int> frontier;
    size_t assigned = seeds.size();
    while (assigned < cells.size()) {
        // Pieces in order of size, smallest first, ties broken at random.
        std::vector<int> order(pieces.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
        for (size_t i = order.size(); i > 1; --i) std::swap(order[i - 1], order[static_cast<size_t>(rng.Int(0, static_cast<int>(i) - 1))]);
        // The sort must be stable: it keeps the shuffled order among pieces of equal size, so ties
        // follow the seed and not the library's sort.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return pieces[static_cast<size_t>(a)].size() < pieces[static_cast<size_t>(b)].size(); });
        bool grew = false;
        for (int pi : order) {
            auto& piece = pieces[static_cast<size_t>(pi)];
            if (static_cast<int>(piece.size()) >= p.maxSize) continue;
            frontier.clear();
            // A free cell that touches two cells of the piece is listed twice and so is twice as
            // likely to be drawn, which favours compact pieces.
            for (int c : piece) {
                GridShape::HexaNeighbours(g.Point(c), nb);
                for (Vector2Int n : nb)
                    if (g.Contains(n) && on[static_cast<size_t>(g.Index(n))] && owner[static_cast<size_t>(g.Index(n))] < 0)
                        frontier.push_back(g.Index(n));
            }
            if (frontier.empty()) continue;
            int c = frontier[static_cast<size_t>(rng.Int(0, static_cast<int>(frontier.size()) - 1))];
            owner[static_cast<size_t>(c)] = pi;
            piece.push_back(c);
            ++assigned;
            grew = true;
            // One cell per round, since the sizes have changed and the pieces must be ranked
            // again.
            break;
        }
        if (!grew) return false;  // free cells walled in by full pieces
    }
    for (auto& piece : pieces)
        if (static_cast<int>(piece.size()) < p.minSize) return false;
    return true;
}

bool FitsTray(const std::vector<std::vector<int>>& pieces, const std::vector<int>& index, int width, int height) {
    // Sets the game's shared mode and replaces its shared coordinate object, and leaves both that
    // way on return. The board size goes in before the tester runs.
    puzzle::GameMode::gameMode = puzzle::GameType::HEXA;
    puzzle::BlocksCoordinate::coordinate() = std::make_unique<puzzle::BlockHexaCoordinate>();
    puzzle::BlockCoordinate* board = puzzle::BlocksCoordinate::coordinate()->coordinate();
    board->set_width(width);
    board->set_height(height);
    puzzle::CheckVaildInitPosition tester;
    return tester.ChooseTrayGrid(pieces, index);
}

}  // namespace

bool GenerateLevel(const LevelParams& p, GeneratedLevel& out) {
    Grid g{p.width, p.height};
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        // Attempts stay far below the multiplier, so neighbouring seeds do not share streams: seed
        // 1 uses 1000003 to 1000402 and seed 2 starts at 2000006.
        Rng rng(p.seed * 1000003ull + static_cast<uint64_t>(attempt));
        std::vector<bool> on = ShapeCells(g, p.outline, rng);
        if (!Connected(g, on)) continue;
        std::vector<int> hinder = PlaceHinder(g, on, p.hinder, rng);
        std::vector<std::vector<int>> pieces;
        if (!Cut(g, on, p, rng, pieces)) continue;
        std::vector<int> index(pieces.size());
        for (size_t i = 0; i < index.size(); ++i) index[i] = static_cast<int>(i);
        // Shuffles the tray order, so it does not follow the order in which the seeds were placed.
        // Each piece number still appears exactly once.
        for (size_t i = index.size(); i > 1; --i) std::swap(index[i - 1], index[static_cast<size_t>(rng.Int(0, static_cast<int>(i) - 1))]);
        if (!FitsTray(pieces, index, p.width, p.height)) continue;
        // The mask keeps 31 bits, so the stored seed is never negative. On failure out is left
        // untouched.
        out = {p.width, p.height, static_cast<int32_t>(rng.Next() & 0x7fffffff), std::move(pieces), std::move(index), std::move(hinder), attempt + 1};
        return true;
    }
    return false;
}

}  // namespace tools
