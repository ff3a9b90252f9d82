/*
 * Implements component lookup, activation, and the creation and destruction of objects in the
 * tree. An object's own switch and its ancestors' state combine into one cached flag, and a change
 * to that flag spreads down the children and is reported to ObjectWorld. Lookups read the flag to
 * skip inactive branches. A new object is handed to ObjectWorld and then placed under a parent or
 * among a scene's roots, and Destroy only marks its target there.
 */
#include "platform/GameObject.h"

#include "platform/ObjectWorld.h"
#include "platform/RectTransform.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace engine {

const std::string& Component::Name() const { return gameObject_->Name(); }

namespace {

// Returns the first match in the order of the component list. The constructor puts the transform
// in first, so it is tested before the others.
Component* FirstIn(const GameObject* go, bool (*is)(Component*)) {
    for (auto& c : go->Components())
        if (is(c.get())) return c.get();
    return nullptr;
}

// Depth first: an object's own components come before its children, and the first child's whole
// subtree before the second child. The cached flag already covers the ancestors, so one inactive
// object rules out everything below it.
Component* FirstInTree(const GameObject* go, bool (*is)(Component*), bool includeInactive) {
    if (!includeInactive && !go->ActiveInHierarchy()) return nullptr;
    if (Component* c = FirstIn(go, is)) return c;
    for (Transform* child : go->transform()->Children())
        if (Component* c = FirstInTree(child->gameObject(), is, includeInactive)) return c;
    return nullptr;
}

// Walks in the same order as FirstInTree but hands over every match. The child and component lists
// are iterated directly, so take must not add or remove objects or components.
void VisitTree(const GameObject* go, bool (*is)(Component*), bool includeInactive, void (*take)(Component*, void*), void* out) {
    if (!includeInactive && !go->ActiveInHierarchy()) return;
    for (auto& c : go->Components())
        if (is(c.get())) take(c.get(), out);
    for (Transform* child : go->transform()->Children()) VisitTree(child->gameObject(), is, includeInactive, take, out);
}

}  // namespace

Component* Component::Find(bool (*is)(Component*), Scope scope, bool includeInactive) const {
    switch (scope) {
        case Scope::Self: return FirstIn(gameObject_, is);
        case Scope::Children: return FirstInTree(gameObject_, is, includeInactive);
        // Starts at this object, so a match here wins over one on an ancestor. Only the Children
        // scope reads includeInactive; this one and Self also find components on inactive objects.
        case Scope::Parents:
            for (Transform* t = gameObject_->transform(); t; t = t->Parent())
                if (Component* c = FirstIn(t->gameObject(), is)) return c;
            return nullptr;
    }
    return nullptr;
}

void Component::Visit(bool (*is)(Component*), bool includeInactive, void (*take)(Component*, void*), void* out) const {
    VisitTree(gameObject_, is, includeInactive, take, out);
}
Transform* Component::transform() const { return gameObject_->transform(); }

Behaviour::HostHooks& Behaviour::Hooks() {
    static HostHooks hooks;
    return hooks;
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before Attach there is no object, and on an inactive one only the flag changes; the world is
    // told nothing.
    if (!gameObject() || !gameObject()->ActiveInHierarchy()) return;
    if (enabled) ObjectWorld::Get().EnableBehaviour(this);
    else ObjectWorld::Get().DisableBehaviour(this);
}

bool Behaviour::IsActiveAndEnabled() const { return enabled_ && gameObject() && gameObject()->ActiveInHierarchy(); }

GameObject::GameObject(std::string name, bool rect) : name_(std::move(name)) {
    std::unique_ptr<Transform> t = rect ? std::make_unique<RectTransform>() : std::make_unique<Transform>();
    transform_ = t.get();
    // The transform is wired by hand because Attach would call ObjectWorld: a new object counts as
    // active from the start. Marking it awoken takes the place of that awake call.
    t->gameObject_ = this;
    t->awoken_ = true;
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Newest first and the transform last, so a component being freed can still use it.
    while (!components_.empty()) components_.pop_back();
}

GameObject* CreateObject(std::string name, Transform* parent, bool rect) {
    auto* go = new GameObject(std::move(name), rect);
    ObjectWorld::Get().Own(go);
    if (parent) {
        go->transform()->SetParent(parent, false);
    } else if (Scene* scene = SceneManager::CreationScene()) {
        go->scene_ = scene;
        scene->AddRoot(go);
    }
    return go;
}

GameObject* GameObject::Create(std::string name, Transform* parent) { return CreateObject(std::move(name), parent, false); }
GameObject* GameObject::CreateUI(std::string name, Transform* parent) { return CreateObject(std::move(name), parent, true); }

// Climbs to the root, since only roots keep a scene of their own. The result is null when the root
// has none.
Scene* GameObject::scene() const {
    const Transform* t = transform_;
    while (t->Parent()) t = t->Parent();
    return t->gameObject()->scene_;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    // Must be set before the awake call, because Component::Name and transform() follow this
    // pointer without a check.
    c->gameObject_ = this;
    components_.push_back(std::move(component));
    if (!activeInHierarchy_) return;
    ObjectWorld::Get().AwakeComponent(c);
    // Both flags are read after the awake call, which may have disabled the behaviour or switched
    // the object off.
    if (auto* b = dynamic_cast<Behaviour*>(c); b && b->Enabled() && activeInHierarchy_) ObjectWorld::Get().EnableBehaviour(b);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    UpdateActiveInHierarchy();
}

void GameObject::UpdateActiveInHierarchy() {
    Transform* parent = transform_->Parent();
    // With an inactive parent the result is false whatever activeSelf_ says, so switching such a
    // child on only stores its wish; it takes effect when the parent comes on.
    bool expected = activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy_);
    if (expected != activeInHierarchy_) SetActiveInHierarchy(expected);
}

void GameObject::SetActiveInHierarchy(bool value) {
    if (value) {
        activeInHierarchy_ = true;
        ObjectWorld::Get().Activate(this);
        // An OnEnable may have switched this object off again: its children stay off then.
        transform_->ForEachChild([this](Transform* t) {
            GameObject* child = t->gameObject();
            if (activeInHierarchy_ && child->activeSelf_ && !child->activeInHierarchy_) child->SetActiveInHierarchy(true);
        });
    } else {
        // Switching off runs in the opposite order: children first, while this object's flag is
        // still true, then the object itself. Children already off are passed over and get no
        // second Deactivate.
        transform_->ForEachChild([](Transform* t) {
            GameObject* child = t->gameObject();
            if (child->activeInHierarchy_) child->SetActiveInHierarchy(false);
        });
        activeInHierarchy_ = false;
        ObjectWorld::Get().Deactivate(this);
    }
}

void Destroy(GameObject* object) {
    if (object) ObjectWorld::Get().MarkForDestroy(object);
}

void Destroy(Component* component) {
    if (!component) return;
    // Also catches a RectTransform, which derives from Transform. An object uses its transform
    // pointer unchecked, so the two must go together.
    if (dynamic_cast<Transform*>(component)) {
        Log::Error("Destroy: a Transform cannot be destroyed on its own; destroy its GameObject");
        return;
    }
    ObjectWorld::Get().MarkForDestroy(component);
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // A scene holds whole trees by their roots, so passing a child moves its entire tree.
    GameObject* root = object->transform()->Root()->gameObject();
    SceneManager::MoveGameObjectToScene(root, SceneManager::PersistentScene());
}

}  // namespace engine
