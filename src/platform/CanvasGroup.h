#pragma once
// CanvasGroup: fades, disables or makes click-through a whole subtree at once. Its alpha
// multiplies into every graphic below; a group that ignores its parents starts afresh.
// Every change sends OnCanvasGroupChanged to the components below (buttons re-check
// whether they may interact).
#include "platform/Component.h"

namespace engine {

class Transform;

// What the groups above a point of the tree add up to.
struct CanvasGroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

class CanvasGroup : public Behaviour {
public:
    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha);
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool value);
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool value);
    bool IgnoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool value);

    // Folds this group into the state of the groups above it.
    void Apply(CanvasGroupState& state) const;
    // The state at an object, counting its own groups and those above it.
    static CanvasGroupState StateAt(const Transform* transform);

    void OnEnable() override { Notify(); }
    void OnDisable() override { Notify(); }

private:
    void Notify();
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
