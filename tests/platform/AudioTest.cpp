/*
 * Checks playback by stepping the engine's clock and reading the source's time and playing state,
 * and checks loading with WAV files written on the spot. Tone makes clips of a known length in
 * memory, while WriteWav builds real files for the loader, some of which are then damaged. The log
 * sink, the content root and the listener's volume are global, so a test that changes one puts it
 * back before it ends.
 */
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/AudioDevice.h"
#include "platform/AudioListener.h"
#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "support/EngineFixture.h"
#include "support/ScratchFolder.h"

using namespace engine;

namespace {

// The sample count sets the length: 1 s at 8000 Hz is 8000 mono samples. Their value is constant,
// since the tests look at time and not at sound.
std::shared_ptr<AudioClip> Tone(float seconds, int frequency = 8000) {
    return std::make_shared<AudioClip>("tone", frequency, 1, std::vector<int16_t>(size_t(seconds * frequency), 1000));
}

// WAV numbers are little-endian, so the lowest byte goes first: 16 becomes 10 00 00 00 in hex.
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}

// A PCM WAV file of frames × channels samples of the given bit depth.
void WriteWav(const std::filesystem::path& file, int frequency, int channels, int bits, int frames) {
    // For 11025 frames of 2 channels at 8 bits this gives 22050 bytes.
    uint32_t dataBytes = uint32_t(frames * channels * bits / 8);
    std::vector<uint8_t> b;
    for (char c : std::string("RIFF")) b.push_back(uint8_t(c));
    // The RIFF size leaves out its own 8-byte header: 4 bytes for "WAVE", 24 for the fmt chunk and
    // 8 for the data chunk's header make 36, plus the samples.
    Put32(b, 36 + dataBytes);
    for (char c : std::string("WAVEfmt ")) b.push_back(uint8_t(c));
    Put32(b, 16);
    Put16(b, 1);
    Put16(b, uint16_t(channels));
    Put32(b, uint32_t(frequency));
    // Bytes per second, followed by bytes per frame; both must agree with the channels and bit
    // depth written around them.
    Put32(b, uint32_t(frequency * channels * bits / 8));
    Put16(b, uint16_t(channels * bits / 8));
    Put16(b, uint16_t(bits));
    for (char c : std::string("data")) b.push_back(uint8_t(c));
    Put32(b, dataBytes);
    b.resize(b.size() + dataBytes, 0x40);
    std::filesystem::create_directories(file.parent_path());
    FILE* f = std::fopen(file.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(b.data(), 1, b.size(), f);
    std::fclose(f);
}

class AudioTest : public testing_support::EngineFixture {
protected:
    // The base set-up has to come first, as it prepares the engine in which the source's object is
    // created.
    void SetUp() override {
        EngineFixture::SetUp();
        source = GameObject::Create("Audio")->AddComponent<AudioSource>();
    }
    AudioSource* source = nullptr;
};

TEST_F(AudioTest, SourcePlaysForItsClipsLengthAtItsPitchAndThenStops) {
    struct Case { float pitch; float length; };
    for (Case c : {Case{1, 1}, Case{2, 0.5f}, Case{0.5f, 2}}) {
        // The reset drops the objects of the case before, including the source from SetUp, so a
        // new source is made before the pointer is used again.
        Engine::Reset();
        source = GameObject::Create("Audio")->AddComponent<AudioSource>();
        source->SetClip(Tone(1));
        source->SetPitch(c.pitch);
        source->Play();
        EXPECT_TRUE(source->IsPlaying());
        // At pitch 2 the clip lasts 0.5 s, so after 0.25 s of real time its position is 0.5 s.
        // Time counts in the clip, not on the clock.
        RunSeconds(c.length * 0.5f);
        EXPECT_NEAR(source->Time(), 0.5f, 0.02f) << "halfway through the clip at pitch " << c.pitch;
        RunSeconds(c.length * 0.45f);
        EXPECT_TRUE(source->IsPlaying()) << "pitch " << c.pitch;
        // The steps add up to 95 % and then 105 % of the expected length, so the end must fall
        // between them.
        RunSeconds(c.length * 0.1f);
        EXPECT_FALSE(source->IsPlaying()) << "pitch " << c.pitch;
        EXPECT_EQ(source->Time(), 0);
    }
}

TEST_F(AudioTest, LoopingSourceKeepsPlayingAndWrapsItsTime) {
    source->SetClip(Tone(1));
    source->SetLoop(true);
    source->Play();
    // Two full rounds and a quarter: the position wraps to 0.25 s. With looping switched off 0.75
    // s remain, which the 0.8 s below outlast.
    RunSeconds(2.25f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.25f, 0.02f);
    source->SetLoop(false);
    RunSeconds(0.8f);
    EXPECT_FALSE(source->IsPlaying()) << "no longer looping, it ends with the clip";
}

TEST_F(AudioTest, MutedSourcePlaysOnAndPauseHoldsThePosition) {
    source->SetClip(Tone(1));
    source->SetMute(true);
    source->Play();
    RunSeconds(0.3f);
    EXPECT_TRUE(source->IsPlaying());
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    // Two seconds of pause must add nothing: the position stays at 0.3 s, and 0.5 s after resuming
    // it is 0.8 s.
    RunSeconds(2);
    EXPECT_NEAR(source->Time(), 0.3f, 0.02f);
    source->UnPause();
    RunSeconds(0.5f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 0.8f, 0.02f);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->Time(), 0);
}

