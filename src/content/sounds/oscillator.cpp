#include "content/sounds/oscillator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "content/sounds/signal.h"

namespace content::sounds {

namespace {

// The polyBLEP correction around a jump of the waveform at phase 0 (`dt`: the step per sample).
float Blep(double t, double dt) {
    if (t < dt) {
        const double x = t / dt;
        return float(x + x - x * x - 1.0);
    }
    if (t > 1.0 - dt) {
        const double x = (t - 1.0) / dt;
        return float(x * x + x + x + 1.0);
    }
    return 0.0f;
}

}  // namespace

float SineOfCycle(float cycle) {
    // A parabola through each half wave, bent towards the sine: within 0.1 % of it, and several
    // times cheaper than sin(), which the voices and chords call millions of times at start.
    const float u = cycle - std::floor(cycle + 0.5f);  // -0.5 to 0.5: the angle over 2 pi
    const float y = 8.0f * u - 16.0f * u * std::abs(u);
    return 0.225f * (y * std::abs(y) - y) + y;
}

float Oscillator::Next(float hz) {
    constexpr double kPerSample = 1.0 / kSampleRate;
    const double dt = std::clamp(double(hz) * kPerSample, 0.0, 0.5);
    const double t = phase_;
    float out = 0.0f;
    switch (waveform_) {
        case Waveform::Sine:
            out = SineOfCycle(float(t));
            break;
        case Waveform::Saw:
            out = float(2.0 * t - 1.0) - Blep(t, dt);
            break;
        case Waveform::Triangle:
            // Only its slope jumps, so its overtones fall fast enough to need no smoothing.
            out = float(4.0 * std::abs(t - 0.5) - 1.0);
            break;
        case Waveform::Square: {
            double half = t + 0.5;
            if (half >= 1.0) half -= 1.0;
            out = (t < 0.5 ? 1.0f : -1.0f) + Blep(t, dt) - Blep(half, dt);
            break;
        }
    }
    phase_ += dt;
    if (phase_ >= 1.0) phase_ -= 1.0;
    return out;
}

}  // namespace content::sounds
