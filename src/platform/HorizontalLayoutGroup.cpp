/*
 * Places the active RectTransform children side by side from the left edge in two passes. The
 * first adds up their widths and counts them, which fixes the share of spare width; the second
 * writes each child's rectangle. The setters re-run this only on an active, enabled group, as
 * enabling lays it out anyway.
 */
#include "platform/HorizontalLayoutGroup.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/LayoutElement.h"
#include "platform/RectTransform.h"

namespace engine {

namespace {

RectTransform* LaidOut(Transform* child) {
    auto* rect = dynamic_cast<RectTransform*>(child);
    return rect && rect->gameObject()->ActiveSelf() ? rect : nullptr;
}

float WidthOf(RectTransform* rect) {
    auto* element = rect->GetComponent<LayoutElement>();
    // A negative preferred width counts as unset; 0 is a real width.
    if (element && element->Enabled() && element->PreferredWidth() >= 0) return element->PreferredWidth();
    return rect->Size().x;
}

}  // namespace

void HorizontalLayoutGroup::SetSpacing(float spacing) {
    spacing_ = spacing;
    if (IsActiveAndEnabled()) Relayout();
}

void HorizontalLayoutGroup::SetChildForceExpandWidth(bool value) {
    forceExpand_ = value;
    if (IsActiveAndEnabled()) Relayout();
}

void HorizontalLayoutGroup::Relayout() {
    auto* own = dynamic_cast<RectTransform*>(transform());
    if (!own) return;
    int count = 0;
    float total = 0;
    for (Transform* child : own->Children())
        if (RectTransform* rect = LaidOut(child)) {
            total += WidthOf(rect);
            ++count;
        }
    if (count == 0) return;
    Rect area = own->GetRect();
    total += spacing_ * static_cast<float>(count - 1);
    // In a group 300 wide, children of 100 and 80 with spacing 10 total 190, so each gains 55. An
    // overfull group gains 0 and runs past its right edge.
    float extra = forceExpand_ ? std::max(0.f, area.width - total) / static_cast<float>(count) : 0;
    float x = 0;
    for (Transform* child : own->Children()) {
        RectTransform* rect = LaidOut(child);
        if (!rect) continue;
        float width = WidthOf(rect) + extra;
        rect->SetAnchors({0, 0}, {0, 1});
        rect->SetPivot({0.5f, 0.5f});
        rect->SetSizeDelta({width, 0});
        rect->SetAnchoredPosition({x + width / 2, 0});
        x += width + spacing_;
    }
}

}  // namespace engine
