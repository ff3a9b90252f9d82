/*
 * Opens and closes popups as coroutines on the update manager. Show prepares the screen, then
 * IEOpen attaches the callbacks and shield of this opening to the popup's object as components,
 * adds both to the flow and plays the entrance. Close finds those components on the object again,
 * so nothing about an opening is stored here. Input is blocked from the start of each sequence to
 * its end, and a popup can be destroyed during any animation, so it is tested after such waits.
 */
#include "ui/GScenePopup.h"

#include "framework/GUpdateManager.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "ui/GButton.h"
#include "ui/GFlow.h"
#include "ui/GInputBlocker.h"
#include "ui/GPopupData.h"
#include "ui/GSceneCamera.h"
#include "ui/GShield.h"
#include "ui/GState.h"

namespace {

// Without an update manager the sequence is dropped and the caller gets an empty handle.
engine::SequenceHandle Host(engine::Sequence sequence) {
    GUpdateManager* host = GUpdateManager::Instance();
    if (!host) {
        engine::Log::Error("GScenePopup - no update manager to run on");
        return {};
    }
    return host->StartCoroutine(std::move(sequence));
}

bool IsSeparate(const GState* state) { return state->GetComponent<GSeparateElement>() != nullptr; }

// A full-screen change parks an open popup without closing it, so the callback and shield
// components of that opening may still be on it. They live for one opening only: the new
// opening takes them over, or they go, and never name an old opening's callbacks or a
// shield since lent to another popup.
template <class T>
T* ForThisOpening(engine::GameObject* go) {
    T* left = go->GetComponent<T>();
    return left ? left : go->AddComponent<T>();
}

// Emptied first: a close later in this frame still finds it until the frame's end.
void Empty(GPopupCallback& callback) { callback.BeforeClose = callback.AfterClose = {}; }
void Empty(GShieldData& shieldData) { shieldData.Shield = nullptr; }

template <class T>
void Forget(engine::GameObject* go) {
    if (T* left = go->GetComponent<T>()) {
        Empty(*left);
        engine::Destroy(left);
    }
}

// The caller's choice wins, then the popup's own setting if enabled, and otherwise there is a
// shield. With no choice given, Enabled true and Value false means no shield, while Enabled false
// means a shield whatever Value says.
bool DecideShield(const std::optional<bool>& useShield, const GPopupData* popupData) {
    if (useShield) return *useShield;
    if (!popupData || !popupData->UseShield.Enabled) return true;
    return popupData->UseShield.Value;
}

}  // namespace

engine::SequenceHandle GScenePopup::Show(const std::string& sceneName, std::any data, std::optional<bool> useShield,
                                         const std::string& animationName, Action beforeShow, Action afterShow,
                                         Action beforeClose, Action afterClose) {
    return Host(IEShow({sceneName, std::move(data), useShield, animationName, std::move(beforeShow), std::move(afterShow),
                        std::move(beforeClose), std::move(afterClose)}));
}

engine::Sequence GScenePopup::IEShow(ShowRequest request) {
    GFlow* flow = GFlow::Instance();
    if (!flow) co_return;
    // Comes after the flow check, so the early return leaves no block behind.
    GInputBlocker::Block();
    engine::SequenceHandle prepared = flow->PrepareScene(request.sceneName, request.data);
    co_await prepared;
    GState* state = flow->GetScene(request.sceneName);
    if (!state) {
        engine::Log::Error("GScenePopup - Show\n\tsceneName:" + request.sceneName + "\n\terror:no such screen");
    } else if (state->HasParentState()) {
        // A child screen is opened by its parent. The request's shield, animation and callbacks
        // play no part on this path.
        state->ParentState()->ShowChildState(request.sceneName);
    } else if (!state->IsActive()) {
        // Reached only for an inactive popup: showing one that is already open changes nothing and
        // runs none of the callbacks.
        co_await IEOpen(state, std::move(request));
    }
    GInputBlocker::UnBlock();
}

