// Hints (a piece flies home for good) and the restart.
#include <algorithm>

#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/Tween.h"
#include "puzzle/BoxRootWidgetHandler.h"
#include "puzzle/BoxWidgetHandler.h"
#include "puzzle/Coordinate.h"
#include "puzzle/PuzzleCtrl.h"
#include "ui/GAudio.h"
#include "ui/GInputBlocker.h"

namespace puzzle {

using engine::Vector2Int;
using engine::Vector3;

namespace {

BlockCoordinate& Board() { return *BlocksCoordinate::coordinate()->coordinate(); }

}  // namespace

int PuzzleCtrl::FindHint() const {
    for (size_t i = 0; i < boxHintRootWidgets.size(); ++i) {
        const BoxRootWidgetHandler* h = boxHintRootWidgets[i];
        if (!h || h->UsedHint || h->Points.empty()) continue;
        int at = FindBoardInfo(boardInfos, h->Points.front());
        if (at < 0) return -1;
        int occupant = boardInfos[static_cast<size_t>(at)].index;
        if (occupant < 0) return static_cast<int>(i);
        std::vector<int> home, covered;
        for (Vector2Int p : h->Points) home.push_back(Board().PuzzleToIndex(p));
        for (const auto& r : boardInfos)
            if (r.index == occupant) covered.push_back(Board().PuzzleToIndex(r.point));
        std::sort(home.begin(), home.end());
        std::sort(covered.begin(), covered.end());
        if (home != covered) return static_cast<int>(i);
    }
    return -1;
}

bool PuzzleCtrl::UseHint() {
    int k = FindHint();
    if (k < 0) return false;
    if (auto* audio = GAudio::Instance()) audio->PlaySfx(Hint, 1, 1);
    StartCoroutine(IEHint(k));
    return true;
}

engine::Sequence PuzzleCtrl::IEHint(int k) {
    GInputBlockHold block;  // for as long as the hint runs, also when it is cut short
    block.Hold();
    BoxRootWidgetHandler* h = boxHintRootWidgets[static_cast<size_t>(k)];
    BoxRootWidgetHandler* p = boxRootWidgets[static_cast<size_t>(k)];
    h->UsedHint = true;
    // A piece in the player's hand is taken from it: otherwise the finger's release would
    // carry the fixed piece off its home while the board still counts it there.
    if (p == currentRoot) {
        LetGo();
        currentRoot = nullptr;
        currentBox = nullptr;
        lastFixedShadowPoint.reset();
        handTakenByHint_ = true;
    }

    // Whatever lies on the home goes back to the tray.
    auto sendBackIntruders = [this, h] {
        std::vector<int> intruders;
        for (Vector2Int cell : h->Points)
            if (int at = FindBoardInfo(boardInfos, cell); at >= 0) {
                int occupant = boardInfos[static_cast<size_t>(at)].index;
                if (occupant >= 0 && std::find(intruders.begin(), intruders.end(), occupant) == intruders.end())
                    intruders.push_back(occupant);
            }
        for (int o : intruders) {
            BoxRootWidgetHandler* piece = boxRootWidgets[static_cast<size_t>(o)];
            ReturnToSlot(piece);
            piece->RemoveLastPosition(boardInfos);
        }
    };
    sendBackIntruders();

    // The flight home prevails over a return, started just above or by an earlier
    // release, whose end would have allowed the piece to be picked up again.
    engine::Tweens::Kill(p->transform());
    p->IsPermitClick = true;
    Vector3 target = Board().PuzzleToWorld(h->Points.front());
    if (p->IsSet) {
        p->IsSet = false;
        p->RemoveLastPosition(boardInfos);
    }
    engine::DOLocalMove(p->transform(), {target.x, target.y, -2}, 0.2f);
    engine::DOScale(p->transform(), 1.f, 0.2f);
    co_await engine::WaitForSeconds(0.2f);

    // A piece held before the hint may have been let go on the home during the flight.
    sendBackIntruders();
    p->IsSet = true;
    p->SetValidPosition(boardInfos, h->Points.front());
    // The piece in the player's hand must not promise a drop where the hinted piece now lies.
    if (currentRoot && lastFixedShadowPoint && !currentRoot->IsValidPosition(boardInfos, *lastFixedShadowPoint)) ForgetPreview();
    p->DisableCollider();
    std::vector<engine::SpriteRenderer*> outlines;
    for (auto* sub : p->SubBoxWidgets)
        if (sub)
            for (auto* edge : sub->Outlines)
                if (edge->gameObject()->ActiveInHierarchy()) outlines.push_back(edge);
    for (auto* edge : outlines) engine::DOFade(edge, 0.f, 0.3f);
    co_await engine::WaitForSeconds(0.3f);

    for (auto* sub : p->SubBoxWidgets)
        if (sub)
            for (auto* edge : sub->Outlines) edge->gameObject()->SetActive(false);
    ReportClearIfDone();
}

void PuzzleCtrl::UseReply() {
    for (size_t i = 0; i < boxRootWidgets.size(); ++i) {
        BoxRootWidgetHandler* piece = boxRootWidgets[i];
        // The piece in the player's hand left its cells when it was picked up; its release decides.
        if (!piece || !piece->IsSet || piece == currentRoot) continue;
        bool hinted = i < boxHintRootWidgets.size() && boxHintRootWidgets[i] && boxHintRootWidgets[i]->UsedHint;
        if (hinted) continue;
        piece->RemoveLastPosition(boardInfos);
        ReturnToSlot(piece);
    }
}

void PuzzleCtrl::StopHintAnimation() {
    for (auto* h : boxHintRootWidgets)
        if (h) h->gameObject()->SetActive(false);
}

}  // namespace puzzle
