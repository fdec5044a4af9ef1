/*
 * Steps a human through simulated frames and checks how it walks, flees, shoots and dies. The
 * tests load an arena, place the actors, link the human to its pursuer through Tager or
 * NextPlayer, then advance time and read the resulting state. FleeTime marks the start of a flight
 * and is the base for the three-second shot. Deaths show up in counters: AppendMatchRevival has to
 * be called on the actor before it dies, or revivals stays at zero.
 */
#include <gtest/gtest.h>

#include "actor_fixture.h"
#include "content/lifetime.h"
#include "platform/anim/animator.h"
#include "platform/nav/nav_mesh_agent.h"

namespace nba::testing {
namespace {

using engine::Vector3;

// A flight's outcome depends on how far the waypoint is and on whether the pursuer moves. The
// helpers here fix both, so that a test can predict the frame in which something happens.
class HummanTest : public ActorFixture {
protected:
    // Replaces the map's waypoints with these, so a flight's length is known.
    void UseWaypoints(std::initializer_list<Vector3> points) {
        // Emptying the list first keeps the map's own waypoints from being picked. Their objects
        // stay in the world; they are just no longer listed.
        level().MovePos.clear();
        for (const Vector3& p : points) {
            engine::GameObject& go = world().CreateGameObject("Waypoint");
            go.transform().set_position(p);
            level().MovePos.push_back(go.transform());
        }
    }
    // A nextbot that stands where it is put, in the frozen Tutorial state.
    Nextbot& StandingNextbot(const Vector3& at, bool dangerous) {
        Nextbot& n = Spawn<Nextbot>(content::NextbotPrefab(), at);
        // The state is assigned directly, not through ChangeState, so the nextbot is held from the
        // moment it is placed and does not wake up or chase.
        n.roleState = RoleState::Tutorial;
        n.IsAttack = dangerous;
        return n;
    }
    // Both parts are set together because a human spawns with the flag and the weapon object off,
    // and dying turns both off again.
    static void Arm(Humman& h) {
        h.IsAttack = true;
        h.Weapon->SetActive(true);
    }
};

TEST_F(HummanTest, SpawnsUnarmedAndWalksSlowly) {
    LoadArena();
    Humman& h = SpawnHumman(Vector3(-20.0f, 0.0f, -20.0f));
    EXPECT_EQ(h.roleState, RoleState::Walk);
    EXPECT_FALSE(h.IsAttack);
    EXPECT_FALSE(h.Weapon->activeSelf());
    EXPECT_EQ(h.agent->speed(), Humman::kWalkSpeed);
    EXPECT_EQ(h.animator->speed(), Humman::kWalkAnimationSpeed);
    ASSERT_TRUE(h.NextPos);
    const float before = Distance(h, h.NextPos->transform());
    seconds(1.0f);
    // The waypoint is not fixed here, so the human may start close to it, arrive within the second
    // and pick another. The distance has to shrink only when the walk began more than 4 m away.
    if (before > 4.0f) {
        EXPECT_LT(Distance(h, h.NextPos->transform()), before);
    }
}

TEST_F(HummanTest, UnarmedHumanFleesForeverAndNeverShoots) {
    LoadArena();
    // Out of the way of every flight, and harmless, so that only the flights are seen.
    Nextbot& pursuer = StandingNextbot(Vector3(0.0f, 0.0f, 28.0f), false);
    Humman& h = SpawnHumman(Vector3(-20.0f, 0.0f, -18.0f));
    h.Tager = pursuer.gameObject();
    int flights = 0;
    // A flight is recognised by its start time, so a changed FleeTime means a new one. No game
    // time is negative, so the first flight is counted too.
    float lastFlee = -1.0f;
    // A second is 64 frames, which makes this 2560 frames or 40 s.
    for (int i = 0; i < 64 * 40; ++i) {
        frames();
        ASSERT_NE(h.roleState, RoleState::Attack);
        if (h.roleState == RoleState::Flee && h.FleeTime != lastFlee) {
            lastFlee = h.FleeTime;
            ++flights;
            EXPECT_EQ(h.agent->speed(), Humman::kFleeSpeed);
        }
    }
    EXPECT_GE(flights, 2) << "re-flees at each waypoint it reaches";
    EXPECT_FALSE(pursuer.IsDead);
}

TEST_F(HummanTest, ArmedHumanShootsItsPursuerThreeSecondsIntoAFlight) {
    LoadArena();
    // The single waypoint is about 56.6 m away in a straight line (40 m along x and 40 m along z),
    // so the human is still on its way when three seconds are up.
    UseWaypoints({Vector3(20.0f, 0.0f, 20.0f)});
    Nextbot& pursuer = StandingNextbot(Vector3(-25.0f, 0.0f, -10.0f), true);
    AppendMatchRevival(pursuer);
    Humman& h = SpawnHumman(Vector3(-20.0f, 0.0f, -20.0f));
    Arm(h);
    h.Tager = pursuer.gameObject();
    frames();
    ASSERT_EQ(h.roleState, RoleState::Flee);
    // The flight starts within the first frame, so its start time can be read here and used as the
    // base for the deadline.
    const float fled = h.FleeTime;
    const int effects = int(engine::FindObjectsOfType<content::Lifetime>().size());

    // Stops one frame short of the deadline, so the next single step lands on it. The checks on
    // either side show that the shot is neither early nor late.
    stepUntilJustBefore(fled + 3.0f);
    EXPECT_EQ(h.roleState, RoleState::Flee);
    EXPECT_EQ(revivals, 0);
    frames();
    EXPECT_EQ(revivals, 1) << "the pursuer was shot dead and revived";
    EXPECT_EQ(pursuer.roleState, RoleState::None);
    EXPECT_FALSE(h.Tager);
    EXPECT_EQ(h.roleState, RoleState::Walk);
    EXPECT_EQ(manager().CurrKill, 0) << "a human's shot is not the player's kill";
    // One effect for the shot, one for the nextbot's death.
    EXPECT_EQ(int(engine::FindObjectsOfType<content::Lifetime>().size()), effects + 2);
    // The animator gets one more step to reach the firing state, which plays on a layer of its
    // own.
    frames();
    EXPECT_TRUE(h.animator->GetCurrentAnimatorStateInfo(h.animator->GetLayerIndex("Upper Body"))
                    .IsName("Fire"));
}

TEST_F(HummanTest, ArrivingBeforeThreeSecondsStartsAFreshFlight) {
    LoadArena();
    UseWaypoints({Vector3(-20.0f, 0.0f, -16.0f)});
    Nextbot& pursuer = StandingNextbot(Vector3(0.0f, 0.0f, 0.0f), true);
    AppendMatchRevival(pursuer);
    Humman& h = SpawnHumman(Vector3(-20.0f, 0.0f, -20.0f));
    Arm(h);
    h.Tager = pursuer.gameObject();
    frames();
    const float first = h.FleeTime;
    // 4 m at flight speed: there well before 3 s, then walking and fleeing again every frame.
    seconds(5.0f);
    EXPECT_EQ(revivals, 0);
    // Had the first flight gone on, FleeTime would still equal first. A value more than 3 s later
    // shows that each arrival restarted the clock, which is why no shot was fired in five seconds.
    EXPECT_GT(h.FleeTime, first + 3.0f);
    EXPECT_TRUE(h.Tager);

    // A long flight ends in the shot, 3 s after it began.
    UseWaypoints({Vector3(20.0f, 0.0f, 20.0f)});
    // These frames let the human finish with the old waypoint and set off for the new one before
    // the start time is read.
    frames(2);
    ASSERT_EQ(h.roleState, RoleState::Flee);
    const float longFlight = h.FleeTime;
    stepUntilJustBefore(longFlight + 3.0f);
    EXPECT_EQ(revivals, 0);
    frames();
    EXPECT_EQ(revivals, 1);
}

TEST_F(HummanTest, InNextbotModeAnArmedHumanShootsThePlayersBody) {
    LoadArena(PlayerEnum::Nextbots);
    const Vector3 stand(-20.0f, 0.0f, -20.0f);
    // The waypoint is the spot where the human already stands, so it has arrived from the start.
    // With the body 8 m away it must still hold its flight for the full three seconds.
    UseWaypoints({stand});
    Player& body = Spawn<Player>(content::PlayerBodyPrefab(PlayerEnum::Nextbots),
                                 stand + Vector3(8.0f, 0.0f, 0.0f));
    Humman& h = SpawnHumman(stand);
    // In this mode the human is tied to the player through NextPlayer; Tager is left unset.
    h.NextPlayer = body;
    Arm(h);
    frames();
    ASSERT_EQ(h.roleState, RoleState::Flee);
    const float fled = h.FleeTime;
    stepUntilJustBefore(fled + 3.0f);
    EXPECT_FALSE(body.IsDead);
    EXPECT_EQ(h.roleState, RoleState::Flee) << "stays in its flight while the body is near";
    frames();
    // The shot has to run the player's own death: the message is logged, the body is switched off
    // and the native side is told once.
    EXPECT_TRUE(logged(engine::LogType::Message, "被AI击中"));
    EXPECT_TRUE(body.IsDead);
    EXPECT_FALSE(body.gameObject().activeSelf());
    EXPECT_EQ(native().CountOf("ShowDie"), 1);
    EXPECT_EQ(h.roleState, RoleState::Walk);
}

TEST_F(HummanTest, TouchingADangerousBodyKills) {
    struct Case {
        const char* name;
        bool playersBody;  // the player's nextbot ("PlyaerHitZone"), else a nextbot's "HitZone"
        bool dangerous;
    };
    const Case cases[] = {
        {"dangerous nextbot", false, true},
        {"nextbot waiting after revival", false, false},
        {"dangerous player's nextbot", true, true},
        {"harmless player's nextbot", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The mode follows the toucher, because the player has a nextbot body only in the nextbot
        // mode.
        LoadArena(c.playersBody ? PlayerEnum::Nextbots : PlayerEnum::Hunman);
        Humman& h = SpawnHumman(Vector3(-20.0f, 0.0f, 0.0f));
        h.roleState = RoleState::Tutorial;  // stands still
        Arm(h);
        AppendMatchRevival(h);
        // The counter belongs to the fixture, so it is zeroed to keep one case's revival out of
        // the next.
        revivals = 0;
        AI* toucher = nullptr;
        if (c.playersBody) {
            toucher = &Spawn<Player>(content::PlayerBodyPrefab(PlayerEnum::Nextbots),
                                     Vector3(0.0f, 0.0f, 0.0f));
        } else {
            toucher = &StandingNextbot(Vector3(0.0f, 0.0f, 0.0f), false);
        }
        // Set here for both kinds of toucher, which overrides the false passed to StandingNextbot.
        toucher->IsAttack = c.dangerous;
        // The toucher starts 20 m away, so the effects are counted before there is any contact.
        frames(2);
        const int effects = int(engine::FindObjectsOfType<content::Lifetime>().size());
        // Half a metre apart the two bodies overlap, and the frames that follow let the physics
        // report the touch.
        toucher->transform().set_position(h.transform().position() + Vector3(0.5f, 0.0f, 0.0f));
        frames(3);
        EXPECT_EQ(revivals, c.dangerous ? 1 : 0);
        EXPECT_EQ(h.IsDead, c.dangerous);
        // A kill is credited in one of the four cases, the dangerous body that is the player's
        // own. Another nextbot's kill leaves the count at zero.
        EXPECT_EQ(manager().CurrKill, c.dangerous && c.playersBody ? 1 : 0);
        if (c.dangerous) {
            EXPECT_FALSE(h.IsAttack) << "disarmed";
            EXPECT_FALSE(h.Weapon->activeSelf());
            // Revived into a walk (and off again if the toucher hunts it).
            EXPECT_TRUE(h.roleState == RoleState::Walk || h.roleState == RoleState::Flee);
            EXPECT_EQ(int(engine::FindObjectsOfType<content::Lifetime>().size()), effects + 2)
                << "ragdoll and effect";
        } else {
            EXPECT_TRUE(h.IsAttack);
        }
    }
}

TEST_F(HummanTest, HitsDoNothingToAHuman) {
    LoadArena();
    Humman& h = SpawnHumman(Vector3(-20.0f, 0.0f, -20.0f));
    // Five points are more than the three that kill a nextbot. Neither they nor a direct call to
    // Dead() may change a human's damage, flag or state.
    h.GetHit(5);
    h.Dead();
    EXPECT_EQ(h.CurrDamg, 0);
    EXPECT_FALSE(h.IsDead);
    EXPECT_EQ(h.roleState, RoleState::Walk);
}

}  // namespace
}  // namespace nba::testing
