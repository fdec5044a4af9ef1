/*
 * Synthesises a footstep clip for a surface and gait, and translates between surfaces and their
 * names. FootstepSound() clamps the surface, looks in its static cache and, when the clip is
 * missing, has Step() layer noise bursts and rings into a Signal for ToClip(). One name table
 * serves tag lookup, ToString() and the clip names alike.
 */
#include "content/sounds/footstep_sounds.h"

#include <algorithm>
#include <string>

#include "content/sounds/clip_cache.h"
#include "content/sounds/strikes.h"
#include "platform/audio/audio_clip.h"

namespace content::sounds {

namespace {

// Indexed by the value of Surface, so its order must match the enum. A surface counted in
// kSurfaceCount without a name here would leave a null entry.
constexpr const char* kNames[kSurfaceCount] = {"Concrete", "Metal", "Dirt", "Grass",
                                               "Wood",     "Tiles", "Flesh"};

// One footfall: heel, then the rest of the sole a moment later. `weight` is louder and duller
// when running.
Signal Step(Surface surface, float seconds, float weight, uint32_t seed) {
    Signal s = Silence(seconds);
    Noise noise(seed);
    // The sole's sounds keep a fixed strength while `weight` raises the heel, so a heavier step is
    // duller as well as louder.
    const float heel = 0.0f, sole = 0.035f;
    switch (surface) {
        case Surface::Concrete:
            AddBurst(s, heel, {FilterMode::LowPass, 700.0f, 250.0f, 0.9f, 0.002f, 0.02f, weight},
                     noise);
            AddBurst(s, sole, {FilterMode::HighPass, 3000.0f, 0.0f, 0.7f, 0.003f, 0.015f, 0.25f},
                     noise);
            break;
        case Surface::Metal:
            AddBurst(s, heel, {FilterMode::LowPass, 900.0f, 300.0f, 0.9f, 0.001f, 0.02f, weight},
                     noise);
            // A running step rings the heel at 0.35 * 1.3 = 0.455, while the sole's ring stays at
            // 0.2.
            AddRing(s, heel, {523.0f, 1347.0f, 2211.0f}, 0.09f, 0.35f * weight);
            AddRing(s, sole, {611.0f, 1562.0f}, 0.05f, 0.2f);
            break;
        case Surface::Dirt:
            AddBurst(s, heel, {FilterMode::LowPass, 900.0f, 400.0f, 0.7f, 0.008f, 0.04f, weight},
                     noise);
            // Grit crunching under the sole.
            for (int i = 0; i < 6; ++i)
                AddBurst(s, sole + 0.012f * float(i) + 0.004f * noise.Next(),
                         {FilterMode::BandPass, noise.Range(1500.0f, 3500.0f), 0.0f, 4.0f, 0.0005f,
                          0.004f, 0.3f},
                         noise);
            break;
        case Surface::Grass:
            AddBurst(s, heel,
                     {FilterMode::LowPass, 500.0f, 0.0f, 0.7f, 0.01f, 0.03f, 0.6f * weight}, noise);
            AddBurst(s, 0.01f, {FilterMode::HighPass, 2500.0f, 4000.0f, 0.7f, 0.02f, 0.05f, 0.45f},
                     noise);
            break;
        case Surface::Wood:
            AddBurst(s, heel,
                     {FilterMode::BandPass, 190.0f, 0.0f, 5.0f, 0.001f, 0.04f, 2.0f * weight},
                     noise);
            AddBurst(s, heel, {FilterMode::BandPass, 430.0f, 0.0f, 4.0f, 0.001f, 0.03f, weight},
                     noise);
            AddBurst(s, sole, {FilterMode::HighPass, 2500.0f, 0.0f, 0.7f, 0.001f, 0.006f, 0.3f},
                     noise);
            break;
        case Surface::Tiles:
            AddBurst(s, heel, {FilterMode::HighPass, 4000.0f, 0.0f, 0.7f, 0.0003f, 0.004f, 0.7f},
                     noise);
            AddBurst(s, heel, {FilterMode::LowPass, 600.0f, 0.0f, 0.9f, 0.001f, 0.02f, weight},
                     noise);
            AddBurst(s, sole, {FilterMode::HighPass, 3500.0f, 0.0f, 0.7f, 0.0003f, 0.004f, 0.4f},
                     noise);
            break;
        // The sole adds nothing here: the step is a single low thud.
        case Surface::Flesh:
            AddBurst(s, heel, {FilterMode::LowPass, 400.0f, 150.0f, 2.0f, 0.005f, 0.05f, weight},
                     noise);
            break;
    }
    return s;
}

}  // namespace

// Compares whole names, case included, so "metal" or an empty tag gives `otherwise`. "Blood" has
// no entry in the table and is mapped by hand.
Surface SurfaceOfTag(std::string_view tag, Surface otherwise) {
    for (int i = 0; i < kSurfaceCount; ++i)
        if (tag == kNames[i]) return Surface(i);
    if (tag == "Blood") return Surface::Flesh;
    return otherwise;
}

// A value outside the table gives "Unknown" rather than reading past its end; FootstepSound()
// clamps instead.
const char* ToString(Surface surface) {
    const int i = int(surface);
    return i >= 0 && i < kSurfaceCount ? kNames[i] : "Unknown";
}

std::shared_ptr<engine::AudioClip> FootstepSound(Surface surface, bool running) {
    static ClipCache cache;
    const int s = std::clamp(int(surface), 0, kSurfaceCount - 1);
    // Two keys per surface, walking even and running odd: surface value 4 gives 8 and 9.
    return cache.Get(2 * s + (running ? 1 : 0), [s, running] {
        // Both gaits use the same seed, so they differ in length, heel weight and the last value
        // given to ToClip(), not in the seeded noise.
        const float seconds = running ? kRunningStepSeconds : kWalkingStepSeconds;
        return ToClip(std::string("Footstep ") + kNames[s] + (running ? " Running" : " Walking"),
                      Step(Surface(s), seconds, running ? 1.3f : 1.0f, 601 + uint32_t(s)),
                      running ? 0.7f : 0.5f);
    });
}

}  // namespace content::sounds
