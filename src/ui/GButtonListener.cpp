/*
 * Implements the button looks: tint, sprite, scale, offset and shadow. The button calls
 * Transition, which initialises the listener once and hands the state to its DoStateTransition.
 * The animated looks first stop their running tween, then either set the value at once or start a
 * new tween through Play, so one tween at a time drives a target. Rest values are captured in
 * Initialize or taken from settings.
 */
#include "ui/GButtonListener.h"

#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Shadow.h"

namespace {
// The states a listener comes back from its pressed look in. A press selects the button,
// so an ordinary tap ends in Selected: it animates back as from Normal rather than jump.
bool AtRest(SelectionState state) {
    return state == SelectionState::Normal || state == SelectionState::Highlighted || state == SelectionState::Selected;
}
}  // namespace

// Initialising here, just before the first change, lets a listener record its target's rest values
// while they are still untouched.
void GButtonListener::Transition(SelectionState state, bool instant) {
    if (!m_Initialized) {
        m_Initialized = true;
        Initialize();
    }
    DoStateTransition(state, instant);
}

void GButtonListener::Play(engine::Tween tween) {
    tween_.Kill();
    tween_ = tween;
}

// ---- Tint ---------------------------------------------------------------------------

engine::Color GColorBlock::For(SelectionState state) const {
    engine::Color c = normalColor;
    switch (state) {
        case SelectionState::Normal: c = normalColor; break;
        case SelectionState::Highlighted: c = highlightedColor; break;
        case SelectionState::Pressed: c = pressedColor; break;
        case SelectionState::Selected: c = selectedColor; break;
        case SelectionState::Disabled: c = disabledColor; break;
    }
    float m = colorMultiplier;
    // The multiplier scales alpha too: a disabled alpha of 0.5 with a multiplier of 2 gives 1.
    return {c.r * m, c.g * m, c.b * m, c.a * m};
}

void GButtonTint::Initialize() {
    if (!TargetGraphic) TargetGraphic = GetComponent<engine::Graphic>();
}

void GButtonTint::DoStateTransition(SelectionState state, bool instant) {
    engine::Graphic* graphic = TargetGraphic.Get();
    if (!graphic) return;
    engine::Color to = Colors.For(state);
    float duration = instant ? 0.f : Colors.fadeDuration;
    // Must come before the direct set below, or a fade still running would overwrite the new
    // colour.
    Stop();
    if (duration <= 0) {
        graphic->SetColor(to);
        return;
    }
    Play(engine::Tween::To([graphic] { return graphic->GetColor(); }, [graphic](engine::Color c) { graphic->SetColor(c); },
                           to, duration)
             .SetTarget(graphic)
             .SetRealtime());
}

void GButtonTint::OnSubmit() {
    if (IsActiveAndEnabled()) StartCoroutine(IEAfterSubmit());
}

// Waits one fade, so the Pressed colour is reached, then asks the button for its state at that
// time. Going through the button moves its other listeners back as well.
engine::Sequence GButtonTint::IEAfterSubmit() {
    co_await engine::WaitForSecondsRealtime(Colors.fadeDuration);
    if (GButton* button = m_Button.Get()) button->DoStateTransition(button->currentSelectionState(), false);
}

// ---- Sprite -------------------------------------------------------------------------

void GButtonSprite::Initialize() {
    if (!TargetImage) TargetImage = GetComponent<engine::Image>();
}

void GButtonSprite::DoStateTransition(SelectionState state, bool) {
    engine::Image* image = TargetImage.Get();
    if (!image) return;
    std::shared_ptr<engine::Sprite> sprite;
    switch (state) {
        // Leaves the sprite null, which removes the override and shows the image's own sprite. A
        // state without an assigned sprite does the same.
        case SelectionState::Normal: break;
        case SelectionState::Highlighted: sprite = HighlightedSprite; break;
        case SelectionState::Pressed: sprite = PressedSprite; break;
        case SelectionState::Selected: sprite = SelectedSprite; break;
        case SelectionState::Disabled: sprite = DisabledSprite; break;
    }
    image->SetOverrideSprite(std::move(sprite));
}

// ---- Scale --------------------------------------------------------------------------

void GButtonScale::Initialize() {
    if (!Target) Target = transform();
}

