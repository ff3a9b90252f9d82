/*
 * Turns voice descriptions into samples and finishes the mix. RenderVoice adds an oscillator,
 * shaped by pitch, filter and envelope, into a buffer that other voices share, so the sum may pass
 * 1 until Normalise scales it. RenderSound runs the whole chain for an effect: parse, render each
 * voice or note, then reverb, scaling and fade, in that order. With wrap set, the same voice and
 * reverb steps treat the buffer as a loop. Time within a voice counts in seconds from its own
 * start.
 */
#include "sound/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "common/Rng.h"

namespace tools {
namespace {

constexpr double kTau = 6.283185307179586;

// A missing key gives the fallback, but a key that is present with another type, null included,
// throws.
float Num(const nlohmann::json& j, const char* key, float fallback) {
    if (!j.contains(key)) return fallback;
    if (!j[key].is_number()) throw std::runtime_error(std::string("field '") + key + "' must be a number");
    return j[key].get<float>();
}

Wave ParseWave(const nlohmann::json& j) {
    const std::string name = j.value("wave", "sine");
    if (name == "sine") return Wave::Sine;
    if (name == "triangle") return Wave::Triangle;
    if (name == "soft") return Wave::Soft;
    if (name == "noise") return Wave::Noise;
    throw std::runtime_error("field 'wave' is '" + name + "'; expected sine, triangle, soft or noise");
}

// Only noise draws from rng; the other waves depend on phase alone.
double Oscillator(Wave wave, double phase, Rng& rng) {
    switch (wave) {
        case Wave::Sine: return std::sin(phase);
        case Wave::Triangle: {
            // The floor also brings negative phases, which FM can cause, into 0 to 1. The wave is
            // 1 at p = 0, 0 at 0.25 and -1 at 0.5.
            const double p = phase / kTau - std::floor(phase / kTau);
            return 4.0 * std::abs(p - 0.5) - 1.0;
        }
        // Dividing by tanh(2.5) brings the flattened sine back to a peak of 1.
        case Wave::Soft: return std::tanh(2.5 * std::sin(phase)) / std::tanh(2.5);
        case Wave::Noise: return rng.Range(-1.0, 1.0);
    }
    return 0.0;
}

// Multiplies three stages: a linear attack, an exponential decay from the attack's end and a
// linear release after dur. With dur 0.1 and release 0.02, the release factor at 0.11 s is one
// half. The small floor avoids dividing by a zero release.
double Envelope(const Voice& v, double t) {
    double a = v.attack > 0 && t < v.attack ? t / v.attack : 1.0;
    if (v.decay > 0) a *= std::exp(-std::max(0.0, t - v.attack) / v.decay);
    if (t > v.dur) a *= std::max(0.0, 1.0 - (t - v.dur) / std::max(1e-4f, v.release));
    return a;
}

double Frequency(const Voice& v, double t) {
    double f = v.freq;
    if (v.to > 0) {
        const double span = v.glide > 0 ? v.glide : v.dur;
        // Glides by ratio, so equal times cover equal musical intervals: from 880 to 220, halfway
        // is 440. The min holds the target pitch once the glide is over.
        f *= std::pow(v.to / v.freq, std::min(1.0, t / span));
    }
    if (v.vibratoDepth > 0) f *= std::pow(2.0, v.vibratoDepth / 12.0 * std::sin(kTau * v.vibratoRate * t));
    return f;
}

// A feedback comb and an allpass over a ring buffer.
struct Delay {
    // The ring's length is the delay in samples: each call reads the oldest sample before
    // overwriting it. The length must be above zero because of the modulo.
    std::vector<float> line;
    std::size_t at = 0;
    explicit Delay(std::size_t n) : line(n, 0.f) {}
    float Comb(float in, float feedback, float& damp, float dampAmount) {
        const float out = line[at];
        // A one-pole lowpass in the feedback path, so high tones die away faster than low ones.
        // The caller keeps damp, one per comb, between calls.
        damp = out * (1.f - dampAmount) + damp * dampAmount;
        line[at] = in + damp * feedback;
        at = (at + 1) % line.size();
        return out;
    }
    float Allpass(float in, float g) {
        const float buffered = line[at];
        const float out = -in + buffered;
        line[at] = in + buffered * g;
        at = (at + 1) % line.size();
        return out;
    }
};

}  // namespace

Voice ParseVoice(const nlohmann::json& j) {
    if (!j.is_object()) throw std::runtime_error("a voice must be an object");
    Voice v;
    v.wave = ParseWave(j);
    v.freq = Num(j, "freq", v.freq);
    // Frequency divides by freq when gliding.
    if (v.freq <= 0) throw std::runtime_error("field 'freq' must be positive");
    v.to = Num(j, "to", 0.f);
    v.glide = Num(j, "glide", 0.f);
    v.start = Num(j, "start", 0.f);
    v.dur = Num(j, "dur", v.dur);
    v.attack = Num(j, "attack", v.attack);
    v.decay = Num(j, "decay", v.decay);
    v.release = Num(j, "release", v.release);
    v.gain = Num(j, "gain", v.gain);
    v.vibratoRate = Num(j, "vibratoRate", 0.f);
    v.vibratoDepth = Num(j, "vibratoDepth", 0.f);
    v.lowpass = Num(j, "lowpass", 0.f);
    if (j.contains("fm")) {
        // Inside "fm" the ratio defaults to 1, but the index defaults to 0, which leaves FM off.
        v.fmRatio = Num(j["fm"], "ratio", 1.f);
        v.fmIndex = Num(j["fm"], "index", 0.f);
        v.fmDecay = Num(j["fm"], "decay", 0.f);
    }
    v.seed = static_cast<std::uint64_t>(Num(j, "seed", 1.f));
    return v;
}

Reverb ParseReverb(const nlohmann::json& j) {
    Reverb r;
    if (j.is_null()) return r;
    r.mix = Num(j, "mix", 0.f);
    // With room at most 0.98 the comb feedback is at most about 0.974; it must stay below 1 for
    // the tail to die out.
    r.room = std::clamp(Num(j, "room", 0.5f), 0.f, 0.98f);
    return r;
}

void RenderVoice(const Voice& v, std::vector<float>& out, bool wrap) {
    if (out.empty()) return;
    // Seeded afresh on each call, so a noise voice gives the same noise every time it is rendered.
    Rng rng(v.seed);
    const auto first = static_cast<std::size_t>(std::lround(v.start * kSampleRate));
    const auto count = static_cast<std::size_t>((v.dur + v.release) * kSampleRate);
    const double dt = 1.0 / kSampleRate;
    // A coefficient of 1 passes the oscillator through unchanged; a cutoff of 4000 Hz gives about
    // 0.43.
    const double lpCoef = v.lowpass > 0 ? 1.0 - std::exp(-kTau * v.lowpass * dt) : 1.0;
    double phase = 0, modPhase = 0, filtered = 0;
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t at = first + i;
        if (at >= out.size()) {
            if (!wrap) break;
            at %= out.size();
        }
        const double t = i * dt;
        const double f = Frequency(v, t);
        double mod = 0;
        if (v.fmIndex > 0) {
            const double index = v.fmDecay > 0 ? v.fmIndex * std::exp(-t / v.fmDecay) : v.fmIndex;
            mod = index * std::sin(modPhase);
            modPhase += kTau * f * v.fmRatio * dt;
        }
        filtered += lpCoef * (Oscillator(v.wave, phase + mod, rng) - filtered);
        // The phase is summed step by step instead of computed as f * t, so a glide or vibrato
        // bends the pitch without jumps in the wave.
        phase += kTau * f * dt;
        out[at] += static_cast<float>(filtered * Envelope(v, t) * v.gain);
    }
}

