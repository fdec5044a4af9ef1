/*
 * Turns a voice description into samples: a blend of saw and noise feeds three parallel band-pass
 * filters, whose weighted sum is scaled by loudness. Pitch is read every sample, vowel and
 * loudness every 64.
 */
#include "content/sounds/vocal.h"

#include <array>

#include "content/sounds/filter.h"
#include "content/sounds/noise.h"
#include "content/sounds/oscillator.h"

namespace content::sounds {

// Unclamped: 0 gives `a`, 1 gives `b`, and halfway from A to O puts f1 at 625 Hz.
Vowel Mix(const Vowel& a, const Vowel& b, float toB) {
    return {a.f1 + (b.f1 - a.f1) * toB, a.f2 + (b.f2 - a.f2) * toB, a.f3 + (b.f3 - a.f3) * toB};
}

// All three curves must be set, since calling an empty std::function throws.
Signal Sing(const Vocal& vocal) {
    Signal out = Silence(vocal.seconds);
    Oscillator glottis(Waveform::Saw);
    Noise breath(vocal.seed);
    std::array<StateVariableFilter, 3> formants{
        StateVariableFilter(FilterMode::BandPass, kVowelA.f1, vocal.resonance),
        StateVariableFilter(FilterMode::BandPass, kVowelA.f2, vocal.resonance),
        StateVariableFilter(FilterMode::BandPass, kVowelA.f3, vocal.resonance)};
    constexpr std::array<float, 3> kWeights{1.0f, 0.7f, 0.35f};
    // Formants move slowly: new centres every 64 samples are plenty and keep it cheap.
    constexpr size_t kControlStep = 64;
    // Sample 0 is a control step, so this loudness and the starting formant centres are replaced
    // before they are first used.
    float pitch = 0.0f, loudness = 0.0f;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = Seconds(int(i));
        if (i % kControlStep == 0) {
            const Vowel v = vocal.vowel(t);
            formants[0].set_cutoff(v.f1);
            formants[1].set_cutoff(v.f2);
            formants[2].set_cutoff(v.f3);
            loudness = vocal.loudness(t);
        }
        pitch = vocal.pitch(t);
        const float source =
            (1.0f - vocal.breath) * glottis.Next(pitch) + vocal.breath * breath.Next();
        float y = 0.0f;
        for (size_t f = 0; f < formants.size(); ++f) y += kWeights[f] * formants[f].Process(source);
        out[i] = loudness * y;
    }
    return out;
}

}  // namespace content::sounds
