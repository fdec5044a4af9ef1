#include "content/sounds/vehicle_sounds.h"

#include <cmath>

#include "content/sounds/clip_cache.h"
#include "content/sounds/filter.h"
#include "content/sounds/noise.h"
#include "content/sounds/oscillator.h"
#include "content/sounds/signal.h"
#include "platform/audio/audio_clip.h"

namespace content::sounds {

namespace {

// Whole hertz only, and a multiple of the four cylinders: every partial and the cylinders' pattern
// then complete whole cycles in the one-second loop.
constexpr float kFiringHz = 32.0f;  // two firings a turn of the crank at 960 rpm
constexpr float kWarmUpSeconds = 0.25f;
constexpr float kSeamSeconds = 0.15f;

// Each firing a sharp push that dies away before the next; a little unevenness between the
// cylinders (the same every turn of the loop) keeps it from sounding like a buzzer.
float FiringPulse(double cycle) {
    static constexpr float kCylinder[] = {1.0f, 0.82f, 0.93f, 0.76f};
    const double whole = std::floor(cycle);
    const float phase = float(cycle - whole);
    return kCylinder[int(whole) % 4] * std::exp(-7.0f * phase);
}

Signal Engine() {
    Signal s = Silence(kWarmUpSeconds + kEngineLoopSeconds + kSeamSeconds);
    Oscillator body(Waveform::Saw), second(Waveform::Square), low(Waveform::Sine),
        whine(Waveform::Sine);
    StateVariableFilter exhaust(FilterMode::LowPass, 380.0f, 1.3f);
    StateVariableFilter intake(FilterMode::BandPass, 850.0f, 1.6f);
    Noise noise(1201);
    for (size_t i = 0; i < s.size(); ++i) {
        const double cycle = double(i) * kFiringHz / kSampleRate;
        const float pulse = FiringPulse(cycle);
        const float tone = body.Next(kFiringHz) + 0.35f * second.Next(2.0f * kFiringHz);
        const float thump = exhaust.Process(tone * (0.35f + 0.65f * pulse));
        const float breath = intake.Process(noise.Next()) * (0.15f + 0.5f * pulse);
        s[i] = thump + 0.45f * low.Next(kFiringHz) + 0.25f * breath +
               0.03f * whine.Next(8.0f * kFiringHz);
    }
    Saturate(s, 2.0f);
    s.erase(s.begin(), s.begin() + Frames(kWarmUpSeconds));  // the filters settled
    return CloseLoop(std::move(s), kEngineLoopSeconds);
}

}  // namespace

std::shared_ptr<engine::AudioClip> EngineSound() {
    static ClipCache cache;
    return cache.Get(0, [] { return ToLoopClip("Car Engine", Engine(), 0.8f); });
}

}  // namespace content::sounds
