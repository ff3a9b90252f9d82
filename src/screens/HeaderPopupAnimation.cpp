/*
 * Runs the shared popup animation and the header's fade side by side, then waits out their common
 * duration.
 */
#include "screens/HeaderPopupAnimation.h"

#include "framework/GTemplateDefine.h"
#include "platform/CanvasGroup.h"
#include "platform/Sequence.h"
#include "platform/Tween.h"
#include "ui/GAnimationUtility.h"
#include "ui/GState.h"

namespace screens {

namespace {

constexpr float kDuration = GTemplateDefine::POPUP_ANIMATION_DURATION;

}  // namespace

// The header is taken by value because the coroutine still needs it after the caller has returned.
engine::Sequence HeaderPopupAnimation::IEPlay(GState* state, engine::Ref<engine::CanvasGroup> header, bool show) {
    if (show) GAnimationUtility::Popup::Show(state, kDuration, GTemplateDefine::POPUP_ENTER_SCALE);
    else GAnimationUtility::Popup::Hide(state, kDuration, GTemplateDefine::POPUP_HIDE_SCALE);
    if (engine::CanvasGroup* group = header.Get()) {
        // An interrupted fade is stopped and the alpha put at its starting end, so each run covers
        // the full range.
        engine::Tweens::Kill(group);
        group->SetAlpha(show ? 0.f : 1.f);
        engine::DOFade(group, show ? 1.f : 0.f, kDuration).SetRealtime();
    }
    // Waits even without a header, since the popup's own animation takes as long.
    co_await engine::WaitForSecondsRealtime(kDuration);
}

void HeaderPopupAnimation::Add(GState& state, engine::Ref<engine::CanvasGroup> header) {
    state.SetAnimation("IEEnter", [header](GState& s) { return IEPlay(&s, header, true); });
    state.SetAnimation("IEHide", [header](GState& s) { return IEPlay(&s, header, false); });
}

}  // namespace screens
