#pragma once
// A sound source on a scene object: plays its clip (looping or once) and any number of
// overlapping one-shots. Position follows the object; `spatialBlend` goes from 0 (heard flat,
// the same everywhere) to 1 (placed in the scene and attenuated with distance).
//
// Playing state and time come from the device: with the silent device they advance by the
// frame's unscaled time times the pitch, so a clip of 1 s played at pitch 2 ends after 0.5 s.
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/audio_mixer.h"
#include "platform/core/component.h"

namespace engine {

class AudioSystem;

class AudioSource final : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    // Settings, read by the playing voices at the end of every frame (and when play starts).
    float volume() const { return volume_; }  // 0 to 1
    void set_volume(float volume) { volume_ = volume; }
    float pitch() const { return pitch_; }  // 0 to 3: playback rate
    void set_pitch(float pitch) { pitch_ = pitch; }
    bool loop() const { return loop_; }
    void set_loop(bool loop) { loop_ = loop; }
    float spatialBlend() const { return spatialBlend_; }  // 0 flat, 1 positional
    void set_spatialBlend(float spatialBlend) { spatialBlend_ = spatialBlend; }
    bool mute() const { return mute_; }
    void set_mute(bool mute) { mute_ = mute; }
    // Plays the clip whenever the source is enabled.
    bool playOnAwake() const { return playOnAwake_; }
    void set_playOnAwake(bool playOnAwake) { playOnAwake_ = playOnAwake; }
    // Full volume up to here, then fading with distance.
    float minDistance() const { return minDistance_; }
    void set_minDistance(float minDistance) { minDistance_ = minDistance; }
    float maxDistance() const { return maxDistance_; }  // no further fading beyond this
    void set_maxDistance(float maxDistance) { maxDistance_ = maxDistance; }
    // Past `minDistance` the volume falls as minDistance / (minDistance + rolloff * (d -
    // minDistance)): 1 halves it at twice the distance, larger values fade faster.
    float rolloff() const { return rolloff_; }
    void set_rolloff(float rolloff) { rolloff_ = rolloff; }
    // The share of its volume the source keeps at `distance` metres from the listener, by the
    // rule above (1 within `minDistance`, no further fading past `maxDistance`; a flat source
    // keeps 1).
    float DistanceGain(float distance) const;
    // Distant sounds lose their highs, as through air (0 none, up to 10: strongly muffled).
    float airAbsorption() const { return airAbsorption_; }
    void set_airAbsorption(float airAbsorption) { airAbsorption_ = airAbsorption; }
    // Distant sounds lose their direction, as in a room: from a point at `minDistance` to this
    // much of the space all around at `maxDistance` (0: a point at every distance, 1: no
    // more than a hint of its side that far off).
    float farSpread() const { return farSpread_; }
    void set_farSpread(float farSpread) { farSpread_ = farSpread; }
    // The volume group it plays in (the player's music and effects volumes).
    AudioGroup group() const { return group_; }
    void set_group(AudioGroup group) { group_ = group; }

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // A different clip stops the clip that plays (one-shots go on).
    void set_clip(std::shared_ptr<AudioClip> clip);

    // Starts the clip from the start, or from `time` when that was set while stopped; resumes a
    // paused source where it was.
    void Play();
    // Holds the clip and every one-shot where they are.
    void Pause();
    void UnPause();
    // Stops the clip and every one-shot.
    void Stop();
    // Plays `clip` once on top of whatever plays, at `volume` times `volumeScale`.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);

    // True while the clip or a one-shot plays (not while paused).
    bool isPlaying() const;
    // The clip's play position in seconds: 0 when stopped, kept while paused.
    float time() const;
    void set_time(float seconds);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    float spatialBlend_ = 0.0f;
    bool mute_ = false;
    bool playOnAwake_ = true;
    float minDistance_ = 1.0f;
    float maxDistance_ = 500.0f;
    float rolloff_ = 1.0f;
    float airAbsorption_ = 0.0f;
    float farSpread_ = 0.0f;
    AudioGroup group_ = AudioGroup::Effects;

    friend class AudioSystem;
    VoiceParams Params(float volumeScale) const;
    // The audio phase: drops voices that ended, passes settings and position on.
    void Reap();
    void Sync();
    void ForgetVoices();  // the device changed: its voices are gone
    AudioDevice* Device() const;
    bool CanPlay(const std::shared_ptr<AudioClip>& clip, const char* op) const;

    std::shared_ptr<AudioClip> clip_;
    VoiceId main_ = 0;
    struct OneShot {
        VoiceId voice;
        float volumeScale;
    };
    std::vector<OneShot> oneShots_;
    float startTime_ = 0.0f;
    AudioSystem* system_ = nullptr;
};

}  // namespace engine
