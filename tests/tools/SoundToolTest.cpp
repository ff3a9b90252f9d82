// The sound generator: the shipped recipes give valid, unclipped WAV files of the right
// length, the same bytes every time, and a music loop without a seam.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "sound/SoundRecipe.h"
#include "sound/Synth.h"
#include "sound/Wav.h"

namespace {

nlohmann::json SoundRecipes() {
    // TW_SOURCE_DIR is fixed at build time, so the recipes come from the source tree whatever the
    // working directory is. If the file cannot be opened, parse throws on the failed stream and
    // the calling test fails.
    std::ifstream in(std::string(TW_SOURCE_DIR) + "/content/Recipes/Sounds.json");
    return nlohmann::json::parse(in);
}

std::vector<std::uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Stream buffer iterators read raw bytes and skip no whitespace, which matters for binary
    // samples. A file that cannot be opened gives an empty vector, which ParseWav refuses.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::int16_t SampleAt(const std::vector<std::uint8_t>& wav, std::size_t i) {
    // Samples are little-endian 16-bit values after a 44-byte header: sample 1 is in bytes 46 and
    // 47. The cast restores the sign, so bytes 00 80 give 0x8000, which is -32768. There is no
    // bounds check; callers keep i below the frame count.
    return static_cast<std::int16_t>(wav[44 + 2 * i] | (wav[45 + 2 * i] << 8));
}

TEST(SoundTool, EveryShippedSoundIsAValidQuietEnoughWavOfItsLength) {
    const char* content = std::getenv("TW_CONTENT_DIR");
    // Stops the test before a null pointer could be used to build a std::string below.
    ASSERT_NE(content, nullptr);
    for (const auto& entry : SoundRecipes()) {
        const std::string path = entry["path"];
        SCOPED_TRACE(path);
        tools::WavInfo info;
        std::string error;
        ASSERT_TRUE(tools::ParseWav(ReadFile(std::string(content) + "/" + path + ".wav"), info, error)) << error;
        EXPECT_EQ(info.sampleRate, 44100);
        EXPECT_EQ(info.channels, 1);
        EXPECT_EQ(info.bitsPerSample, 16);
        const double seconds = static_cast<double>(info.frames) / info.sampleRate;
        // A music recipe is held only to a minimum of 30 s. Other sounds must match their length
        // field to 1 ms, about 44 frames at 44100 Hz.
        if (entry.value("type", "") == "music")
            EXPECT_GE(seconds, 30.0);
        else
            EXPECT_NEAR(seconds, entry["length"].get<double>(), 0.001);
        EXPECT_GT(info.peak, 0.3f) << "too quiet to hear";
        EXPECT_LT(info.peak, 0.95f) << "too close to clipping";
    }
}

TEST(SoundTool, SameRecipeSameBytes) {
    for (const auto& entry : SoundRecipes()) {
        if (entry.value("type", "") == "music") continue;  // covered by the loop test
        SCOPED_TRACE(entry["path"].get<std::string>());
        // Both renders run in one process, so state left over from the first one would show up as
        // different bytes in the second.
        EXPECT_EQ(tools::RenderRecipeToWav(entry), tools::RenderRecipeToWav(entry));
    }
}

TEST(SoundTool, MusicLoopsWithoutASeamAndRepeatsExactly) {
    for (const auto& entry : SoundRecipes()) {
        if (entry.value("type", "") != "music") continue;
        const auto wav = tools::RenderRecipeToWav(entry);
        ASSERT_EQ(wav, tools::RenderRecipeToWav(entry));
        // Holds for mono 16-bit data only: 2 bytes a frame after the 44-byte header.
        const std::size_t frames = (wav.size() - 44) / 2;
        // Across the loop point the wave moves no more than it does between any two
        // neighbouring samples inside the track.
        int largestStep = 0;
        // Starts at 1 because each sample is compared with the one before it. The subtraction is
        // done in int, so even 32767 minus -32768 = 65535 does not overflow.
        for (std::size_t i = 1; i < frames; ++i)
            largestStep = std::max(largestStep, std::abs(SampleAt(wav, i) - SampleAt(wav, i - 1)));
        // When the track loops, the last sample is followed by sample 0, so that pair is measured
        // like any inner pair.
        EXPECT_LE(std::abs(SampleAt(wav, 0) - SampleAt(wav, frames - 1)), largestStep);
    }
}

TEST(SoundTool, ParseRefusesWhatIsNotA16BitPcmWav) {
    std::vector<float> tone(441, 0.5f);
    const auto good = tools::EncodeWav(tone, 44100);
    auto notRiff = good;
    notRiff[0] = 'X';
    auto truncated = good;
    // 100 bytes keep the whole header but only 56 of the 882 data bytes, so the header promises
    // more than is there.
    truncated.resize(100);
    auto eightBit = good;
    // Byte 34 is the low byte of the bits-per-sample field; the high byte is already 0 for a
    // 16-bit file.
    eightBit[34] = 8;
    const std::vector<std::pair<const char*, std::vector<std::uint8_t>>> cases{
        {"not riff", notRiff}, {"truncated", truncated}, {"8-bit", eightBit}, {"empty", {}}};
    for (const auto& [name, bytes] : cases) {
        tools::WavInfo info;
        std::string error;
        EXPECT_FALSE(tools::ParseWav(bytes, info, error)) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
    tools::WavInfo info;
    std::string error;
    // The untouched file must pass, otherwise the refusals above would prove nothing. Storing 0.5
    // in 16 bits shifts it by far less than the 0.001 allowed.
    ASSERT_TRUE(tools::ParseWav(good, info, error)) << error;
    EXPECT_EQ(info.frames, 441u);
    EXPECT_NEAR(info.peak, 0.5f, 0.001f);
}

TEST(SoundTool, BadRecipesNameTheField) {
    // Each recipe is paired with the field name that the error text has to contain.
    const std::vector<std::pair<nlohmann::json, std::string>> cases{
        {{{"length", 0.2}}, "voices"},
        {{{"length", -1}, {"voices", {{{"freq", 440}}}}}, "length"},
        {{{"length", 0.2}, {"voices", {{{"wave", "saw"}}}}}, "wave"},
        {{{"length", 0.2}, {"voices", {{{"freq", "high"}}}}}, "freq"},
        {{{"type", "music"}, {"progression", {{0, 4}}}}, "progression"},
    };
    for (const auto& [recipe, field] : cases) {
        try {
            // Only std::runtime_error is caught. A raw error from the JSON library is of another
            // type, so it would leave the loop and fail the test instead of passing as a proper
            // message.
            tools::RenderRecipeToWav(recipe);
            ADD_FAILURE() << recipe.dump() << " was accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(field), std::string::npos) << e.what();
        }
    }
}

}  // namespace
