// The game as it is played, headless: one frame of a whole timed match (7 nextbots, 5 armed
// humans, the first-person player, the match's screens) per frame and per actor, with and
// without the voice cues; the time from
// the start of the program's world to a menu that takes a tap; and from releasing a map's held
// load to the map's first frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "actors/humman.h"
#include "actors/nextbot.h"
#include "game_process.h"
#include "matches/level.h"
#include "platform/core/engine.h"
#include "progression/game_settings.h"

namespace {

using namespace engine;
using nba::bench::StartToInteractiveMenu;
using nba::bench::StartWorld;
using nba::bench::TheProcess;

constexpr float kFrame = 0.02f;

// Argument 1: with the nextbots' voice cues shown (as while playing muted), 0 without.
void BM_MatchFrame(benchmark::State& state) {
    TheProcess();
    PlayerPrefs::SetInt("Tutorial", 1);
    GameSettings::current().soundCues =
        state.range(0) ? GameSettings::SoundCues::On : GameSettings::SoundCues::Off;
    auto world = StartWorld();
    world->scenes().LoadNow(1);
    // Past the countdown: the clock runs and every actor is active.
    for (int i = 0; i < 400; ++i) world->Frame(kFrame);
    Level* level = FindObjectOfType<Level>();
    const size_t actors = level->CurrNextbot.size() + level->CurrHumman.size() + 1;
    for (auto _ : state) {
        world->Frame(kFrame);
        // Keep the match going: close the weapon offer and wind the clock back before its end.
        if (level->WeaponPanl->activeSelf() || level->TimeLeft < 5) {
            state.PauseTiming();
            level->CloseWeaponPanl();
            level->TimeLeft = 250;
            state.ResumeTiming();
        }
    }
    state.counters["actors"] = double(actors);
    state.counters["per_actor"] =
        benchmark::Counter(double(state.iterations() * actors),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["objects"] = double(world->objectCount());
}
BENCHMARK(BM_MatchFrame)->ArgName("cues")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_StartToInteractiveMenu(benchmark::State& state) {
    for (auto _ : state) {
        auto world = StartToInteractiveMenu(kFrame);
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToInteractiveMenu)->Unit(benchmark::kMillisecond);

void BM_MapReleaseToFirstFrame(benchmark::State& state) {
    TheProcess();
    PlayerPrefs::SetInt("Tutorial", 1);
    auto world = StartWorld();
    for (auto _ : state) {
        state.PauseTiming();
        world->scenes().LoadNow(0);
        world->Frame(kFrame);
        auto load = world->scenes().LoadSceneAsync(1);
        load->allowSceneActivation = false;
        world->Frame(kFrame);
        state.ResumeTiming();
        // Released: the map is built at the end of this frame and plays its first frame next.
        load->allowSceneActivation = true;
        world->Frame(kFrame);
        world->Frame(kFrame);
    }
}
BENCHMARK(BM_MapReleaseToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
