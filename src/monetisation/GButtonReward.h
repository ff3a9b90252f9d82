#pragma once
// The watch-a-video button: a click asks the advertising facade for a rewarded video with
// the button's reason; a watched video may pay a currency reward (with flying icons or at
// once) and raises OnSuccess, one cut short raises OnFail. While shown it is interactable
// only when a rewarded video is ready (checked at each display refresh). A scene builder
// sets Reward.Reason, the Currency settings and the events.
#include <cstdint>
#include <string>

#include "framework/Lifecycle.h"
#include "platform/Event.h"
#include "platform/Object.h"
#include "platform/Sequence.h"
#include "ui/GButton.h"

namespace engine {
class Transform;
}

class GButtonReward : public GButton, public IGUI {
public:
    struct RewardSettings {
        std::string Reason;
        bool Interactive = true;  // interactable follows the video's readiness
        engine::Event<> OnSuccess;
        engine::Event<> OnFail;
    };
    struct CurrencySettings {
        bool Enable = false;
        bool Effect = false;  // coins fly from EffectTarget, else the amount is added at once
        int32_t RewardAmount = 0;
        std::string Currency;
        HapticType Vibration = HapticType::LightImpact;
        engine::Ref<engine::Transform> EffectTarget;
        engine::Event<> OnComplete;  // the flight has landed
    };
    RewardSettings Reward;
    CurrencySettings Currency;

    // Seconds of real time between the video's end and the coins' take-off.
    static constexpr float kEffectDelay = 0.1f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void DoGUI() override;

private:
    void Click();
    void OnResult(bool rewarded);
    // The reward is paid even when the button went while the video played.
    static void GrantAtOnce(const CurrencySettings& settings);
    static engine::Sequence IEGrantWithEffect(engine::Ref<GButtonReward> self, std::string currency, int32_t amount,
                                              engine::Ref<engine::Transform> from, HapticType vibration);
};
