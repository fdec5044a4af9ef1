// The buttons through which the player reaches the native layer's own calls, and the tutorial's
// weapon, in the screens that have them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "character/character.h"
#include "character/inventory_behaviour.h"
#include "content/scenes.h"
#include "matches/level.h"
#include "platform/core/engine.h"
#include "platform/store/persistent_store.h"
#include "platform/ui/button.h"
#include "support/game_fixture.h"

namespace nba::testing {
namespace {

using namespace engine;

// Loads a scene by build index, presses buttons by object name and counts the calls that reach the
// recorded native layer. Load writes the tutorial preference before the scene is loaded, so the
// scene starts with it in place; by default the tutorial counts as done. Press steps once after
// the click. Tests clear the recorded calls just before the press they measure, which keeps calls
// made while loading or opening screens out of the count.
class NativeButtonsTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        content::RegisterScenes(world());
    }
    void Load(int buildIndex, int tutorial = 1) {
        PlayerPrefs::SetInt("Tutorial", tutorial);
        world().scenes().LoadNow(buildIndex);
        step();
    }
    void Press(const std::string& name) {
        GameObject* go = GameObject::Find(name);
        // A failed assertion leaves this helper only: the calling test goes on with the failure
        // recorded, and the null object is never used.
        ASSERT_NE(go, nullptr) << name;
        go->GetComponent<Button>()->Press();
        step();
    }
};

TEST_F(NativeButtonsTest, EachNativeCallHasItsButton) {
    struct Case {
        int scene;
        // Pressed in turn to reach the button (opening its screen).
        std::vector<const char*> before;
        const char* button;
        const char* method;
    };
    const Case cases[] = {
        {.scene = 0, .before = {}, .button = "Btn Settings", .method = "ShowCtrl"},
        {.scene = 0,
         .before = {"Btn Settings"},
         .button = "Btn CleanPackageData",
         .method = "CleanPackageData"},
        {.scene = 0, .before = {"Btn Settings"}, .button = "Btn ExitGame", .method = "Exit"},
        {.scene = 1, .before = {}, .button = "Btn Pause", .method = "ShowPause"},
        {.scene = 1, .before = {"Btn Pause"}, .button = "Btn Pause Settings", .method = "ShowCtrl"},
        {.scene = content::kSandboxBuildIndex,
         .before = {},
         .button = "Btn Pause",
         .method = "ShowPause"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Each case starts from a fresh scene, so a settings or pause screen opened by the
        // previous case is not still standing.
        Load(c.scene);
        for (const char* screen : c.before) Press(screen);
        // The presses that lead to the button make native calls of their own, "Btn Pause" for one,
        // and those are dropped here.
        native().ClearCalls();
        Press(c.button);
        // Exactly one: a button wired twice fails just as a button wired to nothing does.
        EXPECT_EQ(native().CountOf(c.method), 1);
    }
}

TEST_F(NativeButtonsTest, TheEndPanelsRestartAsksForTheStartOfGameInterstitial) {
    Load(1);
    Level& level = *FindObjectOfType<Level>();
    // The end panel is switched on directly, which brings up its restart button without playing a
    // match to its end.
    level.GameOver->SetActive(true);
    native().ClearCalls();
    Press("Btn Restart");
    EXPECT_EQ(native().CountOf("ShowStartGame"), 1);
}

TEST_F(NativeButtonsTest, TheTutorialHandsOverItsWeaponFromItsPanel) {
    // The 0 marks the tutorial as not done, and the level then comes up with Tutorial set.
    Load(1, 0);
    Level& level = *FindObjectOfType<Level>();
    ASSERT_TRUE(level.Tutorial);
    auto& player = *level.player->GetComponent<Velmora::Brackfield::Character>();
    // If the weapon were already in hand, the last check would pass without the button doing
    // anything.
    ASSERT_NE(player.GetInventory()->GetEquippedIndex(),
              Velmora::Brackfield::Character::kTutorialWeaponIndex);
    Press("Btn TutorialWeapon");
    // Gives the weapon change game time to finish; the single step in Press is not relied on for
    // it.
    advance(1.5f);
    EXPECT_EQ(player.GetInventory()->GetEquippedIndex(),
              Velmora::Brackfield::Character::kTutorialWeaponIndex);
}

}  // namespace
}  // namespace nba::testing
