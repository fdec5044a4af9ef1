// Bullets in flight, kept at a fixed count by firing new ones as old ones go: over the shared test
// map into open air (flight and look-ahead only) and at a wall (with the impact effects they
// leave), and in the shooting range, fired from the player's eye down range at its cover,
// targets, barrels and actors. Reported per projectile; compare with the same frame with none.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "content/actor_templates.h"
#include "content/projectile_templates.h"
#include "content/scenes.h"
#include "content/test_map.h"
#include "kit/bootstraper.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kSpeed = 400.0f;
constexpr int kRangeIndex = 102;
// The player's eye in the range, and how widely an automatic weapon sprays.
constexpr Vector3 kEye(0.0f, 1.6f, 0.5f);
constexpr float kSpray = 0.08f;

enum class Aim { OpenAir, Wall, Range };

struct Range {
    std::unique_ptr<World> world;
    std::vector<Ref<GameObject>> flying;
    Aim aim;

    explicit Range(Aim a) : aim(a) {
        Log::SetConsoleEnabled(false);
        Random::InitState(7);
        AudioSystem::SetDefaultDevice(AudioSystem::kSilentDevice);
        world = std::make_unique<World>();
        world->MakeCurrent();
        Velmora::Brackfield::Bootstraper::Initialize();
        if (aim == Aim::Range) {
            content::RegisterScenes(*world);
            world->scenes().LoadNow(kRangeIndex);
            return;
        }
        world->scenes().Register(0, content::kTestMapName, [](World& w) {
            content::BuildTestMap(w);
            GameObject& wall = w.CreateGameObject("Wall");
            wall.set_tag("Concrete");
            wall.transform().set_position(Vector3(0.0f, 2.0f, 25.0f));
            wall.AddComponent<BoxCollider>().set_size(Vector3(20.0f, 4.0f, 0.3f));
        });
        world->scenes().LoadNow(0);
        content::RegisterProjectileTemplates();
    }
    ~Range() {
        world.reset();
        Log::SetConsoleEnabled(true);
    }

    void Fire() {
        Vector3 from(Random::Range(-8.0f, 8.0f), 1.5f, 0.0f);
        Vector3 direction =
            aim == Aim::Wall ? Vector3(0.0f, 0.0f, 1.0f) : Normalize(Vector3(0.0f, 1.0f, 2.0f));
        if (aim == Aim::Range) {
            from = kEye;
            direction = Normalize(Vector3(Random::Range(-kSpray, kSpray),
                                          Random::Range(-kSpray, kSpray) - 0.05f, 1.0f));
        }
        GameObject& bullet = Instantiate(content::BulletPrefab(), from, LookRotation(direction));
        bullet.GetComponent<Rigidbody>()->set_velocity(bullet.transform().forward() * kSpeed);
        flying.emplace_back(bullet);
    }
    // Tops the bullets in flight up to `count`, then runs a frame.
    void Frame(int count) {
        std::erase_if(flying, [](const Ref<GameObject>& b) { return !b; });
        while (int(flying.size()) < count) Fire();
        world->Frame(kFrame);
    }
};

void Run(benchmark::State& state, Aim aim) {
    const int count = int(state.range(0));
    Range range(aim);
    // Fill the sky before measuring, so that the count holds from the first timed frame.
    for (int i = 0; i < 60; ++i) range.Frame(count);
    for (auto _ : state) range.Frame(count);
    state.counters["projectiles"] = double(count);
    if (count > 0)
        state.counters["per_projectile"] =
            benchmark::Counter(double(count), benchmark::Counter::kIsIterationInvariantRate |
                                                  benchmark::Counter::kInvert);
}

void BM_BulletsInOpenAir(benchmark::State& state) {
    Run(state, Aim::OpenAir);
}
void BM_BulletsAtAWall(benchmark::State& state) {
    Run(state, Aim::Wall);
}
void BM_RangeFrame(benchmark::State& state) {
    Run(state, Aim::Range);
}

}  // namespace

BENCHMARK(BM_BulletsInOpenAir)->Arg(0)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BulletsAtAWall)->Arg(0)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RangeFrame)->Arg(0)->Arg(100)->Unit(benchmark::kMicrosecond);
