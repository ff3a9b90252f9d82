// Seeds: Audio/*.wav
// Dictionary: wav.dict
// Options: -max_len=8192
// A sound file: decoded by SDL, then converted by our code to 16-bit samples.
#include "FuzzTarget.h"
#include "platform/AudioClip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    auto clip = engine::AudioClip::LoadWavBytes(data, size, "Fuzz");
    if (clip && (clip->SampleFrames() < 0 || !(clip->Length() >= 0))) fuzz::Broken("a clip of negative length");
    return 0;
}
