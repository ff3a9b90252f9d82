/*
 * Declares the sound singleton, whose lifecycle hooks build the sources and join the save system.
 * Callers change the switches through the setters rather than the public fields, because only the
 * setters raise DataChanged and update the sources.
 */
#pragma once
// Music and sound effects: two looping music sources that cross-fade, twenty effect
// sources (an effect is dropped when all play), and three persisted mute switches.
#include <array>
#include <memory>

#include "framework/GSingleton.h"
#include "framework/ISaveHandler.h"
#include "framework/Lifecycle.h"
#include "platform/Tween.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
}  // namespace engine

class GAudio : public GSingleton<GAudio>, public IAwake, public IInitialize, public ISaveData {
public:
    bool IsMute = false;
    bool IsMuteMusic = false;
    bool IsMuteSfx = false;
    // Index into MusicSources, 0 or 1, of the source that plays or is fading in; the other one is
    // fading out or idle.
    int CurrentMusicSource = 0;
    std::shared_ptr<engine::AudioClip> Click;
    std::shared_ptr<engine::AudioClip> Disable;
    std::array<engine::AudioSource*, 2> MusicSources{};
    std::array<engine::AudioSource*, 20> AudioSources{};

    void OnAwake() override;
    void OnInitialize() override;
    void Load(ISaveHandler& handler) override;
    void Save(ISaveHandler& handler) override;

    void PlaySfx(const std::shared_ptr<engine::AudioClip>& clip, float volume, float pitch);
    void PlayClick();
    void PlayDisableClick();
    void PlayMusic(const std::shared_ptr<engine::AudioClip>& clip, float volume);

    void SetMute(bool value);
    void SetMuteMusic(bool value);
    void SetMuteSfx(bool value);
    void ToggleMute() { SetMute(!IsMute); }
    void ToggleMuteMusic();
    void ToggleMuteSfx();

private:
    void RefreshMusic();
    void RefreshSfx();
    engine::GameObject* root_ = nullptr;
    // The latest cross-fade, kept so that the next PlayMusic can complete it before starting its
    // own.
    engine::Tween crossFade_;
};
