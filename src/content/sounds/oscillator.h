#pragma once
// A band-limited oscillator: its frequency may change every sample (glides, vibrato, FM), and the
// saw and square edges are smoothed (polyBLEP) so high notes do not alias into hiss. The triangle
// starts at its peak (a sine starts at zero, rising).
#include <cstdint>

namespace content::sounds {

enum class Waveform { Sine, Triangle, Saw, Square };

// sin(2 pi cycle), quickly: within 0.1 % of full scale.
float SineOfCycle(float cycle);

class Oscillator {
public:
    explicit Oscillator(Waveform waveform, float phase = 0.0f)
        : waveform_(waveform), phase_(phase) {}

    // The next sample in [-1, 1] at `hz`; the phase moves on by hz / sample rate.
    float Next(float hz);

private:
    Waveform waveform_;
    double phase_;  // in cycles, [0, 1)
};

}  // namespace content::sounds
