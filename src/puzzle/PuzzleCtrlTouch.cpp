// Picking up, dragging and dropping pieces, and the clear test.
#include <cmath>
#include <utility>

#include "platform/BoxCollider.h"
#include "platform/Camera.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/TweenSequence.h"
#include "puzzle/BoxRootWidgetHandler.h"
#include "puzzle/BoxWidgetHandler.h"
#include "puzzle/Coordinate.h"
#include "puzzle/PuzzleCtrl.h"
#include "ui/GAudio.h"

namespace puzzle {

using engine::Vector2Int;
using engine::Vector3;

namespace {

BlockCoordinate& Board() { return *BlocksCoordinate::coordinate()->coordinate(); }

void Play(const std::shared_ptr<engine::AudioClip>& clip) {
    if (auto* audio = GAudio::Instance()) audio->PlaySfx(clip, 1, 1);
}

void ShowAt(BoxRootWidgetHandler* preview, Vector3 scenePosition, bool shown) {
    if (!preview) return;
    preview->transform()->SetPosition(scenePosition);
    preview->gameObject()->SetActive(shown);
}

}  // namespace

// Without an event system the answer is true, so a press is ignored rather than passed through to
// the board.
bool PuzzleCtrl::IsPointerOverUIObject(int fingerId) const {
    engine::EventSystem* events = engine::EventSystem::Current();
    return !events || events->IsPointerOverGameObject(fingerId);
}

// The guards shared by the three touch handlers.
bool PuzzleCtrl::Ignores() const {
    return !viewCamera || !viewCamera->IsActiveAndEnabled() || (curtain && curtain->ActiveInHierarchy()) || IsLocked;
}

void PuzzleCtrl::OnMouseDown(Vector3 position, int fingerId) {
    handTakenByHint_ = false;  // a new touch: the last one's release is over
    if (Ignores() || IsPointerOverUIObject(fingerId)) return;
    // A piece still held is released first, so that its place and its move are settled before the
    // current pointers are overwritten.
    if (currentRoot) OnMouseUp(position, fingerId);
    lastFixedShadowPoint.reset();
    IsMouseDrag = false;

    engine::Physics::RaycastAll(viewCamera->ScreenPointToRay({position.x, position.y}), 100, hits_);
    BoxWidgetHandler* touched = nullptr;
    float best = 99999;
    for (const auto& hit : hits_) {
        engine::GameObject* go = hit.collider->gameObject();
        if (!go->CompareTag("_box")) continue;
        // Measured from the hit point to the tile's own position, not along the ray: where
        // colliders overlap, the tile whose position is nearest the touched spot wins.
        float d = Vector3::Distance(hit.point, go->transform()->Position());
        if (d < best) {
            best = d;
            touched = go->GetComponent<BoxWidgetHandler>();
        }
    }
    engine::Transform* spriteParent = touched ? touched->transform()->Parent() : nullptr;
    engine::Transform* owner = spriteParent ? spriteParent->Parent() : nullptr;
    auto* piece = owner ? owner->gameObject()->GetComponent<BoxRootWidgetHandler>() : nullptr;
    if (!piece || piece->RootIndex < 0 || static_cast<size_t>(piece->RootIndex) >= boxRootWidgets.size()) return;
    size_t k = static_cast<size_t>(piece->RootIndex);
    currentBox = touched;
    currentRoot = boxRootWidgets[k];
    currentShadowRoot = boxShadowRootWidgets[k];
    currentInitRoot = boxInitRootWidgets[k];
    // A piece flying back to the tray has this flag off until its animation ends, and cannot be
    // picked up.
    if (!currentRoot->IsPermitClick) {
        currentRoot = currentShadowRoot = currentInitRoot = nullptr;
        currentBox = nullptr;
        return;
    }
    // The board entries are freed at pickup, so the piece no longer occupies its old cells while
    // it is dragged; IsSet keeps its old value until the release.
    currentRoot->RemoveLastPosition(boardInfos);

    Vector3 v = viewCamera->ScreenToWorldPoint(position);
    clickObject->SetPosition({v.x, v.y, 0});
    currentRoot->transform()->SetParent(clickObject, true);
    clickObject->SetPosition({v.x, v.y, -9});
    // Full size comes before the bounds are measured, since the shift below depends on them and a
    // piece in the tray is scaled by TrayScale.
    currentRoot->transform()->SetLocalScale(Vector3::One());
    engine::Bounds box = GetBound(*currentRoot);
    // Centres the piece on the finger sideways and puts its lower edge one unit above it. With the
    // touch at (2, 3), a box centre x of 1.5 and a lower edge at 2.5, the shift is (0.5, 1.5) and
    // the edge ends at 4.
    Vector3 shift{v.x - box.center.x, v.y + 1 - box.Min().y, -9 - box.center.z};
    currentRoot->transform()->SetPosition(currentRoot->transform()->Position() + shift);

    Play(PickUpShape);
    SetColorBlock(false);
    if (currentRoot->IsSet && currentInitRoot) ShowAt(currentShadowRoot, currentInitRoot->transform()->Position(), false);
}

void PuzzleCtrl::OnMouseDrag(Vector3 position, int /*fingerId*/) {
    if (Ignores() || !currentRoot) return;
    IsMouseDrag = true;
    Vector3 v = viewCamera->ScreenToWorldPoint(position);
    clickObject->SetPosition({v.x, v.y, -9});
    if (currentRoot->BoxWidgets.empty() || !currentRoot->BoxWidgets.front()) return;
    // The first tile stands for the whole piece. Its position is taken into the controller's local
    // space, the space in which the preview and dropped pieces are placed.
    Vector3 anchor = transform()->InverseTransformPoint(currentRoot->BoxWidgets.front()->transform()->Position());
    Vector2Int q = Board().WorldToPuzzle(anchor);
    // The preview stays until the anchor is more than two cells away on either axis: from a last
    // place of (3, 4), moving to (5, 4) keeps it and (6, 4) forgets it.
    if (lastFixedShadowPoint && (std::abs(q.x - lastFixedShadowPoint->x) > 2 || std::abs(q.y - lastFixedShadowPoint->y) > 2))
        ForgetPreview();
    // An invalid cell changes nothing here, so the last valid place stays remembered for the
    // release.
    if (currentRoot->IsValidPosition(boardInfos, q) && currentShadowRoot) {
        lastFixedShadowPoint = q;
        Vector3 at = Board().PuzzleToWorld(q);
        currentShadowRoot->transform()->SetLocalPosition({at.x, at.y, -2});
        currentShadowRoot->transform()->SetLocalScale(Vector3::One());
        currentShadowRoot->gameObject()->SetActive(true);
    }
}

void PuzzleCtrl::OnMouseUp(Vector3 /*position*/, int /*fingerId*/) {
    if (Ignores()) return;
    if (!currentRoot) {
        // A hint took the held piece from the hand: the finger's release still counts.
        if (std::exchange(handTakenByHint_, false)) onMouseCount(++moveCount);
        return;
    }
    // Counted before the drop is judged, so the clear event already includes this move.
    ++moveCount;
    LetGo();

    // A hint may have filled the preview's place since it was shown.
    if (lastFixedShadowPoint && IsMouseDrag && currentRoot->IsValidPosition(boardInfos, *lastFixedShadowPoint)) {
        currentRoot->SetValidPosition(boardInfos, *lastFixedShadowPoint);
        Vector3 at = Board().PuzzleToWorld(*lastFixedShadowPoint);
        currentRoot->transform()->SetLocalPosition({at.x, at.y, -2});
        currentRoot->transform()->SetLocalScale(Vector3::One());
        currentRoot->IsSet = true;
        Play(DropShapeToBoard);
        ReportClearIfDone();
    } else {
        if (currentInitRoot) OnMouseUpAnimation(currentInitRoot, currentRoot, TrayScale(), 0.2f, nullptr);
        Play(ReturnShape);
        currentRoot->IsSet = false;
    }
    currentBox = nullptr;
    currentRoot = nullptr;
    onMouseCount(moveCount);
}

void PuzzleCtrl::ForgetPreview() {
    if (currentInitRoot) ShowAt(currentShadowRoot, currentInitRoot->transform()->Position(), false);
    lastFixedShadowPoint.reset();
}

// Needs a held piece, and leaves currentRoot set: the callers still use it or clear it themselves.
void PuzzleCtrl::LetGo() {
    if (currentShadowRoot) {
        currentShadowRoot->gameObject()->SetActive(false);
        currentShadowRoot->transform()->SetParent(transform(), true);
    }
    currentRoot->transform()->SetParent(transform(), true);
    clickObject->SetPosition(Vector3::Zero());
}

// A drop can complete the board while a hint is still fading in; the hint's own test
// must not report the same clear again.
void PuzzleCtrl::ReportClearIfDone() {
    if (clearReported_ || !IsCleared() || onPuzzleClear.Empty()) return;
    clearReported_ = true;
    onPuzzleClear(moveCount);
    IsLocked = true;
    StopHintAnimation();
}

// Compares each entry's occupant with its target; a single mismatch is enough to say no, and an
// empty list counts as cleared.
bool PuzzleCtrl::IsCleared() const {
    for (const auto& r : boardInfos)
        if (r.index != r.targetIndex) return false;
    return true;
}

// Does not free the board entries; callers do that with RemoveLastPosition. Without a slot the
// piece stays where it is but is no longer set.
void PuzzleCtrl::ReturnToSlot(BoxRootWidgetHandler* piece) {
    size_t k = static_cast<size_t>(piece->RootIndex);
    if (k < boxInitRootWidgets.size() && boxInitRootWidgets[k]) OnMouseUpAnimation(boxInitRootWidgets[k], piece, TrayScale(), 0.2f, nullptr);
    piece->IsSet = false;
}

void PuzzleCtrl::OnMouseUpAnimation(BoxRootWidgetHandler* slot, BoxRootWidgetHandler* piece, float scale, float time,
                                    std::function<void()> callback) {
    engine::Transform* t = piece->transform();
    // An earlier flight is finished first, because its end sets IsPermitClick again and would undo
    // the change below if it came later.
    engine::Tweens::Complete(t);
    Vector3 target = slot->transform()->LocalPosition();
    piece->IsPermitClick = false;
    // Tied to the piece's transform, so that a hint's Kill or the next Complete on that transform
    // reaches this flight.
    engine::TweenSequence::Create()
        .Append(engine::DOLocalMove(t, {target.x, target.y, -2}, time))
        .Join(engine::DOScale(t, scale, time))
        .SetTarget(t)
        .OnComplete([this, piece, callback = std::move(callback)] {
            piece->IsPermitClick = true;
            SetColorBlock(true);
            if (callback) callback();
        });
}

}  // namespace puzzle
