/*
 * Keeps one saved flag, set by OnRate, and exposes it to the UI through GButtonRate::Service and
 * HomeHooks::IsRate; OnInitialize installs both with a pointer to this object, so the destructor
 * must clear them.
 */
#include "online/GRate.h"

#include "framework/GSaveGameManager.h"
#include "framework/GTemplateDefine.h"
#include "ui/HomeHooks.h"

GRate::~GRate() {
    if (GButtonRate::Service == this) GButtonRate::Service = nullptr;
    HomeHooks::IsRate = nullptr;
}

void GRate::OnRate() {
    if (m_IsRate) return;
    m_IsRate = true;
    DataChanged = true;
}

void GRate::OnInitialize() {
    if (GSaveGameManager* store = GSaveGameManager::Instance()) store->AddSync(this);
    GButtonRate::Service = this;
    HomeHooks::IsRate = [this] { return m_IsRate; };
}

void GRate::Load(ISaveHandler& handler) { m_IsRate = handler.Load(GTemplateDefine::USER_KEY_RATE, false); }

void GRate::Save(ISaveHandler& handler) { handler.Save(GTemplateDefine::USER_KEY_RATE, m_IsRate); }
