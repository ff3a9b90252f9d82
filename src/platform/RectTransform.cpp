/*
 * Derives each rectangle's size and local position from its parent's rectangle. The anchored
 * position and size delta are the stored inputs; GetRect computes the size on request, and
 * Relayout writes the local position. Every setter ends in Relayout, which also descends into the
 * children, since their layout depends on this rectangle.
 */
#include "platform/RectTransform.h"

namespace engine {

Rect RectTransform::ParentRect() const {
    if (auto* p = dynamic_cast<const RectTransform*>(Parent())) return p->GetRect();
    return {};
}

Rect RectTransform::GetRect() const {
    Rect pr = ParentRect();
    // The anchors take a share of the parent and the delta is added: parent width 200, anchors
    // 0.25 to 0.75 and delta 10 give 110.
    Vector2 size{pr.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
                 pr.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// The point the anchored position is measured from: the pivot's place in the anchor box.
Vector2 RectTransform::AnchorReference(Rect pr) const {
    Vector2 lo{pr.x + pr.width * anchorMin_.x, pr.y + pr.height * anchorMin_.y};
    Vector2 hi{pr.x + pr.width * anchorMax_.x, pr.y + pr.height * anchorMax_.y};
    return {lo.x + (hi.x - lo.x) * pivot_.x, lo.y + (hi.y - lo.y) * pivot_.y};
}

void RectTransform::Relayout() {
    Vector2 ref = AnchorReference(ParentRect());
    // While this is set, OnLocalPositionChanged does not convert the new position back into an
    // anchored one.
    relayingOut_ = true;
    SetLocalPosition({ref.x + anchoredPosition_.x, ref.y + anchoredPosition_.y, localPosition_.z});
    relayingOut_ = false;
    for (Transform* c : Children())
        if (auto* rc = dynamic_cast<RectTransform*>(c)) rc->Relayout();
}

void RectTransform::OnLocalPositionChanged() {
    if (relayingOut_) return;
    // A direct move of the local position becomes the new anchored position, so the next Relayout
    // keeps it.
    anchoredPosition_ = Vector2{localPosition_.x, localPosition_.y} - AnchorReference(ParentRect());
}

void RectTransform::SetAnchorMin(Vector2 v) { anchorMin_ = v; Relayout(); }
void RectTransform::SetAnchorMax(Vector2 v) { anchorMax_ = v; Relayout(); }
void RectTransform::SetAnchors(Vector2 min, Vector2 max) { anchorMin_ = min; anchorMax_ = max; Relayout(); }
void RectTransform::SetPivot(Vector2 v) { pivot_ = v; Relayout(); }
void RectTransform::SetAnchoredPosition(Vector2 v) { anchoredPosition_ = v; Relayout(); }
void RectTransform::SetSizeDelta(Vector2 v) { sizeDelta_ = v; Relayout(); }

void RectTransform::SetSize(Vector2 size) {
    Rect pr = ParentRect();
    // GetRect's formula solved for the delta: a width of 110 in the example there gives back 10.
    SetSizeDelta({size.x - pr.width * (anchorMax_.x - anchorMin_.x), size.y - pr.height * (anchorMax_.y - anchorMin_.y)});
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    sizeDelta_ = {-(left + right), -(bottom + top)};
    // Puts the pivot where the margins need it: left 10, right 30 and pivot 0.5 give -10, with a
    // width delta of -40. In a parent 200 wide the rectangle spans 10 to 170.
    anchoredPosition_ = {left * (1 - pivot_.x) - right * pivot_.x, bottom * (1 - pivot_.y) - top * pivot_.y};
    Relayout();
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    Rect r = GetRect();
    out[0] = TransformPoint({r.x, r.y, 0});
    out[1] = TransformPoint({r.x, r.y + r.height, 0});
    out[2] = TransformPoint({r.x + r.width, r.y + r.height, 0});
    out[3] = TransformPoint({r.x + r.width, r.y, 0});
}

}  // namespace engine
