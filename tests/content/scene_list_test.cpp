// Every registered scene builds and runs for a while without an exception or an error, and a
// long spectator match does not pile up objects.
#include <gtest/gtest.h>

#include <algorithm>

#include "actors/humman.h"
#include "actors/nextbot.h"
#include "content/scenes.h"
#include "support/game_fixture.h"

namespace {

using namespace engine;

// Loads registered scenes by build index and lets them run on simulated time. The parameterised
// suite checks the log counts and the active scene for each name; the arena tests go further into
// one scene, comparing object and nextbot counts over eighty seconds and forcing a kill by
// contact. Each test registers the scenes first, since the lookup by name depends on it.
class SceneListTest : public nba::testing::GameFixture,
                      public ::testing::WithParamInterface<const char*> {};

TEST_P(SceneListTest, BuildsAndRunsCleanly) {
    content::RegisterScenes(world());
    const int index = world().scenes().BuildIndexOf(GetParam());
    ASSERT_GE(index, 0);
    world().scenes().LoadNow(index);
    advance(5.0f);
    EXPECT_EQ(Log::Count(LogType::Exception), 0);
    EXPECT_EQ(Log::Count(LogType::Error), 0);
    EXPECT_EQ(world().scenes().GetActiveScene().name, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Scenes, SceneListTest,
                         ::testing::Values("Demo", "dev", "arena", "Sandbox", "Town", "Office",
                                           "Warehouse", "MainMenu"));

class ArenaTest : public nba::testing::GameFixture {};

TEST_F(ArenaTest, ALongMatchKeepsItsActorsAndCleansUpAfterThem) {
    content::RegisterScenes(world());
    world().scenes().LoadNow(world().scenes().BuildIndexOf("arena"));
    step();
    const size_t nextbots = world().FindObjectsOfType<Nextbot>().size();
    // Without nextbots the equality at the end would hold as 0 == 0 and show nothing about
    // revival.
    ASSERT_GT(nextbots, 0u);
    advance(20.0f);
    const size_t early = world().objectCount();
    advance(40.0f);
    // Effects and limp bodies remove themselves, so the count comes back near where it was
    // between kills (a kill leaves a few dozen objects for a while).
    size_t fewest = world().objectCount();
    // A single reading might fall just after a kill, so the lowest of twenty is kept: early + 40,
    // early + 5 and early + 30 give early + 5, which is under the limit.
    for (int second = 0; second < 20; ++second) {
        advance(1.0f);
        fewest = std::min(fewest, world().objectCount());
    }
    EXPECT_EQ(world().FindObjectsOfType<Nextbot>().size(), nextbots) << "nextbots are revived";
    EXPECT_LT(fewest, early + 20);
}

TEST_F(ArenaTest, HumansAreArmedAndACaughtOneIsBackAtOnceArmedAgain) {
    content::RegisterScenes(world());
    world().scenes().LoadNow(world().scenes().BuildIndexOf("arena"));
    step();
    const auto humans = world().FindObjectsOfType<Humman>();
    ASSERT_FALSE(humans.empty());
    auto armed = [](const Humman& h) { return h.IsAttack && h.Weapon->activeSelf(); };
    for (const Humman* h : humans) EXPECT_TRUE(armed(*h));

    // The search below accepts only a nextbot whose IsAttack is set, so the activation delay has
    // to pass first.
    advance(Nextbot::kActivationDelay + 0.5f);
    Nextbot* hunter = nullptr;
    for (Nextbot* n : world().FindObjectsOfType<Nextbot>())
        if (n->IsAttack) hunter = n;
    ASSERT_NE(hunter, nullptr);
    Humman& caught = *humans.front();
    int deaths = 0;
    caught.CallReviveNextBot += [&](AI&) { ++deaths; };
    caught.transform().set_position(hunter->transform().position() + Vector3(0.3f, 0.0f, 0.0f));
    // Stops at the first step that brings a death, so the checks below see the human in that same
    // step, with no time to recover later.
    for (int i = 0; i < 60 && deaths == 0; ++i) step();
    ASSERT_GE(deaths, 1) << "the touch of an active nextbot kills";
    EXPECT_NE(caught.roleState, RoleState::Dead);
    EXPECT_TRUE(armed(caught));
}

}  // namespace
