// One frame of a match map full of actors: nextbots patrolling and chasing, humans fleeing, all
// with their physics bodies, triggers and navigation agents. Reported per actor, with the
// broadphase pairs and the heap allocations of a frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "actors/humman.h"
#include "actors/nextbot.h"
#include "content/actor_templates.h"
#include "content/test_map.h"
#include "platform/core/engine.h"
#include "platform/nav/navigation_system.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "progression/game_manager.h"
#include "progression/next_skin.h"
#include "progression/player_info.h"
#include "progression/player_next_skin.h"
#include "support/allocation_counter.h"

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;

struct Arena {
    std::unique_ptr<World> world;

    // `chased`: a "Player"-tagged body stands at the map's centre, the nextbots that see it
    // chase it, and the crowd steers with full care only near it.
    Arena(int nextbots, int humans, bool chased = false) {
        Log::SetConsoleEnabled(false);
        Random::InitState(7);
        world = std::make_unique<World>();
        world->MakeCurrent();
        world->scenes().Register(0, content::kTestMapName, [](World& w) {
            GameManager& gm = w.CreateGameObject("GameManager").AddComponent<GameManager>();
            // The manager selects owned skin 0 before its first frame.
            gm.playerInfo = std::make_shared<PlayerInfo>();
            gm.playerInfo->PlayerNextSkin = std::make_shared<PlayerNextSkin>();
            gm.playerInfo->PlayerNextSkin->Playernexts.push_back(std::make_shared<NextSkin>());
            content::BuildTestMap(w);
        });
        world->scenes().LoadNow(0);
        const auto& points = content::TestMapWaypoints();
        if (chased) {
            GameObject& target = world->CreateGameObject("Target");
            target.set_tag("Player");
            Rigidbody& body = target.AddComponent<Rigidbody>();
            body.set_isKinematic(true);
            CapsuleCollider& capsule = target.AddComponent<CapsuleCollider>();
            capsule.set_center(Vector3(0.0f, 1.0f, 0.0f));
            world->GetSubsystem<NavigationSystem>().SetFocus(target.transform().position());
        }
        for (int i = 0; i < nextbots; ++i) {
            const Vector3 at =
                points[size_t(i) % points.size()] +
                Vector3(Random::Range(-6.0f, 6.0f), 0.0f, Random::Range(-6.0f, 6.0f));
            Nextbot& n = *Instantiate(content::NextbotPrefab(), at, QuaternionIdentity())
                              .GetComponent<Nextbot>();
            n.roleState = RoleState::None;
            n.UpdateState();
            n.GameStartTime = -Nextbot::kActivationDelay;  // active from the first frame
            n.CallReviveNextBot += content::ReviveAtWaypoint;
        }
        for (int i = 0; i < humans; ++i) {
            Humman& h = *Instantiate(content::HummanPrefab(), points[size_t(i) % points.size()],
                                     QuaternionIdentity())
                             .GetComponent<Humman>();
            h.roleState = RoleState::None;
            h.UpdateState();
            h.CallReviveNextBot += content::ReviveAtWaypoint;
        }
        // Let the patrols spread out and the first chases begin.
        for (int i = 0; i < 120; ++i) world->Frame(kFrame);
    }
    ~Arena() {
        world.reset();
        Log::SetConsoleEnabled(true);
    }
};

void Run(benchmark::State& state, int nextbots, int humans, bool chased = false) {
    Arena arena(nextbots, humans, chased);
    size_t allocations = 0;
    for (auto _ : state) {
        const nba::testing::CountAllocations count;
        arena.world->Frame(kFrame);
        allocations += count.count();
    }
    state.counters["actors"] = double(nextbots + humans);
    state.counters["allocs"] = double(allocations) / double(state.iterations());
    state.counters["pairs"] =
        double(arena.world->GetSubsystem<PhysicsWorld>().broadphasePairCount());
    state.counters["per_actor"] = benchmark::Counter(
        double(nextbots + humans),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_MatchFrame_7Nextbots5Humans(benchmark::State& state) {
    Run(state, 7, 5);
}
// Nextbots alone, at a dozen and at crowd sizes: how the cost per actor grows.
void BM_Frame_Nextbots(benchmark::State& state) {
    Run(state, int(state.range(0)), 0);
}
// The same crowds with a target to chase at the centre of the map.
void BM_Frame_NextbotsChasing(benchmark::State& state) {
    Run(state, int(state.range(0)), 0, true);
}

// Humans alone, walking and fleeing between the waypoints: the cost of their figures, clips
// and bodies per human.
void BM_Frame_Humans(benchmark::State& state) {
    Run(state, 0, int(state.range(0)));
}

// The map alone, to tell the actors' share from the fixed cost of a frame.
void BM_Frame_EmptyMap(benchmark::State& state) {
    Arena arena(0, 0);
    for (auto _ : state) arena.world->Frame(kFrame);
}

}  // namespace

BENCHMARK(BM_Frame_EmptyMap)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MatchFrame_7Nextbots5Humans)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame_Humans)->Arg(20)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame_NextbotsChasing)
    ->Arg(12)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(3000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame_Nextbots)
    ->Arg(12)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(3000)
    ->Unit(benchmark::kMillisecond);
