#pragma once
// The currency effect's lasting root, a copy of "Prefabs/Core/CurrencyEffect". Each
// child of EffectParent is the template of one named effect, pooled by a
// GCurrencyEffectPool: a hidden copy is reused, else a new one is made beside the
// template, and an effect goes back by being hidden.
#include <string>

#include "framework/GPoolList.h"
#include "platform/Component.h"
#include "platform/Object.h"

namespace engine {
class Transform;
}

class GCurrencyVisual : public engine::Component {
public:
    engine::Ref<engine::Transform> EffectParent;

    // Registers "Prefabs/Core/CurrencyEffect".
    static void RegisterTemplate();
};

class GCurrencyEffectPool {
public:
    // Hides the template.
    explicit GCurrencyEffectPool(engine::Transform* original);
    const std::string& Name() const { return name_; }
    engine::Transform* Spawn() { return pool_.Spawn(); }
    void ResetAll() { pool_.ResetAll(); }

private:
    std::string name_;
    GPoolList<engine::Transform> pool_;
};
