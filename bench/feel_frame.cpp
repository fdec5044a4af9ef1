// The first-person feel: the springs alone (per spring), and a frame of the player's full rig
// (every motion on both appliers, the arms' feed, IK and the weapon display) with the feel on and
// switched off, per frame; each reports the heap allocations it made per iteration.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "character/character_behaviour.h"
#include "character/character_kinematics.h"
#include "content/player_character.h"
#include "hud/element.h"
#include "kit/bootstraper.h"
#include "motion/motion.h"
#include "motion/motion_applier.h"
#include "motion/spring.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"
#include "support/allocation_counter.h"

namespace {

using namespace engine;
namespace fp = Velmora::Brackfield;

constexpr float kFrame = 1.0f / 60.0f;

void BM_Springs(benchmark::State& state) {
    std::vector<Velmora::Spring> springs(size_t(state.range(0)),
                                         Velmora::Spring(Velmora::SpringSettings::Default()));
    for (size_t i = 0; i < springs.size(); ++i) springs[i].UpdateEndValue(Vector3(float(i % 7)));
    size_t allocations = 0;
    for (auto _ : state) {
        nba::testing::CountAllocations count;
        for (auto& s : springs) benchmark::DoNotOptimize(s.Advance(kFrame));
        allocations += count.count();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["allocs/iter"] =
        benchmark::Counter(double(allocations) / double(state.iterations()));
}
BENCHMARK(BM_Springs)->Arg(1)->Arg(64)->Arg(1024);

// The game's player on a floor, holding its first weapon.
struct Player {
    std::unique_ptr<World> world;
    fp::CharacterBehaviour* character = nullptr;

    explicit Player(bool feel) {
        Log::SetConsoleEnabled(false);
        Random::InitState(7);
        AudioSystem::SetDefaultDevice(AudioSystem::kSilentDevice);
        world = std::make_unique<World>();
        world->MakeCurrent();
        fp::Bootstraper::Initialize();
        fp::CharacterBehaviour::BindGameModeService();
        world->scenes().Register(0, "Feel Bench", [](World& w) {
            auto& floor = w.CreateGameObject("Floor");
            floor.AddComponent<BoxCollider>().set_size(Vector3(50.0f, 1.0f, 50.0f));
            floor.transform().set_position(Vector3(0.0f, -0.5f, 0.0f));
            Instantiate(content::PlayerCharacterPrefab(PlayerEnum::Hunman), Vector3(0.0f),
                        QuaternionIdentity());
        });
        world->scenes().LoadNow(0);
        for (int i = 0; i < 30; ++i) world->Frame(kFrame);
        character = FindObjectOfType<fp::CharacterBehaviour>();
        if (!feel) SwitchOffFeel();
    }
    // Everything the feel added, so the difference is what the feel costs.
    void SwitchOffFeel() {
        for (auto* c : world->FindObjectsOfType<fp::MotionApplier>()) c->set_enabled(false);
        for (auto* c : world->FindObjectsOfType<fp::CharacterKinematics>()) c->set_enabled(false);
        for (auto* c : world->FindObjectsOfType<fp::Interface::Element>()) c->set_enabled(false);
    }
};

void BM_FirstPersonFrame(benchmark::State& state) {
    Player player(state.range(0) != 0);
    size_t allocations = 0;
    for (auto _ : state) {
        nba::testing::CountAllocations count;
        player.world->Frame(kFrame);
        allocations += count.count();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["allocs/frame"] =
        benchmark::Counter(double(allocations) / double(state.iterations()));
    state.SetLabel(state.range(0) ? "feel on" : "feel off");
}
BENCHMARK(BM_FirstPersonFrame)->Arg(1)->Arg(0);

}  // namespace
