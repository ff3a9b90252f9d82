/*
 * Holds one master volume for the whole program; set while the device is closed, it is applied by
 * AudioDevice::Open.
 */
#include "platform/AudioListener.h"

#include <AL/al.h>

#include "platform/AudioDevice.h"
#include "platform/Math.h"

namespace engine {
namespace {
float g_volume = 1;
}

float AudioListener::Volume() { return g_volume; }

void AudioListener::SetVolume(float volume) {
    g_volume = Mathf::Clamp01(volume);
    if (AudioDevice::IsOpen()) alListenerf(AL_GAIN, g_volume);
}

}  // namespace engine
