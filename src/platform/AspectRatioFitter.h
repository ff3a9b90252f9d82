#pragma once
// AspectRatioFitter: keeps its rectangle at one aspect ratio (width / height) inside the
// parent's rectangle, centred: FitInParent is the largest such rectangle inside the
// parent, EnvelopeParent the smallest that covers it (a backdrop that must not stretch).
// It follows the parent once per frame, after the updates, and at once when enabled.
#include "platform/Component.h"

namespace engine {

class AspectRatioFitter : public Behaviour {
public:
    enum class AspectMode { FitInParent, EnvelopeParent };

    AspectMode Mode() const { return mode_; }
    void SetMode(AspectMode mode);
    float AspectRatio() const { return aspectRatio_; }
    void SetAspectRatio(float ratio);

    void OnEnable() override { Fit(); }
    void LateUpdate() override { Fit(); }
    void Fit();

private:
    AspectMode mode_ = AspectMode::EnvelopeParent;
    float aspectRatio_ = 1;
};

}  // namespace engine
