#pragma once
// Mask: clips everything below it to its rectangle (the viewport of a scroll view). The
// clip is the rectangle's box on screen; pointer hits outside it are ignored too.
#include "platform/Component.h"
#include "platform/Math.h"

namespace engine {

class RectTransform;

class Mask : public Behaviour {
public:
    // Whether the graphic on the mask's own object draws (it is never clipped by itself).
    bool ShowMaskGraphic() const { return showMaskGraphic_; }
    void SetShowMaskGraphic(bool value) { showMaskGraphic_ = value; }
    RectTransform* rectTransform() const;
    // Whether a world point lies inside the mask's rectangle.
    bool Contains(Vector3 worldPoint) const;

private:
    bool showMaskGraphic_ = true;
};

}  // namespace engine
