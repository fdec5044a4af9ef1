/*
 * Synthesises the effect clips by layering sounds into a Signal, which ToClip() turns into a clip.
 * Explosion and impact arguments are clamped and turned into a key of the function's own static
 * ClipCache, while the pickup uses one fixed key; the recipe runs only when that key has no clip.
 * Noise seeds are fixed by surface and variant, so each variant keeps its own character when made
 * again.
 */
#include "content/sounds/effect_sounds.h"

#include <algorithm>
#include <string>

#include "content/sounds/clip_cache.h"
#include "content/sounds/envelope.h"
#include "content/sounds/oscillator.h"
#include "content/sounds/strikes.h"
#include "platform/audio/audio_clip.h"

namespace content::sounds {

namespace {

// The blast's thump under a roar that dulls as it fades, with debris crackling in it.
Signal Explosion(int variant) {
    const float v = float(variant);
    Signal s = Silence(2.4f + 0.2f * v);
    Noise noise(701 + uint32_t(variant));
    AddThump(s, 0.0f, 140.0f - 15.0f * v, 32.0f, 0.25f + 0.05f * v, 1.0f);
    AddBurst(s, 0.0f, {FilterMode::LowPass, 3500.0f, 120.0f, 0.8f, 0.004f, 0.45f + 0.08f * v, 1.2f},
             noise);
    AddBurst(s, 0.0f, {FilterMode::HighPass, 2000.0f, 0.0f, 0.7f, 0.0005f, 0.01f, 0.8f}, noise);
    for (int i = 0; i < 28; ++i) {
        // Multiplying two draws crowds the debris towards the start. `at` stays between 0.05 and
        // 0.95, so the strength 0.5 * (1 - at) runs from 0.475 down to 0.025 and does not turn
        // negative.
        const float at = 0.05f + 0.9f * noise.Range(0.0f, 1.0f) * noise.Range(0.2f, 1.0f);
        AddBurst(s, at,
                 {FilterMode::BandPass, noise.Range(1200.0f, 4000.0f), 0.0f, 3.0f, 0.0005f, 0.006f,
                  0.5f * (1.0f - at)},
                 noise);
    }
    // Saturated before the echo, so the repeats copy the finished blast; the other way round they
    // would be squashed together with it.
    Saturate(s, 3.0f);
    Echo(s, 0.17f + 0.02f * v, 0.35f, 0.3f);
    return s;
}

Signal Impact(Surface surface, int variant) {
    const float v = 1.0f + 0.15f * float(variant);  // the second variant a little lower
    Signal s = Silence(0.35f);
    // Steps of 10 leave room for the variants, so no two surfaces share a seed: surface value 2
    // with variant 1 gives 822.
    Noise noise(801 + 10 * uint32_t(surface) + uint32_t(variant));
    switch (surface) {
        case Surface::Metal:
            AddBurst(s, 0.0f, {FilterMode::HighPass, 2500.0f, 0.0f, 0.7f, 0.0002f, 0.004f, 0.8f},
                     noise);
            // Dividing by `v` lowers the ring: 1870 Hz becomes about 1626 Hz in the second
            // variant.
            AddRing(s, 0.0f, {1870.0f / v, 2990.0f / v, 4130.0f / v}, 0.05f, 0.9f);
            break;
        case Surface::Wood:
            AddBurst(s, 0.0f, {FilterMode::BandPass, 700.0f / v, 0.0f, 6.0f, 0.0005f, 0.03f, 2.0f},
                     noise);
            AddBurst(s, 0.0f, {FilterMode::HighPass, 2500.0f, 0.0f, 0.7f, 0.0002f, 0.004f, 0.5f},
                     noise);
            break;
        // Dirt and grass share a recipe, yet their noise differs because the seed depends on the
        // surface.
        case Surface::Dirt:
        case Surface::Grass:
            AddBurst(s, 0.0f, {FilterMode::LowPass, 600.0f / v, 200.0f, 0.8f, 0.002f, 0.035f, 1.0f},
                     noise);
            AddBurst(s, 0.02f, {FilterMode::BandPass, 2000.0f, 0.0f, 1.0f, 0.01f, 0.03f, 0.25f},
                     noise);
            break;
        case Surface::Flesh:
            AddBurst(s, 0.0f, {FilterMode::LowPass, 450.0f / v, 150.0f, 3.0f, 0.003f, 0.05f, 1.0f},
                     noise);
            AddBurst(s, 0.03f, {FilterMode::BandPass, 900.0f / v, 500.0f, 4.0f, 0.01f, 0.03f, 0.4f},
                     noise);
            break;
        case Surface::Concrete:
        case Surface::Tiles:
            AddBurst(s, 0.0f, {FilterMode::HighPass, 1500.0f, 0.0f, 0.7f, 0.0002f, 0.012f, 1.0f},
                     noise);
            AddBurst(s, 0.0f, {FilterMode::LowPass, 500.0f / v, 0.0f, 0.8f, 0.001f, 0.025f, 0.8f},
                     noise);
            // Chips falling.
            for (int i = 0; i < 4; ++i)
                AddBurst(s, 0.05f + 0.04f * float(i) + 0.01f * noise.Next(),
                         {FilterMode::BandPass, noise.Range(2500.0f, 5000.0f), 0.0f, 3.0f, 0.0003f,
                          0.003f, 0.2f},
                         noise);
            break;
    }
    return s;
}

}  // namespace

// The clamp keeps key and recipe in range: with three variants, 7 gives the last and -1 the first.
// The clip's name counts from 1.
std::shared_ptr<engine::AudioClip> ExplosionSound(int variant) {
    static ClipCache cache;
    const int v = std::clamp(variant, 0, kExplosionVariants - 1);
    return cache.Get(v, [v] { return ToClip("Explosion " + std::to_string(v + 1), Explosion(v)); });
}

std::shared_ptr<engine::AudioClip> ImpactSound(Surface surface, int variant) {
    static ClipCache cache;
    const int s = std::clamp(int(surface), 0, kSurfaceCount - 1);
    const int v = std::clamp(variant, 0, kImpactVariants - 1);
    // Unique because v stays below kImpactVariants: surface value 3 with variant 1 gives 3 * 2 + 1
    // = 7.
    return cache.Get(s * kImpactVariants + v, [s, v] {
        return ToClip(std::string("Impact ") + ToString(Surface(s)) + " " + std::to_string(v + 1),
                      Impact(Surface(s), v), 0.7f);
    });
}

std::shared_ptr<engine::AudioClip> PickupSound() {
    static ClipCache cache;
    return cache.Get(0, [] {
        Signal s = Silence(0.6f);
        constexpr float kNotes[] = {784.0f, 988.0f, 1175.0f, 1568.0f};  // G5 B5 D6 G6
        for (size_t n = 0; n < std::size(kNotes); ++n) {
            // Each note is built alone and mixed in 0.06 s after the one before. The last starts
            // at 0.18 s and lasts 0.3 s, so it ends at 0.48 s, inside the 0.6 s buffer.
            Signal note = Silence(0.3f);
            Oscillator body(Waveform::Triangle), shine(Waveform::Sine);
            for (size_t i = 0; i < note.size(); ++i) {
                const float t = Seconds(int(i));
                note[i] = Percussive(t, 0.003f, 0.08f) *
                          (body.Next(kNotes[n]) + 0.3f * shine.Next(2.0f * kNotes[n]));
            }
            MixInto(s, note, 0.06f * float(n));
        }
        return ToClip("Pickup", std::move(s), 0.6f);
    });
}

}  // namespace content::sounds
