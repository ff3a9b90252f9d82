#pragma once
// The splash advertisement's cover: a full-screen canvas whose group fades in before the
// interstitial opens. Made once, on first use, from the template "Prefabs/Core/SplashAd",
// and kept for the run.
#include "platform/Component.h"

namespace engine {
class CanvasGroup;
}

class GSplashAdVisual : public engine::Behaviour {
public:
    engine::CanvasGroup* Group() const { return group_; }

    void Awake() override;

    // The template at GTemplateDefine::SPLASH_AD_VISUAL_PATH.
    static void RegisterTemplate();

private:
    engine::CanvasGroup* group_ = nullptr;
};
