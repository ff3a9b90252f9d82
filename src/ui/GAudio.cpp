/*
 * Keeps one persistent object with the listener and the sound sources, and plays clips through
 * them. OnAwake builds the sources and has to run before PlayMusic; OnInitialize registers with
 * the save store, which carries the mute switches through Load and Save. The setters change a
 * switch, raise DataChanged and push the result to the sources. Effects test the switches when
 * they start, while music is muted at its sources.
 */
#include "ui/GAudio.h"

#include "framework/GSaveGameManager.h"
#include "framework/GTemplateDefine.h"
#include "platform/AudioListener.h"
#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/TweenSequence.h"

void GAudio::OnAwake() {
    root_ = engine::GameObject::Create("Audio");
    // Keeps the object across scene changes, so music plays on and the stored source pointers stay
    // usable.
    engine::DontDestroyOnLoad(root_);
    root_->AddComponent<engine::AudioListener>();
    for (auto*& source : MusicSources) {
        source = root_->AddComponent<engine::AudioSource>();
        source->SetLoop(true);
    }
    for (auto*& source : AudioSources) source = root_->AddComponent<engine::AudioSource>();
    Click = engine::Resources::LoadAudioClip(GTemplateDefine::AUDIO_CLICK_PATH);
    Disable = engine::Resources::LoadAudioClip(GTemplateDefine::AUDIO_DISABLE_PATH);
    CurrentMusicSource = 0;
}

void GAudio::OnInitialize() {
    if (auto* store = GSaveGameManager::Instance()) store->AddSync(this);
}

// Writes the fields directly instead of using the setters, so loading does not raise DataChanged.
// Effects need no refresh here because PlaySfx reads the switches on every call.
void GAudio::Load(ISaveHandler& handler) {
    IsMute = handler.Load(GTemplateDefine::USER_KEY_MUTE, false);
    IsMuteMusic = handler.Load(GTemplateDefine::USER_KEY_MUTE_MUSIC, false);
    IsMuteSfx = handler.Load(GTemplateDefine::USER_KEY_MUTE_SFX, false);
    RefreshMusic();
}

void GAudio::Save(ISaveHandler& handler) {
    handler.Save(GTemplateDefine::USER_KEY_MUTE, IsMute);
    handler.Save(GTemplateDefine::USER_KEY_MUTE_MUSIC, IsMuteMusic);
    handler.Save(GTemplateDefine::USER_KEY_MUTE_SFX, IsMuteSfx);
}

void GAudio::PlaySfx(const std::shared_ptr<engine::AudioClip>& clip, float volume, float pitch) {
    if (IsMute || IsMuteSfx || !clip || volume <= 0) return;
    for (auto* source : AudioSources) {
        // The first idle source takes the clip. Volume and pitch are set each time, since the
        // source still holds those of its last effect.
        if (!source || source->IsPlaying()) continue;
        source->SetClip(clip);
        source->SetVolume(volume);
        source->SetPitch(pitch);
        source->Play();
        return;
    }
}

void GAudio::PlayClick() { PlaySfx(Click, GTemplateDefine::AUDIO_CLICK_VOLUME, GTemplateDefine::AUDIO_CLICK_PITCH); }
void GAudio::PlayDisableClick() { PlaySfx(Disable, GTemplateDefine::AUDIO_DISABLE_VOLUME, GTemplateDefine::AUDIO_DISABLE_PITCH); }

void GAudio::PlayMusic(const std::shared_ptr<engine::AudioClip>& clip, float volume) {
    engine::AudioSource* old = MusicSources[static_cast<size_t>(CurrentMusicSource)];
    // Flips the index between 0 and 1, so the source that was current becomes the one to fade out.
    CurrentMusicSource = 1 - CurrentMusicSource;
    engine::AudioSource* next = MusicSources[static_cast<size_t>(CurrentMusicSource)];
    next->SetClip(clip);
    // Finishes an earlier cross-fade before a new one is built on the same two sources; whether
    // the old source plays is read only after that.
    crossFade_.Complete();
    bool oldPlaying = old->IsPlaying();
    engine::TweenSequence fade = engine::TweenSequence::Create();
    // With old music playing the change takes 0.5 s down, 0.3 s of silence and 0.5 s up, 1.3 s in
    // all. Without it only the 0.5 s rise remains.
    if (oldPlaying) {
        fade.Append(engine::Tween::To([old] { return old->Volume(); }, [old](float v) { old->SetVolume(v); }, 0.f, 0.5f));
        fade.AppendInterval(0.3f);
    }
    fade.AppendCallback([next] {
        next->SetVolume(0);
        next->Play();
    });
    fade.Append(engine::Tween::To([next] { return next->Volume(); }, [next](float v) { next->SetVolume(v); }, volume, 0.5f));
    if (oldPlaying) fade.AppendCallback([old] { old->Stop(); });
    fade.SetRealtime().SetTarget(root_);
    crossFade_ = fade;
}

void GAudio::SetMute(bool value) {
    if (IsMute == value) return;
    IsMute = value;
    DataChanged = true;
    RefreshMusic();
    RefreshSfx();
}

void GAudio::SetMuteMusic(bool value) {
    if (IsMuteMusic == value) return;
    IsMuteMusic = value;
    DataChanged = true;
    RefreshMusic();
}

void GAudio::SetMuteSfx(bool value) {
    if (IsMuteSfx == value) return;
    IsMuteSfx = value;
    DataChanged = true;
    RefreshSfx();
}

void GAudio::ToggleMuteMusic() { SetMuteMusic(!IsMuteMusic); }
void GAudio::ToggleMuteSfx() { SetMuteSfx(!IsMuteSfx); }

// Muted music keeps playing silently, so unmuting resumes it where it is.
void GAudio::RefreshMusic() {
    for (auto* source : MusicSources)
        if (source) source->SetMute(IsMute || IsMuteMusic);
}

void GAudio::RefreshSfx() {
    // Unmuting has nothing to do: effects stopped by a mute are not started again.
    if (!(IsMute || IsMuteSfx)) return;
    for (auto* source : AudioSources)
        if (source) source->Stop();
}
