// The sandbox scene played through its own buttons: a nextbot per skin button, allies, boxes,
// the fight started and everything cleaned up again, on the scene's baked navigation.
#include <gtest/gtest.h>

#include "actors/allies.h"
#include "actors/nextbot.h"
#include "character/character.h"
#include "character/character_behaviour.h"
#include "character/inventory_behaviour.h"
#include "content/scenes.h"
#include "matches/sandbox_level.h"
#include "platform/nav/nav_mesh.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "progression/next_skin.h"
#include "sandbox_fixture.h"

namespace {

using namespace engine;

using SandboxSceneTest = nba::testing::SandboxFixture;

// Drives the loaded sandbox level through its buttons and compares the level's own lists and
// panels with the actors found in the world, the recorded native calls and the time scale. The
// fixture loads the scene and finds the level before each test. Its Press does not step, so a test
// advances time itself wherever a result needs a frame or longer.
TEST_F(SandboxSceneTest, EachSkinHasASpawnButtonShowingItsPicture) {
    ASSERT_FALSE(level->nextSkins.empty());
    // Must hold before the loop, which uses one index for both lists.
    ASSERT_EQ(level->NextImage.size(), level->nextSkins.size());
    for (size_t i = 0; i < level->nextSkins.size(); ++i)
        EXPECT_EQ(level->NextImage[i]->sprite(), level->nextSkins[i]->spr);
    EXPECT_TRUE(NavMesh::exists()) << "the ground is baked for the actors";
}

TEST_F(SandboxSceneTest, TheButtonsSpawnFightAndCleanUp) {
    Press("Btn Spawn Nextbot 0");
    Press("Btn Spawn Nextbot 1");
    Press("Btn Ally 0");
    Press("Btn Box 0");
    // Read without a step in between, so the buttons must enter what they spawn in the level's
    // lists at once.
    EXPECT_EQ(level->NextBots.size(), 2u);
    EXPECT_EQ(level->Alliess.size(), 1u);
    EXPECT_EQ(level->Items.size(), 1u);
    Press("Btn StartFight");
    // The fighters get two seconds of game time to reach the attack state.
    advance(2.0f);
    for (const auto& bot : level->NextBots) EXPECT_EQ(bot->roleState, RoleState::Attack);
    Press("Btn Clean");
    // One frame for the cleanup to take effect before the world is searched.
    step();
    EXPECT_TRUE(level->NextBots.empty());
    EXPECT_TRUE(level->Items.empty());
    EXPECT_TRUE(FindObjectsOfType<Allies>().empty());
    // The search passes over inactive objects, so an actor that is merely hidden does not count.
    EXPECT_EQ(FindObjectsOfType<Nextbot>().size(), 0u) << "the tutorial actor is hidden too";
    EXPECT_EQ(Log::Count(LogType::Exception), 0);
}

TEST_F(SandboxSceneTest, TheOffersRewardedButtonHandsOverAStrongWeaponAfterTheVideo) {
    using Velmora::Brackfield::Character;
    Character& player = *level->player;
    // Half a second past the offer period, so the check does not fall right on its boundary.
    advance(SandboxLevel::kWeaponOfferPeriod + 0.5f);
    ASSERT_TRUE(level->WeaponPanl->activeSelf());
    const int held = player.GetInventory()->GetEquippedIndex();
    // Without this, the weapon check at the end could pass with no reward given.
    ASSERT_NE(held, Character::kStrongWeaponIndex);
    Press("Btn AdsStrongWeapon");
    step();
    // Nothing before the reward: the offer stays open over stopped time.
    EXPECT_EQ(native().CountOf("ShowVideo"), 1);
    EXPECT_TRUE(level->WeaponPanl->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    // Stands for the video's end: only now may the panel close and time run again.
    native().DeliverReward();
    step();
    EXPECT_FALSE(level->WeaponPanl->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // The weapon change needs running time, which is why it is awaited after the time scale is
    // back at 1.
    advance(2.0f);
    EXPECT_EQ(player.GetInventory()->GetEquippedIndex(), Character::kStrongWeaponIndex);
    EXPECT_EQ(player.spareMagazines, Character::kStrongWeaponSpareMagazines);
}

}  // namespace
