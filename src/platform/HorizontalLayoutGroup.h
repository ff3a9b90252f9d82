#pragma once
// HorizontalLayoutGroup: lays its shown children out left to right inside its own
// rectangle, each as tall as the group and as wide as its LayoutElement's preferred width
// (its own width without one), with Spacing between them. With ChildForceExpandWidth the
// width left over is shared out equally. Children's anchors, pivots and sizes are the
// group's to set; it lays out when enabled, when an element changes and on Relayout.
#include "platform/Component.h"

namespace engine {

class HorizontalLayoutGroup : public Behaviour {
public:
    float Spacing() const { return spacing_; }
    void SetSpacing(float spacing);
    bool ChildForceExpandWidth() const { return forceExpand_; }
    void SetChildForceExpandWidth(bool value);

    void Relayout();
    void OnEnable() override { Relayout(); }

private:
    float spacing_ = 0;
    bool forceExpand_ = false;
};

}  // namespace engine
