#pragma once
// What a currency is: its name (its identity in look-ups, payouts, save keys and
// counters), its kind and its numbers. Fixed once the currency registry has woken up.
#include <cstdint>
#include <string>

enum class CurrencyType {
    Collectable = 0,  // an unbounded counter
    Energy = 1,       // bounded, refills one unit per RechargeDuration
};

struct GCurrencyData {
    std::string Name;
    CurrencyType Type = CurrencyType::Collectable;
    bool AllowOverflow = false;    // Energy: may exceed MaxValue
    int32_t DefaultValue = 0;      // Collectable: the value when nothing is saved
    int32_t MaxValue = 0;          // Energy: the cap, and the value when nothing is saved
    float RechargeDuration = 0;    // Energy: seconds for one unit to refill
    float Duration = 0;            // seconds the shown value takes to reach a new target; <= 0 jumps

    static GCurrencyData Collectable(std::string name, int32_t defaultValue, float duration) {
        GCurrencyData data;
        data.Name = std::move(name);
        data.DefaultValue = defaultValue;
        data.Duration = duration;
        return data;
    }
};
