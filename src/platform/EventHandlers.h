#pragma once
// The handler interfaces that interface components implement to hear the pointer, and
// the helpers the event system sends them with. A handler is heard only while it is an
// enabled behaviour of an active object.
#include "platform/GameObject.h"
#include "platform/PointerEventData.h"

namespace engine {

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
// Drags start once the finger has moved the event system's drag threshold from the press.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
class ISubmitHandler {
public:
    virtual ~ISubmitHandler() = default;
    virtual void OnSubmit(BaseEventData& eventData) = 0;
};
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect(BaseEventData& eventData) = 0;
};
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect(BaseEventData& eventData) = 0;
};

namespace ExecuteEvents {

// Whether the component is a live handler of interface H.
template <class H> H* AsHandler(Component* c) {
    auto* h = dynamic_cast<H*>(c);
    if (!h) return nullptr;
    if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->IsActiveAndEnabled()) return nullptr;
    return h;
}

template <class H> bool HasHandler(const GameObject* go) {
    if (!go || !go->ActiveInHierarchy()) return false;
    for (auto& c : go->Components())
        if (AsHandler<H>(c.get())) return true;
    return false;
}

// Calls fn on every handler of H on the object; false when it has none. A handler that
// destroys components or objects only marks them, so the walk stays valid.
template <class H, class Data> bool Execute(GameObject* go, Data& data, void (H::*fn)(Data&)) {
    if (!HasHandler<H>(go)) return false;
    const auto& components = go->Components();
    for (size_t i = 0; i < components.size(); ++i)
        if (H* h = AsHandler<H>(components[i].get())) (h->*fn)(data);
    return true;
}

// The object itself or its nearest ancestor that has a handler of H.
template <class H> GameObject* GetEventHandler(GameObject* go) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->Parent())
        if (HasHandler<H>(t->gameObject())) return t->gameObject();
    return nullptr;
}

// Sends to the nearest handler up the hierarchy; returns the object that heard it.
template <class H, class Data> GameObject* ExecuteHierarchy(GameObject* go, Data& data, void (H::*fn)(Data&)) {
    GameObject* target = GetEventHandler<H>(go);
    if (target) Execute(target, data, fn);
    return target;
}

}  // namespace ExecuteEvents
}  // namespace engine
