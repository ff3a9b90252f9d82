#pragma once
// The view of one cell of a piece, and the edge outlines of one cell of a dragged piece.
// A cell view carries the collider that touches hit, the mask through which the level
// picture shows, and its own blank-cell picture for tray slots and drop previews.
#include <array>
#include <memory>

#include "platform/Component.h"
#include "platform/Math.h"
#include "puzzle/BoardInfo.h"

namespace engine {
class BoxCollider;
class Sprite;
class SpriteMask;
class SpriteRenderer;
}  // namespace engine

namespace puzzle {

class BoxRootWidgetHandler;

class BoxWidgetHandler : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "BoxWidgetHandler";
    struct SpriteData {
        std::shared_ptr<engine::Sprite> block_blank_flip, block_blank, square_block_blank, hexa_block_blank;
        const std::shared_ptr<engine::Sprite>& ForMode(bool up) const;
    };

    engine::BoxCollider* boxCollider = nullptr;
    engine::SpriteMask* SpriteMask = nullptr;
    engine::SpriteRenderer* SpriteRenderer = nullptr;
    bool isClear = false;
    bool isUp = false;
    SpriteData Init, Mask, Shadow;
    engine::SpriteRenderer* Outline = nullptr;
    engine::Color shadowColor{1, 1, 1, 0.5f};
    engine::Vector3 colliderSize{1, 0.866f, 1};  // restored for "_box" cells

    void SetData(int index, bool up, BlockType blockType);
    void DisableCollider();

private:
    void DoDataExchange();
};

class SubBoxWidgetHandler : public engine::Behaviour {
public:
    static constexpr const char* kTypeName = "SubBoxWidgetHandler";
    // One per hexagon edge, in the order of the hexagon neighbour list.
    std::array<engine::SpriteRenderer*, 6> Outlines{};
    engine::SpriteRenderer* Shadow = nullptr;

    void SetData(BoxRootWidgetHandler* root, int index);
    BoxRootWidgetHandler* Root() const { return m_BoxRootWidget; }

private:
    void UpdateOutline();
    BoxRootWidgetHandler* m_BoxRootWidget = nullptr;
    int m_Index = 0;
};

}  // namespace puzzle
