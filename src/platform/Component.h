#pragma once
// Component: a piece of behaviour or data attached to a GameObject. Behaviour adds the
// enabled switch and the per-frame calls. The engine drives the lifecycle:
// Awake at creation (or first activation), OnEnable, Start before the first Update,
// Update, LateUpdate, OnDisable, OnDestroy.
#include <string>
#include <vector>

#include "platform/Object.h"

namespace engine {

class GameObject;
class Sequence;
class SequenceHandle;
class Transform;

class Component : public Object {
public:
    ~Component() override = default;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& Name() const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;

    virtual void Awake() {}
    virtual void OnDestroy() {}
    // Notices the engine sends to every component of the object (and its children).
    virtual void OnTransformParentChanged() {}
    virtual void OnCanvasGroupChanged() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}

private:
    friend class GameObject;
    friend class ObjectWorld;
    GameObject* gameObject_ = nullptr;
    bool awoken_ = false;
};

class Behaviour : public Component {
public:
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}

    // Timed sequences hosted here (platform/Sequence.h). The first step runs at once;
    // a host that is not active and enabled starts nothing.
    SequenceHandle StartCoroutine(Sequence sequence);
    void StopCoroutine(const SequenceHandle& handle);  // only a sequence hosted here
    void StopAllCoroutines();

    // Ends sequences hosted here; the sequence system installs itself through this hook.
    struct HostHooks {
        void (*stopAll)(Behaviour*) = nullptr;
    };
    static HostHooks& Hooks();

private:
    friend class GameObject;
    friend class ObjectWorld;
    bool enabled_ = true;
    bool live_ = false;       // OnEnable delivered and OnDisable not yet
    bool started_ = false;
    int updateSlot_ = -1;     // position in the world's update list, -1 when not in it
};

}  // namespace engine
