/*
 * Turns pointer, selection and submit events into one visual state and sends it to the listeners.
 * Handlers update the flags for press, hover and selection, then Reevaluate derives the state from
 * them and passes it on. Interactability joins the button's own switch with the canvas groups
 * above it, which CheckGroups caches. Clicks and submits raise OnClick, and Feedback adds sound
 * and haptic for pointer moments.
 */
#include "ui/GButton.h"

#include "platform/CanvasGroup.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "ui/GAudio.h"
#include "ui/GButtonListener.h"

void GButton::Awake() { CheckGroups(); }

void GButton::SetInteractable(bool value) {
    if (Base.Interactable == value) return;
    Base.Interactable = value;
    engine::EventSystem* events = engine::EventSystem::Current();
    if (!value && events && events->CurrentSelectedGameObject() == gameObject()) events->SetSelectedGameObject(nullptr);
    // Goes straight to DoStateTransition, because Reevaluate skips a button that is not
    // interactable and the Disabled look would not appear.
    DoStateTransition(currentSelectionState(), false);
}

bool GButton::IsInteractable() const { return Base.Interactable && m_GroupsAllowInteraction; }

// The order of the tests is the priority. A button that is held, selected and hovered is Pressed;
// on release it becomes Selected, and Highlighted only once the selection is gone.
SelectionState GButton::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (isPointerDown) return SelectionState::Pressed;
    if (hasSelection) return SelectionState::Selected;
    if (isPointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

const std::vector<GButtonListener*>& GButton::Listeners() {
    if (!listenersFound_) {
        // Set before the search, so a listener that causes a transition while being initialised
        // does not start a second search. Listeners added later are not picked up.
        listenersFound_ = true;
        GetComponentsInChildren(m_ButtonListenerList, true);
        for (GButtonListener* listener : m_ButtonListenerList) listener->InitializeButton(this);
    }
    return m_ButtonListenerList;
}

void GButton::InstantClearState() {
    for (GButtonListener* listener : Listeners()) listener->InstantClearState();
}

void GButton::DoStateTransition(SelectionState state, bool instant) {
    if (!gameObject()->ActiveInHierarchy()) return;
    for (GButtonListener* listener : Listeners()) listener->Transition(state, instant);
}

void GButton::Reevaluate() {
    if (IsActiveAndEnabled() && IsInteractable()) DoStateTransition(currentSelectionState(), false);
}

// Click sound and refusal sound exclude each other, but the haptic stands outside that choice and
// also answers a press on a button that refuses.
void GButton::Feedback(int moment) {
    if (!IsActiveAndEnabled()) return;
    GAudio* audio = GAudio::Instance();
    if (IsInteractable()) {
        if (ClickSound.Enable && (ClickSound.PointerType & moment) && audio) audio->PlayClick();
    } else if (DisableSound.Enable && (DisableSound.PointerType & moment) && audio) {
        audio->PlayDisableClick();
    }
    if (Vibrate.Enable && (Vibrate.PointerType & moment)) GVibrate::Haptic(Vibrate.VibrateType);
}

void GButton::Select() {
    engine::EventSystem* events = engine::EventSystem::Current();
    if (!events || events->AlreadySelecting()) return;
    events->SetSelectedGameObject(gameObject());
}

void GButton::OnPointerDown(engine::PointerEventData& eventData) {
    if (eventData.button != engine::InputButton::Left) return;
    if (IsInteractable()) Select();
    // Recorded even when the button refuses, so one that becomes interactable while held shows
    // Pressed.
    isPointerDown = true;
    Reevaluate();
    Feedback(PointerDown);
}

void GButton::OnPointerUp(engine::PointerEventData& eventData) {
    if (eventData.button != engine::InputButton::Left) return;
    isPointerDown = false;
    Reevaluate();
    Feedback(PointerUp);
}

void GButton::OnPointerClick(engine::PointerEventData& eventData) {
    if (eventData.button != engine::InputButton::Left) return;
    if (IsActiveAndEnabled() && IsInteractable()) Base.OnClick();
    // Runs after the callbacks and judges the state they leave: if one hides the button, no
    // feedback follows.
    Feedback(PointerClick);
}

void GButton::OnPointerEnter(engine::PointerEventData&) {
    isPointerInside = true;
    Reevaluate();
}

void GButton::OnPointerExit(engine::PointerEventData&) {
    isPointerInside = false;
    Reevaluate();
}

void GButton::OnSelect(engine::BaseEventData&) {
    hasSelection = true;
    Reevaluate();
}

void GButton::OnDeselect(engine::BaseEventData&) {
    hasSelection = false;
    Reevaluate();
}

void GButton::OnSubmit(engine::BaseEventData&) {
    if (IsActiveAndEnabled() && IsInteractable()) Base.OnClick();
    // Checked again because a callback may have hidden or disabled the button. A submit has no
    // release, so the Pressed look is shown by hand and the listeners' OnSubmit is told.
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    DoStateTransition(SelectionState::Pressed, false);
    for (GButtonListener* listener : Listeners()) listener->OnSubmit();
}

void GButton::OnEnable() {
    // A press from before the button was hidden must not show again; the state is then applied
    // without animation.
    isPointerDown = false;
    DoStateTransition(currentSelectionState(), true);
}

void GButton::OnDisable() {
    isPointerInside = false;
    isPointerDown = false;
    hasSelection = false;
    // DoStateTransition ignores an inactive object, so the listeners are cleared by a direct call.
    InstantClearState();
}

// Walks up from the button: every group met must allow interaction; the walk ends after
// a level with a refusing group or one that ignores the groups above it.
void GButton::CheckGroups() {
    bool allow = true;
    // Kept between calls: a group that fades notifies its buttons every frame.
    static std::vector<engine::CanvasGroup*> groups;
    for (engine::Transform* t = transform(); t; t = t->Parent()) {
        groups.clear();
        t->gameObject()->GetComponents(groups);
        bool stop = false;
        for (engine::CanvasGroup* group : groups) {
            if (!group->Enabled()) continue;
            if (!group->Interactable()) {
                allow = false;
                stop = true;
            }
            // For example, an interactable group that ignores its parents, placed below a refusing
            // group, ends the walk at its own level and leaves the button allowed.
            if (group->IgnoreParentGroups()) stop = true;
        }
        if (stop) break;
    }
    // Groups may notify often; listeners hear of it only when the answer changes.
    if (allow == m_GroupsAllowInteraction) return;
    m_GroupsAllowInteraction = allow;
    if (IsActiveAndEnabled()) DoStateTransition(currentSelectionState(), false);
}
