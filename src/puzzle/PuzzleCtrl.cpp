// Level loading and board generation.
#include "puzzle/PuzzleCtrl.h"

#include <algorithm>
#include <cstdint>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Sprite.h"
#include "platform/SpriteRenderer.h"
#include "puzzle/BoardWidgetHandler.h"
#include "puzzle/BoxRootWidgetHandler.h"
#include "puzzle/BoxWidgetHandler.h"
#include "puzzle/Coordinate.h"
#include "puzzle/GridShape.h"
#include "puzzle/HintAnimation.h"
#include "puzzle/InputManager.h"
#include "puzzle/PackageDefinition.h"
#include "puzzle/Widget.h"

namespace puzzle {

using engine::Bounds;
using engine::Vector2Int;
using engine::Vector3;

namespace {

// Board and tray grids are shared objects, so the size CalculateSize sets here is seen by every
// user of BlocksCoordinate.
BlockCoordinate& Board() { return *BlocksCoordinate::coordinate()->coordinate(); }
BlockCoordinate& Tray() { return *BlocksCoordinate::coordinate()->initCoordinate(); }

Vector3 Uniform(float s) { return {s, s, s}; }

// The colour shuffle only needs to be the same for the same seed, on every machine.
class SeededRandom {
public:
    // The odd multiplier gives different seeds different states, and the + 1 keeps seed 0 from
    // starting at state 0, which xorshift can never leave.
    explicit SeededRandom(int32_t seed) : state_(static_cast<uint32_t>(seed) * 2654435761u + 1u) {}
    // Returns 0 to n - 1; n must be positive. With seed 0 the state goes from 1 to 270369, so
    // Below(4) gives 1.
    int Below(int n) {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<int>(state_ % static_cast<uint32_t>(n));
    }

private:
    uint32_t state_;
};

}  // namespace

// The handlers capture this, so the ids are kept for OnDisable to remove them; otherwise a
// disabled controller would go on receiving touches.
void PuzzleCtrl::OnEnable() {
    downId_ = InputManager::onMouseDown().Add([this](Vector3 p, int f) { OnMouseDown(p, f); });
    dragId_ = InputManager::onMouseDrag().Add([this](Vector3 p, int f) { OnMouseDrag(p, f); });
    upId_ = InputManager::onMouseUp().Add([this](Vector3 p, int f) { OnMouseUp(p, f); });
}

void PuzzleCtrl::OnDisable() {
    InputManager::onMouseDown().Remove(downId_);
    InputManager::onMouseDrag().Remove(dragId_);
    InputManager::onMouseUp().Remove(upId_);
}

std::string PuzzleCtrl::PicturePath(const PackageDefinition& package, const LevelDefinition& level) {
    return "Game/Images/" + package.name() + "/" + level.name();
}

// The order of the steps matters. CalculateSize fixes the board size that all later placing uses,
// GeneratePosition needs the tiles and finds the picture's centre for GenerateBlock, and
// GeneratePixBlock needs both the slots and fresh tray records. A null level returns before
// anything changes, so the previous level stays up.
void PuzzleCtrl::LoadLevel(const PackageDefinition& package, std::shared_ptr<const LevelDefinition> level) {
    if (!level) {
        engine::Log::Error("PuzzleCtrl - LoadLevel without a level");
        return;
    }
    // Must precede the move into currentlevel below, which leaves level null. The sprite may be
    // null; CalculateSize then logs it.
    LevelSprite = engine::Resources::LoadSprite(PicturePath(package, *level));
    moveCount = 0;
    clearReported_ = false;
    currentlevel = std::move(level);
    std::vector<std::vector<int>> pieces;
    for (auto& piece : currentlevel->Levels) pieces.push_back(piece.Array);
    vaildInitPosition.ChooseTrayGrid(pieces, currentlevel->Index);
    CalculateSize();
    GenerateBoard();
    GenerateHinder();
    GeneratePosition();
    GenerateBlock();
    GenerateInitBoard();
    GeneratePixBlock();
    SetColorBlock(true);
}

// Used for the temporary tiles of CalculateSize as well as the real board, so what is measured
// there matches what is built later.
void PuzzleCtrl::PlaceBoardTile(BoardWidgetHandler* tile, int cell) {
    Vector2Int p = Board().IndexToPuzzle(cell);
    tile->transform()->SetParent(boardBg, false);
    Vector3 at = Board().PuzzleToWorld(p);
    tile->transform()->SetLocalPosition({at.x, at.y, 0});
    tile->transform()->SetLocalScale(Uniform(Board().size()));
    tile->SetData(GridShape::IsUp(p), cell);
    tile->gameObject()->SetName("board");
}

// Lays out throwaway tiles at the current board size, measures them and rescales the board to fit
// inside the picture. Only the first Blockcount pieces count, because the rest have no cells on
// the board.
void PuzzleCtrl::CalculateSize() {
    std::vector<BoardWidgetHandler*> temporary;
    const LevelDefinition& level = *currentlevel;
    for (int i = 0; i < level.Blockcount && i < static_cast<int>(level.Levels.size()); ++i)
        for (int cell : level.Levels[static_cast<size_t>(i)].Array) {
            if (auto* tile = Widget::Create<BoardWidgetHandler>()) {
                PlaceBoardTile(tile, cell);
                temporary.push_back(tile);
            }
        }
    if (!temporary.empty() && LevelSprite) {
        Bounds b = temporary.front()->sprite2->GetBounds();
        for (auto* tile : temporary) b.Encapsulate(tile->sprite2->GetBounds());
        Bounds s = LevelSprite->GetBounds();
        // The smaller ratio keeps the whole board within the picture without distorting it. Tiles
        // spanning 8 by 10 and a scaled picture of 5 by 5 give min(0.625, 0.5) = 0.5, so a board
        // size of 1 becomes 0.5.
        float factor = std::min(s.size.x * LevelSpriteScale / b.size.x, s.size.y * LevelSpriteScale / b.size.y);
        Board().set_size(Board().size() * factor);
    } else if (!LevelSprite) {
        engine::Log::Error("PuzzleCtrl - no picture for level " + level.name() + "; the board keeps its size");
    }
    // These tiles never enter boardWidgets, so GeneratePosition does not measure them.
    for (auto* tile : temporary) engine::Destroy(tile->gameObject());
}

// Rebuilds the records from scratch but reuses the tiles: n counts the cells so far, a missing
// tile is created, and those left over from a larger level are destroyed at the end. Each record
// starts free (-1) and remembers the piece i it belongs to.
void PuzzleCtrl::GenerateBoard() {
    boardInfos.clear();
    size_t n = 0;
    const LevelDefinition& level = *currentlevel;
    for (int i = 0; i < level.Blockcount && i < static_cast<int>(level.Levels.size()); ++i)
        for (int cell : level.Levels[static_cast<size_t>(i)].Array) {
            Vector2Int p = Board().IndexToPuzzle(cell);
            boardInfos.push_back({p, -1, i, GridShape::IsUp(p)});
            if (n >= boardWidgets.size()) boardWidgets.push_back(Widget::Create<BoardWidgetHandler>());
            if (BoardWidgetHandler* tile = boardWidgets[n++]) PlaceBoardTile(tile, cell);
        }
    Widget::DestroyFrom(boardWidgets, n);
}

// Pools its tiles as GenerateBoard does, but adds nothing to boardInfos, so a blocked cell gets no
// record for a piece to land on.
void PuzzleCtrl::GenerateHinder() {
    const auto& hinder = currentlevel->Hinder;
    for (size_t k = 0; k < hinder.size(); ++k) {
        if (k >= hinderWidgets.size()) hinderWidgets.push_back(Widget::Create<HinderWidgetHandler>());
        HinderWidgetHandler* tile = hinderWidgets[k];
        if (!tile) continue;
        Vector2Int p = Board().IndexToPuzzle(hinder[k]);
        tile->transform()->SetParent(boardBg, false);
        Vector3 at = Board().PuzzleToWorld(p);
        tile->transform()->SetLocalPosition({at.x, at.y, -2});
        tile->transform()->SetLocalScale(Uniform(Board().size()));
        tile->gameObject()->SetName("hinder");
        tile->SetData(GridShape::IsUp(p));
    }
    Widget::DestroyFrom(hinderWidgets, hinder.size());
}

// Centres board and hinder tiles vertically on the height where the controller stands, then
// records the centre of the board tiles alone as the picture's place.
void PuzzleCtrl::GeneratePosition() {
    float minY = 9999, maxY = -9999;
    auto take = [&](engine::Behaviour* tile) {
        if (!tile) return;
        float y = tile->transform()->Position().y;
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    };
    for (auto* t : boardWidgets) take(t);
    for (auto* t : hinderWidgets) take(t);
    float cy = transform()->Position().y;
    Vector3 local = transform()->LocalPosition();
    // With the controller at height 2 and tiles from 1 to 5, the offsets are -1 and 3, so it moves
    // down by 1 and the middle of the tiles goes from 3 to 2. With no tiles minY stays above maxY
    // and nothing moves.
    if (minY <= maxY) transform()->SetLocalPosition({local.x, local.y - ((minY - cy) + (maxY - cy)) * 0.5f, local.z});
    Bounds b;
    bool any = false;
    for (auto* t : boardWidgets) {
        if (!t) continue;
        // The box starts from the first tile, since growing a default one could pull in a point
        // that is not on the board. This runs after the shift above so that the centre is the
        // final one.
        if (!any) b = t->sprite2->GetBounds();
        else b.Encapsulate(t->sprite2->GetBounds());
        any = true;
    }
    LevelSpritePosition = {b.center.x, b.center.y};
}

// Gets or creates entry i of one of the four piece lists and stands it on its home cell at full
// board scale. Position i in a list is the piece's number in the level, so a failed creation
// leaves a null there instead of closing the gap. A piece without cells is anchored at cell 0.
BoxRootWidgetHandler* PuzzleCtrl::MakePiece(std::vector<BoxRootWidgetHandler*>& list, size_t i, const char* name, float z) {
    if (i >= list.size()) list.resize(i + 1, nullptr);
    if (!list[i]) list[i] = Widget::Create<BoxRootWidgetHandler>();
    BoxRootWidgetHandler* piece = list[i];
    if (!piece) return nullptr;
    Vector3 anchor = Board().PuzzleToWorld(Board().IndexToPuzzle(currentlevel->Levels[i].Array.empty() ? 0 : currentlevel->Levels[i].Array.front()));
    piece->transform()->SetParent(transform(), false);
    piece->transform()->SetLocalPosition({anchor.x, anchor.y, z});
    piece->transform()->SetLocalScale(Vector3::One());
    piece->gameObject()->SetName(name + std::to_string(i));
    return piece;
}

// The level picture under the piece's cells, aligned with the board so that each piece
// shows its own part of it.
engine::SpriteRenderer* PuzzleCtrl::MakePicture(BoxRootWidgetHandler* piece) {
    engine::Transform* picture = piece->SpriteParent->Find("Sprite");
    if (!picture) picture = engine::GameObject::Create("Sprite", piece->SpriteParent)->transform();
    // Set in world space while the piece stands at its home, so the picture covers the board
    // exactly; moving the piece afterwards carries its own part along.
    picture->SetPosition({LevelSpritePosition.x, LevelSpritePosition.y, 0});
    Vector3 local = picture->LocalPosition();
    // The world position above gave the picture a depth that depends on the piece's z; this puts
    // it back level with its parent.
    picture->SetLocalPosition({local.x, local.y, 0});
    picture->SetLocalScale({LevelSpriteScale, LevelSpriteScale, 1});
    auto* renderer = picture->gameObject()->GetComponent<engine::SpriteRenderer>();
    if (!renderer) renderer = picture->gameObject()->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(LevelSprite);
    // Only what lies under the cell masks is drawn; without this each piece would show the whole
    // picture.
    renderer->SetMaskInteraction(engine::SpriteMaskInteraction::VisibleInsideMask);
    return renderer;
}

// Shrinks a piece from board size to tray size: a tray size of 0.3 and a board size of 0.6 give
// 0.5. Valid for a level only after CalculateSize.
float PuzzleCtrl::TrayScale() const { return Tray().size() / Board().size(); }

// Creates for each piece the playable one, its shadow and its tray slot, plus a hint for those
// with a home on the board. All of them share the cells and the same shuffled number, so they can
// be matched up.
void PuzzleCtrl::GenerateBlock() {
    const LevelDefinition& level = *currentlevel;
    size_t n = level.Levels.size();
    std::vector<int> remaining(n), permutation;
    for (size_t i = 0; i < n; ++i) remaining[i] = static_cast<int>(i);
    SeededRandom random(level.RandomSeed);
    // Draws the numbers 0 to n - 1 in seeded random order, each once. With seed 0 and three pieces
    // the draws are 0, 1 and 0 from the shrinking list, giving 0, 2, 1.
    while (!remaining.empty()) {
        int k = random.Below(static_cast<int>(remaining.size()));
        permutation.push_back(remaining[static_cast<size_t>(k)]);
        remaining.erase(remaining.begin() + k);
    }
    float tray = TrayScale();
    engine::GameObject* self = gameObject();
    for (size_t i = 0; i < n; ++i) {
        const std::vector<int>& cells = level.Levels[i].Array;
        int index = static_cast<int>(i);
        if (BoxRootWidgetHandler* piece = MakePiece(boxRootWidgets, i, "boxRoot", -2)) {
            piece->SetData(self, cells, index, permutation[i], BlockType::NORMAL, MakePicture(piece));
            // Scaled only after SetData and MakePicture have laid out cells and picture at board
            // size, so both shrink together and stay aligned.
            piece->transform()->SetLocalScale(Uniform(tray));
        }
        if (BoxRootWidgetHandler* shadow = MakePiece(boxShadowRootWidgets, i, "boxShadowRoot", -2)) {
            shadow->SetData(self, cells, index, permutation[i], BlockType::SHADOW, nullptr);
            shadow->transform()->SetLocalScale(Uniform(tray));
            shadow->gameObject()->SetActive(false);
        }
        if (BoxRootWidgetHandler* slot = MakePiece(boxInitRootWidgets, i, "boxInitRoot", -3)) {
            slot->SetData(self, cells, index, permutation[i], BlockType::INIT, nullptr);
            slot->transform()->SetLocalScale(Uniform(tray));
        }
        // Pieces from Blockcount on have no home to point at. Hints keep board scale because they
        // are shown in place on the board.
        if (index < level.Blockcount) {
            if (BoxRootWidgetHandler* hint = MakePiece(boxHintRootWidgets, i, "boxHintRoot", -3)) {
                hint->SetData(self, cells, index, permutation[i], BlockType::HINT, MakePicture(hint));
                hint->gameObject()->SetActive(false);
                if (!hint->GetComponent<HintAnimation>()) hint->gameObject()->AddComponent<HintAnimation>();
            }
        }
    }
    DestroySurplus(boxRootWidgets, n);
    DestroySurplus(boxShadowRootWidgets, n);
    DestroySurplus(boxInitRootWidgets, n);
    // Clamped because hints exist only for pieces that are both below Blockcount and in the
    // level's list.
    DestroySurplus(boxHintRootWidgets, static_cast<size_t>(std::clamp(level.Blockcount, 0, static_cast<int>(n))));
}

// Clears the current pointers that refer to a doomed piece before destroying it, so that they are
// not left dangling.
void PuzzleCtrl::DestroySurplus(std::vector<BoxRootWidgetHandler*>& list, size_t keep) {
    for (size_t i = keep; i < list.size(); ++i) {
        if (list[i] == currentRoot) currentRoot = nullptr;
        if (list[i] == currentShadowRoot) currentShadowRoot = nullptr;
        if (list[i] == currentInitRoot) currentInitRoot = nullptr;
    }
    Widget::DestroyFrom(list, keep);
}

// PixBlockPosition tests these records and GeneratePixBlock marks them, so they must be rebuilt
// for each level before its slots are laid out.
void PuzzleCtrl::GenerateInitBoard() { CheckVaildInitPosition::MakeTrayInfos(Tray(), initInfos); }

// Takes the first fit, scanning x within each row from y = 0 up. Real results are never negative,
// so -100 can stand for no room.
Vector2Int PuzzleCtrl::PixBlockPosition(const BoxRootWidgetHandler& piece) const {
    for (int y = 0; y < Tray().height(); ++y)
        for (int x = 0; x < Tray().width(); ++x)
            if (piece.IsValidPosition(initInfos, {x, y})) return {x, y};
    return {-100, -100};
}

// Lays the slots out greedily in the order of the level's Index list, so changing that order
// changes the tray. Piece and shadow go to the same spot as their slot, then the whole group is
// centred.
void PuzzleCtrl::GeneratePixBlock() {
    // Reset first because the centring below shifts the point from where it is; otherwise the
    // shifts would add up from level to level.
    initPoint->SetLocalPosition({0, 2.78f, 0});
    auto exists = [](const std::vector<BoxRootWidgetHandler*>& list, int k) {
        return k >= 0 && static_cast<size_t>(k) < list.size() && list[static_cast<size_t>(k)];
    };
    for (int k : currentlevel->Index) {
        if (!exists(boxInitRootWidgets, k) || !exists(boxRootWidgets, k) || !exists(boxShadowRootWidgets, k)) continue;
        BoxRootWidgetHandler* slot = boxInitRootWidgets[static_cast<size_t>(k)];
        Vector2Int p = PixBlockPosition(*slot);
        if (p.x == -100) continue;
        // Marks the neighbours as well, which keeps a gap between this slot and the ones placed
        // after it.
        slot->SetInitValidPosition(initInfos, p, true);
        Vector3 v = Tray().PuzzleToWorld(p);
        BoxRootWidgetHandler* pieces[] = {boxRootWidgets[static_cast<size_t>(k)], boxShadowRootWidgets[static_cast<size_t>(k)], slot};
        float z[] = {-2, -2, -1};
        for (int r = 0; r < 3; ++r) {
            pieces[r]->transform()->SetParent(initPoint, true);
            pieces[r]->transform()->SetLocalPosition({v.x, v.y, z[r]});
        }
    }
    // Measures cell centres of the slots only, since pieces and shadows sit at the same x and y.
    // Cells from x = -1 to 3 around an anchor at 0 move the point left by 1, which brings their
    // middle to 0.
    float minX = 9999, maxX = -9999, minY = 9999, maxY = -9999;
    for (auto* slot : boxInitRootWidgets)
        for (auto* cell : slot ? slot->BoxWidgets : std::vector<BoxWidgetHandler*>{}) {
            Vector3 p = cell->transform()->Position();
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
    Vector3 anchor = initPoint->Position();
    Vector3 local = initPoint->LocalPosition();
    if (minX <= maxX)
        initPoint->SetLocalPosition({local.x - ((minX - anchor.x) + (maxX - anchor.x)) * 0.5f,
                                     local.y - ((minY - anchor.y) + (maxY - anchor.y)) * 0.5f, 0});
    // Pieces go back under the controller with their world place kept. This must follow the
    // centring, which reaches them only while they are children of initPoint.
    for (auto* list : {&boxRootWidgets, &boxShadowRootWidgets, &boxInitRootWidgets})
        for (auto* piece : *list)
            if (piece) piece->transform()->SetParent(transform(), true);
    // A separate pass, so SetPoints runs once every piece has its final parent and place.
    for (auto* list : {&boxRootWidgets, &boxShadowRootWidgets, &boxInitRootWidgets})
        for (auto* piece : *list)
            if (piece) piece->SetPoints(initPoint, false);
}

// Full alpha is restored on all pieces first, so one that no longer overlaps loses its old tint.
// Each pair of loose pieces is then compared in both directions: three pieces make six calls. With
// false, the current piece is left out of the comparison.
void PuzzleCtrl::SetColorBlock(bool inclusionCurrentBlock) {
    for (auto* piece : boxRootWidgets)
        if (piece && piece->SpriteRenderer) piece->SpriteRenderer->SetAlpha(1);
    auto counts = [&](BoxRootWidgetHandler* p) { return p && !p->IsSet && (inclusionCurrentBlock || p != currentRoot); };
    for (auto* a : boxRootWidgets)
        for (auto* b : boxRootWidgets)
            if (a != b && counts(a) && counts(b)) a->SetOverlapColor(b);
}

// Extra pieces without a home on the board are counted too, as they are in the same list.
int PuzzleCtrl::NumberOfUnSetBox() const {
    return static_cast<int>(std::count_if(boxRootWidgets.begin(), boxRootWidgets.end(), [](auto* p) { return p && !p->IsSet; }));
}

// The box grows from the object's own position, so that point is always inside, and an object
// without renderers gives a box of no size there.
Bounds PuzzleCtrl::GetRenderBound(engine::GameObject* object) const {
    Bounds b{object->transform()->Position(), {}};
    std::vector<engine::SpriteRenderer*> renderers;
    object->GetComponentsInChildren(renderers, true);
    for (auto* r : renderers) b.Encapsulate(r->GetBounds());
    return b;
}

// Unlike GetRenderBound, starts from the first cell, so neither the piece's origin nor its picture
// stretches the box. The position serves only when no cell has a renderer.
Bounds PuzzleCtrl::GetBound(const BoxRootWidgetHandler& piece) const {
    Bounds b{piece.transform()->Position(), {}};
    bool first = true;
    for (auto* cell : piece.BoxWidgets) {
        if (!cell || !cell->SpriteRenderer) continue;
        if (first) b = cell->SpriteRenderer->GetBounds();
        else b.Encapsulate(cell->SpriteRenderer->GetBounds());
        first = false;
    }
    return b;
}

}  // namespace puzzle
