/*
 * Drives a nextbot through its states, from waiting through patrol, chase and attack to death, by
 * stepping game time and reading its public fields after chosen frames. Each test loads the arena
 * before it spawns anything, then either lets the nextbot act by itself or sets its position,
 * target or state by hand to isolate one rule. A target is a pair of links, since the nextbot's
 * Tager names its prey and the prey's Tager can name the nextbot, so several tests check both
 * ends. Kills and revivals are counted outside the nextbot, in the manager and in the fixture's
 * `revivals`.
 */
#include <gtest/gtest.h>

#include "actor_fixture.h"
#include "content/lifetime.h"
#include "platform/anim/animator.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/box_collider.h"

namespace nba::testing {
namespace {

using engine::Vector3;

class NextbotTest : public ActorFixture {};

TEST_F(NextbotTest, ActivatesExactlyFiveSecondsAfterCreationThenPatrols) {
    LoadArena();
    Nextbot& n = SpawnNextbot(Vector3(0.0f, 0.0f, 0.0f));
    const float created = n.GameStartTime;
    EXPECT_FALSE(n.IsAttack);

    // Stops one frame short of the five seconds, so the next single frame has to be the one that
    // activates. The exact float comparison below works because a frame is 1/64 s, which binary
    // floats add up without rounding at these sizes.
    stepUntilJustBefore(created + 5.0f);
    EXPECT_EQ(n.roleState, RoleState::None);
    EXPECT_FALSE(n.IsAttack);

    frames();
    ASSERT_EQ(now() - created, 5.0f);
    EXPECT_EQ(n.roleState, RoleState::Idle);
    EXPECT_TRUE(n.IsAttack);

    // Idle lasts a single frame: activation and the first waypoint fall in consecutive updates,
    // not in the same one.
    frames();
    EXPECT_EQ(n.roleState, RoleState::Walk);
    ASSERT_TRUE(n.NextPos);
    EXPECT_TRUE(n.agent->hasPath() || n.agent->pathPending());
}

TEST_F(NextbotTest, PatrolPicksANewWaypointOnArrival) {
    LoadArena();
    Nextbot& n = SpawnActiveNextbot(Vector3(0.0f, 0.0f, 0.0f));
    frames(2);
    ASSERT_EQ(n.roleState, RoleState::Walk);
    ASSERT_TRUE(n.agent->isOnNavMesh());
    int picked = 0;
    engine::GameObject* last = n.NextPos.get();
    float closest = 1e9f;
    // 64 frames make one second, so the loop allows 40 s of walking and ends early at the second
    // pick.
    for (int i = 0; i < 64 * 40 && picked < 2; ++i) {
        frames();
        closest = std::min(closest, Distance(n, n.NextPos->transform()));
        if (n.NextPos.get() != last) {
            // A new pick only happens at the old waypoint.
            EXPECT_LE(closest, Nextbot::kWaypointReached);
            last = n.NextPos.get();
            // Starts the minimum afresh for the next leg; otherwise the distance reached at the
            // old waypoint would satisfy the check at the next pick as well.
            closest = 1e9f;
            ++picked;
        }
    }
    EXPECT_EQ(picked, 2) << "the nextbot walked to two waypoints in 40 s";
}

TEST_F(NextbotTest, ChasesWhatEntersItsTriggerThenGivesUpAndPatrols) {
    LoadArena();
    Nextbot& n = SpawnActiveNextbot(Vector3(0.0f, 0.0f, 0.0f));
    // 25 m away the human is outside the trigger, so the patrol starts without a target.
    Humman& h = Spawn<Humman>(content::HummanPrefab(), Vector3(0.0f, 0.0f, 25.0f));
    frames(2);
    ASSERT_EQ(n.roleState, RoleState::Walk);
    EXPECT_FALSE(n.Tager);

    h.transform().set_position(n.transform().position() + Vector3(6.0f, 0.0f, 0.0f));
    frames(3);
    ASSERT_EQ(n.Tager.get(), &h.gameObject());
    EXPECT_EQ(h.Tager.get(), &n.gameObject());
    EXPECT_EQ(n.roleState, RoleState::Sick);
    const float before = Distance(n, h);
    seconds(0.5f);
    EXPECT_LT(Distance(n, h), before) << "the chase closes in";

    // 22 m is past the 20 m give-up distance. One frame has to clear the links on both sides and
    // put the nextbot back on patrol with a waypoint.
    h.transform().set_position(n.transform().position() + Vector3(0.0f, 0.0f, 22.0f));
    frames();
    EXPECT_FALSE(n.Tager);
    EXPECT_FALSE(h.Tager);
    EXPECT_EQ(n.roleState, RoleState::Walk);
    EXPECT_TRUE(n.NextPos);
}

TEST_F(NextbotTest, ATargetGainedBesideTheWaypointCostsOneFrame) {
    LoadArena();
    Nextbot& n = SpawnActiveNextbot(Vector3(0.0f, 0.0f, 0.0f));
    Allies& target = SpawnStandingAlly(Vector3(0.0f, 0.0f, 15.0f));
    frames(2);
    ASSERT_EQ(n.roleState, RoleState::Walk);
    // Position and target are both changed between two frames, so a single update sees the arrival
    // and the new target together.
    n.transform().set_position(n.NextPos->transform().position());
    n.Tager = target.gameObject();
    frames();
    // Sick, then Walk again within the frame: a new waypoint, the target kept.
    EXPECT_EQ(n.roleState, RoleState::Walk);
    EXPECT_EQ(n.Tager.get(), &target.gameObject());
    frames();
    EXPECT_EQ(n.roleState, RoleState::Sick);
}

TEST_F(NextbotTest, ACaughtHumanDiesByTouchAndIsBackAtOnce) {
    LoadArena();
    SpawnActiveNextbot(Vector3(0.0f, 0.0f, 0.0f));
    Humman& h = SpawnHumman(Vector3(5.0f, 0.0f, 5.0f));
    AppendMatchRevival(h);
    h.roleState = RoleState::Tutorial;  // a human that does not run
    // Changing the state by hand leaves the agent's current path alone, so it is dropped here to
    // keep the human standing.
    h.agent->ResetPath();
    for (int i = 0; i < 64 * 10 && revivals == 0; ++i) frames();
    EXPECT_EQ(revivals, 1) << "the chase ended in a touch of the dangerous body";
    EXPECT_TRUE(h.IsDead);
    EXPECT_EQ(manager().CurrKill, 0) << "a nextbot's kill is not the player's";
}

TEST_F(NextbotTest, GiveUpDistanceIncludesTwentyMetres) {
    // The limit itself counts as too far: at 20.0 m the target is dropped, at 19.99 m it is kept.
    struct Case {
        float distance;
        bool kept;
    };
    for (const Case c : {Case{20.0f, false}, Case{19.99f, true}}) {
        SCOPED_TRACE(c.distance);
        LoadArena();
        Nextbot& n = SpawnActiveNextbot(Vector3(0.0f, 0.0f, 0.0f));
        Allies& target = SpawnStandingAlly(Vector3(0.0f, 0.0f, 5.0f));
        frames(2);
        const Vector3 from(0.0f, 0.0f, 0.0f);
        // The two frames above let the patrol move the nextbot, so both bodies are placed again to
        // make the distance exactly the case's.
        n.transform().set_position(from);
        target.transform().set_position(from + Vector3(c.distance, 0.0f, 0.0f));
        n.Tager = target.gameObject();
        // The back link is set by hand too, so that the test can see giving up clear it.
        target.Tager = n.gameObject();
        Enter(n, RoleState::Sick);
        frames();
        EXPECT_EQ(bool(n.Tager), c.kept);
        EXPECT_EQ(bool(target.Tager), c.kept);
        EXPECT_EQ(n.roleState, c.kept ? RoleState::Sick : RoleState::Walk);
        if (c.kept) {
            // Faced: the target lies straight ahead.
            EXPECT_GT(engine::Dot(n.transform().forward(), Vector3(1.0f, 0.0f, 0.0f)), 0.99f);
        }
    }
}

TEST_F(NextbotTest, DropsADeadTargetOnTheNextFrame) {
    LoadArena();
    Nextbot& n = SpawnActiveNextbot(Vector3(0.0f, 0.0f, 0.0f));
    // 8 m is well within the give-up distance, so only the target's death can explain the drop.
    Allies& target = SpawnStandingAlly(Vector3(0.0f, 0.0f, 8.0f));
    frames(2);
    n.Tager = target.gameObject();
    Enter(n, RoleState::Sick);
    frames();
    ASSERT_EQ(n.roleState, RoleState::Sick);
    target.IsDead = true;
    frames();
    EXPECT_FALSE(n.Tager);
    EXPECT_EQ(n.roleState, RoleState::Walk);
}

TEST_F(NextbotTest, AHeldTargetIgnoresEveryOtherEntry) {
    LoadArena();
    Nextbot& n = SpawnNextbot(Vector3(0.0f, 0.0f, 0.0f));  // inactive: still takes a target
    Humman& first = Spawn<Humman>(content::HummanPrefab(), Vector3(5.0f, 0.0f, 0.0f));
    frames(3);
    ASSERT_EQ(n.Tager.get(), &first.gameObject());
    // The second human stands as near as the first, on the opposite side, so distance gives no
    // reason to prefer either.
    Humman& second = Spawn<Humman>(content::HummanPrefab(), Vector3(-5.0f, 0.0f, 0.0f));
    frames(3);
    EXPECT_EQ(n.Tager.get(), &first.gameObject());
    EXPECT_FALSE(second.Tager);
    EXPECT_EQ(n.roleState, RoleState::None);
}

TEST_F(NextbotTest, HitsKillOnTheThirdAndCountOneKill) {
    struct Case {
        const char* name;
        std::vector<int> hits;
    };
    for (const Case& c : {Case{"three single hits", {1, 1, 1}}, Case{"one blast", {3}}}) {
        SCOPED_TRACE(c.name);
        LoadArena();
        Nextbot& n = SpawnActiveNextbot(Vector3(0.0f, 0.0f, 0.0f));
        AppendMatchRevival(n);
        // The fixture's counter runs on through both cases, so each one starts it from zero.
        revivals = 0;
        frames(2);
        const int effects = int(engine::FindObjectsOfType<content::Lifetime>().size());
        // Deals every hit but the last: two for {1, 1, 1}, which must not kill yet, and none for
        // {3}, where the single blast does it all.
        for (size_t i = 0; i + 1 < c.hits.size(); ++i) n.GetHit(c.hits[i]);
        EXPECT_EQ(manager().CurrKill, 0);
        EXPECT_EQ(revivals, 0);
        n.GetHit(c.hits.back());
        EXPECT_EQ(manager().CurrKill, 1);
        EXPECT_EQ(revivals, 1);
        EXPECT_EQ(n.CurrDamg, 0);
        // Revived inside Dead(): it leaves the call dead in name, waiting and harmless.
        EXPECT_TRUE(n.IsDead);
        EXPECT_EQ(n.roleState, RoleState::None);
        EXPECT_FALSE(n.IsAttack);
        EXPECT_FALSE(n.Tager);
        EXPECT_EQ(int(engine::FindObjectsOfType<content::Lifetime>().size()), effects + 1);
        manager().CurrKill = 0;
    }
}

TEST_F(NextbotTest, WithoutAReviverADeadNextbotStaysDead) {
    LoadArena();
    Nextbot& n = SpawnActiveNextbot(Vector3(0.0f, 0.0f, 0.0f));
    frames(2);
    n.GetHit(3);
    // Six seconds outlast the five-second start delay, which shows that the activation timer does
    // not wake a dead nextbot.
    seconds(6.0f);
    EXPECT_EQ(n.roleState, RoleState::Dead);
    EXPECT_TRUE(n.IsDead);
    EXPECT_FALSE(n.IsAttack);
}

TEST_F(NextbotTest, DeathEffectRemovesItself) {
    LoadArena();
    Nextbot& n = SpawnActiveNextbot(Vector3(0.0f, 0.0f, 0.0f));
    frames();
    n.Dead();
    frames();
    ASSERT_EQ(engine::FindObjectsOfType<content::Lifetime>().size(), 1u);
    seconds(content::kEffectLifetime + 0.1f);
    EXPECT_TRUE(engine::FindObjectsOfType<content::Lifetime>().empty());
}

TEST_F(NextbotTest, ChangeStateToWalkPicksAgain) {
    LoadArena();
    Nextbot& n = SpawnActiveNextbot(Vector3(0.0f, 0.0f, 0.0f));
    frames(2);
    ASSERT_EQ(n.roleState, RoleState::Walk);
    std::set<engine::GameObject*> picks;
    for (int i = 0; i < 30; ++i) {
        n.ChangeState(RoleState::Walk);
        picks.insert(n.NextPos.get());
    }
    // Entering Walk while already walking picks again. Repeats among the thirty picks are fine, as
    // two different waypoints are enough.
    EXPECT_GT(picks.size(), 1u);
}

TEST_F(NextbotTest, StrikesAtThreeMetresEveryFourSeconds) {
    struct Case {
        float distance;
        bool strikes;
    };
    // Reach includes its limit: 3.0 m strikes, 3.01 m does not.
    for (const Case c : {Case{3.0f, true}, Case{3.01f, false}}) {
        SCOPED_TRACE(c.distance);
        LoadArena();
        Nextbot& n = Spawn<Nextbot>(content::NextbotPrefab(), Vector3(0.0f, 0.0f, 0.0f));
        Allies& target =
            SpawnStandingAlly(Vector3(0.0f, 0.0f, 0.0f) + Vector3(c.distance, 0.0f, 0.0f));
        int asked = 0;
        n.CallPickEnemy += [&](AI& ai) {
            ++asked;
            ai.Tager = target.gameObject();
        };
        // Entering Attack by hand skips the start delay, and asks for an enemy within the call
        // itself, before any frame runs.
        n.ChangeState(RoleState::Attack);
        EXPECT_EQ(asked, 1);
        EXPECT_TRUE(n.IsAttack);
        const float start = n.GameStartTime;
        stepUntilJustBefore(start + 4.0f);
        // Four seconds of fighting may have moved the bodies, so the distance is restored just
        // before the frame that decides the strike.
        n.transform().set_position(Vector3(0.0f, 0.0f, 0.0f));
        target.transform().set_position(Vector3(c.distance, 0.0f, 0.0f));
        EXPECT_EQ(target.CurrDamg, 0);
        frames();
        EXPECT_EQ(asked, 1) << "a nextbot with a target asks for none";
        if (!c.strikes) {
            EXPECT_EQ(target.CurrDamg, 0);
            // GameStartTime marks the start of the cooldown and moves only with a strike. Out of
            // reach it keeps its old value, while a hit sets it to start + 4, which puts the next
            // strike at start + 8.
            EXPECT_EQ(n.GameStartTime, start);
            continue;
        }
        EXPECT_EQ(target.CurrDamg, 1);
        EXPECT_EQ(n.GameStartTime, start + 4.0f);
        // The animator shows the Attack state one frame after the strike has done its damage.
        frames();
        EXPECT_TRUE(n.animator->GetCurrentAnimatorStateInfo(0).IsName("Attack"));

        // Within reach the whole time, the next strike waits for the cooldown.
        stepUntilJustBefore(start + 8.0f);
        EXPECT_EQ(target.CurrDamg, 1);
        frames();
        EXPECT_EQ(target.CurrDamg, 2);
    }
}

TEST_F(NextbotTest, FightingWithoutATargetAsksEveryFrame) {
    LoadArena();
    Nextbot& n = Spawn<Nextbot>(content::NextbotPrefab(), Vector3(0.0f, 0.0f, 0.0f));
    int asked = 0;
    n.CallPickEnemy += [&](AI&) { ++asked; };
    n.ChangeState(RoleState::Attack);
    frames(10);
    // One request comes from ChangeState and ten from the frames, because the handler never
    // supplies a target.
    EXPECT_EQ(asked, 11);
    EXPECT_FALSE(n.Tager);
}

TEST_F(NextbotTest, OffTheMeshItIsWarpedToTheNearestPointOfTheMesh) {
    // A walkable platform top opposite (in z) to where the nextbot floats, and the floor below.
    LoadArena(PlayerEnum::Hunman, [](engine::World& w) {
        engine::GameObject& block = w.CreateGameObject("Platform");
        block.transform().set_position(Vector3(4.0f, 3.0f, -7.0f));
        // Centred at height 3 and 6 m tall, the block has its top at y = 6, level with the
        // floating nextbot. Its nearest edge is at z = -5, 12 m away, while the floor is only 6 m
        // below.
        block.AddComponent<engine::BoxCollider>().set_size(Vector3(4.0f, 6.0f, 4.0f));
    });
    Nextbot& n = Spawn<Nextbot>(content::NextbotPrefab(), Vector3(4.0f, 6.0f, 7.0f));
    ASSERT_FALSE(n.agent->isOnNavMesh());
    frames();
    EXPECT_TRUE(n.agent->isOnNavMesh());
    // Straight down onto the floor, not across the map to (4, 5.99, -7).
    const Vector3 p = n.transform().position();
    EXPECT_NEAR(p.x, 4.0f, 0.1f);
    EXPECT_NEAR(p.z, 7.0f, 0.1f);
    EXPECT_NEAR(p.y, 0.0f, 0.25f);
}

TEST_F(NextbotTest, FarFromAnyMeshItWaitsWhereItIs) {
    LoadArena();
    Nextbot& n = Spawn<Nextbot>(content::NextbotPrefab(), Vector3(4.0f, 60.0f, 7.0f));
    // One frame is enough for the warp in the test above, so three without any movement show that
    // no mesh was in range and that the nextbot does not fall either.
    frames(3);
    EXPECT_FALSE(n.agent->isOnNavMesh());
    const Vector3 p = n.transform().position();
    EXPECT_NEAR(p.y, 60.0f, 1e-3f);
    EXPECT_NEAR(p.z, 7.0f, 1e-3f);
}

}  // namespace
}  // namespace nba::testing
