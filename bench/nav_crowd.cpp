// One navigation frame of a crowd walking between random points of the benchmark map, by the
// agents' obstacle avoidance (0 none: plain path-following, 1 low, 2 medium, 3 high), every agent
// steered as its setting says (no level of detail by distance).
#include <benchmark/benchmark.h>

#include <algorithm>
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
    const auto care = ObstacleAvoidanceType(state.range(1));
    World world;
    world.MakeCurrent();
    auto& navigation = world.GetSubsystem<NavigationSystem>();
    navigation.set_levelOfDetail(false);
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
        agent.set_obstacleAvoidanceType(care);
        agent.SetDestination(RandomPoint(rng));
        agents.push_back(&agent);
    }
    // Let paths settle so the measured frames are steady walking, not the first plans: the
    // crowd's path queue answers a few requests a frame, so a thousand take a while.
    const auto planning = [&] {
        return std::any_of(agents.begin(), agents.end(),
                           [](const NavMeshAgent* a) { return a->pathPending(); });
    };
    for (int i = 0; i < 30 || (planning() && i < 3000); ++i) navigation.Navigation(1.0f / 60.0f);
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
BENCHMARK(BM_CrowdUpdate)
    ->ArgsProduct({{10, 100, 1000}, {0, 1, 2, 3}})
    ->ArgNames({"agents", "avoidance"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
