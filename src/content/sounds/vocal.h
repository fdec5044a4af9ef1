#pragma once
// A throat of our own: a buzzing source (a saw wave mixed with breath noise) through three
// band-pass formants, the resonances that make a vowel. Pitch, loudness and vowel are functions
// of time, which is how the monsters laugh, wail, growl and meow.
#include <cstdint>
#include <functional>

#include "content/sounds/signal.h"

namespace content::sounds {

struct Vowel {
    float f1, f2, f3;  // formant centres in Hz
};
inline constexpr Vowel kVowelA{800.0f, 1150.0f, 2900.0f};
inline constexpr Vowel kVowelE{400.0f, 2000.0f, 2600.0f};
inline constexpr Vowel kVowelI{280.0f, 2250.0f, 2900.0f};
inline constexpr Vowel kVowelO{450.0f, 800.0f, 2830.0f};
inline constexpr Vowel kVowelU{325.0f, 700.0f, 2530.0f};

Vowel Mix(const Vowel& a, const Vowel& b, float toB);

using Curve = std::function<float(float seconds)>;
using VowelCurve = std::function<Vowel(float seconds)>;

struct Vocal {
    float seconds = 1.0f;
    Curve pitch;     // Hz
    Curve loudness;  // 0 to 1
    VowelCurve vowel;
    float breath = 0.15f;    // share of noise in the source
    float resonance = 8.0f;  // how sharply the formants ring
    uint32_t seed = 1;
};

Signal Sing(const Vocal& vocal);

}  // namespace content::sounds
