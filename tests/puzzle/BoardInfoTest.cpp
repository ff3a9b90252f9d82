#include <gtest/gtest.h>

#include <vector>

#include "puzzle/BlockCoordinate.h"
#include "puzzle/BoardInfo.h"
#include "puzzle/CheckVaildInitPosition.h"

using namespace puzzle;

namespace {

std::vector<BoardInfo> Records(std::initializer_list<Vector2Int> points) {
    std::vector<BoardInfo> infos;
    for (Vector2Int p : points) infos.push_back({p, -1, -1, false});
    return infos;
}

// Tray records (a whole grid, column by column) and board records (level order, where a
// point's place in a tray-like layout may hold another point) are found alike.
TEST(BoardInfoTest, EveryRecordIsFoundByItsPointAndNoOtherPointIs) {
    HexaCoordinate tray(4, 3, 1);
    std::vector<BoardInfo> grid;
    CheckVaildInitPosition::MakeTrayInfos(tray, grid);
    const std::vector<BoardInfo> lists[] = {
        grid,
        Records({{2, 1}, {0, 0}, {1, 0}, {0, 1}, {3, 0}, {1, 1}}),
        Records({{1, 2}, {0, 2}, {5, 0}}),
        Records({{0, 0}}),
    };
    for (const auto& infos : lists) {
        for (size_t i = 0; i < infos.size(); ++i) EXPECT_EQ(FindBoardInfo(infos, infos[i].point), static_cast<int>(i));
        for (Vector2Int absent : {Vector2Int{-1, 0}, Vector2Int{0, -1}, Vector2Int{4, 0}, Vector2Int{0, 3}, Vector2Int{9, 9}}) {
            bool listed = false;
            for (const auto& r : infos) listed |= r.point == absent;
            if (!listed) {
                EXPECT_EQ(FindBoardInfo(infos, absent), -1) << absent.x << "," << absent.y;
            }
        }
    }
    EXPECT_EQ(FindBoardInfo({}, {0, 0}), -1);
}

}  // namespace
