/*
 * Synthesises the weapon clips by layering noise bursts, rings and pitch-dropping thumps into a
 * silent buffer, or by computing it sample by sample for the zap and the swing. Public functions
 * reduce their argument to an integer key, and the recipe is built from that key alone, so equal
 * keys mean equal clips. Noise generators have fixed seeds and are passed by reference through the
 * layers, so reordering the bursts of a recipe changes its samples. ToClip sets the level last.
 */
#include "content/sounds/weapon_sounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "content/sounds/clip_cache.h"
#include "content/sounds/envelope.h"
#include "content/sounds/oscillator.h"
#include "content/sounds/strikes.h"
#include "platform/audio/audio_clip.h"

namespace content::sounds {

namespace {

using Clip = std::shared_ptr<engine::AudioClip>;

// How a report is layered: the supersonic crack, the muzzle blast's body, the thump of the
// charge and the room's answer.
struct Report {
    const char* name;
    // Length of the clip; it also sets the echo layer's decay, a fifth of this.
    float seconds;
    float crack;  // loudness of the crack
    // Decays here are seconds per e of loudness, so a smaller number is a shorter, drier sound.
    float crackDecay;
    float bodyCutoff;  // brightness of the blast; it dulls as it fades
    float bodyDecay;
    // Where the thump's pitch settles; it starts three times higher, so the pistol drops from 480
    // to 160 Hz.
    float thumpHz;
    float thumpDecay;
    float tail;   // loudness of the room's echo
    float drive;  // saturation: small arms snap, heavy ones roar
};

// In WeaponKind order; the launcher and the energy weapons are made differently.
constexpr Report kReports[] = {
    {"Pistol", 0.45f, 0.9f, 0.004f, 5000.0f, 0.035f, 160.0f, 0.03f, 0.25f, 2.0f},
    {"Revolver", 0.65f, 1.0f, 0.005f, 4200.0f, 0.06f, 120.0f, 0.05f, 0.35f, 2.5f},
    {"Shotgun", 0.85f, 0.6f, 0.006f, 2600.0f, 0.11f, 75.0f, 0.09f, 0.45f, 3.0f},
    {"Smg", 0.3f, 0.7f, 0.003f, 6000.0f, 0.025f, 190.0f, 0.02f, 0.2f, 1.8f},
    {"Rifle", 0.6f, 1.0f, 0.004f, 4500.0f, 0.05f, 110.0f, 0.045f, 0.35f, 2.5f},
    {"Sniper", 1.1f, 1.0f, 0.006f, 3800.0f, 0.09f, 70.0f, 0.08f, 0.55f, 3.0f},
    {"MachineGun", 0.5f, 0.9f, 0.004f, 3600.0f, 0.05f, 95.0f, 0.045f, 0.3f, 2.8f},
};
// Rows are found by the kind's number, so a kind added before Launcher needs a row at the same
// position. This catches a missing row, but not two rows swapped.
static_assert(std::size(kReports) == size_t(WeaponKind::Launcher));

Signal Gunshot(const Report& r, uint32_t seed) {
    Signal s = Silence(r.seconds);
    Noise noise(seed);
    AddBurst(s, 0.0f, {FilterMode::HighPass, 2500.0f, 0.0f, 0.7f, 0.0003f, r.crackDecay, r.crack},
             noise);
    AddBurst(s, 0.0f, {FilterMode::LowPass, r.bodyCutoff, 250.0f, 0.9f, 0.001f, r.bodyDecay, 1.0f},
             noise);
    AddThump(s, 0.0f, 3.0f * r.thumpHz, r.thumpHz, r.thumpDecay, 0.8f);
    // For the pistol the decay is 0.09 s, and the 0.43 s left after the start hold nearly five of
    // them, so the tail is down to about 1 % when the clip ends.
    AddBurst(s, 0.02f, {FilterMode::LowPass, 900.0f, 300.0f, 0.7f, 0.01f, r.seconds * 0.2f, r.tail},
             noise);
    // Saturation comes before the echo so that the layers distort together as one blast, and the
    // repeats stay quieter copies of it instead of being pushed up by the drive.
    Saturate(s, r.drive);
    Echo(s, 0.061f, 0.3f, 0.2f);
    return s;
}

// A launch: a hollow thoomp and the hiss of the charge leaving.
Signal Launch(uint32_t seed) {
    Signal s = Silence(1.0f);
    Noise noise(seed);
    AddThump(s, 0.0f, 180.0f, 48.0f, 0.08f, 1.0f);
    AddBurst(s, 0.0f, {FilterMode::LowPass, 1200.0f, 200.0f, 1.5f, 0.002f, 0.05f, 0.8f}, noise);
    AddBurst(s, 0.03f, {FilterMode::BandPass, 3000.0f, 1200.0f, 1.2f, 0.05f, 0.2f, 0.5f}, noise);
    Saturate(s, 2.0f);
    return s;
}

// An energy weapon: a falling zap over a buzzing, ring-modulated core.
Signal Zap() {
    Signal s = Silence(0.5f);
    Oscillator sweep(Waveform::Sine), buzz(Waveform::Square), ring(Waveform::Sine);
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = Seconds(int(i));
        // Falls from 2780 Hz through about 1136 Hz at 0.06 s towards 180 Hz. The oscillators
        // accumulate phase, so changing the pitch at every sample causes no jumps.
        const float hz = 180.0f + 2600.0f * std::exp(-t / 0.06f);
        const float core = 0.6f * sweep.Next(hz) + 0.25f * buzz.Next(0.5f * hz);
        // The ring factor swings between 0.2 and 1.0, so the core pulses 57 times a second without
        // falling silent or flipping sign.
        s[i] = Percussive(t, 0.001f, 0.09f) * core * (0.6f + 0.4f * ring.Next(57.0f));
    }
    Echo(s, 0.045f, 0.4f, 0.3f);
    return s;
}

// A small metal part snapping into place: a tick and a short bright ring.
void AddClack(Signal& s, float at, float pitch, float gain, Noise& noise) {
    // `pitch` scales the filters and the ring alike, so one part sounds smaller or larger without
    // changing its timing.
    AddBurst(s, at, {FilterMode::HighPass, 3000.0f * pitch, 0.0f, 0.7f, 0.0002f, 0.003f, gain},
             noise);
    AddBurst(s, at,
             {FilterMode::BandPass, 1800.0f * pitch, 0.0f, 6.0f, 0.0005f, 0.015f, 0.8f * gain},
             noise);
    AddRing(s, at, {3150.0f * pitch, 4870.0f * pitch}, 0.012f, 0.3f * gain);
}

// Metal sliding on metal.
void AddSlide(Signal& s, float at, float seconds, float gain, Noise& noise) {
    // `seconds` is the heard length rather than a hard end: the peak comes at 0.4 of it, and the
    // remaining 0.6 is two decays, which leaves about 14 % to fade beyond it.
    AddBurst(s, at,
             {FilterMode::BandPass, 2500.0f, 1200.0f, 2.0f, seconds * 0.4f, seconds * 0.3f, gain},
             noise);
}

}  // namespace

