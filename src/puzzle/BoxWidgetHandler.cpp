/*
 * Dresses a cell view for its piece's role and draws the edges of a dragged piece. A cell serves
 * either as a mask, for the dragged piece and the hint, or as a visible blank picture, for the
 * tray slot and the drop preview. The outline reads its root's Points, so those must be complete
 * before its SetData runs.
 */
#include "puzzle/BoxWidgetHandler.h"

#include <algorithm>
#include <vector>

#include "platform/BoxCollider.h"
#include "platform/GameObject.h"
#include "platform/SpriteMask.h"
#include "platform/SpriteRenderer.h"
#include "platform/Tween.h"
#include "puzzle/BoxRootWidgetHandler.h"
#include "puzzle/GameMode.h"
#include "puzzle/GridShape.h"

namespace puzzle {

const std::shared_ptr<engine::Sprite>& BoxWidgetHandler::SpriteData::ForMode(bool up) const {
    switch (GameMode::gameMode) {
        case GameType::HEXA: return hexa_block_blank;
        case GameType::SQUARE: return square_block_blank;
        case GameType::TRIANGLE: break;
    }
    return up ? block_blank : block_blank_flip;
}

void BoxWidgetHandler::SetData(int /*index*/, bool up, BlockType blockType) {
    // A reused view may still be in motion; its tweens are completed first so that they cannot
    // overwrite the rotation set next.
    engine::Tweens::Complete(transform());
    transform()->SetLocalRotationZ(0);
    isClear = false;
    isUp = up;

    SpriteMask->SetEnabled(blockType != BlockType::INIT);
    SpriteRenderer->SetEnabled(blockType == BlockType::SHADOW || blockType == BlockType::INIT);
    Outline->gameObject()->SetActive(blockType == BlockType::INIT);

    switch (blockType) {
        case BlockType::SHADOW:
            SpriteRenderer->SetColor(shadowColor);
            SpriteRenderer->SetSprite(Shadow.ForMode(up));
            break;
        case BlockType::INIT: SpriteRenderer->SetSprite(Init.ForMode(up)); break;
        case BlockType::NORMAL:
        case BlockType::HINT: SpriteMask->SetSprite(Mask.ForMode(up)); break;
    }
    DoDataExchange();
}

// Only cells of the pieces the player drags can be touched.
void BoxWidgetHandler::DoDataExchange() {
    boxCollider->SetSize(gameObject()->CompareTag("_box") ? colliderSize : engine::Vector3::Zero());
}

// Outlasts later SetData calls, which change only the collider's size.
void BoxWidgetHandler::DisableCollider() { boxCollider->SetEnabled(false); }

void SubBoxWidgetHandler::SetData(BoxRootWidgetHandler* root, int index) {
    m_BoxRootWidget = root;
    m_Index = index;
    UpdateOutline();
}

// Each edge is switched once, straight to its final state: switching all off first
// would take every shown edge out of the renderer and put it back.
void SubBoxWidgetHandler::UpdateOutline() {
    thread_local std::vector<engine::Vector2Int> neighbours;
    const auto& points = m_BoxRootWidget->Points;
    GridShape::HexaNeighbours(points[static_cast<size_t>(m_Index)], neighbours);
    for (size_t i = 0; i < Outlines.size(); ++i) {
        // Neighbour i lies across edge i. In a piece of two adjoining cells, each hides the one
        // edge they share and shows the other five.
        bool inside = std::find(points.begin(), points.end(), neighbours[i]) != points.end();
        Outlines[i]->gameObject()->SetActive(!inside);
    }
}

}  // namespace puzzle
