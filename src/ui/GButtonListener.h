#pragma once
// The looks of a button: components on a GButton's object or below it that hear its
// state changes. Each is initialised once, before its first transition. The visual ones
// go back to their rest value in Normal and Highlighted (animated unless instant) and take
// their other values at once; all animate in real time and stop when disabled.
#include <memory>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Sequence.h"
#include "platform/Tween.h"
#include "ui/GButton.h"

namespace engine {
class Graphic;
class Image;
class RectTransform;
class Shadow;
class Sprite;
class Transform;
}  // namespace engine

class GButtonListener : public engine::Behaviour {
public:
    virtual void InitializeButton(GButton* button) { m_Button = button; }
    virtual void OnSubmit() {}
    virtual void InstantClearState() {}
    virtual void DoStateTransition(SelectionState /*state*/, bool /*instant*/) {}

    // What the button calls: initialises once, then transitions.
    void Transition(SelectionState state, bool instant);
    void OnDisable() override { tween_.Kill(); }

protected:
    virtual void Initialize() {}
    // Stops the running animation and keeps the new one, so the next transition or a
    // disable can stop it.
    void Play(engine::Tween tween);
    void Stop() { tween_.Kill(); }

    engine::Ref<GButton> m_Button;
    bool m_Initialized = false;

private:
    engine::Tween tween_;
};

// The engine interface kit's standard colour block.
struct GColorBlock {
    engine::Color normalColor = engine::Color::White();
    engine::Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    engine::Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    engine::Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    engine::Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;
    engine::Color For(SelectionState state) const;
};

class GButtonTint : public GButtonListener {
public:
    engine::Ref<engine::Graphic> TargetGraphic;
    GColorBlock Colors;

    void DoStateTransition(SelectionState state, bool instant) override;
    void OnSubmit() override;

protected:
    void Initialize() override;

private:
    engine::Sequence IEAfterSubmit();
};

class GButtonSprite : public GButtonListener {
public:
    engine::Ref<engine::Image> TargetImage;
    std::shared_ptr<engine::Sprite> HighlightedSprite, PressedSprite, SelectedSprite, DisabledSprite;

    void DoStateTransition(SelectionState state, bool instant) override;

protected:
    void Initialize() override;
};

class GButtonScale : public GButtonListener {
public:
    engine::Ref<engine::Transform> Target;
    engine::Vector3 m_ScaleFrom = engine::Vector3::One();
    engine::Vector3 m_ScaleTo{0.95f, 0.95f, 1};
    float m_Duration = 0.1f;
    engine::Ease m_Ease = engine::Ease::Linear;

    void DoStateTransition(SelectionState state, bool instant) override;

protected:
    void Initialize() override;
};

class GButtonTween : public GButtonListener {
public:
    engine::Ref<engine::RectTransform> Target;
    engine::Vector2 m_Offset;
    float m_Duration = 0.1f;
    engine::Ease m_Ease = engine::Ease::Linear;

    void DoStateTransition(SelectionState state, bool instant) override;

protected:
    void Initialize() override;

private:
    engine::Vector2 rest_;
};

class GButtonShadow : public GButtonListener {
public:
    engine::Ref<engine::Shadow> Target;
    float Duration = 0.1f;
    engine::Ease m_Ease = engine::Ease::Linear;
    engine::Color Disable{0.4f, 0.4f, 0.4f, 0.5f};

    void DoStateTransition(SelectionState state, bool instant) override;

protected:
    void Initialize() override;

private:
    void SetRest(engine::Color color);
    engine::Color activeColor_;
    engine::Vector2 restOffset_;
    engine::Vector3 restPosition_;
};
