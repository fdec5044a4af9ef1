// The authored game: the menu's map list, its shop and panels, and the timed maps' data that the
// match controller counts on.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "actors/ai.h"
#include "content/catalogue.h"
#include "content/menu_scene.h"
#include "content/save_notice.h"
#include "content/scenes.h"
#include "frontend/menu_manager.h"
#include "frontend/shop_item.h"
#include "frontend/shop_item_nextbot.h"
#include "matches/level.h"
#include "platform/core/engine.h"
#include "platform/nav/nav_mesh.h"
#include "platform/store/persistent_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progression/game_manager.h"
#include "progression/player_next_skin.h"
#include "progression/profile_persistence.h"
#include "progression/take_item.h"
#include "support/game_fixture.h"

namespace nba::testing {
namespace {

using namespace engine;

class GameScenesTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        content::RegisterScenes(world());
    }
    void Load(const char* name) {
        world().scenes().LoadNow(world().scenes().BuildIndexOf(name));
        step();
    }
};

TEST_F(GameScenesTest, TheMenuListsTheSandboxAndPortalMapsOnlyOnceRegistered) {
    auto empty = [](World&) {};
    // On a scene list of its own: the timed maps only, then the later maps as they come.
    World other;
    other.MakeCurrent();
    SceneManager& scenes = other.scenes();
    for (int i = 0; i <= 3; ++i) scenes.Register(i, "Scene " + std::to_string(i), empty);
    EXPECT_EQ(content::MenuMapCount(scenes), 3);
    // A portal map without the sandbox before it would sit at the wrong menu position.
    scenes.Register(5, "PortalA", empty);
    EXPECT_EQ(content::MenuMapCount(scenes), 3);
    scenes.Register(4, "Sandbox", empty);
    EXPECT_EQ(content::MenuMapCount(scenes), 5);
    scenes.Register(6, "PortalB", empty);
    EXPECT_EQ(content::MenuMapCount(scenes), 6);
    world().MakeCurrent();

    // The game's own list, with the portal maps added: the menu offers each map once.
    world().scenes().Register(5, "PortalA", empty);
    world().scenes().Register(6, "PortalB", empty);
    Load("MainMenu");
    for (int i = 1; i <= 6; ++i) {
        EXPECT_NE(GameObject::Find("Btn Map " + std::to_string(i)), nullptr) << i;
    }
    EXPECT_EQ(GameObject::Find("Btn Map 7"), nullptr);
}

TEST_F(GameScenesTest, TheMenuIsWiredAndItsShopSellsTheWholeCatalogue) {
    Load("MainMenu");
    MenuManager& menu = *FindObjectOfType<MenuManager>();
    for (const auto* panel : {&menu.loadingScreen, &menu.NoMoneyPanl, &menu.BuyScuPanl,
                              &menu.PlayerPanl, &menu.NextBotPanl, &menu.NextBotTip}) {
        ASSERT_TRUE(*panel);
        EXPECT_FALSE((*panel)->activeSelf()) << (*panel)->name();
    }
    ASSERT_TRUE(menu.MoneyText && menu.LoadingBar && menu.LoadingImagle && menu.WeaponSpr &&
                menu.SkinSpr);
    EXPECT_EQ(menu.MoneyText->text(), std::to_string(content::PlayerProfile()->Money));

    GameObject::Find("Btn Shop")->GetComponent<Button>()->Press();
    step();
    const PlayerNextSkin& catalogue = *content::PlayerProfile()->PlayerNextSkin;
    const auto weapons = FindObjectsOfType<ShopItem>();
    const auto skins = FindObjectsOfType<ShopItemNextbot>();
    ASSERT_EQ(weapons.size(), catalogue.weaponItems.size());
    ASSERT_EQ(skins.size(), catalogue.nexts.size());
    for (const ShopItem* entry : weapons) {
        EXPECT_TRUE(entry->Ionc->sprite()) << entry->item->name;
        EXPECT_FALSE(entry->Pire->text().empty()) << entry->item->name;
    }
    for (const ShopItemNextbot* entry : skins)
        EXPECT_TRUE(entry->Ionc->sprite()) << entry->item->name;
    // One goal row per goal of each ladder, plus each ladder's first segment.
    GameObject::Find("Btn Goals")->GetComponent<Button>()->Press();
    step();
    const auto rows = FindObjectsOfType<TakeItem>(true);
    EXPECT_EQ(rows.size(), content::PlayerProfile()->PlayerTake.size() +
                               content::PlayerProfile()->NextBotTake.size() + 2);
}

