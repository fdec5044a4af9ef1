#pragma once
// Seeded white noise of our own, so that a sound is the same on every run and never draws from
// the engine's shared random sequence.
#include <cstdint>

namespace content::sounds {

class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed * 747796405u + 2891336453u) {}

    // The next sample in [-1, 1].
    float Next();
    // A value in [lo, hi].
    float Range(float lo, float hi) { return lo + (hi - lo) * 0.5f * (Next() + 1.0f); }

private:
    uint32_t state_;
};

}  // namespace content::sounds
