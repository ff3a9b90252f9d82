#pragma once
// The puzzle controller: owns one level while it is played — the board tiles, blocked
// tiles, the four companions of every piece, the occupancy of board and tray — and turns
// touches into picking, dragging and dropping pieces. It reports every release and,
// once, the clear. Hints and the restart live here too.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/Physics.h"
#include "platform/Sequence.h"
#include "puzzle/BoardInfo.h"
#include "puzzle/CheckVaildInitPosition.h"

namespace engine {
class AudioClip;
class Camera;
class GameObject;
class Sprite;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace puzzle {

class BoardWidgetHandler;
class BoxRootWidgetHandler;
class BoxWidgetHandler;
class HinderWidgetHandler;
class LevelDefinition;
class PackageDefinition;

class PuzzleCtrl : public engine::Behaviour {
public:
    // Set by the screen layout.
    float LevelSpriteScale = 1;
    engine::Camera* viewCamera = nullptr;
    engine::Transform* boardBg = nullptr;
    engine::Transform* initPoint = nullptr;
    engine::GameObject* curtain = nullptr;
    engine::Transform* clickObject = nullptr;
    std::shared_ptr<engine::AudioClip> ReturnShape, Hint, DropShapeToBoard, PickUpShape;

    bool IsLocked = false;
    bool IsMouseDrag = false;
    int moveCount = 0;
    std::optional<engine::Vector2Int> lastFixedShadowPoint;
    std::shared_ptr<const LevelDefinition> currentlevel;
    CheckVaildInitPosition vaildInitPosition;
    BoxRootWidgetHandler* currentRoot = nullptr;
    BoxRootWidgetHandler* currentShadowRoot = nullptr;
    BoxRootWidgetHandler* currentInitRoot = nullptr;
    BoxWidgetHandler* currentBox = nullptr;
    std::vector<BoardInfo> initInfos;
    std::vector<BoardInfo> boardInfos;
    std::vector<BoardWidgetHandler*> boardWidgets;
    std::vector<HinderWidgetHandler*> hinderWidgets;
    std::vector<BoxRootWidgetHandler*> boxRootWidgets;
    std::vector<BoxRootWidgetHandler*> boxShadowRootWidgets;
    std::vector<BoxRootWidgetHandler*> boxInitRootWidgets;
    std::vector<BoxRootWidgetHandler*> boxHintRootWidgets;
    engine::Event<int> onPuzzleClear;
    engine::Event<int> onMouseCount;
    std::shared_ptr<engine::Sprite> LevelSprite;
    engine::Vector2 LevelSpritePosition;

    void LoadLevel(const PackageDefinition& package, std::shared_ptr<const LevelDefinition> level);
    // Where a level's picture is: "Game/Images/" + pack asset + "/" + level asset.
    static std::string PicturePath(const PackageDefinition& package, const LevelDefinition& level);
    int NumberOfUnSetBox() const;
    void Lock() { IsLocked = true; }
    void Unlock() { IsLocked = false; }
    engine::Bounds GetRenderBound(engine::GameObject* object) const;

    bool UseHint();
    void UseReply();
    void StopHintAnimation();
    // The piece the next hint places, or -1.
    int FindHint() const;

    void OnMouseDown(engine::Vector3 position, int fingerId);
    void OnMouseDrag(engine::Vector3 position, int fingerId);
    void OnMouseUp(engine::Vector3 position, int fingerId);

    void OnEnable() override;
    void OnDisable() override;

private:
    void PlaceBoardTile(BoardWidgetHandler* tile, int cell);
    void CalculateSize();
    void GenerateBoard();
    void GenerateHinder();
    void GeneratePosition();
    void GenerateBlock();
    void GenerateInitBoard();
    void GeneratePixBlock();
    void SetColorBlock(bool inclusionCurrentBlock);
    engine::Vector2Int PixBlockPosition(const BoxRootWidgetHandler& piece) const;
    BoxRootWidgetHandler* MakePiece(std::vector<BoxRootWidgetHandler*>& list, size_t i, const char* name, float z);
    engine::SpriteRenderer* MakePicture(BoxRootWidgetHandler* piece);
    void DestroySurplus(std::vector<BoxRootWidgetHandler*>& list, size_t keep);

    bool Ignores() const;
    bool IsPointerOverUIObject(int fingerId) const;
    bool IsCleared() const;
    void ReportClearIfDone();
    engine::Bounds GetBound(const BoxRootWidgetHandler& piece) const;
    void ReturnToSlot(BoxRootWidgetHandler* piece);
    // Hides the drop preview on the held piece's slot and forgets its place.
    void ForgetPreview();
    // Takes the held piece and its preview from the finger back under the controller.
    void LetGo();
    void OnMouseUpAnimation(BoxRootWidgetHandler* slot, BoxRootWidgetHandler* piece, float scale, float time,
                            std::function<void()> callback);
    float TrayScale() const;
    engine::Sequence IEHint(int k);

    int downId_ = 0, dragId_ = 0, upId_ = 0;
    bool clearReported_ = false;
    bool handTakenByHint_ = false;  // the finger still down has its release to count
    std::vector<engine::RaycastHit> hits_;
};

}  // namespace puzzle
