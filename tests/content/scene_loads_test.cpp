// What every scene load of the game brings: normal time, whichever screen stopped it, the run's
// one interstitial timer, and the menu's choices carried into the map.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "character/character.h"
#include "character/inventory_behaviour.h"
#include "content/catalogue.h"
#include "content/scenes.h"
#include "frontend/menu_manager.h"
#include "matches/sandbox_level.h"
#include "matches/time_game.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "progression/game_manager.h"
#include "progression/player_next_skin.h"
#include "progression/weapon_item.h"
#include "support/game_fixture.h"

namespace nba::testing {
namespace {

using namespace engine;

// Moves between the menu (build index 0) and the sandbox and checks the state that has to outlive
// a load or be reset by it: the timer instance, the chosen weapon and the time scale. SetUp stores
// the tutorial flag and registers the scenes before a test loads one. Load also runs one step, so
// a test looks at a scene that has already started.
class SceneLoadsTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        PlayerPrefs::SetInt("Tutorial", 1);
        content::RegisterScenes(world());
    }
    void Load(int buildIndex) {
        world().scenes().LoadNow(buildIndex);
        step();
    }
    void Press(const std::string& name) {
        GameObject* go = GameObject::Find(name);
        ASSERT_NE(go, nullptr) << name;
        // Press() is called straight on the component below, so a button hidden from the player
        // has to be ruled out here.
        ASSERT_TRUE(go->activeInHierarchy()) << name;
        go->GetComponent<Button>()->Press();
    }
    // The owned weapon with that id, bought for the test.
    std::shared_ptr<WeaponItem> Own(int weaponId) {
        const auto& all = content::PlayerProfile()->PlayerNextSkin->weaponItems;
        auto it = std::find_if(all.begin(), all.end(),
                               [weaponId](const auto& w) { return w->WeaponId == weaponId; });
        EXPECT_NE(it, all.end());
        // The profile's own shared object is added and returned, not a copy, so a later comparison
        // with CurrWeapon is one of identity.
        GameManager::instance->AddWeapon(*it);
        return *it;
    }
    static constexpr float kDt = 0.1f;
};

TEST_F(SceneLoadsTest, TheInterstitialTimerAsksOnItsPeriodForTheWholeRun) {
    Load(0);
    TimeGame* timer = TimeGame::instance.get();
    ASSERT_NE(timer, nullptr);
    const float period = timer->TargetTime;
    // Keeps the shortened waits below, such as period - 1.5, well above zero.
    ASSERT_GT(period, 10.0f);
    advance(period - 1.0f, kDt);
    EXPECT_EQ(native().CountOf("Time"), 0);
    advance(1.2f, kDt);
    EXPECT_EQ(native().CountOf("Time"), 1);

    // A map and the menu again: the same timer, on the same period.
    Load(content::kSandboxBuildIndex);
    Load(0);
    EXPECT_EQ(TimeGame::instance.get(), timer);
    EXPECT_EQ(FindObjectsOfType<TimeGame>().size(), 1u);
    // Both asks are measured from the start of the run. With a period of 60 s, 60.2 s have passed
    // before the loads; this wait brings 118.7 s, still one ask, and the next 120.2 s, the second.
    // A timer restarted by a load would drift from this.
    advance(period - 1.5f, kDt);
    EXPECT_EQ(native().CountOf("Time"), 1);
    advance(1.5f, kDt);
    EXPECT_EQ(native().CountOf("Time"), 2);
}

TEST_F(SceneLoadsTest, TheSandboxHandsThePlayerTheWeaponChosenInTheMenu) {
    Load(0);
    const std::shared_ptr<WeaponItem> chosen = Own(7);
    GameManager::instance->CurrWeapon = chosen;
    Load(content::kSandboxBuildIndex);
    auto* level = FindObjectOfType<SandboxLevel>();
    ASSERT_TRUE(level && level->player);
    // Inventory slots and weapon ids share their numbering here: weapon 7 is expected in slot 7.
    EXPECT_EQ(level->player->GetInventory()->GetEquippedIndex(), chosen->WeaponId);
    EXPECT_EQ(GameManager::instance->CurrWeapon, chosen);
}

TEST_F(SceneLoadsTest, TheMenuLoadedFromTheSandboxsOfferRunsAtNormalTime) {
    Load(content::kSandboxBuildIndex);
    auto* level = FindObjectOfType<SandboxLevel>();
    ASSERT_NE(level, nullptr);
    advance(SandboxLevel::kWeaponOfferPeriod + 0.5f, kDt);
    ASSERT_TRUE(level->WeaponPanl->activeSelf());
    ASSERT_EQ(Time::timeScale(), 0.0f);
    // The offer has already stopped time when the pause screen opens over it, so two screens have
    // a hold on the time scale as the menu loads.
    Press("Btn Pause");
    step();
    Press("Btn Pause Menu");
    step(2);
    ASSERT_EQ(world().scenes().GetActiveScene().buildIndex, 0);
    EXPECT_EQ(Time::timeScale(), 1.0f);

    // And the menu's loading bar fills, so a map can be started again.
    auto* menu = FindObjectOfType<MenuManager>();
    ASSERT_NE(menu, nullptr);
    menu->StartMod();
    advance(1.0f, kDt);
    // Asks only that the bar has moved past a twentieth within a second, not that the map has
    // loaded.
    EXPECT_GT(menu->LoadingBar->fillAmount(), 0.05f);
}

}  // namespace
}  // namespace nba::testing
