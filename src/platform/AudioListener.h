#pragma once
// AudioListener: the ears of the scene. The game is flat, so only its master volume
// matters; the volume is global, as there is one listener.
#include "platform/Component.h"

namespace engine {

class AudioListener : public Behaviour {
public:
    static float Volume();
    static void SetVolume(float volume);  // 0 … 1
};

}  // namespace engine
