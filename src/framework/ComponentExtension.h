#pragma once
// Makes a lasting copy of a template from the resources: the copy bears the template's
// name and survives scene changes. Services build their engine objects this way.
#include "platform/GameObject.h"

namespace engine {
class Template;
}

class ComponentExtension {
public:
    // Null for a null template.
    static engine::GameObject* CreateInstance(const engine::Template* original);
    // The copy's T, or null when the template is null or its root carries no T.
    template <class T>
    static T* CreateInstance(const engine::Template* original) {
        engine::GameObject* copy = CreateInstance(original);
        return copy ? copy->GetComponent<T>() : nullptr;
    }
};
