#pragma once
// A way of flying a grant to its counter. The currency effect hands a pattern the amount,
// the source, the counter and an optional effect pool; the pattern reports each share as
// it lands (the shares add up to the total) and completes once, after the last.
#include <cstdint>
#include <functional>
#include <string>

#include "framework/GActionExtension.h"

namespace engine {
class Transform;
}
class GCurrencyEffectPool;
class GPanelCurrency;

class ICurrencyPattern {
public:
    virtual ~ICurrencyPattern() = default;
    virtual const std::string& GetName() const = 0;
    // from may be null (the burst starts at the screen centre); effect may be null.
    virtual void Spawn(int32_t total, engine::Transform* from, GPanelCurrency* panelCurrency, GCurrencyEffectPool* effect,
                       std::function<void(int32_t)> onProcess, Action complete) = 0;
};
