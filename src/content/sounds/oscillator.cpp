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

float Oscillator::Next(float hz) {
    const double dt = std::clamp(double(hz) / kSampleRate, 0.0, 0.5);
    const double t = phase_;
    float out = 0.0f;
    switch (waveform_) {
        case Waveform::Sine:
            out = std::sin(2.0f * std::numbers::pi_v<float> * float(t));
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
