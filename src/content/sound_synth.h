#pragma once
// Sounds made in code, since the game ships no sound files: filtered noise bursts for bangs,
// shots, thuds and hisses, and decaying tones for clinks. Each is seeded, so a sound is the same
// on every run.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class AudioClip;
}

namespace content {

inline constexpr int kSynthRate = 22050;

struct NoiseBurst {
    float seconds = 0.3f;
    // Seconds to reach full loudness, then loudness falls by e every `decay` seconds.
    float attack = 0.002f;
    float decay = 0.08f;
    // Low-pass pole in (0, 1]: 1 keeps the noise bright, small values leave a dull rumble.
    float brightness = 0.5f;
    // The low-pass at the end, as a fraction of `brightness` (below 1: a roar that dulls as it
    // fades).
    float brightnessEnd = 1.0f;
    float volume = 0.9f;
    uint32_t seed = 1;
};
std::shared_ptr<engine::AudioClip> MakeNoiseBurst(std::string name, const NoiseBurst& burst);

struct Tone {
    float seconds = 0.25f;
    float frequency = 1200.0f;
    float decay = 0.06f;
    // A second partial at this ratio of the frequency, half as loud (0: none).
    float overtone = 2.76f;
    float volume = 0.6f;
};
std::shared_ptr<engine::AudioClip> MakeTone(std::string name, const Tone& tone);

}  // namespace content
