/*
 * Fades and scales popups in and out. Show and Hide start the same IEPlay coroutine with opposite
 * directions, and Find supplies the shield, content and group it animates. AddDefaultAnimations
 * stores this as a state's "IEEnter" and "IEHide" animations through IEDefault, while ResetView
 * stops running tweens and puts the parts back to full size and opacity. IEPlay holds a
 * GInputBlocker block from start to finish.
 */
#include "ui/GAnimationUtility.h"

#include "framework/GTemplateDefine.h"
#include "framework/GUpdateManager.h"
#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/Tween.h"
#include "ui/GInputBlocker.h"
#include "ui/GShield.h"
#include "ui/GState.h"

namespace {

// Each field may be null on its own, and users check each one before touching it: content without
// a CanvasGroup is still scaled, only not faded.
struct PopupParts {
    GShield* shield = nullptr;
    engine::Transform* content = nullptr;
    engine::CanvasGroup* contentGroup = nullptr;
};

PopupParts Find(GState* state, GShield* customShield, bool includeLentShield) {
    PopupParts parts;
    engine::Canvas* canvas = state ? state->Canvas() : nullptr;
    if (!canvas) return parts;
    // A custom shield is expected to be the canvas's child 0, which moves the content to child 1.
    // Without one the content is child 0.
    int contentIndex = customShield ? 1 : 0;
    if (customShield) {
        parts.shield = customShield;
    } else if (includeLentShield) {
        if (auto* lent = state->GetComponent<GShieldData>()) parts.shield = lent->Shield.Get();
    }
    engine::Transform* root = canvas->transform();
    if (root->ChildCount() > contentIndex) {
        parts.content = root->GetChild(contentIndex);
        parts.contentGroup = parts.content->gameObject()->GetComponent<engine::CanvasGroup>();
    }
    return parts;
}

engine::CanvasGroup* GroupOf(GShield* shield) { return shield ? shield->CanvasGroup.Get() : nullptr; }

// Show and Hide only start the animation on the update manager. The wait gives the caller a
// sequence that lasts as long as the tweens, in real time like them.
engine::Sequence IEDefault(GState* state, GShield* customShield, float duration, float scaleValue, bool show) {
    engine::Ref<GShield> shield = customShield;
    if (show) GAnimationUtility::Popup::Show(state, duration, scaleValue, shield.Get());
    else GAnimationUtility::Popup::Hide(state, duration, scaleValue, shield.Get());
    co_await engine::WaitForSecondsRealtime(duration);
}

}  // namespace

// Runs on the update manager and not on the popup, so that the coroutine does not depend on the
// popup and can reach its UnBlock. Without a manager nothing plays and the handle is empty.
engine::SequenceHandle GAnimationUtility::Popup::Show(GState* state, float duration, float scaleValue, GShield* customShield) {
    GUpdateManager* host = GUpdateManager::Instance();
    return host ? host->StartCoroutine(IEPlay(state, duration, scaleValue, customShield, true)) : engine::SequenceHandle{};
}

engine::SequenceHandle GAnimationUtility::Popup::Hide(GState* state, float duration, float scaleValue, GShield* customShield) {
    GUpdateManager* host = GUpdateManager::Instance();
    return host ? host->StartCoroutine(IEPlay(state, duration, scaleValue, customShield, false)) : engine::SequenceHandle{};
}

engine::Sequence GAnimationUtility::IEPlay(GState* state, float duration, float scaleValue, GShield* customShield, bool show) {
    GInputBlocker::Block();
    PopupParts parts = Find(state, customShield, true);
    float from = show ? 0.f : 1.f;
    float to = show ? 1.f : 0.f;
    engine::Tween shieldFade, scale, contentFade;
    if (engine::CanvasGroup* group = GroupOf(parts.shield)) {
        // Whatever still runs on the group is stopped first; otherwise a hide started during a
        // show would have two tweens pulling the alpha in opposite directions.
        engine::Tweens::Kill(group);
        group->SetAlpha(from);
        shieldFade = engine::DOFade(group, to, duration).SetRealtime();
    }
    // A negative scaleValue leaves the scale alone and only fades. With 0.8, showing goes from 0.8
    // to 1 and hiding from 1 to 0.8.
    if (parts.content && scaleValue >= 0) {
        engine::Tweens::Kill(parts.content);
        parts.content->SetLocalScale(engine::Vector3::One() * (show ? scaleValue : 1.f));
        scale = engine::DOScale(parts.content, show ? 1.f : scaleValue, duration).SetRealtime();
    }
    if (parts.contentGroup) {
        engine::Tweens::Kill(parts.contentGroup);
        parts.contentGroup->SetAlpha(from);
        contentFade = engine::DOFade(parts.contentGroup, to, duration).SetRealtime();
    }
    // The tweens were all started above and run together, so awaiting them one after another takes
    // about one duration, not three.
    co_await shieldFade;
    co_await scale;
    co_await contentFade;
    GInputBlocker::UnBlock();
}

// Looks the parts up without the lent shield, so only a shield passed in here gets its alpha
// reset.
void GAnimationUtility::Popup::ResetView(GState* state, GShield* customShield) {
    PopupParts parts = Find(state, customShield, false);
    if (engine::CanvasGroup* group = GroupOf(customShield)) {
        engine::Tweens::Kill(group);
        group->SetAlpha(1);
    }
    if (parts.content) {
        engine::Tweens::Kill(parts.content);
        parts.content->SetLocalScale(engine::Vector3::One());
    }
    if (parts.contentGroup) {
        engine::Tweens::Kill(parts.contentGroup);
        parts.contentGroup->SetAlpha(1);
    }
}

void GAnimationUtility::Popup::AddDefaultAnimations(GState& state, GShield* customShield, float duration) {
    // The animations run long after this call returns, so they capture a Ref and fetch the pointer
    // from it each time they start.
    engine::Ref<GShield> shield = customShield;
    state.SetAnimation("IEEnter", [shield, duration](GState& s) {
        return IEDefault(&s, shield.Get(), duration, GTemplateDefine::POPUP_ENTER_SCALE, true);
    });
    state.SetAnimation("IEHide", [shield, duration](GState& s) {
        return IEDefault(&s, shield.Get(), duration, GTemplateDefine::POPUP_HIDE_SCALE, false);
    });
}
