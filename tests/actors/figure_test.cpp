// The articulated figures of humans and allies: gaits chosen by the agent's speed, the shot's
// pose, the weapon in the hand, and the limp body that takes over on death (the player's too).
#include <gtest/gtest.h>

#include <algorithm>

#include "actor_fixture.h"
#include "actors/limp_body.h"
#include "actors/locomotion_feed.h"
#include "content/actor_animation.h"
#include "content/actor_figures.h"
#include "platform/anim/animator.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/scene_geometry.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/joint.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "support/allocation_counter.h"

namespace nba::testing {
namespace {

using content::FigureBone;
using engine::Vector3;

class FigureTest : public ActorFixture {
protected:
    static engine::Transform& Bone(AI& actor, FigureBone bone) {
        engine::Transform* t = content::FindFigureBone(actor.transform(), bone);
        EXPECT_NE(t, nullptr) << content::FigureBoneName(bone);
        return *t;
    }
    static bool Playing(const engine::Animator& a, const char* layer, const char* state) {
        return a.GetCurrentAnimatorStateInfo(a.GetLayerIndex(layer)).IsName(state);
    }
    // Local turn of a bone about x, in degrees within -180..180.
    static float TurnX(const engine::Transform& t) {
        const float x = t.localEulerAngles().x;
        return x > 180.0f ? x - 360.0f : x;
    }
    engine::PhysicsWorld& physics() { return world().GetSubsystem<engine::PhysicsWorld>(); }
    // `root`: how far above the feet the limp body's own position is.
    void ExpectJointedFall(const char* name, float feet, float root);
    int sceneTriangles() {
        engine::NavMeshGeometry geometry;
        engine::CollectSceneGeometry(world(), ~0, geometry);
        return int(geometry.indices().size() / 3);
    }
};

TEST_F(FigureTest, TheGaitFollowsTheAgentsSpeed) {
    LoadArena();
    struct Case {
        const char* actor;
        float speed;  // 0: no destination
        const char* gait;
    };
    // The two ally rows place the change from Walk to Run somewhere between 1.5 and 3.5.
    const Case cases[] = {
        {"Humman", 0.0f, "Idle"},
        {"Humman", Humman::kWalkSpeed, "Walk"},
        {"Humman", Humman::kFleeSpeed, "Run"},
        {"Allies", 1.5f, "Walk"},
        {"Allies", 3.5f, "Run"},
    };
    float x = -20.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.actor) + " at " + std::to_string(c.speed));
        // Left standing (no role state acts), so only the agent moves it.
        engine::GameObject& go = engine::Instantiate(
            std::string(c.actor) == "Humman" ? content::HummanPrefab() : content::AlliesPrefab(),
            Vector3(x, 0.0f, -20.0f), engine::QuaternionIdentity());
        // The cases start at x = -20, -16, -12, -8 and -4, so no actor begins where the previous
        // one stood.
        x += 4.0f;
        auto& agent = *go.GetComponent<engine::NavMeshAgent>();
        auto& animator = *go.GetComponent<engine::Animator>();
        AI& actor = *go.GetComponent<AI>();
        if (c.speed > 0.0f) {
            agent.set_speed(c.speed);
            // Far enough to keep the agent moving while it is measured: at 3.5 a second, the 2.5 s
            // of a case use 8.75 of the 38 units.
            agent.SetDestination(go.transform().position() + Vector3(0.0f, 0.0f, 38.0f));
        }
        seconds(1.5f);
        EXPECT_TRUE(Playing(animator, "Base Layer", c.gait));
        EXPECT_NEAR(animator.GetFloat("Speed"), c.speed, 0.3f);
        // The clip moves the legs: the left thigh swings through the stride.
        float least = 180.0f, most = -180.0f;
        // One second of frames, sampled on each so that both ends of the stride are caught.
        for (int i = 0; i < 64; ++i) {
            frames();
            least = std::min(least, TurnX(Bone(actor, FigureBone::ThighL)));
            most = std::max(most, TurnX(Bone(actor, FigureBone::ThighL)));
        }
        // For a standing actor the bound of -1 is met by any swing, and the next line holds it
        // under 1 degree. A moving one must swing between 35 and 120 degrees.
        EXPECT_GT(most - least, c.speed > 0.0f ? 35.0f : -1.0f);
        EXPECT_LT(most - least, c.speed > 0.0f ? 120.0f : 1.0f);
        engine::Destroy(&go);
    }
}

