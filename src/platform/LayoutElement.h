#pragma once
// LayoutElement: the width and height a layout group gives the element it sits on; -1
// leaves that axis to the element's own rectangle. Changing a preferred size lays the
// group above out again at once, so a tween on it moves the neighbours in the same frame.
#include "platform/Component.h"

namespace engine {

class LayoutElement : public Behaviour {
public:
    float PreferredWidth() const { return preferredWidth_; }
    void SetPreferredWidth(float width);
    float PreferredHeight() const { return preferredHeight_; }
    void SetPreferredHeight(float height);

    void OnEnable() override { RelayoutGroup(); }
    void OnDisable() override { RelayoutGroup(); }

private:
    void RelayoutGroup();
    float preferredWidth_ = -1;
    float preferredHeight_ = -1;
};

}  // namespace engine
