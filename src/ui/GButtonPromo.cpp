/*
 * Keeps the promoted app's id and sprite in step with the service. Refresh does the work, called
 * by the update manager through DoGUI, and Click trusts only the id that Refresh left.
 */
#include "ui/GButtonPromo.h"

#include "framework/GUpdateManager.h"
#include "platform/GameObject.h"
#include "platform/Image.h"

void GButtonPromo::OnEnable() {
    GButtonDevice::OnEnable();
    if (GUpdateManager* manager = GUpdateManager::Instance()) manager->AddGUI(this);
    else Refresh();
}

void GButtonPromo::OnDisable() {
    if (GUpdateManager* manager = GUpdateManager::Instance()) manager->RemoveGUI(this);
    GButtonDevice::OnDisable();
}

void GButtonPromo::DoGUI() { Refresh(); }

void GButtonPromo::Refresh() {
    const GPromoData* promo = Service ? Service->Promo() : nullptr;
    if (Promo.Container) Promo.Container->SetActive(promo != nullptr);
    if (!promo) {
        // An empty id stops Click; it also differs from a returning promotion's id, so the check
        // below lets its sprite be set again.
        m_AppId.clear();
        return;
    }
    if (m_Shown == promo->Texture && m_AppId == promo->Id) return;
    m_AppId = promo->Id;
    m_Shown = promo->Texture;
    if (Promo.Image) Promo.Image->SetSprite(m_Shown);
}

// Nothing to open while nothing is promoted.
void GButtonPromo::Click() {
    if (!m_AppId.empty()) GButtonDevice::Click();
}
