#include "platform/LayoutElement.h"

#include "platform/GameObject.h"
#include "platform/HorizontalLayoutGroup.h"
#include "platform/Transform.h"

namespace engine {

void LayoutElement::SetPreferredWidth(float width) {
    if (width == preferredWidth_) return;
    preferredWidth_ = width;
    RelayoutGroup();
}

void LayoutElement::SetPreferredHeight(float height) {
    if (height == preferredHeight_) return;
    preferredHeight_ = height;
    RelayoutGroup();
}

void LayoutElement::RelayoutGroup() {
    Transform* parent = transform()->Parent();
    auto* group = parent ? parent->GetComponent<HorizontalLayoutGroup>() : nullptr;
    if (group && group->IsActiveAndEnabled()) group->Relayout();
}

}  // namespace engine