// When the profile cannot be saved (a full disk, a folder that cannot be written) the player is
// told, in the menu and on a match's end panel; once a save reaches the disk again the notice
// goes.
TEST_F(GameScenesTest, TheMenuAndTheEndPanelSayWhenProgressCouldNotBeSaved) {
    const std::filesystem::path profile = dataDir() / ProfilePersistence::kFileName;
    auto shown = [] {
        GameObject* notice = GameObject::Find("SaveFailed");
        return notice && notice->activeInHierarchy();
    };
    Load("MainMenu");
    PlayerInfo& info = *GameManager::instance->playerInfo;
    step();
    EXPECT_FALSE(shown());
    std::filesystem::remove(profile);
    std::filesystem::create_directory(profile);  // the write cannot replace a folder
    info.Money += 100;
    step(3);
    EXPECT_TRUE(shown()) << "the menu says so";
    std::filesystem::remove(profile);
    info.Money += 100;
    step(3);
    EXPECT_FALSE(shown()) << "a save reached the disk";

    Load("Town");
    Level& level = *FindObjectOfType<Level>();
    level.GameOver->SetActive(true);
    std::filesystem::remove(profile);
    std::filesystem::create_directory(profile);
    info.Money += 100;
    step(3);
    ASSERT_TRUE(shown()) << "the end panel says so";
    EXPECT_EQ(GameObject::Find("SaveFailed")->GetComponent<Text>()->text(),
              content::kSaveNoticeText);
    std::filesystem::remove(profile);
}

class TimedMapTest : public GameScenesTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(TimedMapTest, HoldsWhatTheMatchCountsOn) {
    Load(GetParam());
    Level& level = *FindObjectOfType<Level>();
    EXPECT_GE(level.MovePos.size(), size_t(std::max(level.NextBOtsNum, level.HummanNum)));
    EXPECT_GE(level.nextSkins.size() + level.CurrNextbot.size(), size_t(level.NextBOtsNum));
    EXPECT_TRUE(level.NextbotTemplate && level.Humman);
    EXPECT_TRUE(level.player && level.Nextbotplayer && level.TutorialAI);
    EXPECT_TRUE(level.PlayerButton && level.NextbotButton && level.TimeTitle &&
                level.RoundTimeTitle && level.StartTimerPanl && level.RoundTimerPanl &&
                level.FlyImage && level.NextBotImage && level.RespawnPanl && level.GameOver &&
                level.NumNextBottxt && level.TutorialPanl && level.WeaponPanl);
    // Every page with a button has a page after it.
    ASSERT_FALSE(level.TutorialPanls.empty());
    for (size_t i = 0; i + 1 < level.TutorialPanls.size(); ++i) {
        EXPECT_NE(level.TutorialPanls[i]->GetComponentInChildren<Button>(true), nullptr) << i;
    }
    EXPECT_EQ(level.TutorialPanls.back()->GetComponentInChildren<Button>(true), nullptr);
    // Every point stands on the baked navigation mesh.
    ASSERT_TRUE(NavMesh::exists());
    for (const auto& point : level.MovePos) {
        NavMeshHit hit;
        EXPECT_TRUE(NavMesh::SamplePosition(point->position(), hit, 0.5f))
            << point->gameObject().name();
    }
}

INSTANTIATE_TEST_SUITE_P(Maps, TimedMapTest, ::testing::Values("Town", "Office", "Warehouse"));

TEST_F(GameScenesTest, TheWarehouseIsPlayedAsAHumanHoweverItIsReached) {
    PlayerPrefs::SetInt("Tutorial", 1);
    Load("MainMenu");
    GameManager::instance->GameMod = PlayerEnum::Nextbots;
    Load("Warehouse");
    EXPECT_EQ(GameManager::instance->GameMod, PlayerEnum::Hunman);
    Level& level = *FindObjectOfType<Level>();
    EXPECT_TRUE(level.player->activeSelf());
    EXPECT_FALSE(level.Nextbotplayer->activeSelf());
}

}  // namespace
}  // namespace nba::testing
