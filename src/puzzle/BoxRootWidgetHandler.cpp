/*
 * Builds a piece from its list of board cell indices and keeps its points, cell views and outlines
 * in step. SetData converts the indices with the board grid, fills one view per cell, trims
 * leftovers and picks the cell the piece turns about. The placement methods hand Points and
 * RootIndex to Placement together with the occupancy records, while SetPoints rebuilds Points as
 * tray-grid points. Entry i of SubBlock, Points and BoxWidgets describes the same cell.
 */
#include "puzzle/BoxRootWidgetHandler.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "puzzle/BoxWidgetHandler.h"
#include "puzzle/Coordinate.h"
#include "puzzle/GridShape.h"
#include "puzzle/Placement.h"
#include "puzzle/Widget.h"

namespace puzzle {

using engine::Vector2Int;
using engine::Vector3;

// Can be called again on a used piece: the flags and Points start over, while existing views are
// refilled in place. The level's grid set must already be in force, since points, positions and
// cell scale come from its board grid.
void BoxRootWidgetHandler::SetData(engine::GameObject* parent, const std::vector<int>& subBlock, int index, int colorIndex,
                                   BlockType blockType, engine::SpriteRenderer* spriteRenderer) {
    RootIndex = index;
    parent_ = parent;
    blockType_ = blockType;
    colorIndex_ = colorIndex;
    SubBlock = subBlock;
    SpriteRenderer = spriteRenderer;
    IsSet = false;
    IsPermitClick = true;
    UsedHint = false;
    Points.clear();

    const BlockCoordinate* board = BlocksCoordinate::coordinate()->coordinate();
    for (size_t i = 0; i < subBlock.size(); ++i) {
        Vector2Int p = board->IndexToPuzzle(subBlock[i]);
        Points.push_back(p);
        if (i >= BoxWidgets.size()) BoxWidgets.push_back(Widget::Create<BoxWidgetHandler>());
        BoxWidgetHandler* cell = BoxWidgets[i];
        // A null view keeps its entry, so the later indices still match Points.
        if (!cell) continue;
        // The cell is placed in the parent's space, where the grid position applies, and then
        // moves under SpriteParent without shifting.
        cell->transform()->SetParent(parent->transform(), false);
        Vector3 at = board->PuzzleToWorld(p);
        cell->transform()->SetLocalPosition({at.x, at.y, -2});
        cell->transform()->SetLocalScale({board->size(), board->size(), board->size()});
        // The tag must be set before the cell's SetData, which reads it to size the collider.
        cell->gameObject()->SetTag(blockType == BlockType::NORMAL ? "_box" : "Untagged");
        cell->SetData(subBlock[i], GridShape::IsUp(p), blockType);
        cell->transform()->SetParent(SpriteParent, true);
    }
    if (blockType == BlockType::HINT && SpriteRenderer) SpriteRenderer->SetAlpha(0.4f);
    if (blockType == BlockType::NORMAL && !subBlock.empty()) {
        // A second pass, because an outline searches the whole of Points for neighbours and copies
        // the position and scale of a finished cell view.
        for (size_t i = 0; i < subBlock.size(); ++i) {
            if (i >= SubBoxWidgets.size()) SubBoxWidgets.push_back(Widget::Create<SubBoxWidgetHandler>());
            SubBoxWidgetHandler* outline = SubBoxWidgets[i];
            if (!outline || !BoxWidgets[i]) continue;
            outline->transform()->SetParent(transform(), false);
            outline->transform()->SetPosition(BoxWidgets[i]->transform()->Position());
            outline->transform()->SetLocalScale(BoxWidgets[i]->transform()->LocalScale());
            outline->SetData(this, static_cast<int>(i));
        }
    }
    ClearBox(static_cast<int>(subBlock.size()));
    // Outline sets of cells an earlier, larger piece had would stay on show.
    Widget::DestroyFrom(SubBoxWidgets, blockType == BlockType::NORMAL ? subBlock.size() : 0);
    SetRotateRoot();
}

// Picks the cell nearest the mean of Points, measured as |dx| + |dy| in grid steps. For (0,0),
// (1,0), (2,0), (2,1) the mean is (1.25, 0.25) and the distances are 1.5, 0.5, 1 and 1.5, so the
// second cell wins. On a tie the earlier cell stays.
void BoxRootWidgetHandler::SetRotateRoot() {
    RotateRoot = nullptr;  // a piece reused without cells must not keep a destroyed view
    if (Points.empty()) return;
    float mx = 0, my = 0;
    for (Vector2Int p : Points) mx += static_cast<float>(p.x), my += static_cast<float>(p.y);
    mx /= static_cast<float>(Points.size());
    my /= static_cast<float>(Points.size());
    float best = 0;
    for (size_t i = 0; i < Points.size() && i < BoxWidgets.size(); ++i) {
        float d = std::fabs(static_cast<float>(Points[i].x) - mx) + std::fabs(static_cast<float>(Points[i].y) - my);
        if (i == 0 || d < best) {
            best = d;
            RotateRoot = BoxWidgets[i];
        }
    }
}

Vector3 BoxRootWidgetHandler::GetRotatePosition() const {
    if (!RotateRoot) return transform()->Position();
    float half = BlocksCoordinate::coordinate()->initCoordinate()->SizeY() * 0.5f;
    return RotateRoot->transform()->Position() + Vector3{0, RotateRoot->isUp ? half : -half, 0};
}

// A negative index is raised to 0 before the cast, which would otherwise make it huge; 0 removes
// every view.
void BoxRootWidgetHandler::ClearBox(int index) { Widget::DestroyFrom(BoxWidgets, static_cast<size_t>(std::max(index, 0))); }

bool BoxRootWidgetHandler::IsValidPosition(const std::vector<BoardInfo>& boardInfos, Vector2Int currentRootPoint) const {
    // The direction comes from the first view, not from Points, so it follows the flips made by
    // SetPoints. A piece without a first view counts as down.
    bool anchorUp = !BoxWidgets.empty() && BoxWidgets.front() && BoxWidgets.front()->isUp;
    return Placement::IsValidPosition(Points, anchorUp, boardInfos, currentRootPoint);
}

void BoxRootWidgetHandler::SetValidPosition(std::vector<BoardInfo>& boardInfos, Vector2Int currentRootPoint) const {
    Placement::SetValidPosition(Points, RootIndex, boardInfos, currentRootPoint);
}

void BoxRootWidgetHandler::SetInitValidPosition(std::vector<BoardInfo>& boardInfos, Vector2Int currentRootPoint, bool isSet) const {
    Placement::SetInitValidPosition(Points, RootIndex, boardInfos, currentRootPoint, isSet);
}

// Passes only the piece index, so it does not matter whether Points has changed since the piece
// was laid.
void BoxRootWidgetHandler::RemoveLastPosition(std::vector<BoardInfo>& boardInfos) const { Placement::RemoveLastPosition(RootIndex, boardInfos); }

void BoxRootWidgetHandler::GetNeighborPoints(Vector2Int point, std::vector<Vector2Int>& out) { GridShape::TriangleNeighbours(point, out); }
void BoxRootWidgetHandler::GetSquareNeighborPoints(Vector2Int point, std::vector<Vector2Int>& out) { GridShape::SquareNeighbours(point, out); }
void BoxRootWidgetHandler::GetHexaNeighborPoints(Vector2Int point, std::vector<Vector2Int>& out) { GridShape::HexaNeighbours(point, out); }

// Each view goes under initPoint just long enough to read its local position in tray space. Points
// must already have an entry for every view, as SetData leaves it; SubBlock keeps its board
// indices.
void BoxRootWidgetHandler::SetPoints(engine::Transform* initPoint, bool isRotate) {
    const BlockCoordinate* tray = BlocksCoordinate::coordinate()->initCoordinate();
    for (size_t i = 0; i < BoxWidgets.size(); ++i) {
        BoxWidgetHandler* cell = BoxWidgets[i];
        cell->transform()->SetParent(initPoint, true);
        Points[i] = tray->WorldToPuzzle(cell->transform()->LocalPosition());
        cell->transform()->SetParent(SpriteParent, true);
        // A turn swaps up and down for each cell. This follows the position reading because the
        // cell's SetData also completes its tweens and zeroes its rotation.
        if (isRotate) cell->SetData(SubBlock[i], !cell->isUp, blockType_);
    }
}

// White at alpha 100 displays as plain opaque white: no tint.
void BoxRootWidgetHandler::SetOverlapColor(BoxRootWidgetHandler* /*targetWidget*/) {
    if (SpriteRenderer) SpriteRenderer->SetColor({1, 1, 1, 100});
}

void BoxRootWidgetHandler::DisableCollider() {
    for (auto* cell : BoxWidgets)
        if (cell) cell->DisableCollider();
}

}  // namespace puzzle
