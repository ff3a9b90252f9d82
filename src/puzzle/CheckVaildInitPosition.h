#pragma once
// Tray layout tester: lays a piece's shape out on tray records, keeping a free cell
// around every piece. The controller uses it to choose the tray grid; the level
// checker uses it to prove that a level's pieces fit a tray.
#include <span>
#include <vector>

#include "puzzle/BoardInfo.h"
#include "puzzle/BlockCoordinate.h"

namespace puzzle {

class CheckVaildInitPosition {
public:
    // The piece's cells as board-grid points; the first is the anchor.
    void SetData(std::span<const int> subBlock, int index);
    bool IsValidPosition(const std::vector<BoardInfo>& boardInfos, Vector2Int currentRootPoint) const;
    void SetInitValidPosition(std::vector<BoardInfo>& boardInfos, Vector2Int currentRootPoint, bool isSet);
    // First fitting tray point, scanning rows bottom-up and each row left to right;
    // (-100, -100) when none fits.
    Vector2Int PixBlockPosition(const std::vector<BoardInfo>& boardInfos) const;

    // Fresh tray records for a grid, column by column.
    static void MakeTrayInfos(const BlockCoordinate& tray, std::vector<BoardInfo>& out);
    // Lays every piece out in `order` on fresh records of the current tray grid.
    bool FitsAll(std::span<const std::vector<int>> pieces, std::span<const int> order);
    // Copies the first candidate tray grid that takes every piece into the tray grid (the
    // last candidate when none does, returning false).
    bool ChooseTrayGrid(std::span<const std::vector<int>> pieces, std::span<const int> order);

    const std::vector<Vector2Int>& points() const { return points_; }

private:
    std::vector<Vector2Int> points_;
    std::vector<int> subBlock_;
    bool isUp_ = false;
    int rootIndex_ = -1;
    std::vector<BoardInfo> trial_;
};

}  // namespace puzzle
