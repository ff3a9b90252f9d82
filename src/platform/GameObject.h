#pragma once
// GameObject: a named node of a scene that carries components; its Transform places it
// in the hierarchy. Objects are created with GameObject::Create or Instantiate and
// destroyed with Destroy, which takes effect at the end of the frame.
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Transform.h"

namespace engine {

class Scene;
class Template;

class GameObject : public Object {
public:
    // A new object in the active scene, or under parent when one is given.
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // Same, with a RectTransform (for interface elements).
    static GameObject* CreateUI(std::string name, Transform* parent = nullptr);

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform* transform() const { return transform_; }
    Scene* scene() const;
    // The template this object was built from, if any; Instantiate(object) rebuilds it.
    const Template* Source() const { return source_; }
    bool IsDestroying() const { return destroying_; }

    template <class T, class... Args> T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    // The lookups are the transform's (every object has one), so both read the same.
    template <class T> T* GetComponent() const { return transform_->GetComponent<T>(); }
    template <class T> void GetComponents(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        return transform_->GetComponentInChildren<T>(includeInactive);
    }
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        transform_->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T> T* GetComponentInParent() const { return transform_->GetComponentInParent<T>(); }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    // Sends a notice to every component of this object and of its children.
    template <class F> void BroadcastToTree(F&& f) const {
        for (size_t i = 0; i < components_.size(); ++i) f(components_[i].get());
        transform_->ForEachChild([&f](Transform* child) { child->gameObject()->BroadcastToTree(f); });
    }

    ~GameObject() override;

private:
    friend class ObjectWorld;
    friend class Transform;
    friend GameObject* CreateObject(std::string name, Transform* parent, bool rect);
    friend class SceneManager;
    friend class Template;
    friend GameObject* Instantiate(const GameObject*, Transform*);
    GameObject(std::string name, bool rect);
    void Attach(std::unique_ptr<Component> component);
    void UpdateActiveInHierarchy();
    void SetActiveInHierarchy(bool value);

    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    Scene* scene_ = nullptr;  // for roots; children use their root's
    const Template* source_ = nullptr;
    Transform* transform_ = nullptr;
    size_t worldIndex_ = 0;
    std::vector<std::unique_ptr<Component>> components_;
};

// Marks an object (with its children) or a component for destruction at the end of the frame.
void Destroy(GameObject* object);
void Destroy(Component* component);
// Moves a root object to the scene that survives scene unloads.
void DontDestroyOnLoad(GameObject* object);

}  // namespace engine
