// The five view templates of the puzzle, registered under "widgets/". Sorting: board
// tiles, blocked tiles, tray slots and drop previews draw under every piece; a piece's
// picture and outlines share one order so that the nearer piece (the dragged one) covers
// the others.
#include "platform/BoxCollider.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/Sprite.h"
#include "platform/SpriteMask.h"
#include "platform/SpriteRenderer.h"
#include "puzzle/BoardWidgetHandler.h"
#include "puzzle/BoxRootWidgetHandler.h"
#include "puzzle/BoxWidgetHandler.h"
#include "puzzle/PuzzleArt.h"
#include "puzzle/Widget.h"

namespace puzzle {

namespace {

using engine::Color;
using engine::GameObject;
using engine::SpriteRenderer;
using engine::Transform;

// Lower orders draw first, so from back to front: grout, tile, blocked tile, tray slot, slot
// outline, piece shadow, piece. The gap between -14 and -5 keeps everything fixed below even a
// piece's shadow.
constexpr int kOrderGrout = -20;
constexpr int kOrderTile = -19;
// The tile is scaled about its centre, so 0.93 leaves 3.5% of the cell's size as visible grout on
// each side.
constexpr float kTileInset = 0.93f;
constexpr int kOrderHinder = -18;
constexpr int kOrderSlot = -15;
constexpr int kOrderSlotOutline = -14;
constexpr int kOrderPieceShadow = -5;
constexpr int kOrderPiece = 0;
constexpr float kOutlineLift = -0.01f;  // outlines just in front of their picture

const Color kGroutColor = Color::Hex(0x6b4634, 0.18f);
const Color kTileColor = Color::Hex(0xf8e7cc);
const Color kLockedColor = Color::Hex(0xb9a99a);
const Color kSlotColor = Color::Hex(0xe9cfa8, 0.45f);
const Color kSlotOutlineColor = Color::Hex(0xb9a99a, 0.9f);
const Color kPreviewColor = Color::Hex(0xfff6e6, 0.6f);
const Color kEdgeColor = Color::Hex(0xfff6e6);
const Color kPieceShadowColor = Color::Hex(0x4a2c1e, 0.8f);

// Drawn art carries its own colours; flat shapes get the fallback tint.
SpriteRenderer* AddRenderer(GameObject* go, const PuzzleArt::SpritePtr& sprite, Color flatColor, int order) {
    auto* r = go->AddComponent<SpriteRenderer>();
    r->SetSprite(sprite);
    // White leaves a drawn picture's colours unchanged, while the alpha of the tint is kept:
    // kSlotColor becomes white at 0.45. A polygon sprite has no colours of its own and takes the
    // whole tint, even when drawn art is loaded.
    r->SetColor(PuzzleArt::Get().drawn && !sprite->IsPolygon() ? Color::White().WithAlpha(flatColor.a) : flatColor);
    r->SetSortingOrder(order);
    return r;
}

// The tile sits inside a slightly larger grout cell; the grout (sprite2) is the full
// cell, so its bounds measure the board exactly.
GameObject* BuildBoardWidget(Transform* parent) {
    const PuzzleArt& art = PuzzleArt::Get();
    GameObject* go = GameObject::Create("BoardWidget", parent);
    auto* h = go->AddComponent<BoardWidgetHandler>();
    h->sprite2 = AddRenderer(go, art.hexa.mask, kGroutColor, kOrderGrout);
    // The tile is a child object so that its inset scale does not reach the grout, whose bounds
    // have to stay the size of the full cell.
    GameObject* tile = GameObject::Create("Tile", go->transform());
    tile->transform()->SetLocalScale({kTileInset, kTileInset, 1});
    h->sprite = AddRenderer(tile, art.hexa.tile, kTileColor, kOrderTile);
    // The in and out fields share one picture per shape, so with this art it makes no visible
    // difference which of the two is chosen.
    h->hexa_bg_block_in = h->hexa_bg_block_out = art.hexa.tile;
    h->square_bg_block_in = h->square_bg_block_out = art.square.tile;
    // Triangles come in two directions: the plain fields take the upward one and the flip fields
    // the downward one. Swapping them would turn tiles against their cells.
    h->bg_block_in = h->bg_block_out = h->block_gray = art.triangleUp.tile;
    h->bg_block_in_flip = h->bg_block_out_flip = h->block_gray_flip = art.triangleDown.tile;
    return go;
}

GameObject* BuildHinderWidget(Transform* parent) {
    const PuzzleArt& art = PuzzleArt::Get();
    GameObject* go = GameObject::Create("HinderWidget", parent);
    auto* h = go->AddComponent<HinderWidgetHandler>();
    // The hexagon is just the starting picture; the handler also holds the locked picture of each
    // shape, including both triangle directions.
    h->sprite = AddRenderer(go, art.hexa.locked, kLockedColor, kOrderHinder);
    h->hexa_block_locked = art.hexa.locked;
    h->square_block_locked = art.square.locked;
    h->block_locked = art.triangleUp.locked;
    h->block_locked_flip = art.triangleDown.locked;
    return go;
}

GameObject* BuildBoxRootWidget(Transform* parent) {
    GameObject* go = GameObject::Create("BoxRootWidget", parent);
    auto* h = go->AddComponent<BoxRootWidgetHandler>();
    // The root itself draws nothing. The handler is given an empty child transform, kept apart
    // from the root's own.
    h->SpriteParent = GameObject::Create("SpriteParent", go->transform())->transform();
    return go;
}

// Collects one kind of picture for all four shapes, the kind being chosen by a pointer to a member
// of Shape: Set(&PuzzleArt::Shape::mask) gives the four masks. The values must stay in
// SpriteData's order: triangle down, triangle up, square, hexagon.
BoxWidgetHandler::SpriteData Set(PuzzleArt::SpritePtr PuzzleArt::Shape::*which) {
    const PuzzleArt& art = PuzzleArt::Get();
    return {art.triangleDown.*which, art.triangleUp.*which, art.square.*which, art.hexa.*which};
}

GameObject* BuildBoxWidget(Transform* parent) {
    const PuzzleArt& art = PuzzleArt::Get();
    GameObject* go = GameObject::Create("BoxWidget", parent);
    auto* h = go->AddComponent<BoxWidgetHandler>();
    h->boxCollider = go->AddComponent<engine::BoxCollider>();
    // The size comes from the handler's own field, so the handler has to be added before the
    // collider can be sized.
    h->boxCollider->SetSize(h->colliderSize);
    h->SpriteMask = go->AddComponent<engine::SpriteMask>();
    h->SpriteMask->SetSprite(art.hexa.mask);
    h->SpriteRenderer = AddRenderer(go, art.hexa.blank, kSlotColor, kOrderSlot);
    GameObject* outline = GameObject::Create("Outline", go->transform());
    h->Outline = AddRenderer(outline, art.hexa.slot, kSlotOutlineColor, kOrderSlotOutline);
    h->Init = Set(&PuzzleArt::Shape::blank);
    h->Mask = Set(&PuzzleArt::Shape::mask);
    // The drop preview reuses the blank pictures, as the slot does; what sets it apart is
    // kPreviewColor, a paler tint at 0.6 alpha.
    h->Shadow = Set(&PuzzleArt::Shape::blank);
    h->shadowColor = kPreviewColor;
    return go;
}

GameObject* BuildSubBoxWidget(Transform* parent) {
    const PuzzleArt& art = PuzzleArt::Get();
    GameObject* go = GameObject::Create("SubBoxWidget", parent);
    auto* h = go->AddComponent<SubBoxWidgetHandler>();
    // One edge object is made per entry of Outlines, and entry i takes art.edges[i], so the two
    // must list the edges in the same order and art.edges must be at least as long.
    for (size_t i = 0; i < h->Outlines.size(); ++i) {
        GameObject* edge = GameObject::Create("Outline" + std::to_string(i), go->transform());
        // Edges and picture share one sorting order, so depth decides between them; without this
        // small step towards the camera they would lie in the same plane.
        edge->transform()->SetLocalPosition({0, 0, kOutlineLift});
        h->Outlines[i] = AddRenderer(edge, art.edges[i], kEdgeColor, kOrderPiece);
    }
    GameObject* shadow = GameObject::Create("Shadow", go->transform());
    // Moved a little right and down, so the shadow shows past the piece's lower right side. Its
    // order of -5 puts it under the pictures of all pieces, not just its own.
    shadow->transform()->SetLocalPosition({0.04f, -0.06f, 0});
    h->Shadow = AddRenderer(shadow, art.hexa.shadow, kPieceShadowColor, kOrderPieceShadow);
    return go;
}

}  // namespace

// Each name must equal the one Widget::Create derives from the handler type: BoxWidgetHandler asks
// for "widgets/BoxWidget". Register before the first Create, or Load finds nothing, logs an error
// and returns null.
void RegisterPuzzleWidgets() {
    engine::Resources::RegisterTemplate("widgets/BoardWidget", BuildBoardWidget);
    engine::Resources::RegisterTemplate("widgets/HinderWidget", BuildHinderWidget);
    engine::Resources::RegisterTemplate("widgets/BoxRootWidget", BuildBoxRootWidget);
    engine::Resources::RegisterTemplate("widgets/BoxWidget", BuildBoxWidget);
    engine::Resources::RegisterTemplate("widgets/SubBoxWidget", BuildSubBoxWidget);
}

}  // namespace puzzle
