/*
 * Combines the alpha and input flags of nested groups and tells the tree below when they change.
 * The state is folded in two directions: Apply adds one group on the way down, as drawing does,
 * and StateAt gathers from an object upwards. Setters notify only on a real change, so setting the
 * same value repeatedly costs no broadcast.
 */
#include "platform/CanvasGroup.h"

#include "platform/GameObject.h"

namespace engine {

void CanvasGroup::SetAlpha(float alpha) {
    // Clamped before the comparison, so setting 1.5 on a group already at 1 changes nothing.
    alpha = Mathf::Clamp01(alpha);
    if (alpha_ == alpha) return;
    alpha_ = alpha;
    Notify();
}

void CanvasGroup::SetInteractable(bool value) {
    if (interactable_ == value) return;
    interactable_ = value;
    Notify();
}

void CanvasGroup::SetBlocksRaycasts(bool value) {
    if (blocksRaycasts_ == value) return;
    blocksRaycasts_ = value;
    Notify();
}

void CanvasGroup::SetIgnoreParentGroups(bool value) {
    if (ignoreParentGroups_ == value) return;
    ignoreParentGroups_ = value;
    Notify();
}

void CanvasGroup::Apply(CanvasGroupState& state) const {
    if (ignoreParentGroups_) state = {};
    state.alpha *= alpha_;
    state.interactable = state.interactable && interactable_;
    state.blocksRaycasts = state.blocksRaycasts && blocksRaycasts_;
}

CanvasGroupState CanvasGroup::StateAt(const Transform* transform) {
    // Walk up to the first group that ignores its parents; the fold order does not
    // matter for products and conjunctions, only where the walk stops.
    CanvasGroupState state;
    for (const Transform* t = transform; t; t = t->Parent()) {
        bool stop = false;
        for (auto& c : t->gameObject()->Components()) {
            auto* group = dynamic_cast<const CanvasGroup*>(c.get());
            // A disabled group is skipped together with its ignore flag, so the walk goes on past
            // it.
            if (!group || !group->IsActiveAndEnabled()) continue;
            state.alpha *= group->alpha_;
            state.interactable = state.interactable && group->interactable_;
            state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts_;
            // Only noted here, so the object's remaining groups still count before the walk ends.
            stop = stop || group->ignoreParentGroups_;
        }
        if (stop) break;
    }
    return state;
}

void CanvasGroup::Notify() {
    if (!gameObject()) return;
    gameObject()->BroadcastToTree([](Component* c) { c->OnCanvasGroupChanged(); });
}

}  // namespace engine
