// Baking the 100 x 100 m map with 200 boxes: from scratch, and again from the cache.
#include <benchmark/benchmark.h>

#include "nav_bench_map.h"
#include "platform/core/engine.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_builder.h"
#include "platform/nav/nav_mesh_cache.h"
#include "platform/nav/navigation_system.h"
#include "platform/physics/box_collider.h"

namespace {

using namespace engine;

void BM_BakeCold(benchmark::State& state) {
    const NavMeshGeometry map = nav_bench::ArenaWithBoxes();
    for (auto _ : state) {
        auto data = NavMeshBuilder::Bake(map, {});
        benchmark::DoNotOptimize(data);
        if (!data || data->empty()) state.SkipWithError("the map did not bake");
    }
}
BENCHMARK(BM_BakeCold)->Unit(benchmark::kMillisecond);

// What a second load of the same scene pays: hashing its triangles and finding the mesh.
void BM_BakeFromCache(benchmark::State& state) {
    const NavMeshGeometry map = nav_bench::ArenaWithBoxes();
    NavMeshCache::Clear();
    NavMeshCache::GetOrBake(map, {});
    for (auto _ : state) benchmark::DoNotOptimize(NavMeshCache::GetOrBake(map, {}));
    if (NavMeshCache::stats().bakes != 1) state.SkipWithError("the cache baked again");
}
BENCHMARK(BM_BakeFromCache)->Unit(benchmark::kMillisecond);

// The cache hit plus putting the mesh in place: Detour load and a fresh crowd.
void BM_InstallFromCache(benchmark::State& state) {
    Log::SetConsoleLevel(LogType::Error);
    const NavMeshGeometry map = nav_bench::ArenaWithBoxes();
    World world;
    world.MakeCurrent();
    auto& navigation = world.GetSubsystem<NavigationSystem>();
    NavMeshCache::Clear();
    for (auto _ : state) {
        navigation.ClearMesh();
        benchmark::DoNotOptimize(navigation.BakeFromGeometry(map, {}));
    }
    if (NavMeshCache::stats().bakes != 1) state.SkipWithError("the cache baked again");
}
BENCHMARK(BM_InstallFromCache)->Unit(benchmark::kMillisecond);

// The same map as box colliders in a scene: gathering their triangles, then baking from scratch
// (range 0) or finding the mesh in the cache (range 1), as a first and a second scene load do.
void BM_BakeSceneColliders(benchmark::State& state) {
    Log::SetConsoleLevel(LogType::Error);
    const bool cached = state.range(0) == 1;
    World world;
    world.MakeCurrent();
    world.scenes().Register(0, "Arena", [](World& w) {
        for (const nav_bench::Box& b : nav_bench::ArenaBoxes()) {
            GameObject& go = w.CreateGameObject("Box");
            go.transform().SetPositionAndRotation(b.center, b.rotation);
            go.AddComponent<BoxCollider>().set_size(b.half * 2.0f);
        }
    });
    world.scenes().LoadNow(0);
    NavMeshCache::Clear();
    if (!NavMesh::Bake()) state.SkipWithError("the scene did not bake");
    for (auto _ : state) {
        if (!cached) NavMeshCache::Clear();
        benchmark::DoNotOptimize(NavMesh::Bake());
    }
    if (cached && NavMeshCache::stats().bakes != 1) state.SkipWithError("the cache baked again");
}
BENCHMARK(BM_BakeSceneColliders)->ArgName("cached")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
