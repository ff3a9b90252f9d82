/*
 * Renders a looped piece of music from a JSON recipe. Tempo, key and chords go into a Score, the
 * buffer is sized to whole bars, and each part present in the recipe adds its notes to that one
 * buffer. Every note goes through Play, which places the voice template in time and pitch and lets
 * it wrap round the loop. Reverb follows once all parts are in, and scaling to the peak comes last
 * because both steps before it change the level. The recipe's seed drives only the lead.
 */
#include "sound/Music.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "common/Rng.h"
#include "sound/Synth.h"

namespace tools {
namespace {

using Chord = std::vector<int>;

// Times are in seconds and pitches in MIDI note numbers. A bar has four beats: at tempo 96 a beat
// lasts 0.625 s and bar 2 starts at 5 s.
struct Score {
    double beat = 0.5;
    int bars = 16;
    int key = 53;
    std::vector<Chord> chords;  // one per bar, cycling
    const Chord& ChordAt(int bar) const { return chords[static_cast<std::size_t>(bar) % chords.size()]; }
    double BarStart(int bar) const { return bar * 4 * beat; }
};

// Equal temperament around note 69 at 440 Hz; note 57, twelve lower, gives 220.
float Hz(int midi) { return 440.f * std::pow(2.f, static_cast<float>(midi - 69) / 12.f); }

// Places note n of the chord, counting upward through octaves, above the floor note.
int ChordTone(const Chord& c, int n, int floor) {
    const int size = static_cast<int>(c.size());
    const int octave = n / size;
    // The double modulo brings negative chord notes into 0 to 11, so -1 becomes 11.
    int tone = floor + ((c[static_cast<std::size_t>(n % size)] % 12) + 12) % 12 + 12 * octave;
    // Keeps the chord rising when its notes wrap: for {7, 11, 2} over floor 60 the tones are 67,
    // 71 and then 62, which is lifted to 74.
    if (n % size > 0 && tone <= ChordTone(c, n - 1, floor)) tone += 12;
    return tone;
}

void Play(const Voice& part, int midi, double start, double dur, float gain, std::vector<float>& out) {
    // Works on a copy, so the template stays as parsed for the next note. Its own freq, start and
    // dur are replaced, while its gain scales the note's.
    Voice v = part;
    v.freq = Hz(midi);
    v.start = static_cast<float>(start);
    v.dur = static_cast<float>(dur);
    v.gain = part.gain * gain;
    RenderVoice(v, out, true);
}

void Pad(const Score& s, const Voice& part, std::vector<float>& out) {
    for (int bar = 0; bar < s.bars; ++bar)
        for (int n = 0; n < 3; ++n) Play(part, ChordTone(s.ChordAt(bar), n, s.key + 7), s.BarStart(bar), 4 * s.beat, 1.f, out);
}

void Bass(const Score& s, const Voice& part, std::vector<float>& out) {
    for (int bar = 0; bar < s.bars; ++bar) {
        // The root sounds on beats 0 and 2, then the note seven semitones above it leads briefly
        // into the next bar. Each length ends before the next start.
        const int root = ChordTone(s.ChordAt(bar), 0, s.key - 12);
        Play(part, root, s.BarStart(bar), 1.6 * s.beat, 1.f, out);
        Play(part, root, s.BarStart(bar) + 2 * s.beat, 1.2 * s.beat, 0.8f, out);
        Play(part, root + 7, s.BarStart(bar) + 3.5 * s.beat, 0.4 * s.beat, 0.5f, out);
    }
}

void Arp(const Score& s, const Voice& part, std::vector<float>& out) {
    // Eight half-beat steps. On a three-note chord, index 3 is the first note an octave up.
    static constexpr std::array<int, 8> kPattern{0, 1, 2, 3, 2, 1, 2, 1};
    for (int bar = 0; bar < s.bars; ++bar)
        for (int i = 0; i < 8; ++i) {
            const float accent = i % 2 == 0 ? 1.f : 0.7f;
            Play(part, ChordTone(s.ChordAt(bar), kPattern[static_cast<std::size_t>(i)], s.key + 12),
                 s.BarStart(bar) + i * 0.5 * s.beat, 0.45 * s.beat, accent, out);
        }
}

struct Note {
    double beat, length;
    int degree;  // step of the major pentatonic scale, may exceed one octave
};

// A two-bar phrase: a few rhythms, a gentle walk over the scale.
std::vector<Note> Phrase(Rng& rng) {
    // Lengths are in beats and each row adds up to 8, the two bars Lead allows per phrase; a
    // longer row would overlap the next phrase.
    static const std::vector<std::vector<double>> kRhythms{
        {1, 1, 2, 2, 2}, {1.5, 0.5, 1, 1, 4}, {2, 1, 1, 3, 1}, {1, 0.5, 0.5, 2, 1, 1, 2}, {3, 1, 2, 2}};
    const auto& rhythm = kRhythms[static_cast<std::size_t>(rng.Int(0, static_cast<int>(kRhythms.size()) - 1))];
    std::vector<Note> notes;
    double beat = 0;
    int degree = rng.Int(3, 7);
    for (double len : rhythm) {
        notes.push_back({beat, len, degree});
        beat += len;
        degree = std::clamp(degree + rng.Int(-2, 2), 2, 9);
    }
    return notes;
}

void Lead(const Score& s, const Voice& part, Rng& rng, std::vector<float>& out) {
    static constexpr std::array<int, 5> kScale{0, 2, 4, 7, 9};
    // Braced initialisers run left to right, so the three phrases take their draws in a fixed
    // order.
    const std::array<std::vector<Note>, 3> motifs{Phrase(rng), Phrase(rng), Phrase(rng)};
    static constexpr std::array<int, 4> kForm{0, 1, 0, 2};  // A B A C
    for (int p = 0; p * 2 < s.bars; ++p) {
        // Skips phrase 7 of every 8, counting from zero, which is bars 14 and 15 of each sixteen.
        if (p % 4 == 3 && p / 4 % 2 == 1) continue;  // a breath every sixteen bars
        for (const Note& n : motifs[static_cast<std::size_t>(kForm[static_cast<std::size_t>(p % 4)])]) {
            // Degree 7 is step 2 of the second octave: 4 + 12 = 16 semitones above key + 12.
            const int midi = s.key + 12 + kScale[static_cast<std::size_t>(n.degree % 5)] + 12 * (n.degree / 5);
            Play(part, midi, s.BarStart(2 * p) + n.beat * s.beat, n.length * s.beat * 0.9, 1.f, out);
        }
    }
}

}  // namespace

std::vector<float> RenderMusic(const nlohmann::json& recipe) {
    Score s;
    const double tempo = recipe.value("tempo", 96.0);
    if (tempo < 40 || tempo > 200) throw std::runtime_error("field 'tempo' must be between 40 and 200");
    s.beat = 60.0 / tempo;
    s.bars = recipe.value("bars", 16);
    s.key = recipe.value("key", 53);
    if (s.bars < 1 || s.bars > 64) throw std::runtime_error("field 'bars' must be between 1 and 64");
    if (!recipe.contains("progression") || !recipe["progression"].is_array() || recipe["progression"].empty())
        throw std::runtime_error("field 'progression' must be a non-empty list of chords");
    for (const auto& c : recipe["progression"]) {
        if (!c.is_array() || c.size() < 3) throw std::runtime_error("each chord of 'progression' needs three notes");
        s.chords.push_back(c.get<Chord>());
    }
    // The buffer holds exactly the bars: 16 bars at tempo 96 make 40 s, or 1764000 samples. Extra
    // length here would be heard as a gap in the loop.
    std::vector<float> out(static_cast<std::size_t>(std::lround(s.BarStart(s.bars) * kSampleRate)), 0.f);
    Rng rng(recipe.value("seed", 1ull));
    if (recipe.contains("pad")) Pad(s, ParseVoice(recipe["pad"]), out);
    if (recipe.contains("bass")) Bass(s, ParseVoice(recipe["bass"]), out);
    if (recipe.contains("arp")) Arp(s, ParseVoice(recipe["arp"]), out);
    if (recipe.contains("lead")) Lead(s, ParseVoice(recipe["lead"]), rng, out);
    // Without a reverb entry this passes null, which parses to mix 0 and leaves the samples
    // unchanged.
    ApplyReverb(out, ParseReverb(recipe.value("reverb", nlohmann::json())), true);
    Normalise(out, recipe.value("peak", 0.8f));
    return out;
}

}  // namespace tools
