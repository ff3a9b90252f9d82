#pragma once
// A pool of copies of one template object that sits (hidden) in a scene. Spawn reuses
// the first hidden copy or makes a new one under the template's parent; ResetAll hides
// them all. Copies are held weakly: one destroyed with its scene is simply skipped.
// T is the component the pool hands out.
#include <functional>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Resources.h"

template <class T>
class GPoolList {
public:
    using Callback = std::function<void(T*)>;

    explicit GPoolList(T* original, Callback onCreate = {}, Callback onSpawn = {})
        : template_(original), onCreate_(std::move(onCreate)), onSpawn_(std::move(onSpawn)) {}

    // Null when the template is gone or cannot be copied.
    T* Spawn() {
        T* item = FirstHidden();
        if (!item) item = Create();
        if (!item) return nullptr;
        if (onSpawn_) onSpawn_(item);
        item->gameObject()->SetActive(true);
        return item;
    }

    void ResetAll() {
        for (auto& ref : items_)
            if (T* item = ref.Get()) item->gameObject()->SetActive(false);
    }

    const std::vector<engine::Ref<T>>& Items() const { return items_; }

private:
    T* FirstHidden() const {
        for (auto& ref : items_)
            if (T* item = ref.Get(); item && !item->gameObject()->ActiveSelf()) return item;
        return nullptr;
    }

    T* Create() {
        T* original = template_.Get();
        if (!original) return nullptr;
        engine::GameObject* copy = engine::Instantiate(original->gameObject(), original->transform()->Parent());
        T* item = copy ? copy->GetComponent<T>() : nullptr;
        if (!item) return nullptr;
        if (onCreate_) onCreate_(item);
        items_.push_back(item);
        return item;
    }

    engine::Ref<T> template_;
    Callback onCreate_;
    Callback onSpawn_;
    std::vector<engine::Ref<T>> items_;
};
