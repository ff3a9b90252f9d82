#pragma once
// The shop's free coins: every few hours a tap on "GET" flies a handful of coins to the
// counter; in between the button rests and shows the time left. The last claim is an
// event clock ("UserData.Shop.FreePackage"), read when the cell is shown and kept, so the
// frame reads no preferences.
//
// A claim is recorded before the coins are granted, and a tap checks again first, so a
// second tap before the button has rested grants nothing. A claim that lies ahead of the
// clock (the clock was put back) counts from now: the wait is never longer than the
// period.
#include <optional>

#include "framework/GTimeSpanText.h"
#include "platform/Clock.h"
#include "platform/Object.h"
#include "screens/ShopPackageBase.h"

namespace engine {
class Text;
}
class GButton;

class ShopFreePackage : public ShopPackageBase {
public:
    engine::Ref<GButton> m_Button;
    engine::Ref<engine::Text> m_Text;

    void Awake() override;
    void OnEnable() override;
    void OnActive() override;
    void Update() override;
    void OnClick();

    // Whether free coins may be taken now.
    bool IsReady();

private:
    void ReadLastClaim();
    // The time left until the next claim, at most the whole period.
    engine::DateTimeTicks TimeLeft();

    std::optional<engine::DateTime> m_LastClaim;
    GTimeSpanText::Buffer m_TimeText{};
};
