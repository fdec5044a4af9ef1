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
    float volume = 1.0f;  // 0 to 1
    float pitch = 1.0f;   // 0 to 3: playback rate
    bool loop = false;
    float spatialBlend = 0.0f;  // 0 flat, 1 positional
    bool mute = false;
    bool playOnAwake = true;     // play the clip whenever the source is enabled
    float minDistance = 1.0f;    // full volume up to here, then fading with distance
    float maxDistance = 500.0f;  // no further fading beyond this
    // Past `minDistance` the volume falls as minDistance / (minDistance + rolloff * (d -
    // minDistance)): 1 halves it at twice the distance, larger values fade faster.
    float rolloff = 1.0f;
    // Distant sounds lose their highs, as through air (0 none, up to 10: strongly muffled).
    float airAbsorption = 0.0f;
    // Distant sounds lose their direction, as in a room: from a point at `minDistance` to this
    // much of the space all around at `maxDistance` (0: a point at every distance, 1: no
    // more than a hint of its side that far off).
    float farSpread = 0.0f;
    // The volume group it plays in (the player's music and effects volumes).
    AudioGroup group = AudioGroup::Effects;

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