void GButtonScale::DoStateTransition(SelectionState state, bool instant) {
    engine::Transform* target = Target.Get();
    if (!target) return;
    Stop();
    if (AtRest(state) && !instant) {
        Play(engine::DOScale(target, m_ScaleFrom, m_Duration).SetEase(m_Ease).SetRealtime());
        return;
    }
    // Reached by Pressed, Disabled and instant changes. With the default values a press jumps to
    // 0.95, and the release then takes 0.1 s back to 1.
    target->SetLocalScale(state == SelectionState::Pressed ? m_ScaleTo : m_ScaleFrom);
}

// ---- Offset -------------------------------------------------------------------------

void GButtonTween::Initialize() {
    // The cast gives null when the object has no RectTransform; the target then stays empty and
    // transitions do nothing.
    if (!Target) Target = dynamic_cast<engine::RectTransform*>(transform());
    // Read once, so the target has to be in its final place before the first transition.
    if (Target) rest_ = Target->AnchoredPosition();
}

void GButtonTween::DoStateTransition(SelectionState state, bool instant) {
    engine::RectTransform* target = Target.Get();
    if (!target) return;
    Stop();
    if (AtRest(state) && !instant) {
        Play(engine::DOAnchorPos(target, rest_, m_Duration).SetEase(m_Ease).SetRealtime());
        return;
    }
    // With a rest of (0, 10) and an offset of (0, -4) a press puts the target at (0, 6). The
    // offset is added to the stored rest, so repeated presses do not add up.
    target->SetAnchoredPosition(state == SelectionState::Pressed ? rest_ + m_Offset : rest_);
}

// ---- Shadow -------------------------------------------------------------------------

void GButtonShadow::Initialize() {
    if (!Target) Target = GetComponent<engine::Shadow>();
    if (!Target) return;
    activeColor_ = Target->EffectColor();
    restOffset_ = Target->EffectDistance();
    restPosition_ = Target->transform()->LocalPosition();
}

// Uses Target without a test; DoStateTransition has checked it before calling.
void GButtonShadow::SetRest(engine::Color color) {
    Target->SetEffectColor(color);
    Target->SetEffectDistance(restOffset_);
    Target->transform()->SetLocalPosition(restPosition_);
}

void GButtonShadow::DoStateTransition(SelectionState state, bool instant) {
    engine::Shadow* shadow = Target.Get();
    if (!shadow) return;
    Stop();
    switch (state) {
        case SelectionState::Pressed: {
            // The face sinks onto its shadow.
            shadow->SetEffectColor(activeColor_);
            // The object moves by the shadow's offset while that offset drops to zero, so the
            // shadow stays in place. With an offset of (2, -3) it lies at (2, -3) from the rest
            // position before and after.
            shadow->transform()->SetLocalPosition(restPosition_ + engine::Vector3{restOffset_.x, restOffset_.y, 0});
            shadow->SetEffectDistance({0, 0});
            return;
        }
        case SelectionState::Disabled: SetRest(Disable); return;
        case SelectionState::Normal:
        case SelectionState::Highlighted:
        case SelectionState::Selected: break;
    }
    // The colour returns at once, which also undoes the Disabled colour; only position and offset
    // are animated.
    shadow->SetEffectColor(activeColor_);
    if (instant) return SetRest(activeColor_);
    engine::Transform* t = shadow->transform();
    // Start values are read after Stop, so a release in the middle of an animation continues from
    // where the face is.
    engine::Vector3 fromPosition = t->LocalPosition();
    engine::Vector2 fromOffset = shadow->EffectDistance();
    engine::Vector3 toPosition = restPosition_;
    engine::Vector2 toOffset = restOffset_;
    // One progress value from 0 to 1 drives both, keeping them in step. Halfway back from a press
    // with offset (2, -3), position and offset are each (1, -1.5), so their sum, the shadow's
    // place, does not move.
    Play(engine::Tween::To([] { return 0.f; },
                           [t, shadow, fromPosition, fromOffset, toPosition, toOffset](float k) {
                               t->SetLocalPosition(fromPosition + (toPosition - fromPosition) * k);
                               shadow->SetEffectDistance(fromOffset + (toOffset - fromOffset) * k);
                           },
                           1.f, Duration)
             .SetTarget(shadow)
             .SetEase(m_Ease)
             .SetRealtime());
}
