// Every clip the game plays: as long as it is meant to be, loud enough to be heard, never
// clipping (its peak stays below full scale), centred, and made the same way each time. The
// nextbots' voices differ from each other in what they sound like, not just in name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "content/sounds/clip_cache.h"
#include "content/sounds/effect_sounds.h"
#include "content/sounds/footstep_sounds.h"
#include "content/sounds/menu_tune.h"
#include "content/sounds/nextbot_voices.h"
#include "content/sounds/signal.h"
#include "content/sounds/sound_bank.h"
#include "content/sounds/ui_sounds.h"
#include "content/sounds/vehicle_sounds.h"
#include "content/sounds/weapon_sounds.h"
#include "platform/audio/audio_clip.h"

namespace content::sounds {
namespace {

using Clip = std::shared_ptr<engine::AudioClip>;

struct Expected {
    std::string what;
    std::function<Clip()> make;
    float minSeconds, maxSeconds;
    // Loudness of the whole clip (RMS): at least so much, to be heard over the others.
    float minRms;
    // Played over and over: its end must run on into its start.
    bool loops = false;
};

std::vector<Expected> EveryKind() {
    std::vector<Expected> all;
    for (int i = 0; i < kNextbotVoiceCount; ++i)
        all.push_back(
            {"voice " + std::to_string(i), [i] { return NextbotVoice(i); }, 2.0f, 3.5f, 0.08f});
    for (int k = 0; k < kGunshotKindCount; ++k)
        all.push_back({"gunshot " + std::to_string(k), [k] { return GunshotSound(WeaponKind(k)); },
                       0.25f, 1.2f, 0.04f});
    for (int s = 0; s < kSurfaceCount; ++s) {
        all.push_back({std::string("walking on ") + ToString(Surface(s)),
                       [s] { return FootstepSound(Surface(s), false); }, kWalkingStepSeconds,
                       kWalkingStepSeconds, 0.01f});
        all.push_back({std::string("running on ") + ToString(Surface(s)),
                       [s] { return FootstepSound(Surface(s), true); }, kRunningStepSeconds,
                       kRunningStepSeconds, 0.01f});
        for (int v = 0; v < kImpactVariants; ++v)
            all.push_back({std::string("impact on ") + ToString(Surface(s)),
                           [s, v] { return ImpactSound(Surface(s), v); }, 0.35f, 0.35f, 0.01f});
    }
    for (int v = 0; v < kExplosionVariants; ++v)
        all.push_back({"explosion", [v] { return ExplosionSound(v); }, 2.0f, 3.0f, 0.05f});
    for (int v = 0; v < kSwingVariants; ++v)
        all.push_back({"swing", [v] { return SwingSound(v); }, 0.25f, 0.45f, 0.05f});
    all.push_back({"reload of 2 s", [] { return ReloadSound(2.0f); }, 2.0f, 2.0f, 0.01f});
    all.push_back({"reload of 3.2 s", [] { return ReloadSound(3.2f); }, 3.2f, 3.2f, 0.005f});
    all.push_back({"shell insert", ShellInsertSound, 0.35f, 0.35f, 0.02f});
    all.push_back({"action", ActionSound, 0.6f, 0.6f, 0.02f});
    all.push_back({"dry fire", DryFireSound, 0.12f, 0.12f, 0.02f});
    all.push_back({"holster", HolsterSound, 0.45f, 0.45f, 0.02f});
    all.push_back({"pickup", PickupSound, 0.6f, 0.6f, 0.05f});
    all.push_back({"button click", ButtonClickSound, 0.05f, 0.05f, 0.03f});
    all.push_back({"countdown beep", CountdownBeepSound, 0.25f, 0.25f, 0.15f});
    all.push_back({"countdown go", CountdownGoSound, 0.6f, 0.6f, 0.2f});
    all.push_back({"hit marker", HitMarkerSound, 0.08f, 0.08f, 0.03f});
    all.push_back({"kill marker", KillMarkerSound, 0.45f, 0.45f, 0.05f});
    all.push_back({"menu tune", MenuTune, kMenuTuneSeconds, kMenuTuneSeconds, 0.08f});
    all.push_back(
        {"car engine", EngineSound, kEngineLoopSeconds, kEngineLoopSeconds, 0.1f, /*loops*/ true});
    return all;
}

TEST(SoundClips, EachHasItsLengthAndLoudnessAndNeverClips) {
    for (const Expected& e : EveryKind()) {
        SCOPED_TRACE(e.what);
        const Clip clip = e.make();
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_EQ(clip->frequency(), kSampleRate);
        const float frame = 1.0f / float(kSampleRate);
        EXPECT_GE(clip->length(), e.minSeconds - frame);
        EXPECT_LE(clip->length(), e.maxSeconds + frame);
        const auto& s = clip->data();
        double sum = 0.0;
        bool finite = true;
        for (float v : s) {
            sum += v;
            finite = finite && std::isfinite(v);
        }
        ASSERT_TRUE(finite);
        const float peak = Peak(s);
        EXPECT_LE(peak, kPeakLevel + 1e-6f) << "headroom below full scale";
        EXPECT_GE(peak, 0.45f) << "made too quiet to hear";
        EXPECT_GE(Rms(s), e.minRms);
        EXPECT_LT(std::abs(sum / double(s.size())), 0.02) << "a DC offset wastes headroom";
        if (e.loops) {
            // No seam: the step from the last sample to the first is one the clip takes anyway.
            float steepest = 0.0f;
            for (size_t i = 1; i < s.size(); ++i)
                steepest = std::max(steepest, std::abs(s[i] - s[i - 1]));
            EXPECT_LE(std::abs(s.front() - s.back()), steepest) << "clicks at every turn";
            EXPECT_NE(s.front(), 0.0f) << "no fade to silence at the seam";
        } else {
            // Starts and ends at rest, so a one-shot does not click.
            EXPECT_EQ(s.front(), 0.0f);
            EXPECT_EQ(s.back(), 0.0f);
        }
    }
}

TEST(SoundClips, GeneratingEverySoundMakesEachKindTheSameOnOneThreadOrMany) {
    ClipCache::ForgetEverySound();
    const int count = GenerateEverySound(1);
    // Everything in the table above except the reloads, which are made per length.
    EXPECT_EQ(count, int(EveryKind().size()) - 2);
    std::vector<Clip> alone;
    for (const Expected& e : EveryKind()) alone.push_back(e.make());
    ClipCache::ForgetEverySound();
    EXPECT_EQ(GenerateEverySound(6), count);
    const std::vector<Expected> kinds = EveryKind();
    for (size_t i = 0; i < kinds.size(); ++i) {
        const Clip shared = kinds[i].make();
        EXPECT_NE(shared, alone[i]) << kinds[i].what << ": made again after forgetting";
        EXPECT_EQ(shared->data(), alone[i]->data()) << kinds[i].what;
    }
    EXPECT_EQ(GenerateEverySound(), count) << "made once, found after";
}

TEST(SoundClips, OutOfRangeRequestsGetTheNearestSound) {
    EXPECT_EQ(GunshotSound(WeaponKind(99)), GunshotSound(WeaponKind::Energy));
    EXPECT_EQ(GunshotSound(WeaponKind::PhysicsGun), GunshotSound(WeaponKind::Energy));
    EXPECT_EQ(ImpactSound(Surface(-3), 7), ImpactSound(Surface::Concrete, kImpactVariants - 1));
    EXPECT_NEAR(ReloadSound(0.0f)->length(), 0.4f, 1e-3f);
    EXPECT_EQ(NextbotVoice(-1), NextbotVoice(0));
}

TEST(SoundClips, GroundTagsNameTheirSurfaces) {
    EXPECT_EQ(SurfaceOfTag("Metal", Surface::Concrete), Surface::Metal);
    EXPECT_EQ(SurfaceOfTag("Grass", Surface::Concrete), Surface::Grass);
    EXPECT_EQ(SurfaceOfTag("Blood", Surface::Concrete), Surface::Flesh);
    EXPECT_EQ(SurfaceOfTag("Untagged", Surface::Tiles), Surface::Tiles);
    EXPECT_EQ(SurfaceOfTag("metal", Surface::Wood), Surface::Wood) << "tags compare exactly";
}

// What a voice sounds like, coarsely: the level of each half-octave band from 100 Hz to 8 kHz
// (in dB under the loudest band), and how its loudness moves in time (the rhythm of syllables and
// swells, every 50 ms).
struct Fingerprint {
    std::vector<float> bands;
    std::vector<float> rhythm;
};

// Goertzel at `hz` over the whole clip: the energy of that one frequency.
double EnergyAt(const std::vector<float>& s, float hz) {
    const double w = 2.0 * std::numbers::pi * hz / kSampleRate, c = 2.0 * std::cos(w);
    double s1 = 0.0, s2 = 0.0;
    for (float x : s) {
        const double s0 = x + c * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return s1 * s1 + s2 * s2 - c * s1 * s2;
}

Fingerprint FingerprintOf(const engine::AudioClip& clip) {
    Fingerprint f;
    for (float hz = 100.0f; hz < 8000.0f; hz *= std::sqrt(2.0f)) {
        // Several probes across the band, so that a band is not judged by one pitch.
        double energy = 0.0;
        for (float at = hz; at < hz * std::sqrt(2.0f); at *= 1.06f)
            energy += EnergyAt(clip.data(), at);
        f.bands.push_back(float(10.0 * std::log10(energy + 1e-12)));
    }
    const float loudest = *std::max_element(f.bands.begin(), f.bands.end());
    for (float& b : f.bands) b = std::max(b - loudest, -60.0f);
    const size_t window = size_t(Frames(0.05f));
    double sum = 0.0;
    for (size_t at = 0; at + window <= clip.data().size(); at += window) {
        f.rhythm.push_back(Rms(std::span(clip.data()).subspan(at, window)));
        sum += double(f.rhythm.back()) * f.rhythm.back();
    }
    for (float& r : f.rhythm) r /= float(std::sqrt(sum));
    return f;
}

// How far apart two voices' colours are: the mean difference of their band levels, in dB.
float ColourDistance(const Fingerprint& a, const Fingerprint& b) {
    float sum = 0.0f;
    for (size_t i = 0; i < a.bands.size(); ++i) sum += std::abs(a.bands[i] - b.bands[i]);
    return sum / float(a.bands.size());
}

// How alike two voices' rhythms are: 1 for the same loudness curve.
float RhythmLikeness(const Fingerprint& a, const Fingerprint& b) {
    double dot = 0.0;
    for (size_t i = 0; i < std::min(a.rhythm.size(), b.rhythm.size()); ++i)
        dot += double(a.rhythm[i]) * b.rhythm[i];
    return float(dot);
}

TEST(SoundClips, EverySkinsVoiceSoundsDifferentFromEveryOther) {
    std::vector<Fingerprint> prints;
    for (int i = 0; i < kNextbotVoiceCount; ++i) prints.push_back(FingerprintOf(*NextbotVoice(i)));
    for (int a = 0; a < kNextbotVoiceCount; ++a) {
        for (int b = a + 1; b < kNextbotVoiceCount; ++b) {
            const Fingerprint &pa = prints[size_t(a)], &pb = prints[size_t(b)];
            // Alike in colour and in rhythm both, two skins would sound the same.
            const float colour = ColourDistance(pa, pb), rhythm = RhythmLikeness(pa, pb);
            EXPECT_TRUE(colour > 6.0f || rhythm < 0.8f)
                << "voices " << a << " and " << b << ": " << colour << " dB apart, rhythm "
                << rhythm << " alike";
        }
    }
    // A skin past the table reuses a voice a fifth higher: the same rhythm in another colour.
    const Fingerprint again = FingerprintOf(*NextbotVoice(kNextbotVoiceCount + 7));
    EXPECT_GT(ColourDistance(again, prints[7]), 3.0f);
}

}  // namespace
}  // namespace content::sounds
