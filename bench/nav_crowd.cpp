// One navigation frame of a crowd walking between random points of the benchmark map.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "nav_bench_map.h"
#include "platform/core/engine.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/navigation_system.h"

namespace {

using namespace engine;

Vector3 RandomPoint(std::mt19937& rng) {
    std::uniform_real_distribution<float> d(-nav_bench::kMapHalf + 1.0f,
                                            nav_bench::kMapHalf - 1.0f);
    return {d(rng), 0.0f, d(rng)};
}

void BM_CrowdUpdate(benchmark::State& state) {
    Log::SetConsoleLevel(LogType::Error);
    const int count = int(state.range(0));
    World world;
    world.MakeCurrent();
    auto& navigation = world.GetSubsystem<NavigationSystem>();
    if (!navigation.BakeFromGeometry(nav_bench::ArenaWithBoxes(), {})) {
        state.SkipWithError("the map did not bake");
        return;
    }
    std::mt19937 rng(11);
    std::vector<NavMeshAgent*> agents;
    while (int(agents.size()) < count) {
        GameObject& go = world.CreateGameObject("Agent");
        go.transform().set_position(RandomPoint(rng));
        auto& agent = go.AddComponent<NavMeshAgent>();
        if (!agent.isOnNavMesh()) {  // landed inside a box
            DestroyImmediate(&go);
            continue;
        }
        agent.SetDestination(RandomPoint(rng));
        agents.push_back(&agent);
    }
    // Let paths settle so the measured frames are steady walking, not the first plans.
    for (int i = 0; i < 30; ++i) navigation.Navigation(1.0f / 60.0f);
    size_t next = 0;
    for (auto _ : state) {
        navigation.Navigation(1.0f / 60.0f);
        // Keep everyone walking: one agent per frame gets a fresh destination once it arrives.
        NavMeshAgent& a = *agents[next++ % agents.size()];
        if (!a.hasPath() && !a.pathPending()) a.SetDestination(RandomPoint(rng));
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * count);
    state.counters["agents"] = double(count);
}
BENCHMARK(BM_CrowdUpdate)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
