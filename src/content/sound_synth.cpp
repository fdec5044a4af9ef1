#include "content/sound_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace content {

namespace {

// A small generator of our own so that a sound never depends on the engine's shared sequence.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed * 747796405u + 2891336453u) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return float(state_) / float(UINT32_MAX) * 2.0f - 1.0f;
    }

private:
    uint32_t state_;
};

float Envelope(float t, float attack, float decay) {
    const float rise = attack > 0.0f ? std::min(t / attack, 1.0f) : 1.0f;
    return rise * std::exp(-std::max(t - attack, 0.0f) / decay);
}

int Frames(float seconds) {
    return std::max(1, int(seconds * float(kSynthRate)));
}

}  // namespace

std::shared_ptr<engine::AudioClip> MakeNoiseBurst(std::string name, const NoiseBurst& burst) {
    const int frames = Frames(burst.seconds);
    std::vector<float> samples(size_t(frames), 0.0f);
    Noise noise(burst.seed);
    float low = 0.0f;
    for (int i = 0; i < frames; ++i) {
        const float t = float(i) / float(kSynthRate);
        const float along = float(i) / float(frames);
        const float pole = burst.brightness * (1.0f + (burst.brightnessEnd - 1.0f) * along);
        low += std::clamp(pole, 0.001f, 1.0f) * (noise.Next() - low);
        samples[size_t(i)] = burst.volume * Envelope(t, burst.attack, burst.decay) * low;
    }
    // Filtering takes loudness away; bring the peak back to the asked volume.
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    if (peak > 0.0f)
        for (float& s : samples) s *= burst.volume / peak;
    return engine::AudioClip::Create(std::move(name), std::move(samples), 1, kSynthRate);
}

std::shared_ptr<engine::AudioClip> MakeTone(std::string name, const Tone& tone) {
    const int frames = Frames(tone.seconds);
    std::vector<float> samples(size_t(frames), 0.0f);
    constexpr float kTau = 2.0f * std::numbers::pi_v<float>;
    for (int i = 0; i < frames; ++i) {
        const float t = float(i) / float(kSynthRate);
        float wave = std::sin(kTau * tone.frequency * t);
        if (tone.overtone > 0.0f)
            wave += 0.5f * std::sin(kTau * tone.frequency * tone.overtone * t);
        samples[size_t(i)] = tone.volume * Envelope(t, 0.001f, tone.decay) * wave / 1.5f;
    }
    return engine::AudioClip::Create(std::move(name), std::move(samples), 1, kSynthRate);
}

}  // namespace content