void ApplyReverb(std::vector<float>& samples, const Reverb& r, bool wrap) {
    if (r.mix <= 0 || samples.empty()) return;
    // Delays in samples, about 32 to 37 ms for the combs. They differ so that their echoes do not
    // fall together.
    static constexpr std::array<std::size_t, 4> kCombs{1557, 1617, 1491, 1422};
    static constexpr std::array<std::size_t, 2> kAllpasses{225, 556};
    std::vector<Delay> combs, allpasses;
    for (auto n : kCombs) combs.emplace_back(n);
    for (auto n : kAllpasses) allpasses.emplace_back(n);
    std::array<float, 4> damp{};
    const float feedback = 0.7f + 0.28f * r.room;
    std::vector<float> wet(samples.size(), 0.f);
    // A looped buffer runs through the room twice so its start hears the end's tail.
    const int passes = wrap ? 2 : 1;
    // The delay lines and damp keep their state between passes, while wet is overwritten, so only
    // the second pass is heard.
    for (int pass = 0; pass < passes; ++pass) {
        for (std::size_t i = 0; i < samples.size(); ++i) {
            const float in = samples[i] * 0.25f;
            float sum = 0;
            for (std::size_t c = 0; c < combs.size(); ++c) sum += combs[c].Comb(in, feedback, damp[c], 0.3f);
            for (auto& a : allpasses) sum = a.Allpass(sum, 0.5f);
            wet[i] = sum;
        }
    }
    // The dry signal drops by half the mix: mix 0.15 gives 0.925 dry plus 0.15 wet.
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = samples[i] * (1.f - r.mix * 0.5f) + wet[i] * r.mix;
}

