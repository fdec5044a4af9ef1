/*
 * Turns one scene object's sound settings into voices on the audio device. Awake obtains the audio
 * system, which every device call depends on; starting a sound then passes CanPlay, packs the
 * settings through Params and keeps the voice id that the device returns. The clip has a single
 * main voice while one-shots collect in a list, and both are held as ids that must be released to
 * give the voice back. Reap releases voices that ended and Sync sends fresh parameters to those
 * still held. While no main voice exists, startTime_ stands in for the play position.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/audio/audio_system.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/refusal.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"

namespace engine {

AudioSource::AudioSource() = default;

// OnDestroy clears system_, so this cleanup runs only for a source that registered in Awake but
// did not go through OnDestroy.
AudioSource::~AudioSource() {
    if (!system_) return;
    Stop();
    system_->Unregister(*this);
}

void AudioSource::Awake() {
    system_ = &gameObject().world().GetSubsystem<AudioSystem>();
    system_->Register(*this);
}

void AudioSource::OnEnable() {
    // The clip test keeps an enabled source without a clip from logging the warning that CanPlay
    // would give.
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    if (!system_) return;
    Stop();
    system_->Unregister(*this);
    system_ = nullptr;
}

AudioDevice* AudioSource::Device() const {
    return system_ ? &system_->device() : nullptr;
}

void AudioSource::ForgetVoices() {
    main_ = 0;
    oneShots_.clear();
}

// A true result also guarantees that Device() is not null, which Play and PlayOneShot rely on when
// they dereference it unchecked.
bool AudioSource::CanPlay(const std::shared_ptr<AudioClip>& clip, const char* op) const {
    if (!isActiveAndEnabled() || !system_) {
        Debug::LogWarningf("{} {} while the source is disabled or inactive; nothing plays.",
                           RefusalPrefix(*this, op), op);
        return false;
    }
    if (!clip) {
        Debug::LogWarningf("{} {} without a clip; nothing plays.", RefusalPrefix(*this, op), op);
        return false;
    }
    if (clip->samples() == 0) {
        Debug::LogErrorf("{} clip '{}' has zero length; nothing plays.", RefusalPrefix(*this, op),
                         clip->name());
        return false;
    }
    return true;
}

// Start and Sync share this one conversion, so a new voice and a running one follow the same
// rules. With volume 0.5, scale 0.5 and a group gain of 0.8 the voice gets gain 0.2.
VoiceParams AudioSource::Params(float volumeScale) const {
    VoiceParams p;
    p.gain = mute_
                 ? 0.0f
                 : Mathf::Clamp01(volume_) * std::max(0.0f, volumeScale) * AudioMixer::Gain(group_);
    p.pitch = Mathf::Clamp(pitch_, 0.0f, 3.0f);
    p.loop = loop_;
    // The blend scales position, rolloff and air absorption together, so at 0 the sound sits on
    // the listener and distance has no effect.
    const float blend = Mathf::Clamp01(spatialBlend_);
    if (blend > 0.0f && system_)
        p.position = system_->ListenerSpace(transform().position()) * blend;
    p.rolloff = blend * std::max(0.0f, rolloff_);
    p.airAbsorption = blend * std::clamp(airAbsorption_, 0.0f, 10.0f);
    // The second test also keeps the division below from having a zero divisor. With distances 1
    // and 5, a fully positional source 3 away is half-way, so a farSpread of 0.8 gives a spread of
    // 0.4.
    if (farSpread_ > 0.0f && maxDistance_ > minDistance_) {
        const float away = (Magnitude(p.position) - minDistance_) / (maxDistance_ - minDistance_);
        p.spread = Mathf::Clamp01(farSpread_) * Mathf::Clamp01(away);
    }
    p.minDistance = minDistance_;
    p.maxDistance = maxDistance_;
    return p;
}

float AudioSource::DistanceGain(float distance) const {
    // The device's clamped inverse-distance model, with the rolloff scaled by the blend as
    // Params() hands it over.
    const float rolloff = Mathf::Clamp01(spatialBlend_) * std::max(0.0f, rolloff_);
    const float near = std::max(1e-3f, minDistance_);
    const float d = std::clamp(distance, near, std::max(near, maxDistance_));
    // With a blend of 0.5, rolloff 1 and minimum distance 1, a listener 3 away hears 1 / (1 + 0.5
    // * 2) = 0.5 of the volume.
    return near / (near + rolloff * (d - near));
}

void AudioSource::set_clip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    if (main_) {
        if (AudioDevice* d = Device()) d->Release(main_);
        main_ = 0;
    }
    // A start time set earlier belonged to the old clip, so it is dropped.
    startTime_ = 0.0f;
    clip_ = std::move(clip);
}

void AudioSource::Play() {
    if (!CanPlay(clip_, "Play")) return;
    AudioDevice& d = *Device();
    // UnPause resumes paused one-shots along with the clip, and the pending startTime_ is left
    // alone.
    if (main_ && d.State(main_) == VoiceState::Paused) {
        UnPause();
        return;
    }
    // A clip that is still playing restarts: its voice goes back first, which also frees one for
    // the start below.
    if (main_) d.Release(main_);
    main_ = d.Start(clip_, startTime_, Params(1.0f));
    // The start time serves one start only; the next Play begins at 0 unless set_time is called
    // again.
    startTime_ = 0.0f;
    if (!main_)
        Debug::LogWarningf("{} no voice is free for '{}'.", RefusalPrefix(*this, __func__),
                           clip_->name());
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!CanPlay(clip, "PlayOneShot")) return;
    VoiceParams p = Params(volumeScale);
    // Params copies the source's loop setting, which must not apply to a one-shot or it would not
    // end.
    p.loop = false;
    const VoiceId v = Device()->Start(clip, 0.0, p);
    if (!v) {
        Debug::LogWarningf("{} no voice is free for '{}'.", RefusalPrefix(*this, __func__),
                           clip->name());
        return;
    }
    oneShots_.push_back({v, volumeScale});
}

void AudioSource::Pause() {
    AudioDevice* d = Device();
    if (!d) return;
    if (main_) d->Pause(main_);
    for (const OneShot& s : oneShots_) d->Pause(s.voice);
}

void AudioSource::UnPause() {
    AudioDevice* d = Device();
    if (!d) return;
    if (main_) d->Resume(main_);
    for (const OneShot& s : oneShots_) d->Resume(s.voice);
}

void AudioSource::Stop() {
    if (AudioDevice* d = Device()) {
        if (main_) d->Release(main_);
        for (const OneShot& s : oneShots_) d->Release(s.voice);
    }
    // Released ids no longer name a voice, so they are dropped at once.
    ForgetVoices();
    startTime_ = 0.0f;
}

bool AudioSource::isPlaying() const {
    const AudioDevice* d = Device();
    if (!d) return false;
    if (main_ && d->State(main_) == VoiceState::Playing) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [&](const OneShot& s) { return d->State(s.voice) == VoiceState::Playing; });
}

float AudioSource::time() const {
    const AudioDevice* d = Device();
    return main_ && d ? float(d->Position(main_)) : startTime_;
}

void AudioSource::set_time(float seconds) {
    const float length = clip_ ? clip_->length() : 0.0f;
    // Without a clip the length is 0, so any requested time becomes 0.
    const float t = std::clamp(seconds, 0.0f, length);
    if (AudioDevice* d = Device(); d && main_)
        d->Seek(main_, t);
    else
        startTime_ = t;
}

void AudioSource::Reap() {
    AudioDevice* d = Device();
    if (!d) return;
    // An ended voice stays allocated on the device until released, so skipping this would use up
    // the limited voices.
    if (main_ && d->State(main_) == VoiceState::Stopped) {
        d->Release(main_);
        main_ = 0;
    }
    std::erase_if(oneShots_, [&](const OneShot& s) {
        if (d->State(s.voice) != VoiceState::Stopped) return false;
        d->Release(s.voice);
        return true;
    });
}

void AudioSource::Sync() {
    AudioDevice* d = Device();
    if (!d || (!main_ && oneShots_.empty())) return;
    if (main_) d->SetParams(main_, Params(1.0f));
    for (const OneShot& s : oneShots_) {
        VoiceParams p = Params(s.volumeScale);
        // Cleared again on each sync, because Params brings back the source's loop setting.
        p.loop = false;
        d->SetParams(s.voice, p);
    }
}

}  // namespace engine
