// One physics step of a scene of dynamic boxes resting on a floor: asleep (the usual state
// of settled bodies) and kept awake (the cost of a pile that is being disturbed); and ray casts
// into that scene, in a row (as an AI or a weapon asks several) or each after a script moved
// something.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace {

using namespace engine;

struct RestingBoxes {
    explicit RestingBoxes(int count) {
        world.MakeCurrent();
        GameObject& floor = world.CreateGameObject("Floor");
        floor.transform().set_position(Vector3(0.0f, -0.5f, 0.0f));
        floor.AddComponent<BoxCollider>().set_size(Vector3(200.0f, 1.0f, 200.0f));
        for (int i = 0; i < count; ++i) {
            GameObject& box = world.CreateGameObject("Box");
            box.transform().set_position(
                Vector3(float(i % 25) * 1.5f - 18.0f, 0.5f, float(i / 25) * 1.5f - 18.0f));
            box.AddComponent<BoxCollider>();
            bodies.push_back(&box.AddComponent<Rigidbody>());
        }
        physics = &world.GetSubsystem<PhysicsWorld>();
        for (int i = 0; i < 50; ++i) physics->PhysicsStep(0.02f);  // settle the contacts
    }
    World world;
    PhysicsWorld* physics = nullptr;
    std::vector<Rigidbody*> bodies;
};

void SetCounters(benchmark::State& state, int boxes) {
    state.counters["boxes"] = boxes;
    state.counters["per_box"] = benchmark::Counter(
        double(boxes), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_StepRestingBoxesAwake(benchmark::State& state) {
    const int count = int(state.range(0));
    RestingBoxes scene(count);
    for (auto _ : state) {
        for (Rigidbody* rb : scene.bodies) rb->WakeUp();
        scene.physics->PhysicsStep(0.02f);
    }
    SetCounters(state, count);
    state.counters["awake"] = scene.physics->activeRigidbodyCount();
}
BENCHMARK(BM_StepRestingBoxesAwake)->Arg(500)->Unit(benchmark::kMicrosecond);

void BM_StepRestingBoxesAsleep(benchmark::State& state) {
    const int count = int(state.range(0));
    RestingBoxes scene(count);
    for (int i = 0; i < 200; ++i) scene.physics->PhysicsStep(0.02f);  // long enough to fall asleep
    for (auto _ : state) scene.physics->PhysicsStep(0.02f);
    SetCounters(state, count);
    state.counters["awake"] = scene.physics->activeRigidbodyCount();
}
BENCHMARK(BM_StepRestingBoxesAsleep)->Arg(500)->Unit(benchmark::kMicrosecond);

// 100 ray casts across the resting boxes per iteration; with range(1) a script moves one
// transform before each cast, so every cast must bring the simulation up to date first.
void BM_RaycastsAmongRestingBoxes(benchmark::State& state) {
    constexpr int kCasts = 100;
    RestingBoxes scene(500);
    for (int i = 0; i < 200; ++i) scene.physics->PhysicsStep(0.02f);
    GameObject& marker = scene.world.CreateGameObject("Marker");
    const bool moving = state.range(0) != 0;
    int hits = 0;
    float x = 0.0f;
    for (auto _ : state) {
        for (int i = 0; i < kCasts; ++i) {
            if (moving) marker.transform().set_position(Vector3(x += 0.01f, 100.0f, 0.0f));
            hits += Physics::Raycast(Vector3(float(i % 25) * 1.5f - 18.0f, 0.5f, -30.0f),
                                     Vec3::forward, 100.0f);
        }
    }
    benchmark::DoNotOptimize(hits);
    state.counters["per_cast"] =
        benchmark::Counter(double(kCasts), benchmark::Counter::kIsIterationInvariantRate |
                                               benchmark::Counter::kInvert);
}
BENCHMARK(BM_RaycastsAmongRestingBoxes)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