engine::Sequence GScenePopup::IEOpen(GState* state, ShowRequest request) {
    GFlow* flow = GFlow::Instance();
    // The raw pointer cannot tell whether the popup survived the animation; this reference can.
    engine::Ref<GState> alive = state;
    engine::GameObject* go = state->gameObject();
    if (request.beforeClose || request.afterClose) {
        auto* callback = ForThisOpening<GPopupCallback>(go);
        callback->BeforeClose = std::move(request.beforeClose);
        callback->AfterClose = std::move(request.afterClose);
    } else {
        Forget<GPopupCallback>(go);
    }
    auto* popupData = go->GetComponent<GPopupData>();
    GShield* shield = DecideShield(request.useShield, popupData) ? flow->GetShield() : nullptr;
    if (shield) {
        // Set on every opening, because a pooled shield still carries the setting of the popup
        // that had it before.
        if (GButton* button = shield->Button.Get()) button->SetInteractable(!popupData || popupData->UseShield.Interactive);
        // Recorded on the popup so that IEClose knows which shield to take away with it.
        ForThisOpening<GShieldData>(go)->Shield = shield;
    } else {
        Forget<GShieldData>(go);
    }
    state->Active();
    if (IsSeparate(state)) {
        // The shield goes in before the popup so that it lies underneath. IEClose repeats the
        // IsSeparate test to remove both from the same list.
        if (shield) flow->AddParallelLast(shield);
        flow->AddParallelLast(state);
    } else {
        if (shield) flow->AddLast(shield);
        flow->AddLast(state);
    }
    // Done once both are in the flow, so this order has the last word: a popup at 40 puts its
    // shield at 39.
    if (shield && shield->Canvas() && state->Canvas()) shield->Canvas()->SetSortingOrder(state->Canvas()->SortingOrder() - 1);

    GActionExtension::Execute(request.beforeShow);
    state->Block();
    state->Enter();
    std::string animation = request.animationName;
    // A name in the request wins. Show's default name is not empty, so the popup's own setting
    // counts only when the caller passes an empty one.
    if (animation.empty() && popupData && popupData->EnterAnimation.Enabled) animation = popupData->EnterAnimation.Value;
    if (!animation.empty()) co_await state->PlayAnimation(animation);
    // IEShow still lifts the input block after this return; only afterShow is skipped.
    if (!alive) co_return;
    state->UnBlock();
    GActionExtension::Execute(request.afterShow);
}

engine::SequenceHandle GScenePopup::Close(GState* state, const std::string& animationName, Action complete) {
    // With no popup nothing is started, and complete does not run.
    if (!state) return {};
    return Host(IEClose(state, animationName, std::move(complete)));
}

engine::Sequence GScenePopup::IEClose(engine::Ref<GState> state, std::string animationName, Action complete) {
    GFlow* flow = GFlow::Instance();
    if (!flow || !state) co_return;
    auto* callback = state->GetComponent<GPopupCallback>();
    GInputBlocker::Block();
    if (callback) GActionExtension::Execute(callback->BeforeClose);
    if (!animationName.empty()) {
        state->Block();
        co_await state->PlayAnimation(animationName);
        if (state) state->UnBlock();
    }
    if (state) {
        // Looked up again, since the component found before the animation may be gone by now.
        callback = state->GetComponent<GPopupCallback>();
        if (callback) {
            // Runs after the animation but while the popup is still in the flow. Work that needs
            // it removed belongs in complete.
            GActionExtension::Execute(callback->AfterClose);
            engine::Destroy(callback);
        }
        bool separate = IsSeparate(state.Get());
        if (separate) flow->RemoveParallel(state.Get());
        else flow->Remove(state.Get());
        if (auto* shieldData = state->GetComponent<GShieldData>()) {
            if (GShield* shield = shieldData->Shield.Get()) {
                if (separate) flow->RemoveParallel(shield);
                else flow->Remove(shield);
            }
            engine::Destroy(shieldData);
        }
    }
    // Reached even if the popup was destroyed during the animation, so input comes back and
    // complete still runs.
    GInputBlocker::UnBlock();
    GActionExtension::Execute(complete);
}
