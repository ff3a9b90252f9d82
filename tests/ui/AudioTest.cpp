/*
 * Drives the audio and vibration services on the engine's stepped clock: a test plays short tones,
 * advances time and then reads the state of the sources or the record kept by Haptics. Effects
 * share a fixed pool of sources, while music alternates between two so that one track can fade out
 * before the next comes in. The save tests write the switches with one instance and read them back
 * with another. GAudio is created after the engine is set up and destroyed before it is torn down.
 */
#include <gtest/gtest.h>


#include <memory>
#include <optional>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Haptics.h"
#include "framework/FileSaveHandler.h"
#include "support/EngineFixture.h"
#include "support/ScratchFolder.h"
#include "platform/GameObject.h"
#include "ui/GAudio.h"
#include "ui/GAudioSfx.h"
#include "ui/GVibrate.h"

namespace {

// A mono clip with a constant sample value; only its length and identity matter here. The sample
// count is seconds times 8000, so 2 s gives 16000 samples.
std::shared_ptr<engine::AudioClip> Tone(const char* name, float seconds) {
    constexpr int kFrequency = 8000;
    return std::make_shared<engine::AudioClip>(name, kFrequency, 1, std::vector<int16_t>(size_t(seconds * kFrequency), 1000));
}

class GAudioTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        audio = std::make_unique<GAudio>();
        // The test owns GAudio directly and not through a component or service list, so it has to
        // call OnAwake itself.
        audio->OnAwake();
    }
    void TearDown() override {
        // Released before the base class takes the engine down, the reverse of SetUp.
        audio.reset();
        EngineFixture::TearDown();
    }
    int EffectsPlaying() const {
        int n = 0;
        // IsPlaying counts as 0 or 1, so the sum is the number of busy sources.
        for (auto* s : audio->AudioSources) n += s->IsPlaying();
        return n;
    }
    engine::AudioSource& Music(int i) const { return *audio->MusicSources[static_cast<size_t>(i)]; }
    std::unique_ptr<GAudio> audio;
};

// The pool holds 20 effects. When all are busy a new one is dropped and does not take over a
// source from a running one.
TEST_F(GAudioTest, TheTwentyFirstEffectIsDropped) {
    auto first = Tone("first", 2), late = Tone("late", 2);
    for (int i = 0; i < 20; ++i) audio->PlaySfx(first, 1, 1);
    ASSERT_EQ(EffectsPlaying(), 20);
    // The late effect differs in clip, volume and pitch, so a source that it had touched in any of
    // these ways would show in the loop below.
    audio->PlaySfx(late, 0.5f, 2);
    for (auto* s : audio->AudioSources) {
        EXPECT_EQ(s->Clip(), first);
        EXPECT_EQ(s->Volume(), 1);
        EXPECT_EQ(s->Pitch(), 1);
    }
    // The effects last 2 s, so after 2.1 s all 20 have ended and the first source is taken again.
    RunSeconds(2.1f);  // once an effect has ended its source is free again
    audio->PlaySfx(late, 0.5f, 2);
    EXPECT_EQ(audio->AudioSources[0]->Clip(), late);
    EXPECT_EQ(EffectsPlaying(), 1);
}

TEST_F(GAudioTest, EffectsThatCannotBeHeardAreNotPlayed) {
    auto clip = Tone("clip", 1);
    struct Case { const char* what; bool mute, muteSfx; std::shared_ptr<engine::AudioClip> clip; float volume; };
    // Each row has exactly one reason for silence. Both switches are set again on each pass, so
    // nothing carries over from the row before.
    const Case cases[] = {
        {"all muted", true, false, clip, 1},
        {"effects muted", false, true, clip, 1},
        {"no clip", false, false, nullptr, 1},
        {"silent", false, false, clip, 0},
        {"below silent", false, false, clip, -0.5f},
    };
    for (const Case& c : cases) {
        audio->SetMute(c.mute);
        audio->SetMuteSfx(c.muteSfx);
        audio->PlaySfx(c.clip, c.volume, 1);
        EXPECT_EQ(EffectsPlaying(), 0) << c.what;
    }
}

TEST_F(GAudioTest, MutingEffectsStopsThemAndUnmutingDoesNotRestart) {
    auto clip = Tone("clip", 2);
    for (int i = 0; i < 3; ++i) audio->PlaySfx(clip, 1, 1);
    ASSERT_EQ(EffectsPlaying(), 3);
    // Muting stops the effects outright, unlike music, which goes on silently. It also sets
    // DataChanged.
    audio->SetMuteSfx(true);
    EXPECT_EQ(EffectsPlaying(), 0);
    EXPECT_TRUE(audio->DataChanged);
    audio->SetMuteSfx(false);
    // One frame gives a wrongly remembered effect the chance to start again.
    RunFrames(1);
    EXPECT_EQ(EffectsPlaying(), 0);

    for (int i = 0; i < 3; ++i) audio->PlaySfx(clip, 1, 1);
    // The switch for all sound has to stop running effects as well, not only the one for effects.
    audio->ToggleMute();
    EXPECT_EQ(EffectsPlaying(), 0);
}

