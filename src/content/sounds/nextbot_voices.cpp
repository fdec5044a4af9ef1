/*
 * Synthesises twelve voices, one recipe function for each. A recipe takes a pitch factor p and
 * fills a Signal, either by handing Sing curves of time for pitch, loudness and vowel, or by
 * stepping oscillators, filters and noise sample by sample. NextbotVoice picks the recipe from
 * kRecipes by skin number, finishes it with ToClip and keeps it in a ClipCache. The noise seeds
 * are constants, so a recipe draws the same random numbers on each run.
 */
#include "content/sounds/nextbot_voices.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "content/sounds/clip_cache.h"
#include "content/sounds/envelope.h"
#include "content/sounds/filter.h"
#include "content/sounds/noise.h"
#include "content/sounds/oscillator.h"
#include "content/sounds/strikes.h"
#include "content/sounds/vocal.h"
#include "platform/audio/audio_clip.h"

namespace content::sounds {

namespace {

float Wave(float t, float hz) {
    return SineOfCycle(hz * t);
}

// Loudness of `count` syllables, `every` seconds apart from `start`, each `length` long.
float Syllables(float t, float start, float every, float length, int count) {
    // Each syllable is half a sine cycle, from 0 up to 1 and back. For the laugh at t = 0.33, u is
    // 0.23 and the syllable is 0.06 s into its 0.12, so it is at its peak. Before, between and
    // after the syllables the result is 0.
    const float u = t - start;
    if (u < 0.0f || u >= every * float(count)) return 0.0f;
    const float in = std::fmod(u, every);
    return in < length ? SineOfCycle(0.5f * in / length) : 0.0f;
}

// 0: a giggle that falls in pitch, "he-he-he-he-he", then a breath.
Signal Laugh(float p) {
    // The seventh syllable runs from 1.12 to 1.24 s and the loudness curve is 0 after that, which
    // leaves the echo room to die away within the clip.
    Signal s =
        Sing({.seconds = 2.6f,
              .pitch = [p](float t) { return p * (300.0f - 40.0f * t + 15.0f * Wave(t, 5.0f)); },
              .loudness = [](float t) { return Syllables(t, 0.1f, 0.17f, 0.12f, 7); },
              .vowel = [](float t) { return Mix(kVowelE, kVowelA, std::min(t, 1.0f)); },
              .breath = 0.3f,
              .resonance = 9.0f,
              .seed = 1001});
    Echo(s, 0.23f, 0.35f, 0.4f);
    return s;
}

// 1: a sobbing wail that sinks, swelling three times.
Signal Wail(float p) {
    return Sing(
        {.seconds = 3.0f,
         .pitch =
             [p](float t) { return p * (540.0f - 55.0f * t) * (1.0f + 0.04f * Wave(t, 6.0f)); },
         .loudness = [](float t) { return 0.3f + 0.7f * Syllables(t, 0.0f, 1.0f, 0.9f, 3); },
         .vowel = [](float t) { return Mix(kVowelU, kVowelA, 0.5f + 0.5f * Wave(t, 1.0f)); },
         .breath = 0.25f,
         .resonance = 10.0f,
         .seed = 1002});
}

// 2: a low rough growl building to a roar.
Signal Growl(float p) {
    // The pitch curve is a function of time alone, so its random jitter is rendered beforehand,
    // smoothed to a slow drift, and looked up by frame. The modulo keeps a time that rounds to the
    // buffer's end inside it.
    Noise jitter(1003);
    OnePole slow(25.0f);
    Signal rough(size_t(Frames(2.4f)));
    for (float& r : rough) r = slow.LowPass(jitter.Next());
    Signal s = Sing(
        {.seconds = 2.4f,
         .pitch =
             [p, &rough](float t) {
                 return p * (70.0f + 25.0f * t + 300.0f * rough[size_t(Frames(t)) % rough.size()]);
             },
         .loudness =
             [](float t) {
                 return std::min(1.0f, 0.3f + 0.5f * t) * (0.7f + 0.3f * Wave(t, 23.0f));
             },
         .vowel = [](float) { return kVowelO; },
         .breath = 0.35f,
         .resonance = 6.0f,
         .seed = 1004});
    Saturate(s, 4.0f);
    return s;
}

// 3: two shrill screams that rise.
Signal Scream(float p) {
    // Pitch and loudness share the 1.1 s period, so the drop from the top of one scream back to
    // 850 Hz (at p = 1) falls in the silent gap from 0.95 to 1.1 s.
    return Sing({.seconds = 2.2f,
                 .pitch =
                     [p](float t) {
                         const float u = std::fmod(t, 1.1f);
                         return p * (850.0f + 350.0f * u) * (1.0f + 0.06f * Wave(t, 9.0f));
                     },
                 .loudness = [](float t) { return Syllables(t, 0.0f, 1.1f, 0.95f, 2); },
                 .vowel = [](float) { return kVowelA; },
                 .breath = 0.35f,
                 .resonance = 7.0f,
                 .seed = 1005});
}

// 4: two honks of a clown's horn, then a wobbly calliope run.
Signal Carnival(float p) {
    Signal s = Silence(3.0f);
    Oscillator horn(Waveform::Square), reed(Waveform::Saw);
    StateVariableFilter nasal(FilterMode::BandPass, 1100.0f, 3.0f);
    constexpr float kRun[] = {0, 4, 7, 12, 11, 7, 4, 3};  // major, then a sour minor third
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = Seconds(int(i));
        float y = 0.0f;
        const float honk = Syllables(t, 0.05f, 0.3f, 0.2f, 2);
        if (honk > 0.0f) y += honk * nasal.Process(horn.Next(p * 330.0f) + reed.Next(p * 336.0f));
        if (t > 0.8f && t < 2.8f) {
            // At t = 1.4 this gives note 2, seven semitones up, about 784 Hz at p = 1 before the
            // wobble. The cap at 7 guards the table should rounding near 2.8 s make the quotient
            // 8.
            const int n = std::min(int((t - 0.8f) / 0.25f), 7);
            const float hz =
                p * 523.0f * std::pow(2.0f, kRun[n] / 12.0f) * (1.0f + 0.015f * Wave(t, 7.0f));
            y += 0.5f * Percussive(std::fmod(t - 0.8f, 0.25f), 0.01f, 0.12f) * horn.Next(hz);
        }
        s[i] = y;
    }
    return s;
}

// 5: a deep, slow "ho, ho, ho" that echoes.
Signal HoHo(float p) {
    Signal s = Sing({.seconds = 2.6f,
                     .pitch = [p](float t) { return p * (115.0f - 12.0f * t); },
                     .loudness = [](float t) { return Syllables(t, 0.05f, 0.45f, 0.3f, 3); },
                     .vowel = [](float) { return kVowelO; },
                     .breath = 0.2f,
                     .resonance = 8.0f,
                     .seed = 1006});
    Echo(s, 0.33f, 0.4f, 0.5f);
    return s;
}

// 6: bones rattling in bursts over a hollow wind.
Signal Rattle(float p) {
    Signal s = Silence(2.4f);
    Noise noise(1007);
    AddBurst(s, 0.0f, {FilterMode::BandPass, 400.0f * p, 0.0f, 4.0f, 1.0f, 0.5f, 0.25f}, noise);
    // Twelve clicks 35 ms apart, each shifted by at most 10 ms, keep their order and last about
    // 0.4 s, so a burst is over before the next one starts.
    for (float burst : {0.1f, 0.9f, 1.5f}) {
        for (int i = 0; i < 12; ++i)
            AddBurst(s, burst + 0.035f * float(i) + 0.01f * noise.Next(),
                     {FilterMode::BandPass, p * noise.Range(1500.0f, 3200.0f), 0.0f, 12.0f, 0.0003f,
                      0.012f, 3.0f},
                     noise);
    }
    return s;
}

// 7: a theremin that slides about, ring-modulated into something not of this world.
Signal Theremin(float p) {
    Signal s = Silence(3.0f);
    Oscillator voice(Waveform::Sine), ring(Waveform::Sine);
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = Seconds(int(i));
        const float hz = p * (650.0f + 260.0f * Wave(t, 0.67f) + 30.0f * Wave(t, 6.5f));
        const float level = 0.6f + 0.4f * Wave(t, 0.33f);
        // The ring factor runs from 0 to 1, not from -1 to 1, so the voice's own pitch stays in
        // the sound beside the tones 37 Hz above and below it. Those 37 Hz do not scale with p.
        s[i] = level * voice.Next(hz) * (0.5f + 0.5f * ring.Next(37.0f));
    }
    return s;
}

