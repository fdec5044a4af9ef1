/*
 * Holds the basic operations on buffers of mono samples and the last step that turns a buffer into
 * an AudioClip. Recipes build a Signal by mixing and shaping it, then hand it to ToClip, or to
 * CloseLoop and then ToLoopClip when it must repeat. Both finishers set the level last, so a
 * clip's peak comes from their argument and not from the gains used on the way.
 */
#include "content/sounds/signal.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_clip.h"

namespace content::sounds {

// At least one frame, so a buffer sized by this is not empty and Echo's delay cannot be 0.
int Frames(float seconds) {
    return std::max(1, int(std::lround(seconds * float(kSampleRate))));
}

float Seconds(int frames) {
    return float(frames) / float(kSampleRate);
}

Signal Silence(float seconds) {
    return Signal(size_t(Frames(seconds)), 0.0f);
}

void MixInto(Signal& into, std::span<const float> part, float atSeconds, float gain) {
    const long start = std::lround(double(atSeconds) * kSampleRate);
    for (size_t i = 0; i < part.size(); ++i) {
        const long at = start + long(i);
        if (at < 0) continue;
        if (size_t(at) >= into.size()) break;
        into[size_t(at)] += gain * part[i];
    }
}

float Peak(std::span<const float> s) {
    float peak = 0.0f;
    for (float v : s) peak = std::max(peak, std::abs(v));
    return peak;
}

float Rms(std::span<const float> s) {
    if (s.empty()) return 0.0f;
    double sum = 0.0;
    for (float v : s) sum += double(v) * double(v);
    return float(std::sqrt(sum / double(s.size())));
}

void Normalise(Signal& s, float peak) {
    const float now = Peak(s);
    if (now <= 0.0f) return;
    const float scale = peak / now;
    for (float& v : s) v *= scale;
}

void FadeEdges(Signal& s, float seconds) {
    const size_t n = std::min(size_t(Frames(seconds)), s.size() / 2);
    for (size_t i = 0; i < n; ++i) {
        const float g = float(i) / float(n);
        s[i] *= g;
        s[s.size() - 1 - i] *= g;
    }
}

void Saturate(Signal& s, float drive) {
    const float d = std::max(drive, 1e-3f);
    const float norm = 1.0f / std::tanh(d);
    for (float& v : s) v = std::tanh(d * v) * norm;
}

void Echo(Signal& s, float delaySeconds, float feedback, float wet) {
    const size_t delay = size_t(Frames(delaySeconds));
    if (delay >= s.size()) return;
    Signal repeats(s.size(), 0.0f);
    // The repeats feed on themselves: with feedback 0.35 and wet 0.4 they come back at 0.4, 0.14
    // and 0.049 of the sound. The buffer does not grow, so whatever falls past its end is lost.
    for (size_t i = delay; i < s.size(); ++i)
        repeats[i] = s[i - delay] + feedback * repeats[i - delay];
    for (size_t i = 0; i < s.size(); ++i) s[i] += wet * repeats[i];
}

void RemoveDc(Signal& s) {
    // A gentle high-pass far below anything heard.
    const float a = std::exp(-2.0f * 3.14159265f * 10.0f / float(kSampleRate));
    float x1 = 0.0f, y1 = 0.0f;
    for (float& v : s) {
        const float y = v - x1 + a * y1;
        x1 = v;
        y1 = y;
        v = y;
    }
}

std::shared_ptr<engine::AudioClip> ToClip(std::string name, Signal s, float peak) {
    // The order matters: taking out the offset moves the peaks and the ends, and the fades may
    // lower the loudest sample, so the peak is measured last.
    RemoveDc(s);
    FadeEdges(s);
    Normalise(s, std::clamp(peak, 0.0f, kPeakLevel));
    return engine::AudioClip::Create(std::move(name), std::move(s), 1, kSampleRate);
}

Signal CloseLoop(Signal s, float loopSeconds) {
    const size_t loop = size_t(Frames(loopSeconds));
    if (s.size() <= loop) return s;
    const size_t seam = std::min(s.size() - loop, loop);
    // The first sample becomes s[loop], the one that followed s[loop - 1], so the jump back to the
    // start continues the wave. With 3 s of signal and a 2 s loop, the first second is
    // cross-faded.
    for (size_t i = 0; i < seam; ++i) {
        const float in = float(i) / float(seam);
        s[i] = s[i] * in + s[loop + i] * (1.0f - in);
    }
    s.resize(loop);
    return s;
}

std::shared_ptr<engine::AudioClip> ToLoopClip(std::string name, Signal s, float peak) {
    double sum = 0.0;
    for (float v : s) sum += v;
    const float mean = s.empty() ? 0.0f : float(sum / double(s.size()));
    for (float& v : s) v -= mean;
    Normalise(s, std::clamp(peak, 0.0f, kPeakLevel));
    return engine::AudioClip::Create(std::move(name), std::move(s), 1, kSampleRate);
}

}  // namespace content::sounds