Clip GunshotSound(WeaponKind kind) {
    static ClipCache cache;
    // Clamped before it becomes the key, so out-of-range kinds share the clip at the nearest end.
    const int f = std::clamp(int(kind), 0, kGunshotKindCount - 1);
    return cache.Get(f, [f] {
        const uint32_t seed = 401 + uint32_t(f);
        switch (WeaponKind(f)) {
            case WeaponKind::Launcher:
                return ToClip("Gunshot Launcher", Launch(seed));
            case WeaponKind::Energy:
                return ToClip("Gunshot Energy", Zap());
            default: {
                const Report& r = kReports[f];
                return ToClip(std::string("Gunshot ") + r.name, Gunshot(r, seed));
            }
        }
    });
}

Clip ReloadSound(float seconds) {
    static ClipCache cache;
    // Rounding to hundredths lets nearly equal reload times share a clip: 2.347 s gives key 235.
    // The clamp limits keys to 40 to 600, so the cache holds at most 561 clips.
    const int centis = int(std::lround(std::clamp(seconds, 0.4f, 6.0f) * 100.0f));
    return cache.Get(centis, [centis] {
        // Taken from the key, not from `seconds`, so the clip does not depend on which caller came
        // first.
        const float length = float(centis) / 100.0f;
        Signal s = Silence(length);
        Noise noise(503);
        // Most steps sit at fractions of the length, so they stretch with the reload. At the
        // shortest, 0.4 s, the last clack starts at 0.312 + 0.07 = 0.382 s, still inside the clip.
        AddClack(s, 0.12f * length, 0.8f, 0.7f, noise);          // the release
        AddSlide(s, 0.18f * length, 0.08f, 0.4f, noise);         // the magazine out
        AddSlide(s, 0.5f * length, 0.1f, 0.35f, noise);          // the new one in
        AddClack(s, 0.58f * length, 0.6f, 1.0f, noise);          // seated
        AddClack(s, 0.78f * length, 1.0f, 0.8f, noise);          // the action back
        AddClack(s, 0.78f * length + 0.07f, 0.9f, 0.9f, noise);  // and home
        return ToClip("Reload " + std::to_string(centis), std::move(s));
    });
}

