// A timed match pauses when the window loses the focus or the mouse is freed ("Lock Cursor"):
// time stands still, the pause screen shows, and its resume button (or locking the mouse again)
// plays on at the time scale from before.
#include <gtest/gtest.h>

#include "character/character.h"
#include "content/scenes.h"
#include "content/settings_panel.h"
#include "matches/level.h"
#include "matches/match_pause.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "progression/game_settings.h"
#include "support/game_fixture.h"

namespace nba::testing {
namespace {

using namespace engine;
using Velmora::Brackfield::Character;

class MatchPauseTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        PlayerPrefs::SetInt("Tutorial", 1);
        content::RegisterScenes(world());
        world().scenes().LoadNow(world().scenes().BuildIndexOf("Town"));
        step();
        pause = FindObjectOfType<MatchPause>();
        ASSERT_TRUE(pause);
        for (const Ref<GameObject>& body : pause->players)
            if (body->activeInHierarchy()) character = body->GetComponent<Character>();
        ASSERT_TRUE(character && character->cursorLocked);
        panel = pause->PausePanl.get();
        ASSERT_TRUE(panel && !panel->activeSelf());
    }
    void TearDown() override {
        Application::SetFocused(true);
        GameSettings::Configure(std::nullopt);  // not this test's folder for later tests
        GameFixture::TearDown();
    }
    void PressEscape() { PressKey("escape"); }
    void PressKey(const char* key) {
        for (InputEvent::Type type : {InputEvent::Type::KeyDown, InputEvent::Type::KeyUp}) {
            InputEvent e;
            e.type = type;
            e.control = key;
            world().PushInputEvent(e);
            step();
        }
    }
    static void Press(const char* name) {
        GameObject* go = GameObject::Find(name);
        ASSERT_NE(go, nullptr) << name;
        go->GetComponent<Button>()->Press();
    }
    void ExpectPaused(bool paused, float scale) {
        EXPECT_EQ(pause->paused(), paused);
        EXPECT_EQ(panel->activeSelf(), paused);
        EXPECT_EQ(character->cursorLocked, !paused);
        EXPECT_EQ(Time::timeScale(), scale);
    }
    MatchPause* pause = nullptr;
    Character* character = nullptr;
    GameObject* panel = nullptr;
};

TEST_F(MatchPauseTest, LosingTheFocusPausesUntilResumePlaysOn) {
    Application::SetFocused(false);
    ExpectPaused(true, 0.0f);
    const float before = Time::time();
    step(30);
    EXPECT_EQ(Time::time(), before);                       // the match clock stands still
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);  // free to click the button
    Application::SetFocused(true);
    step();
    ExpectPaused(true, 0.0f);  // coming back waits for the player
    GameObject::Find("Btn Resume")->GetComponent<Button>()->Press();
    step();
    ExpectPaused(false, 1.0f);
    EXPECT_GT(Time::time(), before);
}

TEST_F(MatchPauseTest, FreeingTheMouseWithEscapePausesAndEscapeAgainPlaysOn) {
    PressEscape();
    ExpectPaused(true, 0.0f);
    PressEscape();
    ExpectPaused(false, 1.0f);
}

TEST_F(MatchPauseTest, APauseDuringTheWeaponOfferKeepsTheOfferStopped) {
    Time::set_timeScale(0.0f);  // the offer stops time while its panel is up
    Application::SetFocused(false);
    ExpectPaused(true, 0.0f);
    pause->Resume();
    ExpectPaused(false, 0.0f);
}

TEST_F(MatchPauseTest, LeavingForTheMenuFromThePauseRunsTimeAgain) {
    Application::SetFocused(false);
    GameObject::Find("Btn Pause Menu")->GetComponent<Button>()->Press();
    step(3);
    EXPECT_EQ(world().scenes().GetActiveScene().buildIndex, 0);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(FindObjectOfType<MatchPause>());
    Application::SetFocused(true);
    Application::SetFocused(false);  // no listener is left behind
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(MatchPauseTest, ThePauseScreenOpensTheSettingsAndClosingThemKeepsThePause) {
    GameSettings::Configure(dataDir());
    Application::SetFocused(false);
    Application::SetFocused(true);
    step();
    GameObject::Find("Btn Pause Settings")->GetComponent<Button>()->Press();
    step();
    ASSERT_NE(GameObject::Find("Toggle Invert Y"), nullptr);
    const bool invert = !GameSettings::current().invertY;
    GameObject::Find("Toggle Invert Y")->GetComponent<Button>()->Press();
    EXPECT_EQ(GameSettings::current().invertY, invert);
    GameObject::Find("Btn Settings Back")->GetComponent<Button>()->Press();
    step();
    EXPECT_EQ(GameObject::Find("Toggle Invert Y"), nullptr);  // closed
    ExpectPaused(true, 0.0f);
    EXPECT_EQ(GameSettings::Load(dataDir() / GameSettings::kFileName).invertY, invert);
    GameObject::Find("Btn Resume")->GetComponent<Button>()->Press();
    step();
    ExpectPaused(false, 1.0f);
}

// While a key row waits for its key, Escape only gives up the wait and P is taken as the key:
// neither plays on. Once the wait is over, Escape plays on again.
TEST_F(MatchPauseTest, AKeyRowOnThePauseScreenTakesTheKeyForItself) {
    GameSettings::Configure(dataDir());
    Application::SetFocused(false);
    Application::SetFocused(true);
    step();
    Press("Btn Pause Settings");
    step();
    const struct {
        const char* key;
        const char* shown;
    } cases[] = {{"escape", "SPACE"}, {"p", "P"}};
    for (const auto& c : cases) {
        Press("Key Jump");
        step();
        PressKey(c.key);
        ExpectPaused(true, 0.0f);
        EXPECT_TRUE(GameObject::Find(content::kSettingsPanelName)) << c.key;
        EXPECT_EQ(GameObject::Find("Key Jump")->GetComponentInChildren<Text>()->text(), c.shown);
    }
    Press("Btn Settings Back");
    step();
    PressEscape();
    ExpectPaused(false, 1.0f);
}

}  // namespace
}  // namespace nba::testing