TEST_F(FigureTest, TheHumanCarriesItsWeaponInTheRightHandAndRaisesItToFire) {
    LoadArena();
    Humman& h = SpawnHumman(Vector3(-20.0f, 0.0f, -20.0f));
    engine::GameObject& weapon = *h.Weapon;
    engine::Transform& hand = Bone(h, FigureBone::HandR);
    EXPECT_TRUE(weapon.transform().IsChildOf(hand));
    // The weapon hangs from the hand before it is picked up and is merely inactive, so arming the
    // human means showing it, not attaching it.
    EXPECT_FALSE(weapon.activeSelf());
    frames(10);
    EXPECT_TRUE(Playing(*h.animator, "Upper Body", "Empty"));

    // Armed as a pickup arms it: shown, held, and it stays in the hand while walking.
    h.IsAttack = true;
    weapon.SetActive(true);
    seconds(1.0f);
    EXPECT_TRUE(Playing(*h.animator, "Upper Body", "Armed"));
    // Half a second, checked on each frame because a weapon trailing behind the hand might be back
    // in place by the end. ASSERT stops at the first bad frame instead of reporting up to 32.
    for (int i = 0; i < 32; ++i) {
        frames();
        ASSERT_LT(engine::Distance(weapon.transform().position(), hand.position()), 0.15f);
    }

    // The shot: "Fire" on the upper body, the barrel brought up to point where the human faces.
    Nextbot& target = Spawn<Nextbot>(content::NextbotPrefab(), Vector3(-20.0f, 0.0f, -10.0f));
    target.roleState = RoleState::Tutorial;
    // Gives the target's death a handler, as in a timed match, in case the shot kills it.
    AppendMatchRevival(target);
    h.Tager = target.gameObject();
    Enter(h, RoleState::Attack);
    frames();
    EXPECT_TRUE(Playing(*h.animator, "Upper Body", "Fire"));
    frames(6);  // about 0.1 s: at the shoulder
    const Vector3 barrel = weapon.transform().forward();
    // For unit vectors a dot product above 0.9 means within about 26 degrees of the facing; the
    // next line keeps the barrel within about 17 degrees of level.
    EXPECT_GT(engine::Dot(barrel, h.transform().forward()), 0.9f);
    EXPECT_LT(std::abs(barrel.y), 0.3f);
    seconds(1.0f);
    EXPECT_TRUE(Playing(*h.animator, "Upper Body", "Armed")) << "back to holding it";
}

TEST_F(FigureTest, AnAllyStrikesWhileItsAttackIsSet) {
    LoadArena();
    Allies& ally = SpawnStandingAlly(Vector3(-20.0f, 0.0f, -20.0f));
    frames(4);
    EXPECT_TRUE(Playing(*ally.animator, "Upper Body", "Empty"));
    // Set by hand because a standing ally does not fight, which tests the animator apart from the
    // ally's own decisions.
    ally.animator->SetBool("Attack", true);
    frames(10);  // past the cross-fade
    EXPECT_TRUE(Playing(*ally.animator, "Upper Body", "Strike"));
    float least = 180.0f, most = -180.0f;
    // 40 frames are 0.625 s of the strike; the arm's least and most turn show the swing even if it
    // begins and ends in the same pose.
    for (int i = 0; i < 40; ++i) {
        frames();
        least = std::min(least, TurnX(Bone(ally, FigureBone::ArmR)));
        most = std::max(most, TurnX(Bone(ally, FigureBone::ArmR)));
    }
    EXPECT_GT(most - least, 45.0f) << "the fist goes out and back";
    ally.animator->SetBool("Attack", false);
    frames(20);
    EXPECT_TRUE(Playing(*ally.animator, "Upper Body", "Empty"));
}

TEST_F(FigureTest, AFrameOfTheFigureAllocatesNothing) {
    LoadArena();
    Humman& h = SpawnHumman(Vector3(-20.0f, 0.0f, -20.0f));
    h.IsAttack = true;
    h.Weapon->SetActive(true);
    seconds(1.0f);  // walking and armed: every state has been entered once
    auto& feed = *h.GetComponent<LocomotionFeed>();
    engine::Animator& animator = *h.animator;
    // Played before the counter is created, so whatever starting the state costs is left out and
    // only running it is measured.
    animator.Play("Fire");
    CountAllocations count;
    for (int i = 0; i < 60; ++i) {
        // The two are called directly instead of stepping the world, so that allocations of other
        // systems do not enter the count.
        feed.Update();
        animator.Advance(kDt);
    }
    EXPECT_EQ(count.count(), 0u);
}

