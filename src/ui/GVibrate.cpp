/*
 * Registers one on/off switch with the save store and lets a haptic play only while it is on; a
 * change raises DataChanged.
 */
#include "ui/GVibrate.h"

#include "framework/GSaveGameManager.h"
#include "framework/GTemplateDefine.h"
#include "platform/Haptics.h"

void GVibrate::OnInitialize() {
    if (auto* store = GSaveGameManager::Instance()) store->AddSync(this);
}

void GVibrate::Load(ISaveHandler& handler) { IsVibrate = handler.Load(GTemplateDefine::USER_KEY_VIBRATE, true); }
void GVibrate::Save(ISaveHandler& handler) { handler.Save(GTemplateDefine::USER_KEY_VIBRATE, IsVibrate); }

void GVibrate::Haptic(HapticType type) {
    GVibrate* self = Instance();
    if (!self || !self->IsVibrate) return;
    int n = static_cast<int>(type);
    // Anything outside 0 to 7 becomes None, so 9 or -1 is not cast to a pattern.
    engine::Haptics::Play(n < 0 || n > 7 ? engine::HapticPattern::None : static_cast<engine::HapticPattern>(n));
}

void GVibrate::Toggle() {
    IsVibrate = !IsVibrate;
    DataChanged = true;
}

void GVibrate::Set(bool value) {
    // Setting the same value again leaves DataChanged untouched.
    if (IsVibrate == value) return;
    IsVibrate = value;
    DataChanged = true;
}
