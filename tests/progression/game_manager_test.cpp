/*
 * Runs GameManager in a scene of its own against a profile built in memory, and checks both the
 * manager's selection and what it writes back to that profile. Each test goes through Start, which
 * keeps the profile, loads the scene and runs a frame, so the manager has started before the test
 * touches it. The tests then call the manager directly and read the results from the shared
 * profile. Selection indices count the owned items, not the full catalogue, and payments are
 * worked out from the kill counter and the game mode.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "progression/game_manager.h"
#include "progression/profile_persistence.h"
#include "support/world_fixture.h"
#include "test_profile.h"

namespace {

using namespace progression_test;

class GameManagerTest : public nba::testing::WorldFixture {
protected:
    // The base class sets up first, then persistence is pointed at the fixture's data directory
    // before any manager exists.
    void SetUp() override {
        WorldFixture::SetUp();
        ProfilePersistence::Configure(dataDir());
    }
    // A scene holding only the manager; the manager starts with the first frame.
    GameManager& Start(std::shared_ptr<PlayerInfo> info) {
        info_ = std::move(info);
        // The builder reads the member instead of the parameter because it runs again when the
        // scene is reloaded, long after Start has returned. The newer manager then gets the same
        // profile object.
        LoadScene([this](engine::World& w) {
            w.CreateGameObject("GameManager").AddComponent<GameManager>().playerInfo = info_;
        });
        step();
        return *GameManager::instance;
    }
    std::shared_ptr<PlayerInfo> info_;
};

TEST_F(GameManagerTest, BecomesTheInstanceSurvivesLoadsAndSelectsTheFirstOwnedItems) {
    auto& gm = Start(Profile(3));
    const auto& c = *info_->PlayerNextSkin;
    EXPECT_EQ(gm.CurrWeapon, c.PlayerweaponItems[0]);
    EXPECT_EQ(gm.CurrNextSkin, c.Playernexts[0]);
    EXPECT_EQ(gm.CurrWeaponID, 0);
    EXPECT_TRUE(world().survivesLoads(gm.gameObject()));
}

// Light moves up the list and Right moves down. With three owned weapons the indices are 0 to 2,
// so the fourth Light and the third Right have nowhere to go and must neither wrap nor leave the
// range.
TEST_F(GameManagerTest, WeaponSelectionStopsAtBothEnds) {
    auto& gm = Start(Profile(3));
    const auto& owned = info_->PlayerNextSkin->PlayerweaponItems;
    for (int i = 0; i < 4; ++i) gm.PickUpWeaponLight();
    EXPECT_EQ(gm.CurrWeaponID, 2);
    EXPECT_EQ(gm.CurrWeapon, owned[2]);
    for (int i = 0; i < 3; ++i) gm.PickUpWeaponRight();
    EXPECT_EQ(gm.CurrWeaponID, 0);
    EXPECT_EQ(gm.CurrWeapon, owned[0]);
}

TEST_F(GameManagerTest, SkinSelectionStopsAtBothEnds) {
    auto info = Profile(1);
    // Owning the catalogue's third skin but not its second makes the two numberings differ: index
    // 1 among the owned skins is nexts[2].
    info->AddItemSkin(info->PlayerNextSkin->nexts[2]);
    auto& gm = Start(info);
    gm.PickUpSkinRight();
    EXPECT_EQ(gm.CurrSkinID, 0);
    gm.PickUpSkinLight();
    gm.PickUpSkinLight();
    EXPECT_EQ(gm.CurrSkinID, 1);
    EXPECT_EQ(gm.CurrNextSkin, info_->PlayerNextSkin->nexts[2]);
}

// With an empty list there is no valid index, so both directions must leave the null weapon and
// index 0 alone rather than read an element.
TEST_F(GameManagerTest, WithoutOwnedWeaponsTheSelectionStaysEmpty) {
    auto& gm = Start(Profile(0));
    EXPECT_EQ(gm.CurrWeapon, nullptr);
    gm.PickUpWeaponLight();
    gm.PickUpWeaponRight();
    EXPECT_EQ(gm.CurrWeapon, nullptr);
    EXPECT_EQ(gm.CurrWeaponID, 0);
}

TEST_F(GameManagerTest, SettlementCreditsTheModeAndCoinsAndClearsTheCounter) {
    struct Case {
        const char* name;
        PlayerEnum mode;
        int playerXP, nextbotXP;
    };
    for (const Case& c :
         {Case{"Hunman", PlayerEnum::Hunman, 7, 0}, Case{"Nextbots", PlayerEnum::Nextbots, 0, 7},
          Case{"other", static_cast<PlayerEnum>(5), 0, 0}}) {
        SCOPED_TRACE(c.name);
        auto& gm = Start(Profile(1, 50));
        gm.GameMod = c.mode;
        gm.CurrKill = 7;
        gm.Settlement();
        EXPECT_EQ(info_->PlayerXP, c.playerXP);
        EXPECT_EQ(info_->NextBotXP, c.nextbotXP);
        // A kill pays 100 coins and 1 XP: 50 + 7 * 100 = 750. The coins are paid in any mode, even
        // one that matches neither XP counter.
        EXPECT_EQ(info_->Money, 750);
        EXPECT_EQ(gm.CurrKill, 0);
    }
}

TEST_F(GameManagerTest, SettlementWithoutKillsStillEvaluatesTheGoals) {
    auto info = Profile(1, 0);
    // A goal that needs 0 coins is met by the empty balance, so the 30 coins can only come from
    // the goals being evaluated, not from kills.
    info->PlayerTake = {CoinGoal("start", 0, 30)};
    auto& gm = Start(info);
    gm.Settlement();
    EXPECT_TRUE(info->PlayerTake[0]->IsComplete);
    EXPECT_EQ(info->Money, 30);
}

TEST_F(GameManagerTest, RewardedXPGoesToTheModeAndAlwaysEvaluatesTheGoals) {
    struct Case {
        const char* name;
        PlayerEnum mode;
        int playerXP, nextbotXP;
    };
    for (const Case& c :
         {Case{"Hunman", PlayerEnum::Hunman, 5, 0}, Case{"Nextbots", PlayerEnum::Nextbots, 0, 5},
          Case{"other", static_cast<PlayerEnum>(-1), 0, 0}}) {
        SCOPED_TRACE(c.name);
        auto info = Profile(1, 0);
        info->PlayerTake = {CoinGoal("zero", 0, 10)};
        auto& gm = Start(info);
        gm.SetGameMod(c.mode);
        gm.AdsAddXP();
        EXPECT_EQ(info->PlayerXP, c.playerXP);
        EXPECT_EQ(info->NextBotXP, c.nextbotXP);
        // The bonus is 5 XP and no coins, so these 10 come from the goal alone. The third case
        // shows that the goals are evaluated even when no XP counter matches the mode.
        EXPECT_EQ(info->Money, 10);
    }
}

// A saved profile may hold any 32-bit balance: what a match, a bonus or a goal pays stops at the
// type's limit instead of wrapping round to a negative balance.
TEST_F(GameManagerTest, PaymentsStopAtTheLimitOfTheirCounters) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    struct Case {
        const char* name;
        int32_t money = 0, xp = 0, kills = 0;
        bool bonus = false;  // the rewarded XP bonus in place of a settlement
        int32_t goalCoins = 0;
        int32_t moneyAfter = 0, xpAfter = 0;
    };
    // In the first case only 999 coins fit below the limit, while 14 kills pay 1400. In the third
    // the product, kills times 100, already exceeds 32 bits before it is added to anything, so
    // limiting just the final sum would not be enough.
    const Case cases[] = {
        {.name = "coins of a match",
         .money = 2147482648,
         .kills = 14,
         .moneyAfter = kMax,
         .xpAfter = 14},
        {.name = "XP of a match", .xp = kMax - 3, .kills = 7, .moneyAfter = 700, .xpAfter = kMax},
        {.name = "a kill counter at its limit", .kills = kMax, .moneyAfter = kMax, .xpAfter = kMax},
        {.name = "the XP bonus", .xp = kMax - 1, .bonus = true, .xpAfter = kMax},
        {.name = "a goal's coins", .money = kMax - 10, .goalCoins = 100, .moneyAfter = kMax},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto info = Profile(1, c.money);
        info->PlayerXP = c.xp;
        // Zero goal coins means the case adds no goal, so its balance comes from the settlement or
        // the bonus alone.
        if (c.goalCoins) info->PlayerTake = {CoinGoal("reached", 0, c.goalCoins)};
        auto& gm = Start(info);
        gm.GameMod = PlayerEnum::Hunman;
        gm.CurrKill = c.kills;
        if (c.bonus)
            gm.AdsAddXP();
        else
            gm.Settlement();
        EXPECT_EQ(info->Money, c.moneyAfter);
        EXPECT_EQ(info->PlayerXP, c.xpAfter);
    }
}

TEST_F(GameManagerTest, ForwardsPurchasesToTheProfile) {
    auto& gm = Start(Profile(1));
    auto& c = *info_->PlayerNextSkin;
    gm.AddWeapon(c.weaponItems[4]);
    gm.AddItemSkin(c.nexts[1]);
    EXPECT_EQ(c.PlayerweaponItems.back(), c.weaponItems[4]);
    EXPECT_EQ(c.Playernexts.back(), c.nexts[1]);
    EXPECT_TRUE(c.weaponItems[4]->IsBuy && c.nexts[1]->IsBuy);
}

// The first manager survives the load, so the reference to it stays valid while the rebuilt scene
// adds a second. The newer one takes over the instance with no kills and the first owned weapon;
// nothing is carried across from the old one.
TEST_F(GameManagerTest, ReloadingItsSceneMakesANewerManagerTheInstance) {
    auto& first = Start(Profile(3));
    first.CurrKill = 4;
    first.PickUpWeaponLight();
    world().scenes().LoadScene(0);
    step(2);
    GameManager* newer = GameManager::instance.get();
    ASSERT_NE(newer, nullptr);
    EXPECT_NE(newer, &first);
    EXPECT_EQ(newer->CurrKill, 0);
    EXPECT_EQ(newer->CurrWeapon, info_->PlayerNextSkin->PlayerweaponItems[0]);
    // The earlier one stays alive but is no longer used.
    EXPECT_EQ(engine::FindObjectsOfType<GameManager>().size(), 2u);
    EXPECT_EQ(first.CurrKill, 4);
}

TEST_F(GameManagerTest, MissingProfileOrOwnedSkinIsLoggedAndTheFrameGoesOn) {
    auto info = Profile(1);
    info->PlayerNextSkin->Playernexts.clear();
    Start(info);
    EXPECT_TRUE(logged(engine::LogType::Exception, "Playernexts"));
    Start(nullptr);
    EXPECT_TRUE(logged(engine::LogType::Exception, "playerInfo"));
    // Called from the test instead of from the engine's frame, the exception is not turned into a
    // log entry and reaches the caller.
    EXPECT_THROW(GameManager::instance->Settlement(), engine::MissingReferenceException);
}

}  // namespace
