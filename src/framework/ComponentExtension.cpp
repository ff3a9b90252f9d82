/*
 * Turns a template into a lasting object, giving null when there is none or the copying fails.
 */
#include "framework/ComponentExtension.h"

#include "platform/Resources.h"

engine::GameObject* ComponentExtension::CreateInstance(const engine::Template* original) {
    if (!original) return nullptr;
    engine::GameObject* copy = engine::Instantiate(*original);
    if (!copy) return nullptr;
    copy->SetName(original->Name());
    engine::DontDestroyOnLoad(copy);
    return copy;
}