void Normalise(std::vector<float>& samples, float peak) {
    float most = 0;
    for (float s : samples) most = std::max(most, std::abs(s));
    // Silence has no peak to scale by and stays as it is.
    if (most <= 0) return;
    const float k = peak / most;
    for (float& s : samples) s *= k;
}

void FadeOut(std::vector<float>& samples, float seconds) {
    const auto n = std::min(samples.size(), static_cast<std::size_t>(seconds * kSampleRate));
    // Counts back from the end: the last sample is multiplied by 0, and the factor rises towards 1
    // going backwards.
    for (std::size_t i = 0; i < n; ++i) samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
}

std::vector<float> RenderSound(const nlohmann::json& recipe) {
    const float length = Num(recipe, "length", 0.f);
    if (length <= 0 || length > 60) throw std::runtime_error("field 'length' must be between 0 and 60 seconds");
    if (!recipe.contains("voices") || !recipe["voices"].is_array() || recipe["voices"].empty())
        throw std::runtime_error("field 'voices' must be a non-empty list");
    std::vector<float> samples(static_cast<std::size_t>(length * kSampleRate), 0.f);
    for (const auto& j : recipe["voices"]) {
        Voice v = ParseVoice(j);
        if (!j.contains("notes")) {
            RenderVoice(v, samples);
            continue;
        }
        // Without "step" the notes follow each other at the voice's dur. With start 0.1 and step
        // 0.2, the third note starts at 0.5.
        const float step = Num(j, "step", v.dur);
        const float base = v.start;
        int n = 0;
        for (const auto& note : j["notes"]) {
            if (!note.is_number()) throw std::runtime_error("field 'notes' must hold frequencies");
            v.freq = note.get<float>();
            v.start = base + step * static_cast<float>(n++);
            RenderVoice(v, samples);
        }
    }
    ApplyReverb(samples, ParseReverb(recipe.value("reverb", nlohmann::json())));
    Normalise(samples, Num(recipe, "peak", 0.7f));
    // Comes after scaling, which it cannot push past the peak, and softens the cut where voices or
    // reverb run beyond the length.
    FadeOut(samples, 0.01f);
    return samples;
}

}  // namespace tools
