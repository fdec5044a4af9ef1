// Cost of the audio phase for 32 playing, moving, positional sources: the per-frame source
// update on the silent device, and the same with OpenAL mixing a frame of samples (loopback).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"

namespace {

using namespace engine;

// Times the audio system's two per-frame calls while looping sources circle the origin. AudioFrame
// does the work for both benchmarks, which differ only in the device name they pass. It selects
// that device before creating the world, starts the sources on one shared clip, then moves them
// and runs Input and EndOfFrame in each iteration.
class Quiet {
public:
    Quiet() { Log::SetConsoleEnabled(false); }
    ~Quiet() { Log::SetConsoleEnabled(true); }
};

std::shared_ptr<AudioClip> Tone(float seconds, int frequency) {
    std::vector<float> s(size_t(seconds * float(frequency)));
    // A 220 Hz sine at amplitude 0.3. Two seconds hold exactly 440 cycles, so the clip loops
    // without a jump at the seam.
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = 0.3f * std::sin(6.2831853f * 220.0f * float(i) / float(frequency));
    return AudioClip::Create("tone", std::move(s), 1, frequency);
}

void AudioFrame(benchmark::State& state, const char* device) {
    Quiet quiet;
    AudioSystem::SetDefaultDevice(device);
    auto world = std::make_unique<World>();
    world->MakeCurrent();
    world->scenes().Register(0, "Bench", [](World&) {});
    world->scenes().LoadNow(0);
    AudioSystem& audio = world->GetSubsystem<AudioSystem>();
    // The system may end up on a device other than the one requested; timing that one would report
    // a figure under the wrong name, so the run is marked as failed.
    if (audio.deviceName() != device) {
        state.SkipWithError("device not available");
        return;
    }
    world->CreateGameObject("Main Camera").AddComponent<AudioListener>();
    auto clip = Tone(2.0f, 44100);
    const int n = int(state.range(0));
    std::vector<AudioSource*> sources;
    for (int i = 0; i < n; ++i) {
        AudioSource& s = world->CreateGameObject("Source").AddComponent<AudioSource>();
        s.set_spatialBlend(1.0f);
        // Without looping, the sources would end after the clip's 2 s and later iterations would
        // measure fewer voices.
        s.set_loop(true);
        s.set_clip(clip);
        s.Play();
        sources.push_back(&s);
    }
    const float dt = 1.0f / 60.0f;
    float t = 0.0f;
    for (auto _ : state) {
        t += dt;
        // Puts the sources on a circle of radius 5, one radian apart, and turns them by dt radians
        // per iteration, so every position changes each time.
        for (int i = 0; i < n; ++i)
            sources[size_t(i)]->transform().set_position(
                Vector3(std::cos(t + float(i)) * 5.0f, 0.0f, std::sin(t + float(i)) * 5.0f));
        // World::Frame is not called here, so the frame's time step is set by hand before the
        // audio phases run.
        world->time().unscaledDeltaTime = dt;
        audio.Input();       // advance (and, on loopback, mix) one frame; reap ended voices
        audio.EndOfFrame();  // follow the sources and the listener
    }
    // The default device is a static setting that outlives this world, so it goes back to silent
    // for whatever runs next.
    AudioSystem::SetDefaultDevice(AudioSystem::kSilentDevice);
}

void BM_AudioFrameSilent(benchmark::State& state) {
    AudioFrame(state, AudioSystem::kSilentDevice);
}
void BM_AudioFrameOpenAlMix(benchmark::State& state) {
    AudioFrame(state, AudioSystem::kLoopbackDevice);
}
BENCHMARK(BM_AudioFrameSilent)->Arg(32)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AudioFrameOpenAlMix)->Arg(32)->Unit(benchmark::kMicrosecond);

}  // namespace