// The limp body just left by one who stood with its feet at `feet` on the arena's floor (y = 0),
// facing +x: its figure starts where the actor stood, "Death" plays, then the jointed body falls
// to the floor and is gone after its lifetime.
void FigureTest::ExpectJointedFall(const char* name, float feet, float root) {
    auto* limp = engine::FindObjectOfType<LimpBody>();
    ASSERT_NE(limp, nullptr);
    EXPECT_EQ(limp->gameObject().name(), name);
    const int bodiesBefore = physics().rigidbodyCount();
    const int trianglesBefore = sceneTriangles();
    engine::Transform& limpRoot = limp->transform();
    EXPECT_NEAR(limpRoot.position().y, feet + root, 1e-4f);
    const engine::Transform* hipsBone = content::FindFigureBone(limpRoot, FigureBone::Hips);
    ASSERT_NE(hipsBone, nullptr);
    EXPECT_NEAR(hipsBone->position().y, feet + content::kFigureHipsHeight, 0.05f)
        << "the hips where the actor's were, with no drop to the floor";
    EXPECT_GT(engine::Dot(limp->figure->forward(), Vector3(1.0f, 0.0f, 0.0f)), 0.99f)
        << "facing as the actor faced";

    // First the death clip, with no body in the simulation yet.
    frames();
    engine::Animator& animator = *limp->animator;
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Death"));
    EXPECT_FALSE(limp->limp());
    EXPECT_EQ(physics().liveConstraintCount(), 0);
    EXPECT_EQ(sceneTriangles(), trianglesBefore) << "the dying figure is no static geometry";
    seconds(content::kDeathSeconds);
    ASSERT_TRUE(limp->limp());
    EXPECT_FALSE(animator.enabled());
    const int parts = int(limp->parts.size());
    EXPECT_EQ(parts, 11);
    EXPECT_EQ(physics().rigidbodyCount(), bodiesBefore + parts);

    // Then physics: every part falls to the floor and stays joined to its neighbour.
    std::vector<engine::Joint*> joints;
    for (auto& part : limp->parts)
        if (auto* j = part->GetComponent<engine::Joint>()) joints.push_back(j);
    ASSERT_EQ(int(joints.size()), parts - 1);
    frames();
    EXPECT_EQ(physics().liveConstraintCount(), parts - 1);
    engine::Rigidbody& hips = *limp->parts[0];
    const float hipsStart = hips.transform().position().y;
    float widest = 0.0f, lowest = 10.0f;
    for (int i = 0; i < 64 * 3; ++i) {
        frames();
        for (const engine::Joint* j : joints)
            widest =
                std::max(widest, engine::Distance(j->worldAnchor(), j->connectedWorldAnchor()));
        for (auto& part : limp->parts) lowest = std::min(lowest, part->transform().position().y);
    }
    EXPECT_LT(hips.transform().position().y, hipsStart - 0.4f) << "fell under gravity";
    EXPECT_LT(hips.transform().position().y, 0.4f) << "lies on the floor";
    EXPECT_GT(lowest, -0.05f) << "nothing fell through the floor";
    EXPECT_LT(widest, 0.1f) << "joined parts pulled apart";
    EXPECT_EQ(sceneTriangles(), trianglesBefore) << "the fallen are no static geometry";

    // Gone after its lifetime, its bodies and constraints with it.
    seconds(content::kRagdollLifetime);
    EXPECT_EQ(engine::FindObjectOfType<LimpBody>(), nullptr);
    EXPECT_EQ(physics().liveConstraintCount(), 0);
    EXPECT_EQ(physics().jointCount(), 0);
    EXPECT_EQ(physics().rigidbodyCount(), bodiesBefore);
}

// The colour of the limp body's shirt (its spine).
engine::Color ShirtOf(const LimpBody& limp) {
    const engine::Transform* spine = content::FindFigureBone(limp.transform(), FigureBone::Spine);
    if (!spine) return {};
    return spine->gameObject().GetComponent<engine::MeshRenderer>()->sharedMaterial()->color();
}

