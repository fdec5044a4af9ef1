/*
 * Drives the main menu through its public methods, with a small scene built in code and a fake
 * native layer that counts calls. The profile belongs to the fixture and is shared with the
 * GameManager, so a test sets coins, experience and goals there, loads the menu and reads the
 * results back from the profile, PlayerPrefs, the panels and the active scene. What the menu does
 * at its start depends on the profile and the preferences, so these have to be set before
 * LoadMenu.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frontend/menu_manager.h"
#include "platform/core/engine.h"
#include "platform/render/sprite.h"
#include "platform/render/texture_2d.h"
#include "platform/store/persistent_store.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progression/game_manager.h"
#include "progression/next_skin.h"
#include "progression/player_next_skin.h"
#include "progression/player_take.h"
#include "progression/weapon_item.h"
#include "support/game_fixture.h"

namespace nba::testing {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;

// Builds a new sprite on each call, so comparing the pointers is enough to tell which picture is
// shown.
std::shared_ptr<engine::Sprite> Picture() {
    return engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4));
}

// Created hidden, so a panel found active later was opened by the menu.
GameObject& Panel(engine::World& w, const char* name) {
    GameObject& go = w.CreateGameObject(name);
    go.SetActive(false);
    return go;
}

// The menu as scene 0 with every panel it shows, a profile whose coins the test sets, and a map
// at build index 1 to load.
class MenuTest : public GameFixture {
protected:
    // Runs before the scene exists and only prepares the profile: 500 coins and one skin, which is
    // the skin the menu can fall back on when a test selects none.
    void SetUp() override {
        GameFixture::SetUp();
        world().scenes().Register(1, "Map", [](engine::World& w) { w.CreateGameObject("Map"); });
        profile_->PlayerNextSkin = std::make_shared<PlayerNextSkin>();
        auto skin = std::make_shared<NextSkin>();
        skin->spr = Picture();
        profile_->PlayerNextSkin->Playernexts.push_back(skin);
        profile_->Money = 500;
    }

    // The function passed on runs again whenever scene 0 is loaded, building new objects around
    // the same profile_. Coins therefore survive a trip to the map while the menu itself is
    // replaced. The step at the end lets the new components start.
    void LoadMenu() {
        LoadScene([this](engine::World& w) {
            GameManager& gm = w.CreateGameObject("GameManager").AddComponent<GameManager>();
            gm.playerInfo = profile_;
            GameObject& go = w.CreateGameObject("Menu");
            MenuManager& menu = go.AddComponent<MenuManager>();
            menu.loadingScreen = Panel(w, "Loading");
            menu.LoadingImagle = w.CreateGameObject("Picture").AddComponent<engine::Image>();
            menu.LoadingBar = w.CreateGameObject("Bar").AddComponent<engine::Image>();
            menu.MoneyText = w.CreateGameObject("Money").AddComponent<engine::Text>();
            menu.NoMoneyPanl = Panel(w, "NoMoney");
            menu.BuyScuPanl = Panel(w, "Bought");
            menu.PlayerPanl = Panel(w, "PlayerPanl");
            menu.NextBotPanl = Panel(w, "NextBotPanl");
            menu.NextBotTip = Panel(w, "NextBotTip");
            menu.WeaponSpr = w.CreateGameObject("Weapon").AddComponent<engine::Image>();
            menu.SkinSpr = w.CreateGameObject("Skin").AddComponent<engine::Image>();
        });
        step();
    }

    // Looked up on each call, because a scene change destroys the menu; a reference kept across
    // one would dangle.
    MenuManager& menu() { return *engine::FindObjectOfType<MenuManager>(); }
    GameManager& manager() { return *GameManager::instance; }
    bool shown(const engine::Ref<GameObject>& panel) { return panel->activeSelf(); }

    std::shared_ptr<PlayerInfo> profile_ = std::make_shared<PlayerInfo>();
};

// Covers the three things done at the menu's start. The goal needs 10 experience and the profile
// has exactly 10, so reaching the target is enough, and 500 + 40 gives 540.
TEST_F(MenuTest, StartShowsTheCoinsEndsTheBoostsAndPaysReachedGoals) {
    for (const char* boost : {"BuyWeapon", "BuyFly", "BuySpeed"}) PlayerPrefs::SetInt(boost, 1);
    auto goal = std::make_shared<PlayerTake>();
    goal->TargetXP = 10;
    goal->RewardMoney = 40;
    profile_->PlayerTake.push_back(goal);
    profile_->PlayerXP = 10;
    LoadMenu();
    for (const char* boost : {"BuyWeapon", "BuyFly", "BuySpeed"})
        EXPECT_EQ(PlayerPrefs::GetInt(boost), 0) << boost;
    EXPECT_TRUE(goal->IsComplete);
    EXPECT_EQ(profile_->Money, 540);
    // The coins are shown before the goals pay; the display catches up at the next change.
    EXPECT_EQ(menu().MoneyText->text(), "500");
    // Adding 0 coins changes nothing in the profile but writes the text anew.
    menu().UpdateMoney(0);
    EXPECT_EQ(menu().MoneyText->text(), "540");
}

// Tries the price from both sides for the three boosts: 99 coins are refused and stay 99, 100 are
// taken and leave 0.
TEST_F(MenuTest, BoostsNeedOneHundredCoins) {
    using Buy = void (MenuManager::*)();
    struct Case {
        const char* name;
        Buy buy;
        const char* key;  // written on purchase
    };
    const Case boosts[] = {{"BuyWeapon", &MenuManager::BuyWeapon, "BuyWeapon"},
                           {"BuyFly", &MenuManager::BuyFly, "BuyFly"},
                           {"BuySpeed", &MenuManager::BuySpeed, "BuySpeed"}};
    LoadMenu();
    for (const Case& c : boosts) {
        for (const int coins : {99, 100}) {
            SCOPED_TRACE(std::string(c.name) + " with " + std::to_string(coins));
            // Clears the key written by an earlier purchase, which would otherwise make a refused
            // one look successful.
            PlayerPrefs::DeleteAll();
            profile_->Money = coins;
            menu().NoMoneyPanl->SetActive(false);
            menu().BuyScuPanl->SetActive(false);
            native().ClearCalls();
            (menu().*c.buy)();
            const bool bought = coins >= 100;
            // Expected once whether or not the purchase succeeds.
            EXPECT_EQ(native().CountOf("ShowYS"), 1);
            EXPECT_EQ(profile_->Money, bought ? 0 : 99);
            EXPECT_EQ(shown(menu().NoMoneyPanl), !bought);
            EXPECT_EQ(shown(menu().BuyScuPanl), bought);
            // Checked after a purchase only. The test sets the coins directly in the profile, so
            // after a refusal the text may still show an older amount.
            if (bought) {
                EXPECT_EQ(menu().MoneyText->text(), "0");
            }
            EXPECT_EQ(PlayerPrefs::GetInt(c.key), bought ? 1 : 0);
        }
    }
}

// Follows the key through two scene changes: it is still 1 in the map and goes back to 0 when the
// menu starts again. The 100 coins paid are not returned, leaving 400.
TEST_F(MenuTest, TheFlightBoostEndsWhenTheMenuIsShownAgain) {
    LoadMenu();
    menu().BuyFly();
    EXPECT_EQ(PlayerPrefs::GetInt("BuyFly"), 1);
    world().scenes().LoadScene(1);
    step();
    // A map restarted from its end panel keeps the boost; the menu's return ends it.
    EXPECT_EQ(PlayerPrefs::GetInt("BuyFly"), 1);
    world().scenes().LoadScene(0);
    step(2);
    EXPECT_EQ(PlayerPrefs::GetInt("BuyFly"), 0);
    EXPECT_EQ(profile_->Money, 400);
}

// Both bonuses are requested before any reward arrives and must change nothing until then. After
// delivery the coins go from 500 to 600, and the 5 experience go to the nextbot's count alone,
// because that is the mode set here.
TEST_F(MenuTest, RewardedBonusesPayOnlyWhenTheVideoPays) {
    LoadMenu();
    manager().GameMod = PlayerEnum::Nextbots;
    menu().BuyMoney();
    menu().AddXP();
    EXPECT_EQ(profile_->Money, 500);
    native().DeliverReward();
    step();
    EXPECT_EQ(profile_->Money, 600);
    EXPECT_EQ(menu().MoneyText->text(), "600");
    EXPECT_EQ(profile_->NextBotXP, 5);
    EXPECT_EQ(profile_->PlayerXP, 0);
}

// Runs the choice of mode against the map and the tutorial. SetMap stores its argument plus 1, so
// map 2 is scene 3, and there the human mode stays whatever the tutorial says. Elsewhere any
// choice but 0 means nextbots, as the 7 shows, provided the tutorial is done; if it is not, the
// mode stays human and the tip opens.
TEST_F(MenuTest, TheNextbotModeWaitsForTheTutorialAndNeverRunsOnSceneThree) {
    struct Case {
        int tutorial, map, choice;
        PlayerEnum mode;
        bool tip;
    };
    const Case cases[] = {
        {0, 0, 1, PlayerEnum::Hunman, true},  {1, 0, 1, PlayerEnum::Nextbots, false},
        {0, 0, 0, PlayerEnum::Hunman, false}, {1, 1, 7, PlayerEnum::Nextbots, false},
        {1, 2, 1, PlayerEnum::Hunman, false}, {0, 2, 1, PlayerEnum::Hunman, false},
        {1, 2, 0, PlayerEnum::Hunman, false},
    };
    LoadMenu();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "tutorial " << c.tutorial << ", map " << c.map << ", choice " << c.choice);
        PlayerPrefs::SetInt("Tutorial", c.tutorial);
        // Mode, tip and call count are reset per case, as they would otherwise carry over from the
        // one before.
        manager().GameMod = PlayerEnum::Hunman;
        menu().NextBotTip->SetActive(false);
        native().ClearCalls();
        menu().SetMap(c.map);
        EXPECT_EQ(menu().CurrMap, c.map + 1);
        menu().SetGameMod(c.choice);
        EXPECT_EQ(manager().GameMod, c.mode);
        // In the row {0, 2, 1} the tip stays closed although the tutorial is not done: the rule
        // for the map comes before the one for the tutorial.
        EXPECT_EQ(shown(menu().NextBotTip), c.tip);
        EXPECT_EQ(native().CountOf("ShowYS"), c.tip ? 1 : 0);
    }
}

// Sets the forbidden pair in the order that SetGameMod cannot catch, then forces it again by
// writing the mode directly.
TEST_F(MenuTest, TheWarehouseIsPlayedAsAHumanWhicheverIsChosenFirst) {
    PlayerPrefs::SetInt("Tutorial", 1);
    LoadMenu();
    // The mode first, then the warehouse.
    menu().SetMap(0);
    menu().SetGameMod(1);
    ASSERT_EQ(manager().GameMod, PlayerEnum::Nextbots);
    menu().SetMap(2);
    EXPECT_EQ(manager().GameMod, PlayerEnum::Hunman);

    // Whatever set the mode meanwhile, the preparation and the load keep to the rule.
    manager().GameMod = PlayerEnum::Nextbots;
    menu().StartGame();
    EXPECT_EQ(manager().GameMod, PlayerEnum::Hunman);
    // The player's panel opens, so the mode is corrected before StartGame chooses between the two
    // panels.
    EXPECT_TRUE(shown(menu().PlayerPanl));
    EXPECT_FALSE(shown(menu().NextBotPanl));
    manager().GameMod = PlayerEnum::Nextbots;
    menu().StartMod();
    EXPECT_EQ(manager().GameMod, PlayerEnum::Hunman);
}

// The weapon is selected by the test, but no skin is; the nextbot half relies on the one skin
// placed in the profile by SetUp.
TEST_F(MenuTest, PreparationPanelsOpenOnThePictureOfTheSelection) {
    auto weapon = std::make_shared<WeaponItem>();
    weapon->Icon = Picture();
    LoadMenu();
    manager().AddWeapon(weapon);
    manager().CurrWeapon = weapon;
    manager().GameMod = PlayerEnum::Hunman;
    menu().StartGame();
    EXPECT_EQ(menu().WeaponSpr->sprite(), weapon->Icon);

    manager().GameMod = PlayerEnum::Nextbots;
    menu().StartGame();
    // Fatal, because the next line reads through the pointer.
    ASSERT_TRUE(manager().CurrNextSkin);
    EXPECT_EQ(menu().SkinSpr->sprite(), manager().CurrNextSkin->spr);
}

TEST_F(MenuTest, StartGameOpensThePreparationPanelOfTheMode) {
    LoadMenu();
    for (const PlayerEnum mode : {PlayerEnum::Hunman, PlayerEnum::Nextbots}) {
        // Both panels are closed again per round, or the one opened in the first round would spoil
        // the second.
        menu().PlayerPanl->SetActive(false);
        menu().NextBotPanl->SetActive(false);
        manager().GameMod = mode;
        menu().StartGame();
        EXPECT_EQ(shown(menu().PlayerPanl), mode == PlayerEnum::Hunman);
        EXPECT_EQ(shown(menu().NextBotPanl), mode == PlayerEnum::Nextbots);
    }
}

// Adds up game time against a bar of 10 seconds: 5 s fill it to 0.5, and 2 s at half speed count
// as 1 s, which makes 0.6. Another 3.9 s bring the total to 9.9 with the menu still active, and
// the last 0.2 s carry it past 10 and into the map.
TEST_F(MenuTest, TheLoadingBarHoldsTheMapForTenSecondsOfGameTime) {
    LoadMenu();
    auto picture = Picture();
    // Becomes build index 1, the map registered in SetUp.
    menu().SetMap(0);
    menu().SetMapImg(picture);
    menu().StartMod();
    EXPECT_TRUE(shown(menu().loadingScreen));
    EXPECT_EQ(menu().LoadingImagle->sprite(), picture);
    advance(5.0f);
    EXPECT_NEAR(menu().LoadingBar->fillAmount(), 0.5f, 0.01f);
    // Slowed time slows the bar: it counts game time.
    engine::Time::set_timeScale(0.5f);
    advance(2.0f);
    EXPECT_NEAR(menu().LoadingBar->fillAmount(), 0.6f, 0.01f);
    // Back to normal speed, so the remaining seconds count in full; the sums below depend on it.
    engine::Time::set_timeScale(1.0f);
    advance(3.9f);
    EXPECT_EQ(world().scenes().GetActiveScene().buildIndex, 0);
    advance(0.2f);
    EXPECT_EQ(world().scenes().GetActiveScene().buildIndex, 1);
}

// Index 42 is not registered. The loading screen must stay closed, since it would cover the menu
// while waiting for a scene that cannot come.
TEST_F(MenuTest, AnUnknownMapLeavesTheMenuUsable) {
    LoadMenu();
    menu().LoadScene(42, nullptr);
    EXPECT_FALSE(shown(menu().loadingScreen));
    EXPECT_TRUE(logged(engine::LogType::Error, "42"));
    step();
    EXPECT_EQ(world().scenes().GetActiveScene().buildIndex, 0);
}

// Compares the picture with the manager's current selection and not with a fixed item, so the menu
// and the manager have to agree whichever way the pickers move.
TEST_F(MenuTest, PickersShowTheSelection) {
    auto first = std::make_shared<WeaponItem>();
    first->Icon = Picture();
    auto second = std::make_shared<WeaponItem>();
    second->Icon = Picture();
    LoadMenu();
    // No weapon owned: the picture stays.
    auto before = menu().WeaponSpr->sprite();
    // With an empty list there is no item to move to; both directions have to cope with that and
    // leave the image as it was.
    menu().PickUpWeaponLight();
    menu().PickUpWeaponRight();
    EXPECT_EQ(menu().WeaponSpr->sprite(), before);

    manager().AddWeapon(first);
    manager().AddWeapon(second);
    manager().CurrWeapon = first;
    menu().PickUpWeaponLight();
    EXPECT_EQ(menu().WeaponSpr->sprite(), manager().CurrWeapon->Icon);

    auto skin = std::make_shared<NextSkin>();
    skin->spr = Picture();
    // Joins the skin from SetUp, so the pickers have two to move between.
    manager().AddItemSkin(skin);
    menu().PickUpSkinLight();
    menu().PickUpSkinRight();
    EXPECT_EQ(menu().SkinSpr->sprite(), manager().CurrNextSkin->spr);
}

}  // namespace
}  // namespace nba::testing
