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

    // Lookups on this component's object (and its children or parents). Defined here,
    // on top of two plain walks, so that any file that sees Component can use them.
    template <class T> T* GetComponent() const { return dynamic_cast<T*>(Find(&Is<T>, Scope::Self, false)); }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        return dynamic_cast<T*>(Find(&Is<T>, Scope::Children, includeInactive));
    }
    template <class T> T* GetComponentInParent() const { return dynamic_cast<T*>(Find(&Is<T>, Scope::Parents, false)); }
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        Visit(&Is<T>, includeInactive, [](Component* c, void* list) { static_cast<std::vector<T*>*>(list)->push_back(dynamic_cast<T*>(c)); },
              &out);
    }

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
    enum class Scope { Self, Children, Parents };
    template <class T> static bool Is(Component* c) { return dynamic_cast<T*>(c) != nullptr; }
    // The first component that `is` accepts, in the usual order of the scope.
    Component* Find(bool (*is)(Component*), Scope scope, bool includeInactive) const;
    // Hands every accepted component of the object and its children to `take`.
    void Visit(bool (*is)(Component*), bool includeInactive, void (*take)(Component*, void*), void* out) const;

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
