/*
 * Turns drags, leftover velocity and the scroll limits into one anchored position for the content.
 * GetExtents measures content and viewport in the viewport's space, OffsetFor tells how far a
 * planned position breaks the limits, and MoveContentTo applies the result on the enabled axes.
 * During a drag DragTo moves the content while LateUpdate samples its speed; after EndDrag,
 * LateUpdate spends that speed and pulls an elastic list back. LateUpdate also raises
 * OnValueChanged, at most once a call, whichever method moved the content.
 */
#include "platform/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Time.h"

namespace engine {
namespace {

float& Axis(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Min(const Rect& r, int axis) { return axis == 0 ? r.x : r.y; }
float Size(const Rect& r, int axis) { return axis == 0 ? r.width : r.height; }

// A critically damped approach to target that never overshoots.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    if (dt <= 0) return current;
    // velocity carries over between calls, so the caller keeps one per axis. From rest at 0
    // towards 100, with smoothTime 0.1 and dt 0.05, x is 1 and decay about 0.368: the step lands
    // near 26 with a velocity near 737.
    float omega = 2.f / smoothTime;
    float x = omega * dt;
    float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True when the step reached or passed the target from either side; it then lands exactly
    // there and stops.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = 0;
    }
    return output;
}

// Dragging past an end moves the content less and less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    // k stays below 1, so the result stays within viewSize. In a window of 100, an overshoot of
    // 100 gives about 35 and one of 200 about 52.
    float k = 1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1);
    return k * viewSize * (overStretching < 0 ? -1.f : 1.f);
}

}  // namespace

RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* v = viewport_.Get()) return v;
    return dynamic_cast<RectTransform*>(transform());
}

bool ScrollRect::GetExtents(Extents& out) const {
    RectTransform* content = content_.Get();
    RectTransform* view = Viewport();
    if (!content || !view) return false;
    out.viewport = view->GetRect();
    Vector3 corners[4];
    content->GetWorldCorners(corners);
    Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (Vector3 c : corners) {
        Vector3 p = view->InverseTransformPoint(c);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    out.content = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    // Content smaller than the window behaves as if it filled it around its pivot.
    Vector2 pivot = content->Pivot();
    for (int axis = 0; axis < 2; ++axis) {
        // Content 60 high in a window of 100, with its pivot at the top, has an excess of 40: y
        // drops by 40 and the top edge stays, so OffsetFor lines that edge up with the window's
        // top.
        float excess = Size(out.viewport, axis) - Size(out.content, axis);
        if (excess <= 0) continue;
        if (axis == 0) { out.content.x -= excess * pivot.x; out.content.width += excess; }
        else { out.content.y -= excess * pivot.y; out.content.height += excess; }
    }
    return true;
}

Vector2 ScrollRect::OffsetFor(const Extents& e, Vector2 delta) const {
    Vector2 offset;
    if (movement_ == MovementType::Unrestricted) return offset;
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal_ : vertical_)) continue;
        float lo = Min(e.content, axis) + Axis(delta, axis);
        float hi = lo + Size(e.content, axis);
        // One correction per axis is enough, as GetExtents has made the content at least as big as
        // the viewport.
        float vlo = Min(e.viewport, axis), vhi = vlo + Size(e.viewport, axis);
        if (lo > vlo) Axis(offset, axis) = vlo - lo;
        else if (hi < vhi) Axis(offset, axis) = vhi - hi;
    }
    return offset;
}

Vector2 ScrollRect::ContentPosition() const {
    RectTransform* content = content_.Get();
    return content ? content->AnchoredPosition() : Vector2{};
}

void ScrollRect::MoveContentTo(Vector2 position) {
    RectTransform* content = content_.Get();
    if (!content) return;
    Vector2 current = content->AnchoredPosition();
    if (!horizontal_) position.x = current.x;
    if (!vertical_) position.y = current.y;
    if (position != current) content->SetAnchoredPosition(position);
}

Vector2 ScrollRect::LocalPoint(Vector2 screenPoint) const {
    Canvas* canvas = GetComponentInParent<Canvas>();
    Vector3 world = canvas ? canvas->ScreenToWorldPoint(screenPoint) : Vector3(screenPoint);
    // Measured in the viewport, which stays put while the content moves; measuring in the content
    // would feed its own motion back into the drag.
    RectTransform* view = Viewport();
    return view ? Vector2(view->InverseTransformPoint(world)) : screenPoint;
}

