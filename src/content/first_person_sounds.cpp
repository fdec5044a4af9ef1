/*
 * Makes the player's sound clips on first request and keeps them in function-local statics, so
 * later calls hand back the same shared clip. Shots and swings are cached by name, reloads by
 * length, and the click and the two footstep loops have one static each. A cached clip ignores the
 * other arguments of later calls, so a name must stay with one voice or one seed.
 */
#include "content/first_person_sounds.h"

#include <map>
#include <string>

#include "content/sound_synth.h"
#include "platform/audio/audio_clip.h"

namespace content {

std::shared_ptr<engine::AudioClip> ShotSound(const char* name, ShotVoice voice) {
    static std::map<std::string, std::shared_ptr<engine::AudioClip>> made;
    auto& clip = made[name];
    if (!clip) {
        NoiseBurst burst;
        // A body of 0.25 gives a 0.3 s burst with a decay of 0.0625 s; the added 0.05 s leaves
        // room for the tail.
        burst.seconds = voice.body + 0.05f;
        burst.decay = 0.25f * voice.body;
        // Small arms crack, heavy ones boom.
        burst.brightness = std::min(1.0f, 0.35f * voice.pitch);
        burst.brightnessEnd = 0.3f;
        burst.seed = uint32_t(std::hash<std::string>{}(name));
        clip = MakeNoiseBurst(std::string("Shot ") + name, burst);
    }
    return clip;
}

std::shared_ptr<engine::AudioClip> ClickSound() {
    static const auto clip = MakeTone("Click", Tone{0.06f, 2400.0f, 0.01f, 1.7f, 0.5f});
    return clip;
}

std::shared_ptr<engine::AudioClip> ReloadSound(float seconds) {
    static std::map<int, std::shared_ptr<engine::AudioClip>> made;
    // The key is whole hundredths, cut off rather than rounded: 1.501 and 1.509 both give 150 and
    // share whichever clip was made first.
    auto& clip = made[int(seconds * 100.0f)];
    if (!clip) {
        clip = MakeTone("Reload " + std::to_string(seconds),
                        Tone{seconds, 900.0f, 0.25f * seconds, 2.3f, 0.4f});
    }
    return clip;
}

std::shared_ptr<engine::AudioClip> SwingSound(const char* name, uint32_t seed) {
    static std::map<std::string, std::shared_ptr<engine::AudioClip>> made;
    auto& clip = made[name];
    if (!clip) {
        NoiseBurst burst;
        burst.seconds = 0.3f;
        burst.attack = 0.08f;
        burst.decay = 0.07f;
        burst.brightness = 0.6f;
        burst.brightnessEnd = 0.4f;
        burst.volume = 0.5f;
        burst.seed = seed;
        clip = MakeNoiseBurst(name, burst);
    }
    return clip;
}

namespace {

// One step per loop; the source loops it.
std::shared_ptr<engine::AudioClip> Step(const char* name, float loop, uint32_t seed) {
    NoiseBurst burst;
    // The loop's length sets the pace: 0.5 s repeats two steps a second, 0.3 s a little over
    // three.
    burst.seconds = loop;
    burst.decay = 0.04f;
    burst.brightness = 0.12f;
    burst.volume = 0.5f;
    burst.seed = seed;
    return MakeNoiseBurst(name, burst);
}

}  // namespace

std::shared_ptr<engine::AudioClip> FootstepsWalking() {
    static const auto clip = Step("Footsteps Walking", 0.5f, 71);
    return clip;
}

std::shared_ptr<engine::AudioClip> FootstepsRunning() {
    static const auto clip = Step("Footsteps Running", 0.3f, 73);
    return clip;
}

}  // namespace content
