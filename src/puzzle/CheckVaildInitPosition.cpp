/*
 * Tries out where pieces fit in the tray without creating views. ChooseTrayGrid sets a candidate's
 * dimensions, FitsAll lays the pieces one after another on trial records, and PixBlockPosition
 * finds the point for each. One piece is held at a time, so SetData must precede the validity and
 * placement calls, and FitsAll replaces the piece held.
 */
#include "puzzle/CheckVaildInitPosition.h"

#include "puzzle/Coordinate.h"
#include "puzzle/GridShape.h"
#include "puzzle/Placement.h"

namespace puzzle {

void CheckVaildInitPosition::SetData(std::span<const int> subBlock, int index) {
    points_.clear();
    subBlock_.assign(subBlock.begin(), subBlock.end());
    rootIndex_ = index;
    const BlockCoordinate* board = BlocksCoordinate::coordinate()->coordinate();
    for (int cell : subBlock_) points_.push_back(board->IndexToPuzzle(cell));
    isUp_ = !points_.empty() && GridShape::IsUp(points_.front());
}

bool CheckVaildInitPosition::IsValidPosition(const std::vector<BoardInfo>& boardInfos, Vector2Int currentRootPoint) const {
    return Placement::IsValidPosition(points_, isUp_, boardInfos, currentRootPoint);
}

void CheckVaildInitPosition::SetInitValidPosition(std::vector<BoardInfo>& boardInfos, Vector2Int currentRootPoint, bool isSet) {
    Placement::SetInitValidPosition(points_, rootIndex_, boardInfos, currentRootPoint, isSet);
}

Vector2Int CheckVaildInitPosition::PixBlockPosition(const std::vector<BoardInfo>& boardInfos) const {
    const BlockCoordinate* tray = BlocksCoordinate::coordinate()->initCoordinate();
    for (int y = 0; y < tray->height(); ++y)
        for (int x = 0; x < tray->width(); ++x)
            if (IsValidPosition(boardInfos, {x, y})) return {x, y};
    // Tray points start at 0, so -100 cannot be a real one; FitsAll tests x for it.
    return {-100, -100};
}

void CheckVaildInitPosition::MakeTrayInfos(const BlockCoordinate& tray, std::vector<BoardInfo>& out) {
    out.clear();
    // FindBoardInfo computes its first guess from this order: in a tray 6 high, (2, 3) is record 2
    // * 6 + 3 = 15.
    for (int x = 0; x < tray.width(); ++x)
        for (int y = 0; y < tray.height(); ++y) out.push_back({{x, y}, -1, -1, GridShape::IsUp({x, y})});
}

// Each piece takes its first fitting point and is not moved again, so the order can decide the
// result. Indices outside `pieces` are skipped and do not count as a failure.
bool CheckVaildInitPosition::FitsAll(std::span<const std::vector<int>> pieces, std::span<const int> order) {
    MakeTrayInfos(*BlocksCoordinate::coordinate()->initCoordinate(), trial_);
    for (int piece : order) {
        if (piece < 0 || static_cast<size_t>(piece) >= pieces.size()) continue;
        SetData(pieces[static_cast<size_t>(piece)], piece);
        Vector2Int p = PixBlockPosition(trial_);
        if (p.x == -100) return false;
        SetInitValidPosition(trial_, p, true);
    }
    return true;
}

bool CheckVaildInitPosition::ChooseTrayGrid(std::span<const std::vector<int>> pieces, std::span<const int> order) {
    Coordinate& set = *BlocksCoordinate::coordinate();
    BlockCoordinate* tray = set.initCoordinate();
    for (auto& candidate : set.vaildInitCoordinates()) {
        // The values are copied into the tray grid in force before the trial, because FitsAll
        // reads that grid and not the candidate.
        tray->set_width(candidate->width());
        tray->set_height(candidate->height());
        tray->set_size(candidate->size());
        if (FitsAll(pieces, order)) return true;
    }
    return false;
}

}  // namespace puzzle