TEST_F(AudioTest, PlayRestartsAndSetTimeCuesThePosition) {
    source->SetClip(Tone(1));
    source->Play();
    RunSeconds(0.5f);
    source->Play();
    EXPECT_NEAR(source->Time(), 0, 1e-6);
    source->Stop();
    source->SetTime(0.9f);
    source->Play();
    RunSeconds(0.15f);
    EXPECT_FALSE(source->IsPlaying()) << "started 0.9 s in, a 1 s clip is over after 0.15 s";
}

TEST_F(AudioTest, DisabledSourceStopsAndRefusesToPlay) {
    source->SetClip(Tone(1));
    source->Play();
    source->SetEnabled(false);
    EXPECT_FALSE(source->IsPlaying());
    std::vector<std::string> lines;
    // Installed after the source is disabled, so the single line counted comes from the refused
    // Play. The sink refers to a local vector and is taken off before that goes out of scope.
    Log::SetSink([&](LogLevel, std::string_view text) { lines.emplace_back(text); });
    source->Play();
    Log::SetSink({});
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(lines.size(), 1u);
}

TEST_F(AudioTest, NewClipStopsTheOldOneAndNoClipPlaysNothing) {
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    source->SetClip(Tone(1));
    source->Play();
    // Setting a clip while another plays stops playback; the new clip does not start by itself.
    source->SetClip(Tone(2));
    EXPECT_FALSE(source->IsPlaying());
}

// Found by fuzzing: SDL allocates what a chunk claims before reading it, so 17 kB that
// claim a 3.7 GB data chunk asked for 3.7 GB. A chunk must lie inside the file.
TEST_F(AudioTest, AWavWhoseChunkRunsPastTheEndIsRefused) {
    testing_support::ScratchFolder scratch("tw-audio-claim");
    const auto& root = scratch.Path();
    WriteWav(root / "claim.wav", 22050, 1, 16, 400);
    std::string bytes;
    {
        std::ifstream in(root / "claim.wav", std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The untouched bytes must load first, so that the refusal below can come from nothing but the
    // changed size.
    ASSERT_TRUE(AudioClip::LoadWavBytes(bytes.data(), bytes.size(), "whole"));
    size_t data = bytes.find("data");
    ASSERT_NE(data, std::string::npos);
    const char claim[4] = {'\xe8', '\x44', '\xa8', '\xe0'};  // 0xe0a844e8 bytes
    // The chunk's size field is the four bytes right after its "data" tag, lowest byte first. The
    // file itself is just 844 bytes long.
    bytes.replace(data + 4, 4, claim, 4);
    EXPECT_FALSE(AudioClip::LoadWavBytes(bytes.data(), bytes.size(), "claims too much"));
}

TEST_F(AudioTest, ClipsLoadFromWavFilesOnceAndMissingOnesAreNullWithAWarning) {
    testing_support::ScratchFolder scratch("tw-audio");
    const auto& root = scratch.Path();
    WriteWav(root / "Audio" / "click.wav", 22050, 2, 8, 11025);
    WriteWav(root / "Audio" / "broken.wav", 22050, 1, 16, 100);
    // Twenty bytes keep the RIFF header and the fmt chunk's tag and size, but none of the format's
    // fields.
    std::filesystem::resize_file(root / "Audio" / "broken.wav", 20);
    std::string oldRoot = Resources::ContentRoot();
    Resources::SetContentRoot(root.string());
    std::vector<std::string> warnings;
    Log::SetSink([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Warning) warnings.emplace_back(text);
    });
    auto clip = Resources::LoadAudioClip("Audio/click");
    auto again = Resources::LoadAudioClip("Audio/click");
    auto missing = Resources::LoadAudioClip("Audio/none");
    auto broken = Resources::LoadAudioClip("Audio/broken");
    auto outside = Resources::LoadAudioClip("../Audio/click");
    Log::SetSink({});
    Resources::SetContentRoot(oldRoot);
    ASSERT_NE(clip, nullptr);
    // Equal pointers show that the second load gave back the same clip instead of reading the file
    // again.
    EXPECT_EQ(clip, again);
    EXPECT_EQ(clip->Name(), "click");
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->Frequency(), 22050);
    EXPECT_FLOAT_EQ(clip->Length(), 0.5f);
    EXPECT_EQ(missing, nullptr);
    EXPECT_EQ(broken, nullptr);
    EXPECT_EQ(outside, nullptr);
    // One warning for each of the three failed loads: the missing file, the cut one and the path
    // that leaves the content root.
    EXPECT_EQ(warnings.size(), 3u);
}

// The headless run's device: OpenAL's null driver. Sound objects are made and released
// and playback answers as on the silent device.
TEST_F(AudioTest, OpenAlNullDeviceBehavesLikeTheSilentOne) {
    ASSERT_TRUE(AudioDevice::Open(true));
    EXPECT_NE(AudioDevice::Name(), "silent");
    auto clip = Tone(1);
    source->SetClip(clip);
    source->SetVolume(0.5f);
    source->Play();
    // The clip has a device buffer once it has been played, and closing the device must release it
    // even though the clip lives on.
    EXPECT_NE(clip->DeviceBuffer(), 0u);
    AudioListener::SetVolume(0.8f);
    RunSeconds(0.95f);
    EXPECT_TRUE(source->IsPlaying());
    AudioDevice::Close();
    EXPECT_EQ(AudioDevice::Name(), "silent");
    EXPECT_EQ(clip->DeviceBuffer(), 0u);
    // The source goes on to 1.05 s across the device's closing, so its end must come from the
    // engine's clock and not from the device.
    RunSeconds(0.1f);
    EXPECT_FALSE(source->IsPlaying());
    AudioListener::SetVolume(1);
}

}  // namespace
