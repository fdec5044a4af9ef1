/*
 * Checks how an ally asks for an enemy, closes in, strikes and dies, using nextbots on the test
 * map as targets. Where a test needs a controller, it appends its own handlers to CallPickEnemy
 * and CallReviveNextBot.
 */
#include <gtest/gtest.h>

#include "actor_fixture.h"
#include "platform/anim/animator.h"

namespace nba::testing {
namespace {

using engine::Vector3;

class AlliesTest : public ActorFixture {};

TEST_F(AlliesTest, StrikesEveryFiveSecondsAndKillsOnTheThird) {
    LoadArena();
    Nextbot& target = Spawn<Nextbot>(content::NextbotPrefab(), Vector3(3.0f, 0.0f, 0.0f));
    target.ChangeState(RoleState::SandboxNone);
    int removed = 0;
    target.CallReviveNextBot += [&](AI& dead) {
        ++removed;
        engine::Destroy(&dead.gameObject());
    };
    Allies& ally = Spawn<Allies>(content::AlliesPrefab(), Vector3(0.0f, 0.0f, 0.0f));
    ally.CallPickEnemy += [&](AI& ai) {
        // After the kill `target` refers to a destroyed object, so the handler stops offering it
        // and the ally's Tager can end up empty.
        if (!removed) ai.Tager = target.gameObject();
    };
    ally.ChangeState(RoleState::Attack);
    ASSERT_TRUE(ally.Tager);

    // GameStartTime starts at 0: the first strike comes at the engine's fifth second.
    for (int strike = 1; strike <= 3; ++strike) {
        SCOPED_TRACE(strike);
        // Strikes fall due at 5, 10 and 15 s. Stepping first stops at 4.984375 s with no strike
        // counted; one more frame reaches 5 s exactly.
        const float due = 5.0f * float(strike);
        stepUntilJustBefore(due);
        EXPECT_EQ(target.CurrDamg, strike - 1);
        frames();
        // The third strike destroys the target, so its counter is read only after the first two.
        if (strike < 3) {
            EXPECT_EQ(target.CurrDamg, strike);
            EXPECT_TRUE(ally.animator->GetBool("Attack"));
        }
    }
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(manager().CurrKill, 1) << "an ally's strikes count like any hit";
    frames(2);
    EXPECT_FALSE(ally.Tager);
}

TEST_F(AlliesTest, ApproachesATargetOutOfReach) {
    LoadArena();
    Nextbot& target = Spawn<Nextbot>(content::NextbotPrefab(), Vector3(0.0f, 0.0f, 12.0f));
    target.ChangeState(RoleState::SandboxNone);
    Allies& ally = Spawn<Allies>(content::AlliesPrefab(), Vector3(0.0f, 0.0f, 0.0f));
    ally.CallPickEnemy += [&](AI& ai) { ai.Tager = target.gameObject(); };
    ally.ChangeState(RoleState::Attack);
    seconds(5.0f);
    const float start = Distance(ally, target);
    // This ends at six seconds, past the first strike's time, so the unset Attack flag comes from
    // distance and not from the clock.
    seconds(1.0f);
    EXPECT_LT(Distance(ally, target), start);
    EXPECT_EQ(ally.animator->GetFloat("Move"), 1.0f);
    EXPECT_FALSE(ally.animator->GetBool("Attack"));
}

TEST_F(AlliesTest, WithNobodyToFightItAsksEveryFrameAndStands) {
    LoadArena();
    Allies& ally = Spawn<Allies>(content::AlliesPrefab(), Vector3(0.0f, 0.0f, 0.0f));
    int asked = 0;
    ally.CallPickEnemy += [&](AI&) { ++asked; };
    ally.ChangeState(RoleState::Attack);
    frames();  // placed on the mesh
    const Vector3 at = ally.transform().position();
    seconds(6.0f);
    // One request on entering Attack, one in the single frame, then 384 in six seconds of 64
    // frames.
    EXPECT_EQ(asked, 1 + 1 + 6 * 64);
    EXPECT_LT(engine::Distance(ally.transform().position(), at), 0.05f);
}

TEST_F(AlliesTest, DiesOnTheThirdHitWithoutCounting) {
    LoadArena();
    Allies& ally = Spawn<Allies>(content::AlliesPrefab(), Vector3(0.0f, 0.0f, 0.0f));
    int told = 0;
    ally.CallReviveNextBot += [&](AI&) { ++told; };
    // The argument is an amount of damage: 2 and then 1 reach the fatal 3.
    ally.GetHit(2);
    EXPECT_FALSE(ally.IsDead);
    ally.GetHit(1);
    EXPECT_TRUE(ally.IsDead);
    EXPECT_EQ(ally.roleState, RoleState::Dead);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(manager().CurrKill, 0);
}

TEST_F(AlliesTest, StandingStillSetsMoveToZero) {
    LoadArena();
    Allies& ally = Spawn<Allies>(content::AlliesPrefab(), Vector3(0.0f, 0.0f, 0.0f));
    // Starts from 1 so that the zero below cannot be a value left from the start.
    ally.animator->SetFloat("Move", 1.0f);
    ally.ChangeState(RoleState::SandboxNone);
    EXPECT_EQ(ally.animator->GetFloat("Move"), 0.0f);
}

}  // namespace
}  // namespace nba::testing