// 8: a fat cat's meow slowed down, then a purr.
Signal Meow(float p) {
    Signal s = Sing({.seconds = 2.8f,
                     .pitch =
                         [p](float t) {
                             if (t >= 1.4f) return p * 26.0f;  // the purr: a buzz below pitch
                             const float u = t / 1.4f;
                             return p * (330.0f + 200.0f * std::sin(std::numbers::pi_v<float> * u));
                         },
                     .loudness =
                         [](float t) {
                             if (t < 1.4f) return std::sin(std::numbers::pi_v<float> * t / 1.4f);
                             return 0.6f * (0.5f + 0.5f * Wave(t, 2.0f));
                         },
                     .vowel =
                         [](float t) {
                             const float u = std::min(t / 1.4f, 1.0f);
                             // Both halves meet at kVowelA when u = 0.5, so the vowel does not
                             // jump there; the cap on u holds kVowelU through the purr.
                             return u < 0.5f ? Mix(kVowelI, kVowelA, 2.0f * u)
                                             : Mix(kVowelA, kVowelU, 2.0f * u - 1.0f);
                         },
                     .breath = 0.2f,
                     .resonance = 9.0f,
                     .seed = 1009});
    return s;
}

// 9: an icy wind howling over little bells.
Signal Blizzard(float p) {
    Signal s = Silence(3.0f);
    Noise noise(1010);
    StateVariableFilter howl(FilterMode::BandPass, 500.0f, 7.0f);
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = Seconds(int(i));
        // The cutoff drifts slowly, so setting it every 32 samples, about 1.5 ms, is enough. The
        // first pass sets it too, before the filter has processed a sample.
        if (i % 32 == 0)
            howl.set_cutoff(p * (550.0f + 300.0f * Wave(t, 0.5f) + 80.0f * Wave(t, 2.3f)));
        s[i] = (0.6f + 0.4f * Wave(t, 0.33f)) * howl.Process(noise.Next());
    }
    for (int i = 0; i < 9; ++i)
        AddRing(s, 0.15f + 0.3f * float(i), {p * noise.Range(2400.0f, 3300.0f), p * 3950.0f}, 0.08f,
                0.25f);
    return s;
}

