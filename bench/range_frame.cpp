// One frame of the shooting range with the player holding the trigger of an automatic weapon and
// 100 projectiles in flight, against the same frame without any. Reported per projectile.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "character/character.h"
#include "character/weapon.h"
#include "content/projectile_templates.h"
#include "content/scenes.h"
#include "kit/bootstraper.h"
#include "kit/game_mode_service.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/physics/rigidbody.h"

namespace {

using namespace engine;
namespace fp = Velmora::Brackfield;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kInFlight = 100;

struct Range {
    std::unique_ptr<World> world;
    fp::Character* player = nullptr;
    std::vector<Ref<GameObject>> projectiles;

    Range() {
        Log::SetConsoleEnabled(false);
        AudioSystem::SetDefaultDevice(AudioSystem::kSilentDevice);
        Random::InitState(7);
        world = std::make_unique<World>();
        world->MakeCurrent();
        fp::Bootstraper::Initialize();
        content::RegisterScenes(*world);
        world->scenes().LoadNow(102);
        for (int i = 0; i < 60; ++i) world->Frame(kFrame);
        player = FindObjectOfType<fp::Character>();
    }
    ~Range() {
        world.reset();
        fp::GameModeService::SetCharacterFinder({});
        Log::SetConsoleEnabled(true);
    }

    // Holds the trigger of the automatic rifle with a magazine that never runs dry.
    void Fire() {
        player->holdingButtonFire = true;
        if (auto* gun = dynamic_cast<fp::Weapon*>(player->GetInventory()->GetEquipped())) {
            gun->automatic = true;
            gun->FillAmmunition(0);
        }
    }

    // Tops the projectiles up to kInFlight, fired high over the range where nothing stops them.
    void KeepInFlight() {
        std::erase_if(projectiles, [](const Ref<GameObject>& p) { return !p; });
        while (int(projectiles.size()) < kInFlight) {
            const float x = Random::Range(-20.0f, 20.0f);
            GameObject& go = Instantiate(content::BulletPrefab(), Vector3(x, 40.0f, 0.0f),
                                         Euler(-30.0f, Random::Range(0.0f, 360.0f), 0.0f));
            if (auto* body = go.GetComponent<Rigidbody>())
                body->set_velocity(go.transform().forward() * 60.0f);
            projectiles.emplace_back(&go);
        }
    }
};

void BM_RangeFrame_NoProjectiles(benchmark::State& state) {
    Range range;
    for (auto _ : state) range.world->Frame(kFrame);
}

void BM_RangeFrame_Firing100Projectiles(benchmark::State& state) {
    Range range;
    range.Fire();
    range.KeepInFlight();
    for (auto _ : state) {
        range.Fire();
        range.KeepInFlight();
        range.world->Frame(kFrame);
    }
    state.counters["projectiles"] = double(kInFlight);
    state.counters["per_projectile"] =
        benchmark::Counter(double(kInFlight), benchmark::Counter::kIsIterationInvariantRate |
                                                  benchmark::Counter::kInvert);
}

BENCHMARK(BM_RangeFrame_NoProjectiles)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RangeFrame_Firing100Projectiles)->Unit(benchmark::kMicrosecond);

}  // namespace
