/*
 * Turns WAV bytes into 16-bit samples and hands them to OpenAL on demand. Files and memory blocks
 * both go through Decode, which checks the chunk layout, lets SDL decode and then converts the
 * result. The samples stay in the clip after upload, so a buffer released with the device can be
 * made again on the next one. Resources::LoadAudioClip adds a cache that does not own its clips.
 */
#include "platform/AudioClip.h"

#include <AL/al.h>
#include <SDL.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>

#include "platform/Log.h"
#include "platform/Resources.h"

namespace engine {
namespace {

// Converts SDL's decoded WAV to interleaved 16-bit samples in at most two channels.
bool ToS16(const SDL_AudioSpec& wav, const Uint8* data, Uint32 length, int& channels, std::vector<int16_t>& out) {
    // Sound with more than two channels is mixed down to stereo, so 6 channels become 2; the
    // sample rate stays as it is.
    channels = wav.channels >= 2 ? 2 : 1;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_S16SYS, static_cast<Uint8>(channels),
                          wav.freq) < 0)
        return false;
    // SDL converts in place and may need more room on the way than the input takes; len_mult is
    // the factor it asks for.
    std::vector<Uint8> buffer(static_cast<size_t>(length) * static_cast<size_t>(cvt.len_mult));
    if (length > 0) std::memcpy(buffer.data(), data, length);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) return false;
    // len_cvt is the size after conversion. When none was needed, the input already has the right
    // format and its own length counts.
    size_t bytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : length;
    out.resize(bytes / sizeof(int16_t));
    if (!out.empty()) std::memcpy(out.data(), buffer.data(), out.size() * sizeof(int16_t));
    return true;
}

uint32_t LittleEndian(const uint8_t* p) { return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24; }

// SDL allocates what a chunk's header claims before it reads it: a few bytes claiming
// gigabytes ask for gigabytes. So a WAV is only decoded when every chunk lies inside its
// bytes (the last one's pad byte may be missing).
bool WholeWav(const uint8_t* bytes, size_t size, std::string& why) {
    auto refuse = [&why](std::string reason) {
        why = std::move(reason);
        return false;
    };
    // SDL_RWFromConstMem takes its size as an int.
    if (size > static_cast<size_t>(std::numeric_limits<int>::max())) return refuse("too large a file");
    if (size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0) return refuse("not a RIFF WAVE file");
    bool format = false, samples = false;
    for (size_t at = 12; at + 8 <= size;) {
        uint32_t length = LittleEndian(bytes + at + 4);
        // The loop condition guarantees at + 8 <= size, so the subtraction cannot wrap, while
        // adding the claimed length to at could overflow a 32-bit size.
        if (length > size - at - 8) return refuse("a chunk runs past the end");
        format = format || std::memcmp(bytes + at, "fmt ", 4) == 0;
        samples = samples || std::memcmp(bytes + at, "data", 4) == 0;
        // Chunks are padded to an even length: one of 5 bytes takes 8 + 5 + 1 = 14. If the last
        // pad byte is missing, at ends one past size and the loop stops.
        at += 8 + size_t{length} + (length & 1);
    }
    if (!format || !samples) return refuse("no fmt or data chunk");
    return true;
}

// What names the sound in a warning.
std::shared_ptr<AudioClip> Decode(const void* bytes, size_t size, const std::string& what, std::string name) {
    std::string why;
    if (!WholeWav(static_cast<const uint8_t*>(bytes), size, why)) {
        Log::Warning("AudioClip - cannot read " + what + ": " + why);
        return nullptr;
    }
    SDL_RWops* source = SDL_RWFromConstMem(bytes, static_cast<int>(size));
    SDL_AudioSpec wav;
    Uint8* data = nullptr;
    Uint32 length = 0;
    // The argument 1 makes SDL close the source, on failure too.
    if (!source || !SDL_LoadWAV_RW(source, 1, &wav, &data, &length)) {
        Log::Warning("AudioClip - cannot read " + what + ": " + SDL_GetError());
        return nullptr;
    }
    int channels = 1;
    std::vector<int16_t> samples;
    bool ok = ToS16(wav, data, length, channels, samples);
    // ToS16 has copied what it needs, so SDL's data is freed before the result is looked at and
    // both outcomes release it.
    SDL_FreeWAV(data);
    if (!ok) {
        Log::Warning("AudioClip - cannot convert " + what + ": " + SDL_GetError());
        return nullptr;
    }
    return std::make_shared<AudioClip>(std::move(name), wav.freq, channels, std::move(samples));
}

}  // namespace

// A frequency of 0 or less becomes 44100, which keeps Length from dividing by zero, and any
// channel count but 2 is taken as mono.
AudioClip::AudioClip(std::string name, int frequency, int channels, std::vector<int16_t> samples)
    : User(Kind::Buffer), name_(std::move(name)), frequency_(frequency > 0 ? frequency : 44100), channels_(channels == 2 ? 2 : 1),
      samples_(std::move(samples)) {}

AudioClip::~AudioClip() { ReleaseDeviceObjects(); }

// A stereo clip of 88200 samples at 44100 Hz has 44100 frames and lasts one second.
int AudioClip::SampleFrames() const { return static_cast<int>(samples_.size()) / channels_; }
float AudioClip::Length() const { return static_cast<float>(SampleFrames()) / static_cast<float>(frequency_); }

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& file, std::string name) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Warning("AudioClip - cannot read " + file);
        return nullptr;
    }
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Decode(bytes.data(), bytes.size(), file, std::move(name));
}

std::shared_ptr<AudioClip> AudioClip::LoadWavBytes(const void* bytes, size_t size, std::string name) {
    // Copied first, because name is moved into the last argument and a reference to it would then
    // name nothing in a warning.
    std::string what = name;
    return Decode(bytes, size, what, std::move(name));
}


unsigned AudioClip::DeviceBuffer() {
    if (buffer_ || !AudioDevice::IsOpen()) return buffer_;
    ALuint id = 0;
    alGetError();  // clear an older error, so the check below is about these calls
    alGenBuffers(1, &id);
    alBufferData(id, channels_ == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples_.data(),
                 static_cast<ALsizei>(samples_.size() * sizeof(int16_t)), frequency_);
    // A refusal leaves buffer_ at 0, so the next call tries again.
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
    // Reset even when the device is closed, since an id means nothing on a later device.
    buffer_ = 0;
}

// Clips stay cached while someone holds them; an unused clip is read again when asked.
std::shared_ptr<AudioClip> Resources::LoadAudioClip(std::string_view path) {
    // Weak pointers let a clip die with its last holder; less<> allows a lookup by string_view
    // without building a string.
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
    // Failed loads are not cached and are tried again at the next request; an expired entry is
    // overwritten here.
    if (clip) cache[std::string(path)] = clip;
    return clip;
}

}  // namespace engine