// 10: a tin robot babbling in crushed square-wave blips.
Signal Robot(float p) {
    Signal s = Silence(2.4f);
    Noise pick(1011);
    Oscillator blip(Waveform::Square), ring(Waveform::Sine);
    constexpr float kScale[] = {0, 3, 5, 7, 10, 12};
    float hz = 0.0f;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = Seconds(int(i));
        const int slot = int(t / 0.09f);
        // A new note is drawn when the slot changes. The first sample needs its own test: a time
        // just below 0 also truncates to slot 0, so no change would show and hz would stay 0.
        if (i == 0 || int(Seconds(int(i) - 1) / 0.09f) != slot)
            hz = p * 220.0f * std::pow(2.0f, kScale[size_t(pick.Range(0.0f, 5.99f))] / 12.0f);
        // Ten slots sound and three rest: 0.9 s of babble, then 0.27 s of pause.
        const float on =
            slot % 13 < 10 ? Syllables(std::fmod(t, 0.09f), 0.0f, 0.09f, 0.07f, 1) : 0.0f;
        // Eight loudness steps: the crushed sound of a cheap speaker chip.
        const float y = on * blip.Next(hz) * (0.5f + 0.5f * ring.Next(90.0f));
        s[i] = std::round(y * 4.0f) / 4.0f;
    }
    return s;
}

// 11: a ghost's long "ooo" rising and falling, breathy and far away.
Signal Moan(float p) {
    Signal s = Sing(
        {.seconds = 3.2f,
         .pitch =
             [p](float t) {
                 return p * (260.0f + 90.0f * std::sin(std::numbers::pi_v<float> * t / 3.2f)) *
                        (1.0f + 0.03f * Wave(t, 4.0f));
             },
         .loudness =
             [](float t) { return std::sin(std::numbers::pi_v<float> * std::min(t / 2.8f, 1.0f)); },
         .vowel = [](float t) { return Mix(kVowelU, kVowelO, 0.5f + 0.5f * Wave(t, 0.4f)); },
         .breath = 0.45f,
         .resonance = 10.0f,
         .seed = 1012});
    Echo(s, 0.27f, 0.5f, 0.45f);
    return s;
}

using Recipe = Signal (*)(float pitch);
// The position is the skin number, so reordering changes which skin gets which voice. If
// kNextbotVoiceCount grows without a new recipe, the table still compiles, with a null entry at
// its end that would be called.
constexpr Recipe kRecipes[kNextbotVoiceCount] = {Laugh,  Wail,     Growl, Scream,   Carnival, HoHo,
                                                 Rattle, Theremin, Meow,  Blizzard, Robot,    Moan};

}  // namespace

std::shared_ptr<engine::AudioClip> NextbotVoice(int skin) {
    static ClipCache cache;
    const int i = std::max(skin, 0);
    // The key is the skin, not the recipe, so skins that share a recipe get clips of their own.
    // Skin 14 has 14 / 12 = 1 and 14 % 12 = 2: Growl at 1.5 times the pitch, named "Nextbot Voice
    // 15".
    return cache.Get(i, [i] {
        // Each pass over the table is a fifth higher.
        const float pitch = std::pow(1.5f, float(i / kNextbotVoiceCount));
        return ToClip("Nextbot Voice " + std::to_string(i + 1),
                      kRecipes[i % kNextbotVoiceCount](pitch));
    });
}

}  // namespace content::sounds
