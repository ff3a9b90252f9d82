/*
 * Computes the size that gives the rectangle its ratio and writes it as a difference from the
 * parent's size. The setters refit at once only while the component is active.
 */
#include "platform/AspectRatioFitter.h"

#include <algorithm>

#include "platform/RectTransform.h"

namespace engine {

void AspectRatioFitter::SetMode(AspectMode mode) {
    mode_ = mode;
    if (IsActiveAndEnabled()) Fit();
}

void AspectRatioFitter::SetAspectRatio(float ratio) {
    // Keeps the ratio above zero, as Fit divides by it.
    aspectRatio_ = ratio > 0.001f ? ratio : 0.001f;
    if (IsActiveAndEnabled()) Fit();
}

void AspectRatioFitter::Fit() {
    auto* rect = dynamic_cast<RectTransform*>(transform());
    auto* parent = rect ? dynamic_cast<RectTransform*>(rect->Parent()) : nullptr;
    if (!parent) return;
    Vector2 area = parent->Size();
    float byWidth = area.x / aspectRatio_;  // the height that goes with the parent's width
    // For a parent of 1080 x 1920 and ratio 1, byWidth is 1080: FitInParent gives 1080 x 1080,
    // delta (0, -840); EnvelopeParent gives 1920 x 1920, delta (840, 0).
    bool widthDecides = mode_ == AspectMode::FitInParent ? byWidth <= area.y : byWidth >= area.y;
    Vector2 size = widthDecides ? Vector2{area.x, byWidth} : Vector2{area.y * aspectRatio_, area.y};
    Vector2 delta = size - area;
    if (rect->AnchorMin() != Vector2{0, 0} || rect->AnchorMax() != Vector2{1, 1}) rect->SetAnchors({0, 0}, {1, 1});
    if (rect->SizeDelta() != delta) rect->SetSizeDelta(delta);
    if (rect->AnchoredPosition() != Vector2{}) rect->SetAnchoredPosition({});
}

}  // namespace engine
