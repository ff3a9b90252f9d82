#pragma once
// Factory of the puzzle's view objects. A handler type's template is "widgets/" + its
// name without "Handler"; templates are loaded once and cached by name.
#include <map>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"

namespace puzzle {

class Widget {
public:
    template <class T> static T* Create() {
        std::string name = T::kTypeName;
        name.erase(name.size() - std::string_view("Handler").size());
        const engine::Template* t = Load(name);
        if (!t) return nullptr;
        engine::GameObject* go = engine::Instantiate(*t);
        T* widget = go ? go->GetComponent<T>() : nullptr;
        if (!widget) engine::Log::Error(std::string("Widget.Create Fail : ") + T::kTypeName);
        return widget;
    }
    static std::map<std::string, const engine::Template*>& resourceCache();

    // Destroys the views of a list from position keep on and drops them from it.
    template <class T> static void DestroyFrom(std::vector<T*>& list, size_t keep) {
        for (size_t i = keep; i < list.size(); ++i)
            if (list[i]) engine::Destroy(list[i]->gameObject());
        if (keep < list.size()) list.resize(keep);
    }

private:
    static const engine::Template* Load(const std::string& name);
};

// Registers the five view templates under "widgets/".
void RegisterPuzzleWidgets();

}  // namespace puzzle
