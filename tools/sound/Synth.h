#pragma once
// Synth: renders a sound recipe (a few voices with pitch glides, FM and envelopes, then
// a small room reverb) into mono samples. Recipes are JSON objects:
//   {"length": 0.3, "peak": 0.7, "reverb": {"mix": 0.15, "room": 0.6},
//    "voices": [{"wave": "sine", "freq": 880, "to": 660, "start": 0, "dur": 0.2,
//                "attack": 0.005, "decay": 0.08, "gain": 1,
//                "fm": {"ratio": 2, "index": 1.5, "decay": 0.05}, "lowpass": 4000}]}
// A voice may list "notes" (frequencies) played one after another every "step" seconds.
// Bad recipes throw std::runtime_error naming the field.
#include <cstdint>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace tools {

constexpr int kSampleRate = 44100;

struct Reverb {
    float mix = 0.f;
    float room = 0.5f;  // 0..1: longer tail
};

enum class Wave { Sine, Triangle, Soft, Noise };

struct Voice {
    Wave wave = Wave::Sine;
    float freq = 440.f, to = 0.f;  // to = 0: no glide
    float glide = 0.f;             // seconds; 0: over the whole duration
    float start = 0.f, dur = 0.1f;
    float attack = 0.005f, decay = 0.f, release = 0.02f;  // decay 0: hold
    float gain = 1.f;
    float fmRatio = 0.f, fmIndex = 0.f, fmDecay = 0.f;
    float vibratoRate = 0.f, vibratoDepth = 0.f;  // Hz, semitones
    float lowpass = 0.f;                          // Hz, 0: off
    std::uint64_t seed = 1;
};

Voice ParseVoice(const nlohmann::json& j);
Reverb ParseReverb(const nlohmann::json& j);

// Adds the voice into out, starting at its start time; with wrap the buffer is a loop
// and whatever runs past its end continues at its beginning.
void RenderVoice(const Voice& v, std::vector<float>& out, bool wrap = false);
// A Schroeder room: four combs and two allpasses. With wrap the tail of the loop's end
// flows into its beginning, so a looped buffer has no seam.
void ApplyReverb(std::vector<float>& samples, const Reverb& r, bool wrap = false);
// Scales so the largest sample is peak; a short fade-out keeps the end click-free.
void Normalise(std::vector<float>& samples, float peak);
void FadeOut(std::vector<float>& samples, float seconds);

// A whole sound effect from its recipe.
std::vector<float> RenderSound(const nlohmann::json& recipe);

}  // namespace tools
