#pragma once
// One counted resource (coins, stars, hints). It keeps the stored whole-number Value,
// saves it under its own key, grants the payouts meant for it, and keeps a shown value
// Current that runs behind: Fake is the part of Value the counters must not show yet
// (coins still in flight), and Current animates towards Value − Fake. Set is the one
// place where Value changes. Energy currencies also refill one unit per interval up to
// their cap. The currency registry owns every currency and drives it.
#include <cstdint>
#include <string>

#include "economy/GCurrencyData.h"
#include "economy/GPayout.h"
#include "framework/ISaveHandler.h"
#include "platform/Clock.h"
#include "platform/Tween.h"

class GCurrency : public ISaveData, public IPayoutHandler {
public:
    explicit GCurrency(GCurrencyData data);
    ~GCurrency() override;
    GCurrency(const GCurrency&) = delete;
    GCurrency& operator=(const GCurrency&) = delete;

    const GCurrencyData& Data() const { return data_; }
    const std::string& ValueKey() const { return valueKey_; }
    const std::string& LastRestoreKey() const { return lastRestoreKey_; }
    const std::string& GetName() const { return data_.Name; }
    CurrencyType GetCurrencyType() const { return data_.Type; }
    int32_t Value() const { return value_; }
    int32_t Fake() const { return fake_; }
    float Current() const { return current_; }
    float GetCurrent() const { return current_; }
    float GetMax() const { return static_cast<float>(data_.MaxValue); }
    engine::DateTime LastRestore() const { return lastRestore_; }
    float Interpolate() const { return interpolate_; }
    // The shown value is still on its way to the target.
    bool IsAnimating() const { return tween_.IsActive(); }
    // Energy: until the next unit (negative once due); Collectable: zero.
    engine::DateTimeTicks GetDifferentTime() const;

    bool CanAdd(int32_t amount) const;
    // Adds value (negative subtracts). The value stays within 0 … INT32_MAX: an amount
    // that would leave that range is cut at its end, with an error line.
    void Add(int32_t value);
    // Adds value and returns how much the value really changed.
    int32_t TryAdd(int32_t value);
    // Adds value to Value and to Fake in one step, so the counters keep their figure;
    // returns how much was added.
    int32_t TryAddHidden(int32_t value);
    // False, with nothing changed, when too little is left; a negative amount is refused.
    bool Consume(int32_t value);
    void AddFake(int32_t n);
    // Fake never goes below 0: a larger n clears it and logs an error.
    void ConsumeFake(int32_t n);

    GPayout AddPayout(int32_t amount) const;
    // Grants a "Currency" payout named for this currency. A quantity that is negative,
    // not a number or beyond the int range grants nothing and logs an error.
    bool ProcessPayout(const std::string& type, double quantity, const std::string& data) override;

    void Load(ISaveHandler& handler) override;
    void Save(ISaveHandler& handler) override;
    // Start phase: nothing is held back and the shown value is the stored one.
    void OnStart();
    // Every frame: the refill tick of an Energy currency.
    void OnUpdate(float deltaTime);

private:
    void Set(int32_t value);
    // Aims the shown value at Value − Fake, from where it stands now.
    void UpdateCurrent();
    void RefillCheck();
    // value_ + amount held to 0 … INT32_MAX, with an error line when it had to be held.
    int32_t Clamped(int64_t amount, const char* operation) const;
    int32_t Target() const { return value_ - fake_; }

    GCurrencyData data_;
    std::string valueKey_;
    std::string lastRestoreKey_;
    float interpolate_ = 0;
    engine::DateTime lastRestore_{};
    engine::Tween tween_;
    int32_t value_ = 0;
    int32_t fake_ = 0;
    float current_ = 0;
    // The running animation goes from tweenStart_ to tweenEnd_ by tweenProgress_.
    float tweenStart_ = 0, tweenEnd_ = 0, tweenProgress_ = 0;
};