TEST_F(GAudioTest, MutedMusicKeepsItsPlace) {
    auto track = Tone("track", 10);
    audio->PlayMusic(track, 0.6f);
    // Long enough for the half-second fade in to finish, so the volume is at its target of 0.6.
    RunSeconds(1);
    engine::AudioSource& music = Music(audio->CurrentMusicSource);
    ASSERT_TRUE(music.IsPlaying());
    ASSERT_NEAR(music.Volume(), 0.6f, 1e-4f);
    float before = music.Time();
    audio->SetMuteMusic(true);
    EXPECT_TRUE(music.Mute());
    RunSeconds(1);
    EXPECT_TRUE(music.IsPlaying());
    audio->SetMuteMusic(false);
    EXPECT_FALSE(music.Mute());
    EXPECT_TRUE(music.IsPlaying());
    // The position moved on by the muted second, which shows that the track was silenced and not
    // paused.
    EXPECT_NEAR(music.Time(), before + 1, 0.05f);

    audio->SetMute(true);  // everything muted: the music too, still running
    EXPECT_TRUE(music.Mute());
    EXPECT_TRUE(music.IsPlaying());
}

TEST_F(GAudioTest, MusicFromSilenceFadesInOverHalfASecond) {
    auto track = Tone("track", 10);
    audio->PlayMusic(track, 0.6f);
    // The first track goes to source 1, so source 0 stays idle and there is nothing to fade out.
    EXPECT_EQ(audio->CurrentMusicSource, 1);
    EXPECT_EQ(Music(1).Clip(), track);
    RunFrames(1);
    EXPECT_TRUE(Music(1).IsPlaying());
    // About half way through the fade. The wide bounds ask only for a value between silence and
    // 0.6 and do not tie the test to one easing curve.
    RunSeconds(0.25f);
    EXPECT_GT(Music(1).Volume(), 0.05f);
    EXPECT_LT(Music(1).Volume(), 0.55f);
    RunSeconds(0.3f);
    EXPECT_NEAR(Music(1).Volume(), 0.6f, 1e-4f);
    EXPECT_FALSE(Music(0).IsPlaying());
}

TEST_F(GAudioTest, NewMusicDuringACrossFadeFinishesItFirst) {
    auto a = Tone("a", 10), b = Tone("b", 10), c = Tone("c", 10);
    audio->PlayMusic(a, 0.6f);
    RunSeconds(0.6f);
    audio->PlayMusic(b, 0.6f);  // a (source 1) fades out, then b (source 0) comes in
    // At 0.2 s a is still fading, so b has its source but has not started.
    RunSeconds(0.2f);
    ASSERT_TRUE(Music(1).IsPlaying());
    ASSERT_FALSE(Music(0).IsPlaying());

    // c needs source 1, which a is still using. The running change therefore has to be finished at
    // once: a stops and b jumps to its full volume before c is put in line.
    audio->PlayMusic(c, 0.6f);
    EXPECT_EQ(audio->CurrentMusicSource, 1);
    EXPECT_EQ(Music(0).Clip(), b);  // the finished fade: b plays at full volume
    EXPECT_TRUE(Music(0).IsPlaying());
    EXPECT_NEAR(Music(0).Volume(), 0.6f, 1e-4f);
    EXPECT_EQ(Music(1).Clip(), c);  // waits for b to fade out
    EXPECT_FALSE(Music(1).IsPlaying());

    RunSeconds(0.6f);
    EXPECT_FALSE(Music(1).IsPlaying());  // in the 0.3 s pause after b's fade
    // 1.4 s after the request b's fade, the pause and c's fade in are all over.
    RunSeconds(0.8f);
    EXPECT_TRUE(Music(1).IsPlaying());
    EXPECT_NEAR(Music(1).Volume(), 0.6f, 1e-4f);
    EXPECT_FALSE(Music(0).IsPlaying());
}

TEST_F(GAudioTest, AFreshInstallHasSoundMusicAndVibrationOn) {
    testing_support::ScratchDataFolder folder;
    FileSaveHandler save("SyncData.kvd");
    // All switches start at the opposite of the expected values, so the test passes only if Load
    // really writes them.
    audio->IsMute = audio->IsMuteMusic = audio->IsMuteSfx = true;
    audio->Load(save);
    EXPECT_FALSE(audio->IsMute);
    EXPECT_FALSE(audio->IsMuteMusic);
    EXPECT_FALSE(audio->IsMuteSfx);
    GVibrate vibrate;
    vibrate.IsVibrate = false;
    vibrate.Load(save);
    EXPECT_TRUE(vibrate.IsVibrate);
}

