#pragma once
// A piece in one of its four roles: the piece the player drags, its drop preview, its
// slot in the tray, and the record of its home that hints use. Its cell views sit under
// SpriteParent where the piece's cells are; the level picture under SpriteParent shows
// only inside the cells' masks. The placement tests of the piece live here.
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "puzzle/BoardInfo.h"

namespace engine {
class GameObject;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace puzzle {

class BoxWidgetHandler;
class SubBoxWidgetHandler;

class BoxRootWidgetHandler : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "BoxRootWidgetHandler";

    engine::Transform* SpriteParent = nullptr;
    std::vector<engine::Vector2Int> Points;  // Points[0] is the anchor
    int RootIndex = -1;
    bool IsPermitClick = true;
    bool UsedHint = false;
    bool IsSet = false;
    std::vector<int> SubBlock;
    engine::SpriteRenderer* SpriteRenderer = nullptr;
    BoxWidgetHandler* RotateRoot = nullptr;
    std::vector<BoxWidgetHandler*> BoxWidgets;
    std::vector<SubBoxWidgetHandler*> SubBoxWidgets;

    BlockType GetBlockType() const { return blockType_; }
    int ColorIndex() const { return colorIndex_; }
    engine::GameObject* Parent() const { return parent_; }

    void SetData(engine::GameObject* parent, const std::vector<int>& subBlock, int index, int colorIndex, BlockType blockType,
                 engine::SpriteRenderer* spriteRenderer);
    void SetRotateRoot();
    engine::Vector3 GetRotatePosition() const;
    void ClearBox(int index);

    bool IsValidPosition(const std::vector<BoardInfo>& boardInfos, engine::Vector2Int currentRootPoint) const;
    void SetValidPosition(std::vector<BoardInfo>& boardInfos, engine::Vector2Int currentRootPoint) const;
    void SetInitValidPosition(std::vector<BoardInfo>& boardInfos, engine::Vector2Int currentRootPoint, bool isSet) const;
    void RemoveLastPosition(std::vector<BoardInfo>& boardInfos) const;

    static void GetNeighborPoints(engine::Vector2Int point, std::vector<engine::Vector2Int>& out);
    static void GetSquareNeighborPoints(engine::Vector2Int point, std::vector<engine::Vector2Int>& out);
    static void GetHexaNeighborPoints(engine::Vector2Int point, std::vector<engine::Vector2Int>& out);

    // Reads Points back from where the cell views now lie, in tray-grid points.
    void SetPoints(engine::Transform* initPoint, bool isRotate);
    void SetOverlapColor(BoxRootWidgetHandler* targetWidget);
    void DisableCollider();

private:
    BlockType blockType_ = BlockType::NORMAL;
    int colorIndex_ = 0;
    engine::GameObject* parent_ = nullptr;
};

}  // namespace puzzle
