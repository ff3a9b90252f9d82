#pragma once
// Haptics with one persisted switch.
#include "framework/GSingleton.h"
#include "framework/ISaveHandler.h"
#include "framework/Lifecycle.h"

enum class HapticType { Selection = 0, Success = 1, Warning = 2, Failure = 3, LightImpact = 4, MediumImpact = 5, HeavyImpact = 6, None = 7 };

class GVibrate : public GSingleton<GVibrate>, public IInitialize, public ISaveData {
public:
    bool IsVibrate = true;

    void OnInitialize() override;
    void Load(ISaveHandler& handler) override;
    void Save(ISaveHandler& handler) override;

    // Plays the pattern of the same number when vibration is on; above 7 means None.
    static void Haptic(HapticType type);
    void Toggle();
    void Set(bool value);
};