Clip ShellInsertSound() {
    static ClipCache cache;
    return cache.Get(0, [] {
        Signal s = Silence(0.35f);
        Noise noise(509);
        AddSlide(s, 0.0f, 0.06f, 0.5f, noise);
        AddClack(s, 0.08f, 0.7f, 0.9f, noise);
        // A dull knock at the same moment as the clack gives it weight.
        AddBurst(s, 0.08f, {FilterMode::LowPass, 500.0f, 0.0f, 0.7f, 0.001f, 0.02f, 0.6f}, noise);
        return ToClip("Shell Insert", std::move(s), 0.7f);
    });
}

Clip ActionSound() {
    static ClipCache cache;
    return cache.Get(0, [] {
        Signal s = Silence(0.6f);
        Noise noise(521);
        AddClack(s, 0.02f, 0.7f, 0.9f, noise);
        AddSlide(s, 0.05f, 0.12f, 0.5f, noise);
        // The second slide is timed to run into the closing clack: 0.3 + 0.1 = 0.4 s.
        AddSlide(s, 0.3f, 0.1f, 0.5f, noise);
        AddClack(s, 0.4f, 0.9f, 1.0f, noise);
        return ToClip("Action", std::move(s));
    });
}

Clip DryFireSound() {
    static ClipCache cache;
    return cache.Get(0, [] {
        Signal s = Silence(0.12f);
        Noise noise(523);
        AddClack(s, 0.0f, 1.2f, 1.0f, noise);
        return ToClip("Dry Fire", std::move(s), 0.6f);
    });
}

Clip HolsterSound() {
    static ClipCache cache;
    return cache.Get(0, [] {
        Signal s = Silence(0.45f);
        Noise noise(541);
        AddBurst(s, 0.0f, {FilterMode::BandPass, 1500.0f, 800.0f, 1.0f, 0.06f, 0.06f, 0.6f}, noise);
        // By now the rustle has fallen to a few percent, so the two are heard apart.
        AddClack(s, 0.25f, 0.8f, 0.7f, noise);
        return ToClip("Holster", std::move(s), 0.6f);
    });
}

Clip SwingSound(int variant) {
    static ClipCache cache;
    const int v = std::clamp(variant, 0, kSwingVariants - 1);
    return cache.Get(v, [v] {
        // Each variant is 0.06 s longer than the one before and sweeps 300 Hz higher.
        const float seconds = 0.28f + 0.06f * float(v);
        Signal s = Silence(seconds);
        Noise noise(557 + uint32_t(v));
        // The pitch of the rushing air follows the arm's speed: up, then down.
        StateVariableFilter air(FilterMode::BandPass, 500.0f, 2.5f);
        for (size_t i = 0; i < s.size(); ++i) {
            const float along = float(i) / float(s.size());
            const float bell = std::sin(std::numbers::pi_v<float> * along);
            // Runs at sample 0 as well, so the constructor's 500 Hz is never heard. Every 32
            // samples is about 1.5 ms, fine enough for a smooth sweep: variant 0 rises from 400 to
            // 1800 Hz and returns.
            if (i % 32 == 0) air.set_cutoff(400.0f + (1400.0f + 300.0f * float(v)) * bell * bell);
            s[i] = bell * bell * air.Process(noise.Next());
        }
        return ToClip("Swing " + std::to_string(v + 1), std::move(s), 0.6f);
    });
}

}  // namespace content::sounds
