#pragma once
// The currency effect, a service: grants an amount with icons that fly from a source to
// the counter of the currency, which climbs by each icon's share as it lands. In normal
// mode Spawn adds the amount to the currency (at once, so it is kept even if the flight
// is cut short) and holds it back from the counters as Fake; in pre-added mode the
// amount is already in the value and only the flight runs. Input is blocked from the
// start of a flight to its end. A flight that does not end by itself within
// CURRENCY_EFFECT_TIME_OUT real seconds is ended: what it still held back is shown,
// input is released and its completion runs.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "economy/GCurrencyVisual.h"
#include "economy/ICurrencyPattern.h"
#include "framework/GActionExtension.h"
#include "framework/GSingleton.h"
#include "framework/Lifecycle.h"
#include "ui/GVibrate.h"

class GCurrency;
class GPanelCurrency;

class GCurrencyEffect : public GSingleton<GCurrencyEffect>, public IAwake, public IUpdate {
public:
    GCurrencyEffect();
    ~GCurrencyEffect() override;

    // from may be null (the burst starts at the screen centre); empty names pick the
    // default pattern and the currency's default effect. fake: pre-added mode.
    void Spawn(std::string_view currencyName, int32_t total, engine::Transform* from, std::string_view patternName,
               std::string_view effectName, HapticType vibration, bool fake, Action complete);

    void Add(const std::string& currencyName, const std::string& effectName) { EffectDict[currencyName] = effectName; }
    // The caller keeps the pattern alive while it is registered.
    void Add(ICurrencyPattern* pattern) { CurrencyPatternList.push_back(pattern); }
    void Add(GPanelCurrency* panelCurrency);
    void Remove(GPanelCurrency* panelCurrency);
    ICurrencyPattern* GetPattern(std::string_view name) const;
    // The counter of the currency enabled last, or null.
    GPanelCurrency* GetPanelCurrency(std::string_view currencyName) const;
    void SetDefaultPattern(std::unique_ptr<ICurrencyPattern> pattern) { defaultPattern_ = std::move(pattern); }

    GCurrencyVisual* Visual() const { return visual_.Get(); }
    ICurrencyPattern* DefaultPattern() const { return defaultPattern_.get(); }
    const std::vector<std::unique_ptr<GCurrencyEffectPool>>& EffectList() const { return effectList_; }
    const std::vector<GPanelCurrency*>& PanelCurrencyList() const { return panelCurrencyList_; }
    // Flights started and not yet ended.
    int FlightCount() const { return static_cast<int>(flights_.size()); }

    std::vector<ICurrencyPattern*> CurrencyPatternList;
    std::map<std::string, std::string, std::less<>> EffectDict;

    void OnAwake() override;
    void OnUpdate() override;

    // The effect root's template and the default pattern's.
    static void RegisterTemplates();

private:
    struct Flight {
        uint64_t id = 0;
        GCurrency* currency = nullptr;
        int32_t held = 0;  // still held back as Fake
        HapticType vibration = HapticType::None;
        double deadline = 0;  // real time
        Action complete;
    };

    GCurrencyEffectPool* GetEffect(std::string_view currencyName, std::string_view effectName) const;
    uint64_t Open(GCurrency* currency, int32_t total, HapticType vibration, Action complete);
    void Land(uint64_t id, int32_t share);
    // Shows what the flight still holds back, releases input and runs its completion.
    void Close(uint64_t id);
    Flight* Find(uint64_t id);

    engine::Ref<GCurrencyVisual> visual_;
    std::unique_ptr<ICurrencyPattern> defaultPattern_;
    std::vector<std::unique_ptr<GCurrencyEffectPool>> effectList_;
    std::vector<GPanelCurrency*> panelCurrencyList_;
    std::vector<Flight> flights_;
    uint64_t lastFlight_ = 0;
};
