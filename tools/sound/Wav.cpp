/*
 * Writes and reads 16-bit PCM WAV data in memory. EncodeWav puts a fixed 44-byte header before the
 * mono samples; ParseWav walks the chunks of a file, takes the format from one and measures length
 * and peak from the data chunk, where it stops. The helpers handle numbers byte by byte, lowest
 * first, so the result does not depend on the machine's byte order.
 */
#include "sound/Wav.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tools {
namespace {

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

// Does not check bounds; ParseWav makes sure the bytes exist before calling. The top byte is
// widened to unsigned first, as shifting a value above 127 by 24 would not fit an int.
std::uint32_t Get32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t Get16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
bool TagAt(const std::vector<std::uint8_t>& b, std::size_t at, const char* tag) {
    return at + 4 <= b.size() && std::memcmp(&b[at], tag, 4) == 0;
}

}  // namespace

std::vector<std::uint8_t> EncodeWav(const std::vector<float>& samples, int sampleRate) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // Counts everything after this field: 100 samples make 200 data bytes and 236 here.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, static_cast<std::uint32_t>(sampleRate));
    // Bytes per second, then bytes per frame and bits per sample; a mono 16-bit frame takes 2
    // bytes.
    Put32(out, static_cast<std::uint32_t>(sampleRate * 2));
    Put16(out, 2);
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (float s : samples) {
        // Without the clamp, a sample above 1 would wrap to a negative value when narrowed to 16
        // bits.
        const float c = std::clamp(s, -1.f, 1.f);
        Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(c * 32767.f))));
    }
    return out;
}

bool ParseWav(const std::vector<std::uint8_t>& bytes, WavInfo& info, std::string& error) {
    if (!TagAt(bytes, 0, "RIFF") || !TagAt(bytes, 8, "WAVE")) {
        error = "not a RIFF/WAVE file";
        return false;
    }
    bool haveFormat = false;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint32_t size = Get32(bytes, at + 4);
        const std::size_t body = at + 8;
        // The loop condition ensures body is within the file, so the subtraction cannot go below
        // zero, whereas adding size to body could overflow where size_t has 32 bits.
        if (size > bytes.size() - body) {
            error = "chunk runs past the end of the file";
            return false;
        }
        if (TagAt(bytes, at, "fmt ") && size >= 16) {
            if (Get16(bytes, body) != 1) {
                error = "not PCM";
                return false;
            }
            info.channels = Get16(bytes, body + 2);
            info.sampleRate = static_cast<int>(Get32(bytes, body + 4));
            info.bitsPerSample = Get16(bytes, body + 14);
            haveFormat = true;
        } else if (TagAt(bytes, at, "data")) {
            // The format must come first, since the frame count divides by the channels.
            if (!haveFormat || info.bitsPerSample != 16 || info.channels < 1) {
                error = "data before a 16-bit format chunk";
                return false;
            }
            info.frames = size / (2u * static_cast<unsigned>(info.channels));
            int peak = 0;
            for (std::size_t i = body; i + 1 < body + size; i += 2)
                peak = std::max(peak, std::abs(static_cast<int>(static_cast<std::int16_t>(Get16(bytes, i)))));
            // The lowest sample, -32768, gives slightly more than 1.
            info.peak = static_cast<float>(peak) / 32767.f;
            return true;
        }
        // Chunks start at even offsets, so an odd size is followed by a pad byte: size 5 moves on
        // by 8 + 5 + 1 = 14.
        at = body + size + (size & 1u);
    }
    error = "no data chunk";
    return false;
}

}  // namespace tools
