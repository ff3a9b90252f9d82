/*
 * Builds the template for the currency effect's root in code, and turns a named effect's transform
 * into a pool.
 */
#include "economy/GCurrencyVisual.h"

#include "framework/GTemplateDefine.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"

void GCurrencyVisual::RegisterTemplate() {
    engine::Resources::RegisterTemplate(GTemplateDefine::CURRENCY_EFFECT_VISUAL_PATH, [](engine::Transform* parent) {
        engine::GameObject* root = engine::GameObject::Create("CurrencyEffect", parent);
        auto* visual = root->AddComponent<GCurrencyVisual>();
        // The game flies its grants with the default pattern alone; named effects join here.
        visual->EffectParent = engine::GameObject::Create("EffectParent", root->transform())->transform();
        return root;
    });
}

// The name is copied when the pool is made, so renaming the template later leaves Name()
// unchanged.
GCurrencyEffectPool::GCurrencyEffectPool(engine::Transform* original)
    : name_(original->gameObject()->Name()), pool_(original) {
    original->gameObject()->SetActive(false);
}
