// The game as it is played, headless: one frame of a whole timed match (7 nextbots, 5 armed
// humans, the first-person player, the match's screens) per frame and per actor; the time from
// the start of the program's world to a menu that takes a tap; and from releasing a map's held
// load to the map's first frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "actors/humman.h"
#include "actors/nextbot.h"
#include "bridge/reward_call_back_scripts.h"
#include "content/scenes.h"
#include "kit/bootstraper.h"
#include "matches/level.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/native/recording_native_host.h"
#include "platform/store/persistent_store.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "progression/profile_persistence.h"

namespace {

using namespace engine;

constexpr float kFrame = 0.02f;

// The process-wide parts the program sets up once: a store in a folder of its own, silent audio,
// the recording native host and the kit's services.
struct Process {
    std::filesystem::path folder;
    std::unique_ptr<PersistentStore> store;
    RecordingNativeHost native;

    Process() {
        Log::SetConsoleEnabled(false);
        folder = std::filesystem::temp_directory_path() / "nba-bench-game";
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        store = std::make_unique<PersistentStore>(folder / PersistentStore::kFileName);
        PlayerPrefs::Use(store.get());
        AudioSystem::SetDefaultDevice(AudioSystem::kSilentDevice);
        NativeHost::Use(&native);
        ProfilePersistence::Configure(folder);
    }
    ~Process() {
        NativeHost::Use(nullptr);
        PlayerPrefs::Use(nullptr);
        std::filesystem::remove_all(folder);
    }
};

Process& TheProcess() {
    static Process process;
    return process;
}

// A fresh world started as the program starts one.
std::unique_ptr<World> StartWorld() {
    TheProcess();
    RewardCallBackScripts::MyRewardCallBack.clear();
    Random::InitState(7);
    auto world = std::make_unique<World>();
    world->MakeCurrent();
    content::RegisterScenes(*world);
    Velmora::Brackfield::Bootstraper::Initialize();
    world->GetSubsystem<InputSystem>();
    return world;
}

bool MenuTakesTaps() {
    GameObject* button = GameObject::Find("Btn StartGame");
    if (!button) return false;
    EventSystem& events = EventSystem::current();
    events.UpdateLayout();
    const Vector2 at = button->GetComponent<RectTransform>()->GetScreenRect().center();
    Graphic* top = events.Raycast(at);
    return top && top->transform().IsChildOf(button->transform());
}

void BM_MatchFrame(benchmark::State& state) {
    TheProcess();
    PlayerPrefs::SetInt("Tutorial", 1);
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
BENCHMARK(BM_MatchFrame)->Unit(benchmark::kMicrosecond);

void BM_StartToInteractiveMenu(benchmark::State& state) {
    for (auto _ : state) {
        auto world = StartWorld();
        world->scenes().LoadNow(0);
        int frames = 0;
        do {
            world->Frame(kFrame);
            ++frames;
        } while (!MenuTakesTaps() && frames < 10);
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
