#pragma once
// AudioSource: plays one clip at a time with its volume, pitch, loop and mute. Whether
// it plays and where it is in the clip are counted on the engine's real-time clock, so
// the answers are the same on a silent device; OpenAL only makes the sound heard.
// A muted source keeps playing without sound; disabling the source stops it.
#include <memory>

#include "platform/AudioDevice.h"
#include "platform/Component.h"

namespace engine {

class AudioClip;

class AudioSource : public Behaviour, public AudioDevice::User {
public:
    AudioSource();
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& Clip() const { return clip_; }
    // A new clip stops the old one.
    void SetClip(std::shared_ptr<AudioClip> clip);
    float Volume() const { return volume_; }
    void SetVolume(float volume);  // 0 … 1
    float Pitch() const { return pitch_; }
    void SetPitch(float pitch);  // playback speed, 0 or more
    bool Loop() const { return loop_; }
    void SetLoop(bool loop);
    bool Mute() const { return mute_; }
    void SetMute(bool mute);

    // Plays the clip from the start (or from the time set while stopped).
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool IsPlaying() const;
    // Seconds into the clip; 0 when stopped.
    float Time() const;
    void SetTime(float seconds);

    void OnDisable() override { Stop(); }
    void ReleaseDeviceObjects() override;

private:
    enum class State { Stopped, Playing, Paused };
    // Sees whether a clip that does not loop has run out.
    void Refresh() const;
    float PositionNow() const;
    // Restarts the clock at the current position, before a change of speed or looping.
    void Rebase();
    unsigned DeviceSource();
    void ApplyGain();

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    bool mute_ = false;
    mutable State state_ = State::Stopped;
    double startClock_ = 0;   // real time when the clock was last started
    mutable float offset_ = 0;  // seconds into the clip at startClock_ (or where paused / cued)
    unsigned source_ = 0;
};

}  // namespace engine
