#include "puzzle/CheckVaildInitPosition.h"

#include "puzzle/Coordinate.h"
#include "puzzle/GridShape.h"

namespace puzzle {

void CheckVaildInitPosition::SetData(std::span<const int> subBlock, int index) {
    points_.clear();
    subBlock_.assign(subBlock.begin(), subBlock.end());
    rootIndex_ = index;
    const BlockCoordinate* board = BlocksCoordinate::coordinate()->coordinate();
    for (int cell : subBlock_) points_.push_back(board->IndexToPuzzle(cell));
    isUp_ = !points_.empty() && GridShape::IsUp(points_.front());
}

int CheckVaildInitPosition::GetItemIndex(Vector2Int& gapPoint, const std::vector<BoardInfo>& boardInfos,
                                         Vector2Int currentRootPoint, size_t index) const {
    gapPoint = GridShape::Move(GameMode::gameMode, points_.front(), points_[index], currentRootPoint);
    return FindBoardInfo(boardInfos, gapPoint);
}

bool CheckVaildInitPosition::IsValidPosition(const std::vector<BoardInfo>& boardInfos, Vector2Int currentRootPoint) const {
    for (size_t i = 0; i < points_.size(); ++i) {
        Vector2Int gap;
        int at = GetItemIndex(gap, boardInfos, currentRootPoint, i);
        if (at < 0 || boardInfos[static_cast<size_t>(at)].index >= 0) return false;
        if (GameMode::gameMode == GameType::TRIANGLE && i == 0 && boardInfos[static_cast<size_t>(at)].isUp != isUp_) return false;
    }
    return true;
}

void CheckVaildInitPosition::SetInitValidPosition(std::vector<BoardInfo>& boardInfos, Vector2Int currentRootPoint, bool isSet) {
    int value = isSet ? rootIndex_ : -1;
    for (size_t i = 0; i < points_.size(); ++i) {
        Vector2Int gap;
        int at = GetItemIndex(gap, boardInfos, currentRootPoint, i);
        if (at < 0) continue;
        boardInfos[static_cast<size_t>(at)].index = value;
        GridShape::Neighbours(GameMode::gameMode, gap, neighbours_);
        for (Vector2Int n : neighbours_)
            if (int k = FindBoardInfo(boardInfos, n); k >= 0) boardInfos[static_cast<size_t>(k)].index = value;
    }
}

Vector2Int CheckVaildInitPosition::PixBlockPosition(const std::vector<BoardInfo>& boardInfos) const {
    const BlockCoordinate* tray = BlocksCoordinate::coordinate()->initCoordinate();
    for (int y = 0; y < tray->height(); ++y)
        for (int x = 0; x < tray->width(); ++x)
            if (IsValidPosition(boardInfos, {x, y})) return {x, y};
    return {-100, -100};
}

void CheckVaildInitPosition::MakeTrayInfos(const BlockCoordinate& tray, std::vector<BoardInfo>& out) {
    out.clear();
    for (int x = 0; x < tray.width(); ++x)
        for (int y = 0; y < tray.height(); ++y) out.push_back({{x, y}, -1, -1, GridShape::IsUp({x, y})});
}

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
        tray->set_width(candidate->width());
        tray->set_height(candidate->height());
        tray->set_size(candidate->size());
        if (FitsAll(pieces, order)) return true;
    }
    return false;
}

}  // namespace puzzle
