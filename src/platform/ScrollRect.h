#pragma once
// ScrollRect: moves a content rectangle inside a viewport by dragging, with inertia
// after release and an elastic pull back when the content is dragged past its ends.
// The pointer layer calls the drag operations with screen points; code may also set
// the normalised position. All motion runs in real time.
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/EventHandlers.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace engine {

class RectTransform;

class ScrollRect : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* Content() const { return content_.Get(); }
    void SetContent(RectTransform* content) { content_ = content; }
    // The visible window; this object's own rectangle when none is set.
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* viewport) { viewport_ = viewport; }

    bool Horizontal() const { return horizontal_; }
    void SetHorizontal(bool value) { horizontal_ = value; }
    bool Vertical() const { return vertical_; }
    void SetVertical(bool value) { vertical_ = value; }
    MovementType GetMovementType() const { return movement_; }
    void SetMovementType(MovementType type) { movement_ = type; }
    float Elasticity() const { return elasticity_; }
    void SetElasticity(float seconds) { elasticity_ = seconds > 0.001f ? seconds : 0.001f; }
    bool Inertia() const { return inertia_; }
    void SetInertia(bool value) { inertia_ = value; }
    // Fraction of the velocity left after one second.
    float DecelerationRate() const { return decelerationRate_; }
    void SetDecelerationRate(float rate) { decelerationRate_ = Mathf::Clamp01(rate); }

    Vector2 Velocity() const { return velocity_; }
    void SetVelocity(Vector2 velocity) { velocity_ = velocity; }
    void StopMovement() { velocity_ = {}; }
    bool IsDragging() const { return dragging_; }

    // 0..1 per axis: x 0 = left edge shown, y 0 = bottom edge shown (1 = top).
    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y);

    // A drag by screen points in pixels, origin bottom left; the event system's drag
    // events come here.
    void BeginDragAt(Vector2 screenPoint);
    void DragTo(Vector2 screenPoint);
    void EndDrag();
    void OnBeginDrag(PointerEventData& eventData) override { BeginDragAt(eventData.position); }
    void OnDrag(PointerEventData& eventData) override { DragTo(eventData.position); }
    void OnEndDrag(PointerEventData&) override { EndDrag(); }

    void LateUpdate() override;
    void OnDisable() override;

    // Raised when the content moved, with the normalised position.
    Event<Vector2> OnValueChanged;

private:
    struct Extents {
        Rect content;   // in the viewport's local space
        Rect viewport;
    };
    bool GetExtents(Extents& out) const;
    Vector2 LocalPoint(Vector2 screenPoint) const;
    // How far the content must move to sit inside the viewport after moving by delta.
    Vector2 OffsetFor(const Extents& e, Vector2 delta) const;
    void MoveContentTo(Vector2 anchoredPosition);
    Vector2 ContentPosition() const;

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = false;
    bool vertical_ = true;
    MovementType movement_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    Vector2 velocity_;
    bool dragging_ = false;
    Vector2 dragStartPointer_;
    Vector2 dragStartContent_;
    Vector2 previousPosition_;
    bool hasPrevious_ = false;
};

}  // namespace engine
