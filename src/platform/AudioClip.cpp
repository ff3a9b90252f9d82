#include "platform/AudioClip.h"

#include <AL/al.h>
#include <SDL.h>

#include <cstring>
#include <map>

#include "platform/Log.h"
#include "platform/Resources.h"

namespace engine {
namespace {

// Converts SDL's decoded WAV to interleaved 16-bit samples in at most two channels.
bool ToS16(const SDL_AudioSpec& wav, const Uint8* data, Uint32 length, int& channels, std::vector<int16_t>& out) {
    channels = wav.channels >= 2 ? 2 : 1;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_S16SYS, static_cast<Uint8>(channels),
                          wav.freq) < 0)
        return false;
    std::vector<Uint8> buffer(static_cast<size_t>(length) * static_cast<size_t>(cvt.len_mult));
    if (length > 0) std::memcpy(buffer.data(), data, length);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) return false;
    size_t bytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : length;
    out.resize(bytes / sizeof(int16_t));
    if (!out.empty()) std::memcpy(out.data(), buffer.data(), out.size() * sizeof(int16_t));
    return true;
}

}  // namespace

AudioClip::AudioClip(std::string name, int frequency, int channels, std::vector<int16_t> samples)
    : User(Kind::Buffer), name_(std::move(name)), frequency_(frequency > 0 ? frequency : 44100), channels_(channels == 2 ? 2 : 1),
      samples_(std::move(samples)) {}

AudioClip::~AudioClip() { ReleaseDeviceObjects(); }

int AudioClip::SampleFrames() const { return static_cast<int>(samples_.size()) / channels_; }
float AudioClip::Length() const { return static_cast<float>(SampleFrames()) / static_cast<float>(frequency_); }

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& file, std::string name) {
    SDL_AudioSpec wav;
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.c_str(), &wav, &data, &length)) {
        Log::Warning("AudioClip - cannot read " + file + ": " + SDL_GetError());
        return nullptr;
    }
    int channels = 1;
    std::vector<int16_t> samples;
    bool ok = ToS16(wav, data, length, channels, samples);
    SDL_FreeWAV(data);
    if (!ok) {
        Log::Warning("AudioClip - cannot convert " + file + ": " + SDL_GetError());
        return nullptr;
    }
    return std::make_shared<AudioClip>(std::move(name), wav.freq, channels, std::move(samples));
}

unsigned AudioClip::DeviceBuffer() {
    if (buffer_ || !AudioDevice::IsOpen()) return buffer_;
    ALuint id = 0;
    alGetError();  // clear an older error, so the check below is about these calls
    alGenBuffers(1, &id);
    alBufferData(id, channels_ == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples_.data(),
                 static_cast<ALsizei>(samples_.size() * sizeof(int16_t)), frequency_);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &id);
        Log::Warning("AudioClip - OpenAL refused the samples of " + name_);
        return 0;
    }
    buffer_ = id;
    return buffer_;
}

void AudioClip::ReleaseDeviceObjects() {
    if (buffer_ && AudioDevice::IsOpen()) {
        ALuint id = buffer_;
        alDeleteBuffers(1, &id);
    }
    buffer_ = 0;
}

// Clips stay cached while someone holds them; an unused clip is read again when asked.
std::shared_ptr<AudioClip> Resources::LoadAudioClip(std::string_view path) {
    static std::map<std::string, std::weak_ptr<AudioClip>, std::less<>> cache;
    auto it = cache.find(path);
    if (it != cache.end())
        if (auto clip = it->second.lock()) return clip;
    std::string file = FilePath(path, ".wav");
    if (file.empty()) {
        Log::Warning("Resources - bad audio path " + std::string(path));
        return nullptr;
    }
    auto slash = path.rfind('/');
    auto clip = AudioClip::LoadWav(file, std::string(slash == std::string_view::npos ? path : path.substr(slash + 1)));
    if (clip) cache[std::string(path)] = clip;
    return clip;
}

}  // namespace engine
