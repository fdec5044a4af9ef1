/*
 * Synthesises short interface clips, either from struck rings and noise or from a held beep. Each
 * maker builds its signal inside a callback given to its own cache, and ToClip then sets the final
 * level, so gains within a recipe only balance its layers against each other.
 */
#include "content/sounds/ui_sounds.h"

#include "content/sounds/clip_cache.h"
#include "content/sounds/envelope.h"
#include "content/sounds/filter.h"
#include "content/sounds/oscillator.h"
#include "content/sounds/strikes.h"
#include "platform/audio/audio_clip.h"

namespace content::sounds {

namespace {

// A soft square beep: held at `hz` for `held` seconds, its edges filtered round.
Signal Beep(float hz, float held, float seconds) {
    // `seconds` has to leave room for the 0.06 s release after `held`: the countdown beep needs
    // 0.12 + 0.06 = 0.18 of its 0.25 s.
    Signal s = Silence(seconds);
    Oscillator tone(Waveform::Square), octave(Waveform::Sine);
    OnePole soft(3000.0f);
    const Adsr shape{0.005f, 0.05f, 0.7f, 0.06f};
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = Seconds(int(i));
        // A square wave has only odd harmonics (880, 2640, 4400 Hz), so the sine adds the missing
        // octave, 1760 Hz.
        s[i] =
            shape.At(t, held) * soft.LowPass(0.6f * tone.Next(hz) + 0.4f * octave.Next(2.0f * hz));
    }
    return s;
}

}  // namespace

std::shared_ptr<engine::AudioClip> ButtonClickSound() {
    // The cache is local to this function, so key 0 here cannot collide with key 0 of another
    // sound.
    static ClipCache cache;
    return cache.Get(0, [] {
        Signal s = Silence(0.05f);
        Noise noise(901);
        AddRing(s, 0.0f, {1750.0f, 2600.0f}, 0.006f, 1.0f);
        AddBurst(s, 0.0f, {FilterMode::HighPass, 4000.0f, 0.0f, 0.7f, 0.0002f, 0.002f, 0.5f},
                 noise);
        return ToClip("Button Click", std::move(s), 0.5f);
    });
}

std::shared_ptr<engine::AudioClip> CountdownBeepSound() {
    static ClipCache cache;
    return cache.Get(0, [] { return ToClip("Countdown Beep", Beep(880.0f, 0.12f, 0.25f), 0.6f); });
}

std::shared_ptr<engine::AudioClip> CountdownGoSound() {
    static ClipCache cache;
    return cache.Get(0, [] { return ToClip("Countdown Go", Beep(1760.0f, 0.45f, 0.6f), 0.7f); });
}

std::shared_ptr<engine::AudioClip> HitMarkerSound() {
    static ClipCache cache;
    return cache.Get(0, [] {
        Signal s = Silence(0.08f);
        Noise noise(907);
        AddRing(s, 0.0f, {2900.0f, 4300.0f}, 0.012f, 0.8f);
        AddBurst(s, 0.0f, {FilterMode::HighPass, 5000.0f, 0.0f, 0.7f, 0.0002f, 0.003f, 0.4f},
                 noise);
        return ToClip("Hit Marker", std::move(s), 0.5f);
    });
}

std::shared_ptr<engine::AudioClip> KillMarkerSound() {
    static ClipCache cache;
    return cache.Get(0, [] {
        Signal s = Silence(0.45f);
        AddRing(s, 0.0f, {1320.0f, 2640.0f}, 0.07f, 0.7f);
        // Enters a fifth higher (1980 / 1320 = 1.5), just as the first note has fallen to 1/e.
        AddRing(s, 0.07f, {1980.0f, 3960.0f}, 0.11f, 0.8f);
        return ToClip("Kill Marker", std::move(s), 0.55f);
    });
}

}  // namespace content::sounds
