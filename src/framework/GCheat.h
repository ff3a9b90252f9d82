#pragma once
// The developer switch, decided once per launch as the very first PreStart step: on a
// developer device (listed in the build settings) it is on and services write their
// developer log lines; on every other device the device identifier is logged once and
// then the engine log's chatter goes silent for the rest of the run. Warnings and errors
// still reach the player: a failure is never silent.
#include <cstdint>

#include "framework/GSingleton.h"
#include "framework/Lifecycle.h"

class GCheat : public GSingleton<GCheat>, public IPreStart {
public:
    bool Enabled() const { return enabled_; }
    // Enabled of the instance; false while there is none.
    static bool IsEnabled();

    int32_t GetPreStartOrder() override;
    void OnPreStart() override;

private:
    bool enabled_ = false;
};
