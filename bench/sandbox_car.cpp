// The sandbox's car: a frame with the player driving it round, against the same frame with the
// car called and parked and the player on foot beside it (the first-person player rests while
// driving); and one physics step of the car alone on a floor against a plain body of its size,
// so the ray-cast vehicle's own cost shows.
#include <benchmark/benchmark.h>

#include <memory>

#include "content/car_prefab.h"
#include "content/scenes.h"
#include "game_process.h"
#include "matches/car_controller.h"
#include "matches/car_user_control.h"
#include "matches/sandbox_level.h"
#include "platform/core/engine.h"
#include "platform/core/input_event.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"

namespace {

using namespace engine;
using nba::bench::StartWorld;
using nba::bench::TheProcess;

constexpr float kFrame = 0.02f;

// Holds the throttle and full right lock: the car drives round in circles.
void DriveInCircles(World& world) {
    for (const char* key : {"upArrow", "rightArrow"}) {
        InputEvent e;
        e.type = InputEvent::Type::KeyDown;
        e.control = key;
        world.PushInputEvent(e);
    }
}

// Argument: 1 drives the car, 0 leaves it parked.
void BM_SandboxCarFrame(benchmark::State& state) {
    TheProcess();
    PlayerPrefs::SetInt("Tutorial", 1);
    auto world = StartWorld();
    world->scenes().LoadNow(content::kSandboxBuildIndex);
    for (int i = 0; i < 10; ++i) world->Frame(kFrame);
    auto* level = FindObjectOfType<SandboxLevel>();
    level->SpawanCar(0);
    TheProcess().native.DeliverReward();
    for (int i = 0; i < 10; ++i) world->Frame(kFrame);
    auto* car = level->Car->GetComponentInChildren<CarController>();
    if (!car) {
        state.SkipWithError("no car came");
        return;
    }
    if (state.range(0) == 1) {
        // At 8 m/s the circle stays on the open ground in front of the player.
        car->topSpeed = 8.0f;
        level->InCar();
        DriveInCircles(*world);
    }
    for (int i = 0; i < 100; ++i) world->Frame(kFrame);
    for (auto _ : state) {
        world->Frame(kFrame);
        state.PauseTiming();
        if (level->WeaponPanl && level->WeaponPanl->activeSelf()) level->CloseWeaponPanl();
        state.ResumeTiming();
    }
    state.counters["km/h"] = car->forwardSpeed() * 3.6f;
}
BENCHMARK(BM_SandboxCarFrame)->ArgName("driving")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Argument: 1 the car driving in circles, 0 a box body of the car's size and mass sliding on the
// floor without friction (put back at the start now and then), so both stay awake and touching.
void BM_CarPhysicsStep(benchmark::State& state) {
    TheProcess();
    auto world = StartWorld();
    GameObject& floor = world->CreateGameObject("Floor");
    floor.transform().set_position(Vector3(0.0f, -0.5f, 0.0f));
    floor.AddComponent<BoxCollider>().set_size(Vector3(400.0f, 1.0f, 400.0f));
    Rigidbody* box = nullptr;
    if (state.range(0) == 1) {
        GameObject& root = Instantiate(content::CarPrefab(), Vector3(0.0f), QuaternionIdentity());
        root.GetComponentInChildren<CarUserControl>()->CarCamear->SetActive(true);
        DriveInCircles(*world);
    } else {
        floor.GetComponent<BoxCollider>()->set_friction(0.0f);
        GameObject& go = world->CreateGameObject("Box");
        go.transform().set_position(Vector3(0.0f, 0.3f, -150.0f));
        auto& shape = go.AddComponent<BoxCollider>();
        shape.set_size(Vector3(1.8f, 0.6f, 4.2f));
        shape.set_friction(0.0f);
        box = &go.AddComponent<Rigidbody>();
        box->set_mass(content::kCarMass);
        box->set_velocity(Vector3(0.0f, 0.0f, 10.0f));
    }
    for (int i = 0; i < 100; ++i) world->Frame(Time::fixedDeltaTime());
    for (auto _ : state) {
        world->Frame(Time::fixedDeltaTime());
        if (box && box->position().z > 150.0f) box->set_position(Vector3(0.0f, 0.3f, -150.0f));
    }
}
BENCHMARK(BM_CarPhysicsStep)->ArgName("car")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
