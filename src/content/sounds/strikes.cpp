/*
 * Adds short percussive sounds to an existing buffer: filtered noise bursts, decaying stacks of
 * sines and gliding thumps. Each is rendered into a temporary part, which Length sizes so that it
 * does not run past the buffer's end, and is then added with MixInto, so strikes can overlap.
 */
#include "content/sounds/strikes.h"

#include <algorithm>
#include <cmath>

#include "content/sounds/envelope.h"
#include "content/sounds/oscillator.h"

namespace content::sounds {

namespace {
constexpr float kDecaysToSilence = 7.0f;
constexpr size_t kControlStep = 32;

size_t Length(const Signal& into, float at, float attack, float decay) {
    const long start = std::lround(double(at) * kSampleRate);
    // A strike that starts past the end gets no samples, and AddBurst then draws nothing from the
    // caller's noise.
    if (start >= long(into.size())) return 0;
    const size_t n = size_t(Frames(attack + kDecaysToSilence * decay));
    return std::min(n, into.size() - size_t(std::max(0L, start)));
}
}  // namespace

void AddBurst(Signal& into, float at, const Burst& burst, Noise& noise) {
    Signal part(Length(into, at, burst.attack, burst.decay), 0.0f);
    StateVariableFilter filter(burst.mode, burst.cutoff, burst.resonance);
    const float end = burst.cutoffEnd > 0.0f ? burst.cutoffEnd : burst.cutoff;
    const float span = burst.attack + 3.0f * burst.decay;
    PercussiveEnvelope level(burst.attack, burst.decay);
    for (size_t i = 0; i < part.size(); ++i) {
        if (end != burst.cutoff && i % kControlStep == 0) {
            // The cutoff moves by equal ratios: from 4000 to 1000 Hz it passes 2000 Hz half way.
            // It arrives after the attack and three decays, then holds while the tail fades.
            const float along = std::min(Seconds(int(i)) / span, 1.0f);
            filter.set_cutoff(burst.cutoff * std::pow(end / burst.cutoff, along));
        }
        part[i] = burst.gain * level.Next() * filter.Process(noise.Next());
    }
    MixInto(into, part, at);
}

void AddRing(Signal& into, float at, std::initializer_list<float> partials, float decay,
             float gain) {
    Signal part(Length(into, at, 0.0005f, decay), 0.0f);
    float level = gain;
    // Each partial is 0.7 times as loud as the one before, so the order of the list matters: with
    // a gain of 0.25, two partials get 0.25 and 0.175.
    for (float hz : partials) {
        Oscillator partial(Waveform::Sine);
        PercussiveEnvelope envelope(0.0005f, decay);
        for (size_t i = 0; i < part.size(); ++i)
            part[i] += level * envelope.Next() * partial.Next(hz);
        level *= 0.7f;
    }
    MixInto(into, part, at);
}

void AddThump(Signal& into, float at, float fromHz, float toHz, float decay, float gain) {
    Signal part(Length(into, at, 0.002f, decay), 0.0f);
    Oscillator body(Waveform::Sine);
    // The glide falls with the loudness: both are the same exponential once the attack is over.
    PercussiveEnvelope envelope(0.002f, decay), glide(0.0f, decay);
    for (size_t i = 0; i < part.size(); ++i) {
        // Between 110 and 45 Hz, a glide value of 0.5 gives 77.5 Hz.
        const float hz = toHz + (fromHz - toHz) * glide.Next();
        part[i] = gain * envelope.Next() * body.Next(hz);
    }
    MixInto(into, part, at);
}

}  // namespace content::sounds
