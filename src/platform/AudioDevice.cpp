/*
 * Opens and closes the one OpenAL device and context, and keeps a list of the objects that hold
 * OpenAL ids. Users enter and leave the list in their constructor and destructor, whether a device
 * is open or not, so Close can reach each of them.
 */
#include "platform/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/AudioListener.h"
#include "platform/Log.h"

namespace engine {
namespace {

struct DeviceState {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool driverChosen = false;
    std::vector<AudioDevice::User*> users;
};

// Built at first use, so a User created during static initialization finds the list ready.
DeviceState& D() {
    static DeviceState d;
    return d;
}

}  // namespace

AudioDevice::User::User(Kind kind) : kind_(kind) { D().users.push_back(this); }
AudioDevice::User::~User() { std::erase(D().users, this); }

bool AudioDevice::Open(bool headless) {
    DeviceState& d = D();
    if (d.device) return true;
    // OpenAL Soft reads its driver list once, at its first call: choose before that.
    if (headless && !d.driverChosen) setenv("ALSOFT_DRIVERS", "null", 1);
    d.driverChosen = true;
    d.device = alcOpenDevice(nullptr);
    if (!d.device) {
        Log::Warning("Audio - no sound device, playing silently");
        return false;
    }
    d.context = alcCreateContext(d.device, nullptr);
    if (!d.context || !alcMakeContextCurrent(d.context)) {
        Log::Warning("Audio - no sound context, playing silently");
        // Close also handles this half-open state, with a device but perhaps no context.
        Close();
        return false;
    }
    // Applies a volume that was set before the device opened.
    alListenerf(AL_GAIN, AudioListener::Volume());
    return true;
}

void AudioDevice::Close() {
    DeviceState& d = D();
    if (d.context) {
        // The context must still be set and current here, because users delete their ids only
        // while IsOpen is true.
        for (User::Kind kind : {User::Kind::Source, User::Kind::Buffer})
            for (User* user : d.users)
                if (user->UserKind() == kind) user->ReleaseDeviceObjects();
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(d.context);
        d.context = nullptr;
    }
    if (d.device) alcCloseDevice(d.device);
    d.device = nullptr;
}

bool AudioDevice::IsOpen() { return D().context != nullptr; }

std::string AudioDevice::Name() {
    if (!IsOpen()) return "silent";
    const ALCchar* name = alcGetString(D().device, ALC_DEVICE_SPECIFIER);
    return name ? name : "OpenAL";
}

}  // namespace engine
