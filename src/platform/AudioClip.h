#pragma once
// AudioClip: a sound held in memory as 16-bit samples, loaded from a WAV file through
// Resources::LoadAudioClip or made from samples (generated sounds, tests). Its OpenAL
// buffer is made on first play on an open device.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/AudioDevice.h"

namespace engine {

class AudioClip : public AudioDevice::User {
public:
    // Interleaved samples; channels is 1 or 2.
    AudioClip(std::string name, int frequency, int channels, std::vector<int16_t> samples);
    ~AudioClip() override;
    // Null, with a warning, when the file is missing, not a WAV SDL can read, or has a
    // chunk that runs past its end (it would make SDL allocate what the chunk claims).
    static std::shared_ptr<AudioClip> LoadWav(const std::string& file, std::string name);
    // The same for a WAV file's bytes in memory.
    static std::shared_ptr<AudioClip> LoadWavBytes(const void* bytes, size_t size, std::string name);

    const std::string& Name() const { return name_; }
    int Frequency() const { return frequency_; }
    int Channels() const { return channels_; }
    int SampleFrames() const;  // samples per channel
    float Length() const;      // seconds

    // The OpenAL buffer, made when first asked; 0 while the device is closed.
    unsigned DeviceBuffer();
    void ReleaseDeviceObjects() override;

private:
    std::string name_;
    int frequency_;
    int channels_;
    std::vector<int16_t> samples_;
    unsigned buffer_ = 0;
};

}  // namespace engine
