#pragma once
// The first screen of the app and the end of the start-up. While it shows, every other
// screen is loaded and parked, the remote configuration is fetched (waited for at most
// SPLASH_REMOTE_CONFIG_WAIT_TIME from the splash's start) and the one-time repair of pack
// progress runs; then the music and the banner start and the game moves on: a player who
// has not finished the first pack goes straight into its next level, everyone else home.
//
// It lives with the meta screens rather than in the screen kit because it reads the pack
// catalogue and hands the game screen its argument, both of the puzzle library, which
// sits above the screen kit.
#include <memory>

#include "ui/GState.h"

namespace engine {
class AudioClip;
}

class Splash : public GState {
public:
    std::shared_ptr<engine::AudioClip> Music;

    bool IsCache() const override { return false; }
    void Start() override;

    // Once per installation (until "Patch1" is 1): every pack's clear count becomes the
    // number of its levels cleared under the old per-level keys, never less than the
    // count it has. The save file is written before "Patch1" is stored, so a run that
    // stops in between repairs again at the next launch; when the write fails, "Patch1"
    // stays unset for the same reason.
    static void RepairPackageProgress();

    // The scene "Splash".
    static void RegisterScene();

private:
    engine::Sequence IEStart();
    engine::Sequence IEMinimumWait();
    engine::Sequence IEPreload();
    engine::Sequence IERemoteConfig();
    void GoOn();

    bool m_RemoteConfigInitialized = false;
};
