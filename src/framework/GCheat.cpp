/*
 * Looks for the device identifier in the build settings' list during PreStart. A match raises
 * enabled_; otherwise the flag stays false and the engine log is switched off.
 */
#include "framework/GCheat.h"

#include <algorithm>

#include "framework/GBuildSettings.h"
#include "framework/GTemplateDefine.h"
#include "framework/GUtility.h"
#include "platform/Log.h"

bool GCheat::IsEnabled() { return Instance() && Instance()->Enabled(); }

int32_t GCheat::GetPreStartOrder() { return GTemplateDefine::FLOW_ORDER_CHEAT; }

void GCheat::OnPreStart() {
    const std::string& id = GUtility::GetUDID();
    const auto& list = GBuildSettings::Current().CheatUserList;
    if (std::find(list.begin(), list.end(), id) != list.end()) {
        enabled_ = true;
        engine::Log::Info("GCheat - id:" + id + ", alwaysEnabled: " + (GTemplateDefine::CHEAT_FORCE ? "True" : "False"));
        return;
    }
    // One line, so a developer can read the identifier off the device and list it.
    engine::Log::Info("GCheat - id:" + id);
    // Has to come after the identifier line, which would otherwise be silenced too.
    engine::Log::SetEnabled(false);
}
