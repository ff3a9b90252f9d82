/*
 * Shows the day's coin and hint amounts and pays them out on one button press. InitializeView
 * fills the texts, hooks up the button and registers the popup animations, Enter rearms the claim
 * for this opening, and OnButtonClaim asks the service for the reward, starts the coin effect if
 * it was granted and closes the popup.
 */
#include "screens/VipReward.h"

#include <string>

#include "economy/GCurrencyEffect.h"
#include "economy/VipDailyRewardService.h"
#include "framework/GameDefine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "ui/GAnimationUtility.h"
#include "ui/GButton.h"
#include "ui/GScenePopup.h"

VipReward::VipReward(Layout layout)
    : m_TextCoinDailyReward(layout.TextCoin),
      m_TextHintDailyReward(layout.TextHint),
      m_PanelDailyReward(layout.PanelDailyReward),
      m_ButtonClaim(layout.ButtonClaim) {}

void VipReward::InitializeView() {
    if (m_TextCoinDailyReward) m_TextCoinDailyReward->SetText(std::to_string(GameDefine::VIP_NEW_DAILY_COIN));
    if (m_TextHintDailyReward) m_TextHintDailyReward->SetText(std::to_string(GameDefine::VIP_NEW_DAILY_HINT));
    if (m_PanelDailyReward) m_PanelDailyReward->SetActive(true);
    if (m_ButtonClaim) m_ButtonClaim->onClick().Add([this] { OnButtonClaim(); });
    // Registers "IEEnter" and "IEHide"; OnButtonClaim closes the popup with the second of these
    // names.
    GAnimationUtility::Popup::AddDefaultAnimations(*this);
}

void VipReward::Enter() {
    GState::Enter();
    m_Claimed = false;
}

void VipReward::OnButtonClaim() {
    // The popup stays on screen while it animates out, so a second press can still arrive. The
    // flag is set before the service is asked, and only Enter clears it.
    if (m_Claimed) return;
    m_Claimed = true;
    VipDailyRewardService* service = VipDailyRewardService::Instance();
    if (service && service->ClaimDailyReward()) {
        // The coins are in already; the hints show at once.
        GCurrencyEffect::Instance()->Spawn(GameDefine::CURRENCY_NAME_COIN, GameDefine::VIP_NEW_DAILY_COIN,
                                           m_TextCoinDailyReward ? m_TextCoinDailyReward->transform() : nullptr, "", "",
                                           HapticType::LightImpact, true, {});
    } else {
        engine::Log::Error(GameDefine::VIP_DAILY_REWARD_NOT_CLAIMABLE);
    }
    GScenePopup::Close(this, "IEHide");
}
