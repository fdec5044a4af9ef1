// Every map pauses when the window loses the focus, the mouse is freed ("Lock Cursor") or its
// 暂停 button is tapped: time stands still, the pause screen shows, and its resume button (or
// locking the mouse again) plays on at the time scale from before. The timed maps, the sandbox
// (on foot and driving) and the portal maps share the one pause.
#include <gtest/gtest.h>

#include <vector>

#include "character/character.h"
#include "content/scenes.h"
#include "content/settings_panel.h"
#include "matches/car_controller.h"
#include "matches/car_user_control.h"
#include "matches/level.h"
#include "matches/match_pause.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "portals/camera_move.h"
#include "portals/portal.h"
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
    // A finger's tap on the middle of an object's rectangle, or a drag along it from `from` to
    // `to` (shares of its width); each step a frame.
    Vector2 At(const char* name, float across = 0.5f) {
        GameObject* go = GameObject::Find(name);
        EXPECT_TRUE(go && go->activeInHierarchy()) << name;
        if (!go) return {};
        EventSystem::current().UpdateLayout();
        const Rect r = go->GetComponent<RectTransform>()->GetScreenRect();
        return {r.xMin() + r.width * across, r.center().y};
    }
    void Finger(InputEvent::Type type, Vector2 at) {
        InputEvent e;
        e.type = type;
        e.id = 4;
        e.position = at;
        world().PushInputEvent(e);
        step();
    }
    void Tap(const char* name) {
        const Vector2 at = At(name);
        Finger(InputEvent::Type::TouchDown, at);
        Finger(InputEvent::Type::TouchUp, at);
    }
    void Drag(const char* name, float from, float to) {
        Finger(InputEvent::Type::TouchDown, At(name, from));
        for (int i = 1; i <= 4; ++i)
            Finger(InputEvent::Type::TouchMove, At(name, from + (to - from) * float(i) / 4.0f));
        Finger(InputEvent::Type::TouchUp, At(name, to));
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

// When the clock runs out the end panel is alone on top: the weapon display (its crosshair
// would lie over the panel's middle) and the pause button go, and nothing pauses any more.
TEST_F(MatchPauseTest, TheEndPanelHidesTheCrosshairAndThePauseButtonAndNothingPausesOverIt) {
    GameObject* crosshair = GameObject::Find("Crosshair");
    GameObject* button = GameObject::Find("Btn Pause");
    ASSERT_TRUE(crosshair && button);
    Level* level = FindObjectOfType<Level>();
    ASSERT_TRUE(level && level->GameOver);
    level->StartGame = true;
    level->TimeLeft = 0;
    step();
    ASSERT_TRUE(level->GameOver->activeInHierarchy());
    EXPECT_FALSE(crosshair->activeInHierarchy());
    EXPECT_FALSE(GameObject::Find("Dot"));
    EXPECT_FALSE(button->activeInHierarchy());
    button->GetComponent<Button>()->Press();  // a tap landing as the panel came up
    Application::SetFocused(false);
    step();
    EXPECT_FALSE(pause->paused());
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0.0f);  // the end stopped it; nothing sets it back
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
    } cases[] = {{"escape", "Space"}, {"p", "P"}};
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

// The sandbox and the portal maps: the same screen, the same keys.
class MapPause : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        PlayerPrefs::SetInt("Tutorial", 1);
        content::RegisterScenes(world());
    }
    void TearDown() override {
        Application::SetFocused(true);
        GameFixture::TearDown();
    }
    void Enter(const char* scene) {
        world().scenes().LoadNow(world().scenes().BuildIndexOf(scene));
        step(2);
        pause = FindObjectOfType<MatchPause>();
        ASSERT_TRUE(pause);
        panel = pause->PausePanl.get();
        ASSERT_TRUE(panel && !panel->activeSelf());
    }
    void ExpectPaused(bool paused) {
        EXPECT_EQ(pause->paused(), paused);
        EXPECT_EQ(panel->activeSelf(), paused);
        EXPECT_EQ(Time::timeScale(), paused ? 0.0f : 1.0f);
        if (paused) {
            EXPECT_EQ(Cursor::lockState(), CursorLockMode::None) << "free to click";
        }
    }
    MatchPause* pause = nullptr;
    GameObject* panel = nullptr;
};

class MapPauseTest : public MapPause, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        MapPause::SetUp();
        Enter(GetParam());
    }
};

