#pragma once
// Haptics: short vibration patterns. The game maps its own haptic types onto these. On a
// desktop the default player rumbles an attached game controller; every pattern asked
// for is also remembered, so tests and machines without a controller can see it.
#include <memory>

namespace engine {

enum class HapticPattern { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact, None };

class IHapticPlayer {
public:
    virtual ~IHapticPlayer() = default;
    virtual void Play(HapticPattern pattern) = 0;
};

class Haptics {
public:
    static void Play(HapticPattern pattern);
    // The last pattern played (None before any) and how many were played.
    static HapticPattern LastPattern();
    static int PlayCount();
    // Replaces the player (another platform, a test); null restores the controller rumble.
    static void SetPlayer(std::unique_ptr<IHapticPlayer> player);
    static void ResetRecord();
};

// Rumbles the first attached game controller, when SDL runs and one is attached.
class ControllerHaptics : public IHapticPlayer {
public:
    ~ControllerHaptics() override;
    void Play(HapticPattern pattern) override;

private:
    bool Attach();
    void* controller_ = nullptr;  // SDL_GameController, kept out of this header
};

}  // namespace engine
