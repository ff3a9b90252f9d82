/*
 * Runs a countdown from the last claim and pays out when it reaches zero. The stored claim is
 * loaded into m_LastClaim when the cell is enabled or activated, and TimeLeft works from that copy
 * for both the frame's display and the tap's check. Whatever records a claim must therefore update
 * the store and the copy together.
 */
#include "screens/ShopFreePackage.h"

#include <chrono>

#include "economy/GCurrencyEffect.h"
#include "framework/GTimeFromEventHelper.h"
#include "framework/GameDefine.h"
#include "platform/Text.h"
#include "ui/GButton.h"

namespace {

constexpr engine::DateTimeTicks kPeriod = std::chrono::hours(GameDefine::SHOP_FREE_PACKAGE_WAITING_HOUR);
constexpr const char* kKey = GameDefine::USER_DATA_KEY_SHOP_FREE_PACKAGE;

}  // namespace

void ShopFreePackage::Awake() {
    if (m_Button) m_Button->onClick().Add([this] { OnClick(); });
}

void ShopFreePackage::OnEnable() { ReadLastClaim(); }

void ShopFreePackage::OnActive() { ReadLastClaim(); }

void ShopFreePackage::ReadLastClaim() { m_LastClaim = GTimeFromEventHelper::Recorded(kKey); }

engine::DateTimeTicks ShopFreePackage::TimeLeft() {
    if (!m_LastClaim) return engine::DateTimeTicks::zero();
    engine::DateTime now = GTimeFromEventHelper::Now();
    if (*m_LastClaim > now) {
        // The store is moved too, or the next ReadLastClaim would bring the future time back.
        GTimeFromEventHelper::OnEventExecute(kKey);
        m_LastClaim = now;
    }
    // With a period of 4 hours, say, a claim 1 hour old leaves 3 hours; one 5 hours old gives -1,
    // raised to zero, which is the value IsReady and Update compare with.
    return std::max(kPeriod - (now - *m_LastClaim), engine::DateTimeTicks::zero());
}

bool ShopFreePackage::IsReady() { return TimeLeft() == engine::DateTimeTicks::zero(); }

void ShopFreePackage::Update() {
    engine::DateTimeTicks left = TimeLeft();
    bool ready = left == engine::DateTimeTicks::zero();
    if (m_Button && m_Button->interactable() != ready) m_Button->SetInteractable(ready);
    if (!m_Text) return;
    std::string_view text = ready ? std::string_view(GameDefine::SHOP_FREE_PACKAGE_READY) : GTimeSpanText::Format(left, m_TimeText);
    if (m_Text->GetText() != text) m_Text->SetText(text);
}

void ShopFreePackage::OnClick() {
    if (!IsReady()) return;
    GTimeFromEventHelper::OnEventExecute(kKey);
    // Without this the copy would stay old until the next ReadLastClaim, and a second tap would
    // still find IsReady true.
    m_LastClaim = GTimeFromEventHelper::Now();
    engine::Transform* from = m_Button ? m_Button->transform() : transform();
    GCurrencyEffect::Instance()->Spawn(GameDefine::CURRENCY_NAME_COIN, GameDefine::SHOP_FREE_COIN_AMOUNT, from, "", "",
                                       HapticType::LightImpact, false, {});
}
