/*
 * Records each requested haptic pattern and passes it to a replaceable player, by default one that
 * rumbles a game controller through SDL. The record and the player share one state object, built
 * on first use. The controller is looked for only when a pattern is played.
 */
#include "platform/Haptics.h"

#include <SDL.h>

namespace engine {
namespace {

// Strengths of the low and high frequency motors, from 0 to 0xFFFF, and the duration in
// milliseconds.
struct Rumble {
    Uint16 low, high;
    Uint32 ms;
};

// Taps are short and light; outcomes are longer, with failure the heaviest.
Rumble RumbleOf(HapticPattern pattern) {
    switch (pattern) {
        case HapticPattern::Selection: return {0, 0x3000, 20};
        case HapticPattern::Success: return {0x4000, 0x8000, 80};
        case HapticPattern::Warning: return {0x8000, 0x4000, 120};
        case HapticPattern::Failure: return {0xC000, 0xC000, 200};
        case HapticPattern::LightImpact: return {0x2000, 0x2000, 30};
        case HapticPattern::MediumImpact: return {0x6000, 0x6000, 50};
        case HapticPattern::HeavyImpact: return {0xFFFF, 0xFFFF, 80};
        case HapticPattern::None: break;
    }
    return {0, 0, 0};
}

struct HapticState {
    std::unique_ptr<IHapticPlayer> player = std::make_unique<ControllerHaptics>();
    HapticPattern last = HapticPattern::None;
    int count = 0;
};

HapticState& H() {
    static HapticState h;
    return h;
}

}  // namespace

void Haptics::Play(HapticPattern pattern) {
    HapticState& h = H();
    // The record is kept even for None, which counts as a play but does not reach the player.
    h.last = pattern;
    ++h.count;
    if (pattern != HapticPattern::None) h.player->Play(pattern);
}

HapticPattern Haptics::LastPattern() { return H().last; }
int Haptics::PlayCount() { return H().count; }

void Haptics::SetPlayer(std::unique_ptr<IHapticPlayer> player) {
    // Null brings back the default, so Play can use the player without a check.
    H().player = player ? std::move(player) : std::make_unique<ControllerHaptics>();
}

void Haptics::ResetRecord() {
    H().last = HapticPattern::None;
    H().count = 0;
}

ControllerHaptics::~ControllerHaptics() {
    // The player may be destroyed at program exit, after SDL has shut down; the handle must not be
    // closed then.
    if (controller_ && SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_GameControllerClose(static_cast<SDL_GameController*>(controller_));
}

// Controllers come and go; look again whenever the one we had is gone.
bool ControllerHaptics::Attach() {
    // Without a running SDL (tests) there is nothing to rumble.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
    // Started only if not yet running, because SDL counts each start of a subsystem.
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return false;
    auto* current = static_cast<SDL_GameController*>(controller_);
    // An open handle outlives an unplugged device, so a non-null pointer alone does not prove the
    // controller is there.
    if (current && SDL_GameControllerGetAttached(current)) return true;
    if (current) SDL_GameControllerClose(current);
    controller_ = nullptr;
    // Stops at the first controller that opens; a failed open leaves null and the search goes on.
    for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i)
        if (SDL_IsGameController(i)) controller_ = SDL_GameControllerOpen(i);
    return controller_ != nullptr;
}

void ControllerHaptics::Play(HapticPattern pattern) {
    if (!Attach()) return;
    Rumble r = RumbleOf(pattern);
    // SDL ends the rumble after r.ms, and a new call replaces one still running.
    SDL_GameControllerRumble(static_cast<SDL_GameController*>(controller_), r.low, r.high, r.ms);
}

}  // namespace engine
