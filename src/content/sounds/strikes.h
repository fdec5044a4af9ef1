#pragma once
// The building blocks of every bang, step and click: filtered noise struck once, the ring of a
// struck metal or wooden body, and a thump whose pitch drops (the weight behind a shot or a
// blast). Each adds into a signal at a time, so a recipe layers them.
#include <initializer_list>

#include "content/sounds/filter.h"
#include "content/sounds/noise.h"
#include "content/sounds/signal.h"

namespace content::sounds {

struct Burst {
    FilterMode mode = FilterMode::LowPass;
    float cutoff = 1000.0f;  // Hz at the strike
    float cutoffEnd = 0.0f;  // Hz when it has faded (0: stays at `cutoff`)
    float resonance = 0.707f;
    float attack = 0.0005f;
    float decay = 0.05f;  // seconds per e of loudness
    float gain = 1.0f;
};
// Lasts until it has fallen 60 dB (about 7 decays).
void AddBurst(Signal& into, float at, const Burst& burst, Noise& noise);

// Sine partials (Hz) that all fall by e every `decay` seconds, each a little quieter.
void AddRing(Signal& into, float at, std::initializer_list<float> partials, float decay,
             float gain);

// A sine sliding from `fromHz` to `toHz` (exponentially, over about three decays).
void AddThump(Signal& into, float at, float fromHz, float toHz, float decay, float gain);

}  // namespace content::sounds
