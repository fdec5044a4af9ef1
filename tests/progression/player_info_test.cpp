/*
 * Exercises the goal and ownership rules of PlayerInfo on plain objects, without a world or a
 * manager. The tests fill the two ladders, PlayerTake and NextBotTake, set the XP that each is
 * measured against and call TakeComplete, which marks the reached goals and hands out their coins,
 * weapons or skins. IsComplete doubles as the record that a goal was paid, so a repeated
 * evaluation pays nothing twice.
 */
#include <gtest/gtest.h>

#include "platform/core/object.h"
#include "test_profile.h"

namespace {

using namespace progression_test;

TEST(PlayerInfoTest, GoalIsReachedAtItsTargetAndNotOneBelow) {
    struct Case {
        int xp;
        bool reached;
    };
    // Both ladders carry a goal at 20, so reaching it pays 150 + 70 = 220. 19 pays nothing, and 35
    // shows that passing the target counts like meeting it.
    for (const Case& c : {Case{19, false}, Case{20, true}, Case{35, true}}) {
        SCOPED_TRACE(c.xp);
        auto info = Profile(1, 0);
        info->PlayerTake = {CoinGoal("p20", 20, 150)};
        info->NextBotTake = {CoinGoal("n20", 20, 70)};
        info->PlayerXP = c.xp;
        info->NextBotXP = c.xp;
        info->TakeComplete();
        EXPECT_EQ(info->PlayerTake[0]->IsComplete, c.reached);
        EXPECT_EQ(info->NextBotTake[0]->IsComplete, c.reached);
        EXPECT_EQ(info->Money, c.reached ? 220 : 0);
    }
}

TEST(PlayerInfoTest, GoalsReachedTogetherPayPlayerLadderFirstInArrayOrder) {
    auto info = Profile(0, 0);
    auto& c = *info->PlayerNextSkin;
    info->PlayerTake = {WeaponGoal("w3", 10, c.weaponItems[3]), CoinGoal("c", 12, 100),
                        WeaponGoal("w1", 15, c.weaponItems[1]), CoinGoal("far", 99, 5000)};
    info->NextBotTake = {SkinGoal("s2", 3, c.nexts[2]), CoinGoal("c2", 4, 40),
                         SkinGoal("s1", 5, c.nexts[1])};
    // 15 XP reaches the targets 10, 12 and 15 but not 99; 5 nextbot XP reaches all three of its
    // ladder. The coins come to 100 + 40 = 140, and the items join the owned lists in goal order,
    // the skins behind the already owned nexts[0].
    info->PlayerXP = 15;
    info->NextBotXP = 5;
    info->TakeComplete();
    EXPECT_EQ(c.PlayerweaponItems,
              (std::vector<std::shared_ptr<WeaponItem>>{c.weaponItems[3], c.weaponItems[1]}));
    EXPECT_EQ(c.Playernexts,
              (std::vector<std::shared_ptr<NextSkin>>{c.nexts[0], c.nexts[2], c.nexts[1]}));
    EXPECT_TRUE(c.weaponItems[3]->IsBuy);
    EXPECT_TRUE(c.nexts[1]->IsBuy);
    EXPECT_EQ(info->Money, 140);
    EXPECT_FALSE(info->PlayerTake[3]->IsComplete);

    // Evaluating again pays nothing more.
    info->TakeComplete();
    EXPECT_EQ(info->Money, 140);
    EXPECT_EQ(c.PlayerweaponItems.size(), 2u);
    EXPECT_EQ(c.Playernexts.size(), 3u);
}

TEST(PlayerInfoTest, RewardAlreadyOwnedAddsNoSecondEntryAndNoCoins) {
    auto info = Profile(1, 0);
    auto& c = *info->PlayerNextSkin;
    c.weaponItems[0]->IsBuy = false;  // owned, yet its flag was never set
    info->PlayerTake = {WeaponGoal("owned", 5, c.weaponItems[0])};
    info->NextBotTake = {SkinGoal("owned skin", 5, c.nexts[0])};
    info->PlayerXP = info->NextBotXP = 5;
    // The owned list decides, not IsBuy: the weapon is found there, so only its flag is set, and
    // no coins are paid in its place.
    info->TakeComplete();
    EXPECT_EQ(c.PlayerweaponItems.size(), 1u);
    EXPECT_EQ(c.Playernexts.size(), 1u);
    EXPECT_TRUE(c.weaponItems[0]->IsBuy);
    EXPECT_EQ(info->Money, 0);
}

TEST(PlayerInfoTest, OwnershipIsByIdentityNotByContents) {
    auto info = Profile(0, 0);
    // Made from the same arguments but separate objects: both are added, while the second a is
    // recognised as the same object and ignored.
    auto a = Weapon("twin", 3);
    auto b = Weapon("twin", 3);
    info->AddItemWeapon(a);
    info->AddItemWeapon(b);
    info->AddItemWeapon(a);
    EXPECT_EQ(info->PlayerNextSkin->PlayerweaponItems,
              (std::vector<std::shared_ptr<WeaponItem>>{a, b}));
}

TEST(PlayerInfoTest, GoalAuthoredCompleteBelowItsTargetIsClearedAndPaysWhenReached) {
    auto info = Profile(1, 0);
    info->PlayerTake = {CoinGoal("early", 30, 500)};
    info->PlayerTake[0]->IsComplete = true;
    // At 10 of 30 XP the early mark is taken back without pay. Left in place it would count as
    // paid, and the 500 coins would be lost once 30 is reached.
    info->PlayerXP = 10;
    info->TakeComplete();
    EXPECT_FALSE(info->PlayerTake[0]->IsComplete);
    EXPECT_EQ(info->Money, 0);
    info->PlayerXP = 30;
    info->TakeComplete();
    EXPECT_TRUE(info->PlayerTake[0]->IsComplete);
    EXPECT_EQ(info->Money, 500);
}

TEST(PlayerInfoTest, MissingRewardItemStopsTheEvaluationWithTheGoalMarked) {
    auto info = Profile(1, 0);
    info->PlayerTake = {WeaponGoal("broken", 5, nullptr), CoinGoal("after", 5, 100)};
    info->PlayerXP = 5;
    // The goal is marked before its reward is handed out, so the exception leaves the mark behind
    // and cuts off the coin goal after it. Were the mark set last, the next evaluation would throw
    // here again.
    EXPECT_THROW(info->TakeComplete(), engine::MissingReferenceException);
    EXPECT_TRUE(info->PlayerTake[0]->IsComplete);
    EXPECT_EQ(info->Money, 0);
    // The next evaluation goes past the marked goal and pays the rest.
    info->TakeComplete();
    EXPECT_EQ(info->Money, 100);
}

}  // namespace
