#include "content/sounds/menu_tune.h"

#include <cmath>
#include <map>

#include "content/sounds/clip_cache.h"
#include "content/sounds/envelope.h"
#include "content/sounds/filter.h"
#include "content/sounds/oscillator.h"
#include "content/sounds/strikes.h"
#include "platform/audio/audio_clip.h"

namespace content::sounds {

namespace {

constexpr float kBeat = 60.0f / 96.0f;
constexpr int kBars = 8;

float Hz(float midi) {
    return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f);
}

struct Chord {
    int root;   // MIDI note of the bass
    int third;  // 3 minor, 4 major
};
// Am F Dm E, twice.
constexpr Chord kChords[4] = {{45, 3}, {41, 4}, {38, 3}, {40, 4}};

Signal Pad(const Chord& c, float seconds) {
    Signal part = Silence(seconds + 0.8f);
    const float notes[] = {Hz(float(c.root + 12)), Hz(float(c.root + 12 + c.third)),
                           Hz(float(c.root + 19))};
    StateVariableFilter warm(FilterMode::LowPass, 900.0f, 0.8f);
    Oscillator saws[6] = {Oscillator(Waveform::Saw, 0.0f),  Oscillator(Waveform::Saw, 0.31f),
                          Oscillator(Waveform::Saw, 0.57f), Oscillator(Waveform::Saw, 0.13f),
                          Oscillator(Waveform::Saw, 0.79f), Oscillator(Waveform::Saw, 0.43f)};
    const Adsr shape{0.6f, 0.4f, 0.8f, 0.8f};
    for (size_t i = 0; i < part.size(); ++i) {
        const float t = Seconds(int(i));
        float y = 0.0f;
        for (int n = 0; n < 3; ++n)  // two saws a few cents apart per note: a slow beating
            y += saws[2 * n].Next(notes[n] * 1.004f) + saws[2 * n + 1].Next(notes[n] * 0.996f);
        part[i] = shape.At(t, seconds) * warm.Process(y);
    }
    return part;
}

// A music-box tine: a sine with its inharmonic overtone, wobbling like an old tape.
Signal Tine(float hz) {
    Signal part = Silence(1.2f);
    Oscillator tine(Waveform::Sine), overtone(Waveform::Sine);
    PercussiveEnvelope ring(0.002f, 0.35f), ping(0.001f, 0.05f);
    for (size_t i = 0; i < part.size(); ++i) {
        const float f = hz * (1.0f + 0.005f * SineOfCycle(4.5f * Seconds(int(i))));
        part[i] = ring.Next() * tine.Next(f) + 0.25f * ping.Next() * overtone.Next(5.4f * f);
    }
    return part;
}

Signal Bass(float hz) {
    Signal part = Silence(0.5f);
    Oscillator body(Waveform::Triangle);
    PercussiveEnvelope pluck(0.004f, 0.12f);
    for (size_t i = 0; i < part.size(); ++i) part[i] = pluck.Next() * body.Next(hz);
    return part;
}

// Notes recur: each is rendered once per pitch and mixed in wherever it is played.
class Notes {
public:
    template <typename Render>
    const Signal& Get(int key, Render render) {
        auto it = made_.find(key);
        if (it == made_.end()) it = made_.emplace(key, render()).first;
        return it->second;
    }

private:
    std::map<int, Signal> made_;
};

}  // namespace

std::shared_ptr<engine::AudioClip> MenuTune() {
    static ClipCache cache;
    return cache.Get(0, [] {
        // Rendered with room for the last notes' tails, which then wrap round to the start so
        // the loop is seamless.
        Signal s = Silence(kMenuTuneSeconds + 2.0f);
        const float bar = 4.0f * kBeat;
        Notes pads, tines, basses;
        // The heartbeat, twice a bar: two beats, the second softer.
        Signal heart = Silence(kBeat);
        AddThump(heart, 0.0f, 110.0f, 45.0f, 0.07f, 0.6f);
        AddThump(heart, 0.3f * kBeat, 100.0f, 45.0f, 0.06f, 0.4f);
        for (int b = 0; b < kBars; ++b) {
            const Chord& c = kChords[b % 4];
            const float start = float(b) * bar;
            MixInto(s, pads.Get(b % 4, [&] { return Pad(c, bar); }), start, 0.09f);
            // Eighths: root, fifth, octave, fifth, tenth, fifth, octave, fifth; in the last bar the
            // tenth becomes the flat ninth, the turn that makes it uneasy.
            const int tenth = b == kBars - 1 ? 13 : 12 + c.third;
            const int arp[8] = {0, 7, 12, 7, tenth, 7, 12, 7};
            for (int e = 0; e < 8; ++e) {
                const float when = start + float(e) * 0.5f * kBeat;
                const int tine = c.root + 36 + arp[e];
                const int bass = c.root + (e % 2 ? 12 : 0);
                MixInto(s, tines.Get(tine, [tine] { return Tine(Hz(float(tine))); }), when,
                        e == 0 ? 0.3f : 0.2f);
                MixInto(s, basses.Get(bass, [bass] { return Bass(Hz(float(bass))); }), when, 0.45f);
            }
            MixInto(s, heart, start);
            MixInto(s, heart, start + 2.0f * kBeat);
        }
        const size_t loop = size_t(Frames(kMenuTuneSeconds));
        for (size_t i = loop; i < s.size(); ++i) s[i - loop] += s[i];
        s.resize(loop);
        return ToClip("Menu Tune", std::move(s), 0.7f);
    });
}

}  // namespace content::sounds
