/*
 * Fills a mono buffer sample by sample with a source shaped by a percussive envelope, then hands
 * it to AudioClip::Create(). Noise bursts pass a sweeping one-pole low-pass and are normalised at
 * the end, while tones are scaled as they are written.
 */
#include "content/sound_synth.h"

#include <algorithm>
#include <vector>

#include "content/sounds/envelope.h"
#include "content/sounds/noise.h"
#include "content/sounds/oscillator.h"
#include "content/sounds/signal.h"
#include "platform/audio/audio_clip.h"

namespace content {

// The buffers are timed at one rate and the clips labelled with the other; a difference would
// change pitch and length.
static_assert(kSynthRate == sounds::kSampleRate);

std::shared_ptr<engine::AudioClip> MakeNoiseBurst(std::string name, const NoiseBurst& burst) {
    sounds::Signal samples = sounds::Silence(burst.seconds);
    const int frames = int(samples.size());
    sounds::Noise noise(burst.seed);
    float low = 0.0f;
    for (int i = 0; i < frames; ++i) {
        const float along = float(i) / float(frames);
        // With brightness 0.5 and brightnessEnd 0.2 the pole is 0.3 halfway through.
        const float pole = burst.brightness * (1.0f + (burst.brightnessEnd - 1.0f) * along);
        low += std::clamp(pole, 0.001f, 1.0f) * (noise.Next() - low);
        samples[size_t(i)] =
            sounds::Percussive(sounds::Seconds(i), burst.attack, burst.decay) * low;
    }
    // Filtering takes loudness away; bring the peak back to the asked volume.
    sounds::Normalise(samples, std::min(burst.volume, sounds::kPeakLevel));
    return engine::AudioClip::Create(std::move(name), std::move(samples), 1, kSynthRate);
}

std::shared_ptr<engine::AudioClip> MakeTone(std::string name, const Tone& tone) {
    sounds::Signal samples = sounds::Silence(tone.seconds);
    sounds::Oscillator fundamental(sounds::Waveform::Sine), partial(sounds::Waveform::Sine);
    for (size_t i = 0; i < samples.size(); ++i) {
        float wave = fundamental.Next(tone.frequency);
        if (tone.overtone > 0.0f) wave += 0.5f * partial.Next(tone.frequency * tone.overtone);
        // A sine plus its half-strength overtone can reach 1.5, hence the division; with no
        // overtone the peak is at most two thirds of `volume`.
        samples[i] = tone.volume * sounds::Percussive(sounds::Seconds(int(i)), 0.001f, tone.decay) *
                     wave / 1.5f;
    }
    return engine::AudioClip::Create(std::move(name), std::move(samples), 1, kSynthRate);
}

}  // namespace content
