// tw_sound: renders sound recipes to WAV files and checks WAV files.
//   tw_sound render RECIPE.json OUT.wav
//   tw_sound check FILE.wav...        prints rate, channels, length and peak
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "sound/SoundRecipe.h"
#include "sound/Wav.h"

namespace {

// Status 2 marks a bad command line, while 1 means the work itself failed.
int Usage() {
    std::fprintf(stderr, "usage: tw_sound render RECIPE.json OUT.wav | tw_sound check FILE.wav...\n");
    return 2;
}

int Render(const std::string& recipePath, const std::string& outPath) {
    std::ifstream in(recipePath);
    if (!in) {
        std::fprintf(stderr, "tw_sound: cannot read %s\n", recipePath.c_str());
        return 1;
    }
    try {
        // Parsing and rendering finish before the output is opened, so a recipe that throws leaves
        // an existing output file untouched.
        const auto bytes = tools::RenderRecipeToWav(nlohmann::json::parse(in));
        std::ofstream out(outPath, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // A failed open is caught here too, since the stream stays in its failed state through the
        // write.
        if (!out) {
            std::fprintf(stderr, "tw_sound: cannot write %s\n", outPath.c_str());
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tw_sound: %s: %s\n", recipePath.c_str(), e.what());
        return 1;
    }
    return 0;
}

// Carries on past a bad file so that one run reports on them all, then returns 1 if there was at
// least one failure.
int Check(int argc, char** argv) {
    int failures = 0;
    for (int i = 2; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        // A file that cannot be opened yields an empty vector. The extra parentheses stop this
        // from being read as a function declaration.
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        tools::WavInfo info;
        std::string error;
        if (!tools::ParseWav(bytes, info, error)) {
            std::printf("%s: %s\n", argv[i], error.c_str());
            ++failures;
            continue;
        }
        // The cast keeps the fraction: 22050 frames at 44100 Hz give 0.5, not 0.
        const double seconds = static_cast<double>(info.frames) / info.sampleRate;
        // Silence has no finite level in decibels, so it prints as -120; a peak of 0.5 gives about
        // -6.0.
        const double dbfs = info.peak > 0 ? 20 * std::log10(info.peak) : -120;
        std::printf("%-40s %d Hz %d ch %6.3f s peak %6.1f dBFS\n", argv[i], info.sampleRate, info.channels, seconds, dbfs);
    }
    return failures == 0 ? 0 : 1;
}

}  // namespace

// The count is tested first, so argv[1] is read only when it exists.
int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "render") return Render(argv[2], argv[3]);
    if (argc >= 3 && std::string(argv[1]) == "check") return Check(argc, argv);
    return Usage();
}
