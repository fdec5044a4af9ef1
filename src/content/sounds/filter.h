#pragma once
// Filters that shape noise and tones: a one-pole smoother and a state-variable filter (low-,
// high- and band-pass from one structure, stable while its cutoff sweeps, which makes the
// roars that dull as they fade and the vowels of the voices).
namespace content::sounds {

class OnePole {
public:
    explicit OnePole(float cutoffHz) { set_cutoff(cutoffHz); }
    void set_cutoff(float hz);
    float LowPass(float x) { return low_ += a_ * (x - low_); }
    float HighPass(float x) { return x - LowPass(x); }

private:
    float a_ = 1.0f;
    float low_ = 0.0f;
};

enum class FilterMode { LowPass, HighPass, BandPass };

class StateVariableFilter {
public:
    // `resonance`: 0.5 flat, higher rings at the cutoff (a band-pass of a vowel formant: 5 to 15)
    // and narrows the band-pass, which passes its centre at unit gain.
    StateVariableFilter(FilterMode mode, float cutoffHz, float resonance = 0.707f);
    // Cheap enough to call every few samples while sweeping.
    void set_cutoff(float hz);
    float Process(float x);

private:
    FilterMode mode_;
    float q_;
    float g_ = 0.0f, k_ = 1.0f, a1_ = 0.0f, a2_ = 0.0f, a3_ = 0.0f;
    float ic1_ = 0.0f, ic2_ = 0.0f;
};

}  // namespace content::sounds