TEST_P(MapPauseTest, FocusLossEscapeAndThePauseButtonPauseUntilResumedAndTheMenuButtonLeaves) {
    const CursorLockMode playing = Cursor::lockState();
    Application::SetFocused(false);
    step();
    ExpectPaused(true);
    const float before = Time::time();
    step(10);
    EXPECT_EQ(Time::time(), before);
    Application::SetFocused(true);
    GameObject::Find("Btn Resume")->GetComponent<Button>()->Press();
    step();
    ExpectPaused(false);
    EXPECT_EQ(Cursor::lockState(), playing) << "the mouse goes back to the game";

    PressKey("escape");
    ExpectPaused(true);
    PressKey("escape");
    ExpectPaused(false);
    EXPECT_EQ(Cursor::lockState(), playing);

    // A phone has only the corner's button.
    GameObject::Find("Btn Pause")->GetComponent<Button>()->Press();
    step();
    ExpectPaused(true);
    GameObject::Find("Btn Resume")->GetComponent<Button>()->Press();
    step();
    ExpectPaused(false);

    PressKey("p");
    ExpectPaused(true);
    GameObject::Find("Btn Pause Menu")->GetComponent<Button>()->Press();
    step(3);
    EXPECT_EQ(world().scenes().GetActiveScene().buildIndex, 0);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::None) << "the menu has a free mouse";
    EXPECT_EQ(Log::Count(LogType::Exception), 0);
}

INSTANTIATE_TEST_SUITE_P(Maps, MapPauseTest,
                         ::testing::Values("Sandbox", "portal_lab", "portal_worlds"));

// Driving, no character holds the mouse: Escape pauses and plays on by itself, and the car
// stands still meanwhile.
TEST_F(MapPause, DrivingTheSandboxCarEscapePausesAndPlaysOn) {
    Enter("Sandbox");
    GameObject::Find("Btn Car")->GetComponent<Button>()->Press();
    native().DeliverReward();
    advance(0.5f);
    GameObject::Find("Btn CarIn")->GetComponent<Button>()->Press();
    step();
    auto* car = FindObjectOfType<CarController>();
    ASSERT_TRUE(car && car->GetComponent<CarUserControl>()->driven());
    PushKey("upArrow", true);
    advance(1.0f);
    ASSERT_GT(car->forwardSpeed(), 2.0f);

    PressKey("escape");
    ExpectPaused(true);
    const Vector3 at = car->transform().position();
    step(20);
    EXPECT_EQ(car->transform().position(), at) << "nothing moves while paused";
    PressKey("escape");
    ExpectPaused(false);
    advance(0.5f);
    EXPECT_GT(Distance(car->transform().position(), at), 0.5f) << "driving on";
    PushKey("upArrow", false);
    step();
}

// The flying camera and its guns read the mouse themselves: paused, the mouse moved and clicked
// on the pause screen neither turns the view nor shoots a portal.
TEST_F(MapPause, PausedInAPortalMapTheMouseNeitherTurnsTheViewNorShoots) {
    Enter("portal_lab");
    auto* look = FindObjectOfType<CameraMove>();
    ASSERT_TRUE(look);
    std::vector<Vector3> portals;
    for (const Portal* portal : FindObjectsOfType<Portal>())
        portals.push_back(portal->transform().position());
    PressKey("escape");
    ASSERT_TRUE(pause->paused());
    const Quaternion view = look->TargetRotation();
    for (int i = 0; i < 10; ++i) {
        InputEvent move;
        move.type = InputEvent::Type::MouseMove;
        move.delta = Vector2(40.0f, 25.0f);
        world().PushInputEvent(move);
        step();
    }
    PressKey("leftCtrl");  // "Fire1": the blue portal
    PressKey("escape");
    ASSERT_FALSE(pause->paused());
    step(3);
    EXPECT_LT(Angle(look->TargetRotation(), view), 0.01f) << "the view kept its heading";
    std::vector<Vector3> after;
    for (const Portal* portal : FindObjectsOfType<Portal>())
        after.push_back(portal->transform().position());
    EXPECT_EQ(after, portals) << "no portal shot";
    // Playing again, the mouse turns the view.
    InputEvent move;
    move.type = InputEvent::Type::MouseMove;
    move.delta = Vector2(40.0f, 0.0f);
    world().PushInputEvent(move);
    step();
    EXPECT_GT(Angle(look->TargetRotation(), view), 1.0f);
}

// On a phone (touch-only play) no key can free the mouse, so Escape pauses nothing; the corner's
// button pauses, and the pause screen, its settings (a slider dragged by a finger; no keys'
// column) and resume are played by touch.
TEST_F(MatchPauseTest, InTouchOnlyPlayTheCornerButtonPausesAndFingersPlayThePause) {
    GameSettings::Configure(dataDir());
    Application::set_touchOnly(true);
    PressEscape();
    step(3);
    ExpectPaused(false, 1.0f);
    Tap("Btn Pause");
    ExpectPaused(true, 0.0f);
    Tap("Btn Pause Settings");
    ASSERT_NE(GameObject::Find("Slider Music Volume"), nullptr);
    EXPECT_EQ(GameObject::Find("Keys Title"), nullptr);  // no key could answer a key row
    Drag("Slider Music Volume", 0.9f, 0.1f);
    EXPECT_LT(GameSettings::current().musicVolume, 0.3f);
    Tap("Btn Settings Back");
    EXPECT_EQ(GameObject::Find("Slider Music Volume"), nullptr);
    ExpectPaused(true, 0.0f);
    Tap("Btn Resume");
    ExpectPaused(false, 1.0f);
}

}  // namespace
}  // namespace nba::testing