void ScrollRect::BeginDragAt(Vector2 screenPoint) {
    if (!IsActiveAndEnabled() || !content_) return;
    dragging_ = true;
    velocity_ = {};
    dragStartPointer_ = LocalPoint(screenPoint);
    dragStartContent_ = ContentPosition();
}

void ScrollRect::DragTo(Vector2 screenPoint) {
    if (!dragging_) return;
    // Computed from where the drag began, not from the last event, so that the rubber band's
    // shortening does not build up from event to event.
    Vector2 position = dragStartContent_ + (LocalPoint(screenPoint) - dragStartPointer_);
    Extents e;
    if (!GetExtents(e)) return;
    Vector2 offset = OffsetFor(e, position - ContentPosition());
    // Clamp first; an elastic list then gives back part of the pull past its end.
    position += offset;
    if (movement_ == MovementType::Elastic)
        for (int axis = 0; axis < 2; ++axis)
            if (Axis(offset, axis) != 0) Axis(position, axis) -= RubberDelta(Axis(offset, axis), Size(e.viewport, axis));
    MoveContentTo(position);
}

void ScrollRect::EndDrag() { dragging_ = false; }

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::LateUpdate() {
    Extents e;
    if (!GetExtents(e)) return;
    float dt = Time::UnscaledDeltaTime();
    Vector2 offset = OffsetFor(e, {});
    if (!dragging_ && (offset != Vector2{} || velocity_ != Vector2{})) {
        Vector2 start = ContentPosition();
        Vector2 position = start;
        for (int axis = 0; axis < 2; ++axis) {
            float& v = Axis(velocity_, axis);
            // An overstretched axis springs back even when inertia is off.
            if (movement_ == MovementType::Elastic && Axis(offset, axis) != 0) {
                Axis(position, axis) = SmoothDamp(Axis(position, axis), Axis(position, axis) + Axis(offset, axis), v,
                                                  elasticity_, dt);
                if (std::fabs(v) < 1) v = 0;
            } else if (inertia_) {
                // The power makes the decay independent of the frame rate: at the default 0.135, a
                // speed of 1000 falls to about 367 in half a second. Speeds under 1 are cut to 0
                // so that the motion comes to rest.
                v *= std::pow(decelerationRate_, dt);
                if (std::fabs(v) < 1) v = 0;
                Axis(position, axis) += v * dt;
            } else {
                v = 0;
            }
        }
        // e was measured before the move, so the limits are tested with the distance from start.
        if (movement_ == MovementType::Clamped) position += OffsetFor(e, position - start);
        MoveContentTo(position);
    }
    Vector2 now = ContentPosition();
    // Blends in the latest speed, 20% of it at a dt of 0.02, which evens out jerky events. While
    // the pointer rests the speed fades, so a release after a pause does not fling the content.
    if (dragging_ && inertia_ && dt > 0)
        velocity_ = Vector2::Lerp(velocity_, (now - previousPosition_) / dt, std::min(1.f, dt * 10));
    if (!hasPrevious_ || now != previousPosition_) {
        previousPosition_ = now;
        hasPrevious_ = true;
        OnValueChanged(NormalizedPosition());
    }
}

Vector2 ScrollRect::NormalizedPosition() const {
    Extents e;
    Vector2 result;
    if (!GetExtents(e)) return result;
    for (int axis = 0; axis < 2; ++axis) {
        float hidden = Size(e.content, axis) - Size(e.viewport, axis);
        // Content 300 high in a window of 100 hides 200; with its bottom 50 below the window's,
        // the result is 50 / 200 = 0.25. Content that fits gives 0.
        float value = hidden > 0 ? (Min(e.viewport, axis) - Min(e.content, axis)) / hidden : 0.f;
        Axis(result, axis) = value;
    }
    return result;
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    Extents e;
    if (!GetExtents(e)) return;
    Vector2 position = ContentPosition();
    for (int axis = 0; axis < 2; ++axis) {
        float hidden = Size(e.content, axis) - Size(e.viewport, axis);
        // The inverse of NormalizedPosition: target is where the content's lower edge belongs, and
        // the content shifts by the difference.
        float target = Min(e.viewport, axis) - Axis(value, axis) * std::max(hidden, 0.f);
        Axis(position, axis) += target - Min(e.content, axis);
    }
    MoveContentTo(position);
}

void ScrollRect::SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({NormalizedPosition().x, y}); }

}  // namespace engine
