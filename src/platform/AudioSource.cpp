/*
 * Keeps playback as a small state machine over a clock: while playing, the position is offset_
 * plus the real time since startClock_ times the pitch; otherwise it is offset_ alone. OpenAL
 * calls mirror each change when a source exists but are not asked for the state. The end of a clip
 * is noticed only when someone asks, through Refresh.
 */
#include "platform/AudioSource.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>

#include "platform/AudioClip.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace engine {
namespace {
double Now() { return Time::UnscaledTime(); }
// OpenAL takes no pitch of 0; the clock still stands still then.
float DevicePitch(float pitch) { return std::max(pitch, 0.001f); }
}  // namespace

AudioSource::AudioSource() : User(Kind::Source) {}
AudioSource::~AudioSource() { ReleaseDeviceObjects(); }

float AudioSource::PositionNow() const {
    if (state_ != State::Playing) return offset_;
    return offset_ + static_cast<float>(Now() - startClock_) * pitch_;
}

// Const because queries call it, which is why state_ and offset_ are mutable. A looping clip never
// runs out.
void AudioSource::Refresh() const {
    if (state_ != State::Playing || loop_ || !clip_) return;
    if (PositionNow() >= clip_->Length()) {
        state_ = State::Stopped;
        offset_ = 0;
    }
}

bool AudioSource::IsPlaying() const {
    Refresh();
    return state_ == State::Playing;
}

float AudioSource::Time() const {
    Refresh();
    if (state_ == State::Stopped || !clip_) return 0;
    float length = clip_->Length();
    float p = PositionNow();
    // PositionNow keeps growing over the loops: at 7 seconds into a 3 second clip this gives 1.
    return loop_ && length > 0 ? std::fmod(p, length) : p;
}

// After 2 seconds at pitch 1, a change to pitch 2 must go on from 2, so one second later the
// position is 4. Without the new base all 3 seconds would count double and give 6.
void AudioSource::Rebase() {
    if (state_ != State::Playing) return;
    offset_ = Time();
    startClock_ = Now();
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    Stop();
    // OpenAL accepts a new buffer only on a source that is not playing, hence Stop first.
    // Detaching it also lets the old clip delete its buffer.
    if (source_) alSourcei(source_, AL_BUFFER, 0);
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.f, 1.f);
    ApplyGain();
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    ApplyGain();
}

void AudioSource::SetPitch(float pitch) {
    Rebase();
    pitch_ = std::max(pitch, 0.f);
    if (source_) alSourcef(source_, AL_PITCH, DevicePitch(pitch_));
}

void AudioSource::SetLoop(bool loop) {
    Rebase();
    loop_ = loop;
    if (source_) alSourcei(source_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void AudioSource::Play() {
    if (!clip_) return;
    if (!IsActiveAndEnabled()) {
        Log::Warning("AudioSource - cannot play on the disabled " + Name());
        return;
    }
    // Playing or paused, the clip starts over from 0; only a stopped source uses the time set by
    // SetTime. A clip that ran out unnoticed still counts as playing and starts from 0 as well.
    float cue = state_ == State::Stopped ? offset_ : 0;
    state_ = State::Playing;
    offset_ = cue;
    startClock_ = Now();
    // Without a device this is 0 and only the clock runs.
    if (unsigned id = DeviceSource()) {
        alSourceStop(id);
        alSourcei(id, AL_BUFFER, static_cast<ALint>(clip_->DeviceBuffer()));
        alSourcef(id, AL_SEC_OFFSET, cue);
        alSourcePlay(id);
    }
}

void AudioSource::Stop() {
    state_ = State::Stopped;
    offset_ = 0;
    if (source_) alSourceStop(source_);
}

void AudioSource::Pause() {
    if (!IsPlaying()) return;
    offset_ = Time();
    state_ = State::Paused;
    if (source_) alSourcePause(source_);
}

void AudioSource::UnPause() {
    if (state_ != State::Paused) return;
    state_ = State::Playing;
    // offset_ still holds the position of the pause, so only the clock restarts and the paused
    // time is not counted.
    startClock_ = Now();
    if (source_) alSourcePlay(source_);
}

void AudioSource::SetTime(float seconds) {
    float length = clip_ ? clip_->Length() : 0;
    // Without a clip the range is empty and the position becomes 0.
    offset_ = std::clamp(seconds, 0.f, length);
    startClock_ = Now();
    if (source_) alSourcef(source_, AL_SEC_OFFSET, offset_);
}

unsigned AudioSource::DeviceSource() {
    if (source_ || !AudioDevice::IsOpen()) return source_;
    ALuint id = 0;
    alGetError();  // clear an older error, so the check below is about this call
    alGenSources(1, &id);
    if (alGetError() != AL_NO_ERROR) return 0;
    source_ = id;
    // Settings changed before the source existed reached only the fields, so they are applied
    // here.
    alSourcef(id, AL_PITCH, DevicePitch(pitch_));
    alSourcei(id, AL_LOOPING, loop_ ? AL_TRUE : AL_FALSE);
    ApplyGain();
    return source_;
}

void AudioSource::ApplyGain() {
    if (source_) alSourcef(source_, AL_GAIN, mute_ ? 0.f : volume_);
}

void AudioSource::ReleaseDeviceObjects() {
    if (source_ && AudioDevice::IsOpen()) {
        ALuint id = source_;
        alSourceStop(id);
        alDeleteSources(1, &id);
    }
    // Only the id is dropped; state and clock go on, and the next Play makes a new source if a
    // device is open.
    source_ = 0;
}

}  // namespace engine
