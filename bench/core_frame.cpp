// Costs of the engine core's frame: dispatch, waiting routines, template churn.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/engine.h"

namespace {

using namespace engine;

// Measures whole calls of World::Frame with worlds that hold one kind of load each: components
// that update, components that do not, sleeping coroutines, or objects made and destroyed. Each
// benchmark silences the log, gets a current world with an empty scene from MakeWorld, fills it,
// and divides the time by the number of items. Quiet is created first so that it outlives the
// world.
class Ticker : public Component {
public:
    int ticks = 0;
    void Update() override { ++ticks; }
};

class Idle : public Component {};

class Sleeper : public Component {
public:
    // Never finishes: each wait is followed by another. At 0.016 s a frame a wait lasts about
    // 62,500 frames, so nearly every frame measures a routine that is only waiting.
    Routine Sleep() {
        for (;;) co_await WaitForSeconds(1000.0f);
    }
};

class Quiet {
public:
    Quiet() { Log::SetConsoleEnabled(false); }
    ~Quiet() { Log::SetConsoleEnabled(true); }
};

std::unique_ptr<World> MakeWorld() {
    auto world = std::make_unique<World>();
    // Must come before any use of the free functions Instantiate and CreateGameObject, which take
    // no world argument.
    world->MakeCurrent();
    world->scenes().Register(0, "Bench", [](World&) {});
    world->scenes().LoadNow(0);
    return world;
}

// Per-component cost of the every-frame dispatch.
void BM_UpdateDispatch(benchmark::State& state) {
    Quiet quiet;
    auto world = MakeWorld();
    const int n = int(state.range(0));
    for (int i = 0; i < n; ++i) world->CreateGameObject("T").AddComponent<Ticker>();
    // One untimed frame first, so that first-frame work on the new components stays out of the
    // measurement.
    world->Frame(0.016f);
    for (auto _ : state) world->Frame(0.016f);
    state.SetItemsProcessed(state.iterations() * n);
    // The inverted rate gives time / (iterations * n). A 50 microsecond frame with 10,000
    // components shows as 5 ns.
    state.counters["ns_per_component"] = benchmark::Counter(
        double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdateDispatch)->Arg(10000);

// Components without an Update override cost nothing per frame.
void BM_FrameWithIdleComponents(benchmark::State& state) {
    Quiet quiet;
    auto world = MakeWorld();
    const int n = int(state.range(0));
    for (int i = 0; i < n; ++i) world->CreateGameObject("I").AddComponent<Idle>();
    for (auto _ : state) world->Frame(0.016f);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FrameWithIdleComponents)->Arg(10000);

void BM_WaitingRoutines(benchmark::State& state) {
    Quiet quiet;
    auto world = MakeWorld();
    const int n = int(state.range(0));
    for (int i = 0; i < n; ++i) {
        Sleeper& s = world->CreateGameObject("S").AddComponent<Sleeper>();
        // The routine is started on the component that created it, one per object, so n objects
        // give n waiting routines.
        s.StartCoroutine(s.Sleep());
    }
    for (auto _ : state) world->Frame(0.016f);
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["ns_per_routine"] = benchmark::Counter(
        double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WaitingRoutines)->Arg(10000);

// 1,000 template instances built and destroyed every frame.
void BM_InstantiateDestroy(benchmark::State& state) {
    Quiet quiet;
    auto world = MakeWorld();
    // Each instance is two objects, the root and its child lid, each with one component.
    const Prefab prefab("Crate", [](GameObject& root) {
        root.AddComponent<Ticker>();
        CreateGameObject("Lid", &root.transform()).AddComponent<Idle>();
    });
    const int n = int(state.range(0));
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) {
            GameObject& go = Instantiate(prefab, Vector3(float(i), 0, 0), QuaternionIdentity());
            world->Destroy(&go);
        }
        // The frame is inside the timed loop so that any work Destroy leaves for later is counted
        // too.
        world->Frame(0.016f);
    }
    state.SetItemsProcessed(state.iterations() * n);
    // Here n counts instances, so the figure covers a crate together with its lid: 1000 instances
    // are 2000 game objects per iteration.
    state.counters["ns_per_object"] = benchmark::Counter(
        double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_InstantiateDestroy)->Arg(1000);

}  // namespace
