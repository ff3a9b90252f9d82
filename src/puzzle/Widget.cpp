/*
 * Finds the view template for a handler type on behalf of Widget::Create, asking Resources on the
 * first request and answering later ones from one map shared by the whole program.
 */
#include "puzzle/Widget.h"

namespace puzzle {

std::map<std::string, const engine::Template*>& Widget::resourceCache() {
    static std::map<std::string, const engine::Template*> cache;
    return cache;
}

const engine::Template* Widget::Load(const std::string& name) {
    auto& cache = resourceCache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    const engine::Template* t = engine::Resources::LoadTemplate("widgets/" + name);
    if (!t) {
        engine::Log::Error("No " + name + ".prefab found in Resources folder!");
        return nullptr;
    }
    // Only a found template is stored, so a name that failed is looked up again on the next
    // request.
    cache[name] = t;
    return t;
}

}  // namespace puzzle