TEST_F(FigureTest, DeathPlaysThenTheJointedBodyFallsAndIsCleanedUp) {
    LoadArena();
    Humman& h = SpawnHumman(Vector3(-20.0f, 0.0f, -20.0f));
    seconds(1.0f);
    h.transform().set_rotation(engine::Euler(0.0f, 90.0f, 0.0f));
    const float feet = h.transform().position().y;
    Enter(h, RoleState::Dead);
    ExpectJointedFall("HummanRagdoll", feet, Humman::kDeathEffectHeight);
}

// The player falls as the same jointed figure, in its own green, left at the player's position.
TEST_F(FigureTest, ThePlayersDeathLeavesTheJointedFigureInItsColours) {
    LoadArena();
    engine::GameObject& body =
        engine::Instantiate(content::PlayerBodyPrefab(PlayerEnum::Hunman),
                            Vector3(-20.0f, 0.0f, -20.0f), engine::QuaternionIdentity());
    seconds(0.5f);
    body.transform().set_rotation(engine::Euler(0.0f, 90.0f, 0.0f));
    const float feet = body.transform().position().y;
    body.GetComponent<Player>()->PlayerDead();
    const auto* limp = engine::FindObjectOfType<LimpBody>();
    ASSERT_NE(limp, nullptr);
    const engine::Color shirt = ShirtOf(*limp);
    EXPECT_NEAR(shirt.r, 0.3f, 1e-3f);
    EXPECT_NEAR(shirt.g, 0.7f, 1e-3f) << "the player's body wears its own green";
    EXPECT_NEAR(shirt.b, 0.3f, 1e-3f);
    ExpectJointedFall("PlayerRoll", feet, 0.0f);
}

TEST_F(FigureTest, ThePlayerWalksThroughTheFallen) {
    LoadArena();
    engine::GameObject& playerBody =
        engine::Instantiate(content::PlayerBodyPrefab(PlayerEnum::Hunman),
                            Vector3(-20.0f, 0.0f, -24.0f), engine::QuaternionIdentity());
    auto& controller = *playerBody.GetComponent<engine::CharacterController>();
    Humman& h = SpawnHumman(Vector3(-20.0f, 0.0f, -20.0f));
    frames();
    Enter(h, RoleState::Dead);
    // Takes the living human out of the way, so that only the fallen figure lies in the player's
    // path.
    h.agent->Warp(Vector3(10.0f, 0.0f, 10.0f));  // revived elsewhere
    seconds(2.0f);
    ASSERT_TRUE(engine::FindObjectOfType<LimpBody>()->limp());
    const float startZ = playerBody.transform().position().z;
    for (int i = 0; i < 64; ++i) {
        // Each move is 8/64 = 0.125 units, so 64 of them make 8 and carry the player from about z
        // = -24 to -16, across the place at -20 where the human fell.
        controller.Move(Vector3(0.0f, 0.0f, 8.0f * kDt));
        frames();
    }
    EXPECT_NEAR(playerBody.transform().position().z, startZ + 8.0f, 0.2f)
        << "the limp body did not block the controller";
}

TEST_F(FigureTest, AnAllyLeavesItsLimpBodyWhenItsControllerRemovesIt) {
    LoadArena();
    Allies& ally = SpawnStandingAlly(Vector3(-20.0f, 0.0f, -20.0f));
    engine::GameObject& allyObject = ally.gameObject();
    // Destroys the ally from within its own death notice, so the limp body has to exist apart from
    // the ally's object to be found afterwards.
    ally.CallReviveNextBot += [](AI& dead) { engine::Destroy(&dead.gameObject()); };
    frames();
    // The whole fatal amount in one call, so the ally dies at once.
    ally.GetHit(Allies::kHitsToKill);
    frames();
    EXPECT_FALSE(engine::FindObjectOfType<Allies>());
    (void)allyObject;
    auto* limp = engine::FindObjectOfType<LimpBody>();
    ASSERT_NE(limp, nullptr);
    EXPECT_EQ(limp->gameObject().name(), "AlliesRagdoll");
    seconds(1.0f);
    EXPECT_TRUE(limp->limp());
    // The second just stepped holds both the death clip and the start of the fall, so the bound is
    // looser than the 0.4 used after three seconds of falling.
    EXPECT_LT(limp->parts[0]->transform().position().y, 0.6f);
}

}  // namespace
}  // namespace nba::testing
