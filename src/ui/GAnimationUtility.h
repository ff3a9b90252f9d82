#pragma once
// The popup enter and close animations every popup shares: the dimming shield fades in or
// out while the content root (the canvas's first child, or its second when the popup
// brings its own shield) grows from slightly larger, or shrinks a little, and fades.
// A negative scale value leaves the content's scale alone. Everything runs in real time.
#include "framework/GTemplateDefine.h"
#include "platform/Sequence.h"

class GShield;
class GState;

class GAnimationUtility {
public:
    class Popup {
    public:
        static engine::SequenceHandle Show(GState* state, float duration, float scaleValue, GShield* customShield = nullptr);
        static engine::SequenceHandle Hide(GState* state, float duration, float scaleValue, GShield* customShield = nullptr);
        static void ResetView(GState* state, GShield* customShield = nullptr);

        // Gives a popup its "IEEnter" and "IEHide": the shared animations, then a wait of
        // the same length.
        static void AddDefaultAnimations(GState& state, GShield* customShield = nullptr,
                                         float duration = GTemplateDefine::POPUP_ANIMATION_DURATION);
    };

private:
    static engine::Sequence IEPlay(GState* state, float duration, float scaleValue, GShield* customShield, bool show);
};