TEST_F(GAudioTest, SavedSwitchesComeBackAndMuteTheMusicAtOnce) {
    testing_support::ScratchDataFolder folder;
    FileSaveHandler save("SyncData.kvd");
    audio->SetMuteMusic(true);
    audio->SetMuteSfx(true);
    audio->Save(save);
    GVibrate vibrate;
    vibrate.Set(false);
    vibrate.Save(save);

    audio.reset();
    // Acts as a restart: the old GAudio goes first, then the engine, and the new instance can know
    // the switches only from the save.
    engine::Engine::Reset();
    audio = std::make_unique<GAudio>();
    audio->OnAwake();
    audio->Load(save);
    // This switch was left off before saving, which shows that the three values are not mixed up.
    EXPECT_FALSE(audio->IsMute);
    EXPECT_TRUE(audio->IsMuteMusic);
    EXPECT_TRUE(audio->IsMuteSfx);
    // Both sources must be muted, because either can be the one that plays next.
    EXPECT_TRUE(Music(0).Mute());
    EXPECT_TRUE(Music(1).Mute());
    GVibrate again;
    again.Load(save);
    EXPECT_FALSE(again.IsVibrate);
}

// Keeps a test machine's game controller still; Haptics remembers what was asked for.
class SilentHaptics : public engine::IHapticPlayer {
public:
    void Play(engine::HapticPattern) override {}
};

TEST(GVibrateTest, HapticPlaysOnlyWhileVibrationIsOn) {
    // An empty played means that no call reaches Haptics. That differs from the pattern None,
    // which still counts as one call.
    struct Case { bool on; HapticType type; std::optional<engine::HapticPattern> played; };
    const Case cases[] = {
        {false, HapticType::LightImpact, std::nullopt},
        {false, HapticType::HeavyImpact, std::nullopt},
        {true, HapticType::LightImpact, engine::HapticPattern::LightImpact},
        {true, HapticType::Selection, engine::HapticPattern::Selection},
        {true, HapticType::None, engine::HapticPattern::None},
        {true, static_cast<HapticType>(9), engine::HapticPattern::None},
    };
    engine::Haptics::SetPlayer(std::make_unique<SilentHaptics>());
    // Haptic is static, yet it obeys the switch of this instance, so the object has to exist
    // during the calls.
    GVibrate vibrate;
    for (const Case& c : cases) {
        // Clears the count, so each row is measured from 0.
        engine::Haptics::ResetRecord();
        vibrate.IsVibrate = c.on;
        GVibrate::Haptic(c.type);
        EXPECT_EQ(engine::Haptics::PlayCount(), c.played ? 1 : 0) << static_cast<int>(c.type);
        if (c.played) {
            EXPECT_EQ(engine::Haptics::LastPattern(), *c.played) << static_cast<int>(c.type);
        }
    }
    // Takes the silent player out again, so that it does not stay in place for later tests.
    engine::Haptics::SetPlayer(nullptr);
}

// Each pointer component reacts on exactly the moments its flags name.
TEST_F(GAudioTest, PointerComponentsReactOnTheirMoments) {
    engine::Haptics::SetPlayer(std::make_unique<SilentHaptics>());
    GVibrate vibrate;
    // The clip that GSoundPointer plays. It lasts 2 s, so it is still running when the sources are
    // counted.
    audio->Click = Tone("click", 2);
    engine::GameObject* button = engine::GameObject::Create("Button");
    auto* sound = button->AddComponent<GSoundPointer>();
    auto* buzz = button->AddComponent<GVibratePointer>();
    sound->Type = PointerUp;
    // The moments are bit flags and can be combined; the vibration reacts to two of them, the
    // sound to one.
    buzz->When = PointerDown | PointerClick;
    EXPECT_EQ(buzz->Type, HapticType::LightImpact);
    struct Case { const char* moment; void (GPointerReaction::*handler)(engine::PointerEventData&); int clicks, haptics; };
    const Case cases[] = {
        {"down", &GPointerReaction::OnPointerDown, 0, 1},
        {"up", &GPointerReaction::OnPointerUp, 1, 0},
        {"click", &GPointerReaction::OnPointerClick, 0, 1},
    };
    for (const Case& c : cases) {
        // Without this the 2 s click from the "up" row would still be counted in the "click" row.
        for (auto* s : audio->AudioSources) s->Stop();
        engine::Haptics::ResetRecord();
        engine::PointerEventData data;
        (sound->*c.handler)(data);
        (buzz->*c.handler)(data);
        EXPECT_EQ(EffectsPlaying(), c.clicks) << c.moment;
        EXPECT_EQ(engine::Haptics::PlayCount(), c.haptics) << c.moment;
    }
    // The last row made a vibration, so this reads the default type set in the component.
    EXPECT_EQ(engine::Haptics::LastPattern(), engine::HapticPattern::LightImpact);
    engine::Haptics::SetPlayer(nullptr);
}

TEST(GVibrateTest, SwitchMarksChangesOnly) {
    GVibrate vibrate;
    EXPECT_TRUE(vibrate.IsVibrate);
    // Setting the value it already has is no change, so DataChanged stays false; only the Toggle
    // below raises it.
    vibrate.Set(true);
    EXPECT_FALSE(vibrate.DataChanged);
    vibrate.Toggle();
    EXPECT_FALSE(vibrate.IsVibrate);
    EXPECT_TRUE(vibrate.DataChanged);
}

}  // namespace
