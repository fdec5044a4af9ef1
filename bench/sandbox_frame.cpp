// The sandbox as it is played, headless: one frame with 20 nextbots fighting 20 allies among 200
// boxes, against the empty sandbox, the fighters alone and the boxes alone, so the cost of an
// actor and of a body show apart; and the physics gun carrying a box in among 200 boxes, against
// the same field with the gun idle.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "actors/ai.h"
#include "actors/limp_body.h"
#include "character/character.h"
#include "character/inventory_behaviour.h"
#include "content/first_person_weapons.h"
#include "content/scenes.h"
#include "game_process.h"
#include "matches/sandbox_level.h"
#include "physics_gun/physics_gun_interaction_behavior.h"
#include "platform/core/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"

namespace {

using namespace engine;
using nba::bench::StartWorld;
using nba::bench::TheProcess;
using Velmora::Brackfield::PhysicsGunInteractionBehavior;

constexpr float kFrame = 0.02f;
constexpr int kColumns = 20;
constexpr float kSpacing = 3.0f;

struct Sandbox {
    std::unique_ptr<World> world;
    SandboxLevel* level = nullptr;
    Velmora::Brackfield::Character* player = nullptr;
    int nextbots = 0, allies = 0;
    bool fighting = false;

    Sandbox() {
        TheProcess();
        PlayerPrefs::SetInt("Tutorial", 1);
        world = StartWorld();
        world->scenes().LoadNow(content::kSandboxBuildIndex);
        for (int i = 0; i < 10; ++i) world->Frame(kFrame);
        level = FindObjectOfType<SandboxLevel>();
        player = level->player.get();
    }

    // `count` boxes on a grid of kColumns across, its first row `firstRow` metres along z from
    // the player and the rows running on in `rowStep` (negative: behind the player).
    void Boxes(int count, float firstRow, float rowStep) {
        const Vector3 origin = player->transform().position();
        for (int i = 0; i < count; ++i) {
            level->SpawanBox(0);
            const float x = (float(i % kColumns) - 0.5f * float(kColumns - 1)) * kSpacing;
            const float z = firstRow + rowStep * float(i / kColumns);
            level->Items.back()->transform().set_position(origin + Vector3(x, 0.5f, z));
        }
    }

    // The fighters in two lines in front of the player, set fighting.
    void Fighters(int bots, int friends) {
        nextbots = bots;
        allies = friends;
        TopUp();
        level->AllAIStartGame();
        fighting = true;
    }

    // Brings each side back to its number, the newcomers fighting at once: the fight goes on at
    // the same size however many fall.
    void TopUp() {
        const Vector3 origin = player->transform().position();
        auto place = [&](AI& actor, int i, float z) {
            actor.transform().set_position(
                origin + Vector3(2.0f * float(i % 20) - 19.0f, 0.0f, z + 2.0f * float(i / 20)));
            if (fighting) actor.ChangeState(RoleState::Attack);
        };
        while (int(level->NextBots.size()) < nextbots) {
            level->SpawnNextbots(int32_t(level->NextBots.size() % level->nextSkins.size()));
            place(*level->NextBots.back(), int(level->NextBots.size()) - 1, 16.0f);
        }
        while (int(level->Alliess.size()) < allies) {
            level->SpawanMonitor(int32_t(level->Alliess.size() % 2));
            place(*level->Alliess.back(), int(level->Alliess.size()) - 1, 6.0f);
        }
    }

    // The fallen allies' bodies stay where they fell with no end; cleared outside the timing so
    // that the frame measured is the fight's, not the pile's.
    void ClearFallen() {
        for (LimpBody* fallen : FindObjectsOfType<LimpBody>()) Destroy(&fallen->gameObject());
    }

    void CloseWeaponOffer() {
        if (level->WeaponPanl && level->WeaponPanl->activeSelf()) level->CloseWeaponPanl();
    }
};

void PerUnit(benchmark::State& state, const char* name, double units) {
    state.counters[name] =
        benchmark::Counter(double(state.iterations()) * units,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Arguments: nextbots, allies, boxes.
void BM_SandboxFrame(benchmark::State& state) {
    Sandbox sandbox;
    const int bots = int(state.range(0)), friends = int(state.range(1));
    const int boxes = int(state.range(2));
    // The boxes behind the player, the fight in front.
    sandbox.Boxes(boxes, -9.0f, -kSpacing);
    if (bots + friends > 0) sandbox.Fighters(bots, friends);
    for (int i = 0; i < 50; ++i) sandbox.world->Frame(kFrame);
    for (auto _ : state) {
        sandbox.world->Frame(kFrame);
        state.PauseTiming();
        sandbox.TopUp();
        sandbox.ClearFallen();
        sandbox.CloseWeaponOffer();
        state.ResumeTiming();
    }
    const int actors = bots + friends;
    state.counters["actors"] = double(actors);
    state.counters["bodies"] = double(boxes);
    if (actors > 0) PerUnit(state, "per_actor", double(actors));
    if (boxes > 0) PerUnit(state, "per_body", double(boxes));
    state.counters["objects"] = double(sandbox.world->objectCount());
}
BENCHMARK(BM_SandboxFrame)
    ->ArgNames({"nextbots", "allies", "boxes"})
    ->Args({0, 0, 0})
    ->Args({0, 0, 200})
    ->Args({20, 20, 0})
    ->Args({20, 20, 200})
    ->Unit(benchmark::kMicrosecond);

// Argument: 1 carries a box in among the others, 0 leaves the gun idle in hand.
void BM_GunCarryAmong200Boxes(benchmark::State& state) {
    Sandbox sandbox;
    // The field starts 3 m in front of the player, so the held box sits in its first rows.
    sandbox.Boxes(200, 3.0f, kSpacing);
    sandbox.player->inventory->Equip(content::kPhysicsGunSlot);
    for (int i = 0; i < 5; ++i) sandbox.world->Frame(kFrame);
    auto* gun = FindObjectOfType<PhysicsGunInteractionBehavior>();
    if (!gun) {
        state.SkipWithError("no physics gun in hand");
        return;
    }
    if (state.range(0) == 1) {
        // One more box, put on the view's centre line 4 m out and caught there.
        sandbox.level->SpawanBox(0);
        const Transform& eye = sandbox.player->GetCameraWorld()->transform();
        sandbox.level->Items.back()->transform().set_position(eye.position() +
                                                              eye.forward() * 4.0f);
        sandbox.world->Frame(kFrame);
        gun->OtherFire();
        if (!gun->grabbedRigidbody()) {
            state.SkipWithError("the gun caught nothing");
            return;
        }
    }
    for (int i = 0; i < 50; ++i) sandbox.world->Frame(kFrame);
    for (auto _ : state) {
        sandbox.world->Frame(kFrame);
        state.PauseTiming();
        sandbox.CloseWeaponOffer();
        state.ResumeTiming();
    }
    if (state.range(0) == 1 && !gun->grabbedRigidbody()) state.SkipWithError("the box was lost");
    state.counters["bodies"] = 200.0;
    PerUnit(state, "per_body", 200.0);
    state.counters["pairs"] =
        double(sandbox.world->GetSubsystem<PhysicsWorld>().broadphasePairCount());
}
BENCHMARK(BM_GunCarryAmong200Boxes)
    ->ArgName("carrying")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
