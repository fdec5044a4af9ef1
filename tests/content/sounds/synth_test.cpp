// The synthesiser's parts: oscillators at the asked pitch without a DC offset, filters that pass
// and stop what they should, envelopes, and clips that come out the same on every run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "content/sounds/clip_cache.h"
#include "content/sounds/envelope.h"
#include "content/sounds/filter.h"
#include "content/sounds/nextbot_voices.h"
#include "content/sounds/noise.h"
#include "content/sounds/oscillator.h"
#include "content/sounds/signal.h"
#include "platform/audio/audio_clip.h"

namespace content::sounds {
namespace {

float Mean(const Signal& s) {
    double sum = 0.0;
    for (float v : s) sum += v;
    return float(sum / double(s.size()));
}

// Upward crossings of zero: the pitch, for a second of signal.
int Cycles(const Signal& s) {
    int n = 0;
    for (size_t i = 1; i < s.size(); ++i) n += s[i - 1] < 0.0f && s[i] >= 0.0f;
    return n;
}

Signal Tone(Waveform w, float hz, float seconds = 1.0f) {
    Signal s = Silence(seconds);
    Oscillator osc(w);
    for (float& v : s) v = osc.Next(hz);
    return s;
}

TEST(Oscillator, EveryWaveformRunsAtItsPitchInRangeAndCentred) {
    for (Waveform w : {Waveform::Sine, Waveform::Triangle, Waveform::Saw, Waveform::Square}) {
        for (float hz : {110.0f, 440.0f, 2500.0f}) {
            SCOPED_TRACE("waveform " + std::to_string(int(w)) + " at " + std::to_string(hz));
            // A second after a short settling (the triangle's integrator starts at rest).
            Signal s = Tone(w, hz, 1.1f);
            s.erase(s.begin(), s.begin() + Frames(0.1f));
            EXPECT_NEAR(Cycles(s), hz, 2.0f);
            EXPECT_LE(Peak(s), 1.25f);  // band-limited edges overshoot a little, never wildly
            EXPECT_GT(Rms(s), 0.3f);
            EXPECT_NEAR(Mean(s), 0.0f, 0.02f);
        }
    }
}

TEST(Oscillator, TheQuickSineStaysWithinATenthOfAPercent) {
    float worst = 0.0f;
    for (int i = -20000; i <= 20000; ++i) {
        const float cycle = float(i) / 7919.0f;  // several cycles, negative ones too
        worst = std::max(worst, std::abs(SineOfCycle(cycle) -
                                         std::sin(2.0f * std::numbers::pi_v<float> * cycle)));
    }
    EXPECT_LT(worst, 1.2e-3f);
    EXPECT_NEAR(SineOfCycle(0.25f), 1.0f, 1e-6f);
    EXPECT_NEAR(SineOfCycle(0.75f), -1.0f, 1e-6f);
}

TEST(Oscillator, AGlideFollowsTheFrequencyGivenEachSample) {
    Signal s = Silence(1.0f);
    Oscillator osc(Waveform::Sine);
    for (size_t i = 0; i < s.size(); ++i) s[i] = osc.Next(i < s.size() / 2 ? 200.0f : 600.0f);
    // Half a second at each: 100 cycles, then 300.
    EXPECT_NEAR(Cycles(s), 100 + 300, 2);
}

// What a filter keeps of a steady tone, after it has settled.
float Kept(FilterMode mode, float cutoff, float resonance, float hz) {
    StateVariableFilter f(mode, cutoff, resonance);
    Signal in = Tone(Waveform::Sine, hz, 0.5f), out(in.size());
    for (size_t i = 0; i < in.size(); ++i) out[i] = f.Process(in[i]);
    const size_t settled = in.size() / 2;
    return Rms(std::span(out).subspan(settled)) / Rms(std::span(in).subspan(settled));
}

TEST(StateVariableFilter, PassesItsBandAndStopsTheRest) {
    struct Case {
        FilterMode mode;
        float hz;
        float atLeast, atMost;
    };
    // Cutoff 1 kHz, flat resonance.
    const Case cases[] = {
        {FilterMode::LowPass, 100.0f, 0.95f, 1.05f}, {FilterMode::LowPass, 8000.0f, 0.0f, 0.05f},
        {FilterMode::HighPass, 100.0f, 0.0f, 0.05f}, {FilterMode::HighPass, 8000.0f, 0.95f, 1.05f},
        {FilterMode::LowPass, 1000.0f, 0.6f, 0.8f},  // -3 dB at the cutoff
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(int(c.mode)) + " tone " + std::to_string(c.hz));
        const float kept = Kept(c.mode, 1000.0f, 0.707f, c.hz);
        EXPECT_GE(kept, c.atLeast);
        EXPECT_LE(kept, c.atMost);
    }
    // A resonant band-pass (a formant) rings at its centre and drops an octave and more away.
    const float centre = Kept(FilterMode::BandPass, 1000.0f, 8.0f, 1000.0f);
    EXPECT_NEAR(centre, 1.0f, 0.1f);
    EXPECT_LT(Kept(FilterMode::BandPass, 1000.0f, 8.0f, 2000.0f), 0.1f * centre);
    EXPECT_LT(Kept(FilterMode::BandPass, 1000.0f, 8.0f, 400.0f), 0.1f * centre);
}

TEST(OnePole, SmoothsHighsAwayAndKeepsLows) {
    for (float hz : {50.0f, 6000.0f}) {
        OnePole f(500.0f);
        Signal in = Tone(Waveform::Sine, hz, 0.3f), out(in.size());
        for (size_t i = 0; i < in.size(); ++i) out[i] = f.LowPass(in[i]);
        const float kept = Rms(out) / Rms(in);
        if (hz < 500.0f)
            EXPECT_GT(kept, 0.95f);
        else
            EXPECT_LT(kept, 0.15f);
    }
}

TEST(Envelope, PercussiveRisesThenFallsByEEveryDecayAndTheRunningFormAgrees) {
    EXPECT_FLOAT_EQ(Percussive(-0.1f, 0.01f, 0.1f), 0.0f);
    EXPECT_FLOAT_EQ(Percussive(0.005f, 0.01f, 0.1f), 0.5f);
    EXPECT_NEAR(Percussive(0.11f, 0.01f, 0.1f), std::exp(-1.0f), 1e-5f);
    PercussiveEnvelope running(0.01f, 0.1f);
    for (int i = 0; i < Frames(0.5f); ++i)
        ASSERT_NEAR(running.Next(), Percussive(Seconds(i), 0.01f, 0.1f), 5e-3f) << "frame " << i;
}

TEST(Envelope, AdsrHoldsItsSustainThenReleasesToSilence) {
    const Adsr shape{0.1f, 0.1f, 0.5f, 0.2f};
    EXPECT_FLOAT_EQ(shape.At(0.05f, 1.0f), 0.5f);  // half way up
    EXPECT_FLOAT_EQ(shape.At(0.1f, 1.0f), 1.0f);   // the top
    EXPECT_FLOAT_EQ(shape.At(0.5f, 1.0f), 0.5f);   // sustained
    EXPECT_FLOAT_EQ(shape.At(1.1f, 1.0f), 0.25f);  // half released
    EXPECT_FLOAT_EQ(shape.At(1.3f, 1.0f), 0.0f);
    EXPECT_FLOAT_EQ(shape.At(0.15f, 0.05f), 0.25f);  // let go during the attack: from there
}

TEST(Signal, MixingIsCutAtTheEndAndFinishedClipsPeakBelowFullScale) {
    Signal into = Silence(0.01f);
    const Signal part(size_t(Frames(0.02f)), 1.0f);
    MixInto(into, part, 0.005f, 0.5f);
    EXPECT_EQ(into.front(), 0.0f);
    EXPECT_EQ(into.back(), 0.5f);
    // Far louder than full scale goes in; the clip comes out at the peak level, faded at its ends.
    Signal loud = Tone(Waveform::Square, 200.0f, 0.2f);
    for (float& v : loud) v *= 7.0f;
    auto clip = ToClip("Loud", loud);
    ASSERT_TRUE(clip);
    EXPECT_NEAR(Peak(clip->data()), kPeakLevel, 1e-6f);
    EXPECT_EQ(clip->data().front(), 0.0f);
    EXPECT_EQ(clip->frequency(), kSampleRate);
    EXPECT_EQ(clip->samples(), Frames(0.2f));
}

TEST(Noise, IsSeededWhiteAndCentred) {
    Noise a(7), b(7), c(8);
    Signal s(20000);
    int same = 0;
    for (float& v : s) {
        v = a.Next();
        same += v == b.Next();
        (void)c.Next();
    }
    EXPECT_EQ(same, int(s.size()));
    EXPECT_NEAR(Mean(s), 0.0f, 0.02f);
    EXPECT_NEAR(Rms(s), 1.0f / std::sqrt(3.0f), 0.02f);  // uniform in [-1, 1]
    EXPECT_NE(Noise(7).Next(), Noise(8).Next());
}

TEST(ClipCache, MakesOnceSharesAfterAndRemakesTheSameSamples) {
    const auto first = NextbotVoice(3);
    EXPECT_EQ(NextbotVoice(3), first) << "shared, not made again";
    ClipCache::ForgetEverySound();
    const auto again = NextbotVoice(3);
    ASSERT_NE(again, first);
    EXPECT_EQ(again->data(), first->data()) << "a sound is the same on every run";
}

}  // namespace
}  // namespace content::sounds
