/*
 * Polls the hint currency every frame and swaps two panels to match, so spending or gaining hints
 * needs no event.
 */
#include "puzzle/HintPrice.h"

#include "economy/GCurrency.h"
#include "economy/GCurrencyManager.h"
#include "framework/GameDefine.h"
#include "platform/GameObject.h"

namespace puzzle {

void HintPrice::Update() {
    GCurrencyManager* manager = GCurrencyManager::Instance();
    GCurrency* hint = manager ? manager->Get(GameDefine::CURRENCY_NAME_HINT) : nullptr;
    // Without a manager or currency the player counts as having no hints, and coins are asked.
    bool payInCoins = !hint || hint->Value() <= 0;
    // Only a change is written: activation walks the panel's tree.
    if (m_PanelCoin && m_PanelCoin->ActiveSelf() != payInCoins) m_PanelCoin->SetActive(payInCoins);
    if (m_PanelHint && m_PanelHint->ActiveSelf() == payInCoins) m_PanelHint->SetActive(!payInCoins);
}

}  // namespace puzzle
