#pragma once
// The built-in flight ("Default"): a burst of up to 25 icons springs from the source,
// scatters within about 100 layout units and flies to the counter's icon, each landing
// with a sound, three particles and its share of the total. It runs as a sequence on the
// update manager; an icon whose flight is cut short (its tweens killed, its object
// reused or destroyed) counts as landed, so the total is always reported and the
// pattern always completes.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "economy/ICurrencyPattern.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Sequence.h"

namespace engine {
class Template;
class Transform;
}  // namespace engine
class GDefaultPatternVisual;

class GDefaultPattern : public ICurrencyPattern {
public:
    static constexpr int32_t kMaxIcons = 25;

    GDefaultPattern();
    const std::string& GetName() const override { return name_; }
    void Spawn(int32_t total, engine::Transform* from, GPanelCurrency* panelCurrency, GCurrencyEffectPool* effect,
               std::function<void(int32_t)> onProcess, Action complete) override;

    // The visual, made from the template on first use.
    GDefaultPatternVisual* Instance();

    // How many icons carry a total, and each one's share; the last carries the rest.
    static int32_t IconCount(int32_t total);
    static int32_t Share(int32_t total) { return total / IconCount(total); }
    static int32_t LastShare(int32_t total) { return total - Share(total) * (IconCount(total) - 1); }

private:
    struct Burst;
    engine::Sequence IESpawn(int32_t total, engine::Ref<engine::Transform> from, engine::Ref<GPanelCurrency> panel,
                             std::function<void(int32_t)> onProcess, Action complete);
    static void Fly(const std::shared_ptr<Burst>& burst, int i, engine::Vector3 source, float radius);
    static void Land(Burst& burst, engine::Ref<engine::Transform> icon);

    std::string name_ = "Default";
    const engine::Template* template_ = nullptr;
    engine::Ref<GDefaultPatternVisual> m_Instance;
};
