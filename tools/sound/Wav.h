#pragma once
// Wav: 16-bit PCM WAV files, the format the game's audio clips load. Encoding clips
// samples to [-1, 1]; Parse reads back the header so the build and the tests can check
// what was written.
#include <cstdint>
#include <string>
#include <vector>

namespace tools {

struct WavInfo {
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;
    std::size_t frames = 0;
    float peak = 0.f;  // largest absolute sample, 0..1
};

std::vector<std::uint8_t> EncodeWav(const std::vector<float>& samples, int sampleRate);
// False with a reason when the bytes are not a 16-bit PCM WAV file we can read.
bool ParseWav(const std::vector<std::uint8_t>& bytes, WavInfo& info, std::string& error);

}  // namespace tools
