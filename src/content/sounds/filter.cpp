/*
 * Filters a signal one sample at a time: set_cutoff() turns a frequency into coefficients, which
 * are then applied to state kept between samples. A new cutoff leaves that state alone, so a sweep
 * carries on without a restart.
 */
#include "content/sounds/filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "content/sounds/signal.h"

namespace content::sounds {

namespace {
// Slightly below the true limit of half the sample rate, where the tan() in set_cutoff() would
// grow without bound.
float Nyquist() {
    return 0.45f * float(kSampleRate);
}
}  // namespace

void OnePole::set_cutoff(float hz) {
    const float f = std::clamp(hz, 1.0f, Nyquist());
    a_ = 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * f / float(kSampleRate));
}

// The floor on `q_` keeps the division in set_cutoff() finite, and `q_` must be set before that
// call.
StateVariableFilter::StateVariableFilter(FilterMode mode, float cutoffHz, float resonance)
    : mode_(mode), q_(std::max(resonance, 0.1f)) {
    set_cutoff(cutoffHz);
}

// The trapezoidal (zero-delay feedback) form: it stays stable for any cutoff below Nyquist.
void StateVariableFilter::set_cutoff(float hz) {
    const float f = std::clamp(hz, 10.0f, Nyquist());
    g_ = std::tan(std::numbers::pi_v<float> * f / float(kSampleRate));
    k_ = 1.0f / q_;
    a1_ = 1.0f / (1.0f + g_ * (g_ + k_));
    a2_ = g_ * a1_;
    a3_ = g_ * a2_;
}

float StateVariableFilter::Process(float x) {
    const float v3 = x - ic2_;
    const float v1 = a1_ * ic1_ + a2_ * v3;
    const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0f * v1 - ic1_;
    ic2_ = 2.0f * v2 - ic2_;
    switch (mode_) {
        case FilterMode::LowPass:
            return v2;
        case FilterMode::BandPass:
            return k_ * v1;  // unit gain at the centre
        case FilterMode::HighPass:
            // What is left of the input once the scaled band and the low part are taken away.
            return x - k_ * v1 - v2;
    }
    return v2;
}

}  // namespace content::sounds
