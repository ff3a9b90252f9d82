#pragma once
// RectTransform: the transform of interface elements. Its rectangle is laid out inside
// the parent's rectangle by anchors (normalised corners), a pivot, an anchored position
// (pivot relative to the anchor point) and a size delta.
#include "platform/Transform.h"

namespace engine {

class RectTransform : public Transform {
public:
    Vector2 AnchorMin() const { return anchorMin_; }
    Vector2 AnchorMax() const { return anchorMax_; }
    Vector2 Pivot() const { return pivot_; }
    Vector2 AnchoredPosition() const { return anchoredPosition_; }
    Vector2 SizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetSizeDelta(Vector2 v);
    // Sets the size delta so that the rectangle gets this size under the current anchors.
    void SetSize(Vector2 size);
    // Stretches to fill the parent with the given margins.
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    // The rectangle in local space: lower-left at -pivot × size.
    Rect GetRect() const;
    Vector2 Size() const { Rect r = GetRect(); return {r.width, r.height}; }
    // Corners in world space: lower-left, upper-left, upper-right, lower-right.
    void GetWorldCorners(Vector3 out[4]) const;

protected:
    void OnLocalPositionChanged() override;
    void OnParentChanged() override { Relayout(); }

private:
    Rect ParentRect() const;
    Vector2 AnchorReference(Rect parent) const;
    void Relayout();  // local position from the anchored position, then children
    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100, 100};
    bool relayingOut_ = false;
};

}  // namespace engine
