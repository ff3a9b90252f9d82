#pragma once
// The game's button: reacts to the primary pointer, has five visual states and a click
// event, and gives its own feedback (click sound, refusal sound, haptic) at chosen pointer
// moments. Its look lives in GButtonListener components on it and below it, which hear
// every state change. Build the listeners before adding the button: it gathers them on
// first use.
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/EventHandlers.h"
#include "ui/GVibrate.h"

class GButtonListener;

enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

class GButton : public engine::Behaviour,
                public engine::IPointerDownHandler,
                public engine::IPointerUpHandler,
                public engine::IPointerEnterHandler,
                public engine::IPointerExitHandler,
                public engine::IPointerClickHandler,
                public engine::ISubmitHandler,
                public engine::ISelectHandler,
                public engine::IDeselectHandler {
public:
    // Pointer moments, as bit flags.
    enum ePointerType : int { PointerDown = 1, PointerUp = 2, PointerClick = 4 };

    struct BaseSettings {
        bool Interactable = true;
        engine::Event<> OnClick;
    };
    struct SoundSettings {
        bool Enable = true;
        int PointerType = PointerDown;
    };
    struct VibrateSettings {
        bool Enable = true;
        HapticType VibrateType = HapticType::LightImpact;
        int PointerType = PointerDown;
    };

    BaseSettings Base;
    SoundSettings ClickSound;
    SoundSettings DisableSound;
    VibrateSettings Vibrate;

    bool interactable() const { return Base.Interactable; }
    void SetInteractable(bool value);
    engine::Event<>& onClick() { return Base.OnClick; }
    SelectionState currentSelectionState() const;

    virtual bool IsInteractable() const;
    virtual void InstantClearState();
    virtual void DoStateTransition(SelectionState state, bool instant);
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerEnter(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;
    void OnSelect(engine::BaseEventData& eventData) override;
    void OnDeselect(engine::BaseEventData& eventData) override;
    virtual void Select();
    void OnPointerClick(engine::PointerEventData& eventData) override;
    void OnSubmit(engine::BaseEventData& eventData) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCanvasGroupChanged() override { CheckGroups(); }
    void OnTransformParentChanged() override { CheckGroups(); }

    bool GroupsAllowInteraction() const { return m_GroupsAllowInteraction; }

private:
    void Feedback(int moment);
    void Reevaluate();
    void CheckGroups();
    const std::vector<GButtonListener*>& Listeners();

    bool m_GroupsAllowInteraction = true;
    bool isPointerInside = false;
    bool isPointerDown = false;
    bool hasSelection = false;
    bool listenersFound_ = false;
    std::vector<GButtonListener*> m_ButtonListenerList;
};
