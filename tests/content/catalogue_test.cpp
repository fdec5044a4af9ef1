/*
 * Checks the starting profile and the catalogue of weapons, skins and goals it carries: ids,
 * names, ownership and rewards must agree with each other. Each test builds its own profile
 * through the fixture and reads the catalogue from it, so nothing passes from one test to the
 * next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "content/catalogue.h"

namespace {

// Compares pointers, so an item is found only if it is the very same object; a copy with equal
// fields does not count.
template <class T>
bool Contains(const std::vector<std::shared_ptr<T>>& items, const std::shared_ptr<T>& item) {
    return std::find(items.begin(), items.end(), item) != items.end();
}

class CatalogueTest : public ::testing::Test {
protected:
    std::shared_ptr<PlayerInfo> info = content::MakeStartingProfile();
    PlayerNextSkin& catalogue() { return *info->PlayerNextSkin; }
};

TEST_F(CatalogueTest, WeaponsUseInventorySlotsThatAreWeapons) {
    const auto& weapons = catalogue().weaponItems;
    ASSERT_GE(weapons.size(), 19u);
    std::set<int> ids;
    for (const auto& w : weapons) {
        SCOPED_TRACE(w->name);
        // 0 refills flight energy and 18 is the empty-magazine fallback, neither is for sale.
        EXPECT_NE(w->WeaponId, 0);
        EXPECT_NE(w->WeaponId, 18);
        EXPECT_GT(w->WeaponId, 0);
        EXPECT_GE(w->BuyMoney, 0);
        // The insertion reports false when the id is already in the set, which is how a duplicate
        // is caught.
        EXPECT_TRUE(ids.insert(w->WeaponId).second) << "WeaponId used twice";
    }
    // The tutorial weapon's slot is in the catalogue.
    EXPECT_TRUE(ids.contains(4));
}

TEST_F(CatalogueTest, EveryAssetHasAUniqueNameForTheSavedProfile) {
    std::set<std::string> weapons, skins, goals;
    for (const auto& w : catalogue().weaponItems)
        EXPECT_TRUE(!w->name.empty() && weapons.insert(w->name).second) << w->name;
    for (const auto& s : catalogue().nexts)
        EXPECT_TRUE(!s->name.empty() && skins.insert(s->name).second) << s->name;
    // Both ladders fill one set, so a player goal and a nextbot goal may not share a name. Weapons
    // and skins have sets of their own.
    for (const auto* ladder : {&info->PlayerTake, &info->NextBotTake})
        for (const auto& g : *ladder)
            EXPECT_TRUE(!g->name.empty() && goals.insert(g->name).second) << g->name;
    EXPECT_GE(skins.size(), 12u);
}

TEST_F(CatalogueTest, StartingProfileOwnsExactlyItsFirstItems) {
    EXPECT_GT(info->Money, 0);
    EXPECT_EQ(info->PlayerXP, 0);
    EXPECT_EQ(info->NextBotXP, 0);
    ASSERT_FALSE(catalogue().Playernexts.empty());
    for (const auto& w : catalogue().weaponItems)
        EXPECT_EQ(w->IsBuy, Contains(catalogue().PlayerweaponItems, w)) << w->name;
    for (const auto& s : catalogue().nexts)
        EXPECT_EQ(s->IsBuy, Contains(catalogue().Playernexts, s)) << s->name;
}

TEST_F(CatalogueTest, LaddersRiseAndPayCatalogueItemsOrCoins) {
    struct Ladder {
        const char* name;
        const std::vector<std::shared_ptr<PlayerTake>>& goals;
        bool weapons;
    };
    for (const Ladder& l :
         {Ladder{"player", info->PlayerTake, true}, Ladder{"nextbot", info->NextBotTake, false}}) {
        SCOPED_TRACE(l.name);
        ASSERT_GE(l.goals.size(), 4u);
        // Starting at -1 lets the first goal ask for 0 XP. After that each target must be higher:
        // 0, 100, 100 would fail at the third.
        int previous = -1, items = 0, coins = 0;
        for (const auto& g : l.goals) {
            SCOPED_TRACE(g->name);
            EXPECT_GT(g->TargetXP, previous);
            previous = g->TargetXP;
            EXPECT_GT(g->GapXP, 0);
            EXPECT_FALSE(g->IsComplete);
            if (!g->IsItem) {
                EXPECT_GT(g->RewardMoney, 0);
                ++coins;
            } else if (l.weapons) {
                // Fatal on purpose, because the following lines read through the pointer. The
                // reward must also be an item the player does not own at the start.
                ASSERT_NE(g->RewardWeapon, nullptr);
                EXPECT_TRUE(Contains(catalogue().weaponItems, g->RewardWeapon));
                EXPECT_FALSE(g->RewardWeapon->IsBuy);
                ++items;
            } else {
                ASSERT_NE(g->NextReward, nullptr);
                EXPECT_TRUE(Contains(catalogue().nexts, g->NextReward));
                EXPECT_FALSE(g->NextReward->IsBuy);
                ++items;
            }
        }
        EXPECT_GT(items, 0);
        EXPECT_GT(coins, 0);
    }
}

TEST_F(CatalogueTest, EachLaunchGetsFreshAssetsAndTheProcessOneProfile) {
    auto other = content::MakeStartingProfile();
    EXPECT_NE(other, info);
    EXPECT_NE(other->PlayerNextSkin->weaponItems[0], catalogue().weaponItems[0]);
    // Two calls return the same object, unlike MakeStartingProfile, which builds new assets each
    // time.
    EXPECT_EQ(content::PlayerProfile(), content::PlayerProfile());
}

}  // namespace
