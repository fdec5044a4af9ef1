// Making every sound of the game at start, against the start-up it is part of: the program's
// world from nothing to a menu that takes a tap, with every sound made first as the program does
// (and, for comparison, the same start with the sounds already made). Reported as a share:
// BM_GenerateEverySound/0 / BM_StartToInteractiveMenuMakingSounds, in real time (the sounds are
// made on several threads).
#include <benchmark/benchmark.h>

#include "content/sounds/clip_cache.h"
#include "content/sounds/sound_bank.h"
#include "game_process.h"
#include "platform/audio/audio_clip.h"

namespace {

using content::sounds::ClipCache;
using content::sounds::GenerateEverySound;
using nba::bench::StartToInteractiveMenu;

constexpr float kFrame = 0.02f;

// Argument: threads (0: as the program does, one per core up to 8).
void BM_GenerateEverySound(benchmark::State& state) {
    int clips = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ClipCache::ForgetEverySound();
        state.ResumeTiming();
        clips = GenerateEverySound(int(state.range(0)));
    }
    state.counters["clips"] = double(clips);
}
BENCHMARK(BM_GenerateEverySound)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void StartToMenu(benchmark::State& state, bool makeSounds) {
    for (auto _ : state) {
        state.PauseTiming();
        if (makeSounds) ClipCache::ForgetEverySound();
        state.ResumeTiming();
        if (makeSounds) GenerateEverySound();
        auto world = StartToInteractiveMenu(kFrame);
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
}

void BM_StartToInteractiveMenuMakingSounds(benchmark::State& state) {
    StartToMenu(state, true);
}
BENCHMARK(BM_StartToInteractiveMenuMakingSounds)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StartToInteractiveMenuSoundsMade(benchmark::State& state) {
    GenerateEverySound();
    StartToMenu(state, false);
}
BENCHMARK(BM_StartToInteractiveMenuSoundsMade)->Unit(benchmark::kMillisecond);

}  // namespace
