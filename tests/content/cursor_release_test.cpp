// The mouse reaches every button that appears during play. A panel that waits for a choice (a
// tutorial page with its button, the weapon offer, the death and end panels) frees and shows the
// cursor and closes the character's input, so a click presses the button and does not fire the
// gun; the cursor is locked again when play resumes. Held, the desktop's M key frees it for
// the buttons a screen has during play (the sandbox's spawn buttons, the portal maps' menu
// button). Neither counts as the player freeing the mouse, so neither pauses.
#include <gtest/gtest.h>

#include <string>

#include "character/character.h"
#include "character/weapon_behaviour.h"
#include "content/scenes.h"
#include "matches/level.h"
#include "matches/match_pause.h"
#include "matches/sandbox_level.h"
#include "platform/core/engine.h"
#include "platform/core/input_event.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "portals/camera_move.h"
#include "support/game_fixture.h"

namespace nba::testing {
namespace {

using namespace engine;
using Velmora::Brackfield::Character;

class CursorRelease : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        content::RegisterScenes(world());
    }
    void Load(const char* scene, int tutorial) {
        PlayerPrefs::SetInt("Tutorial", tutorial);
        world().scenes().LoadNow(world().scenes().BuildIndexOf(scene));
        step(3);
        pause = FindObjectOfType<MatchPause>();
        ASSERT_TRUE(pause);
        for (const Ref<GameObject>& body : pause->players)
            if (body && body->activeInHierarchy()) character = body->GetComponent<Character>();
    }
    static bool CursorFree() {
        return Cursor::lockState() == CursorLockMode::None && Cursor::visible();
    }
    static bool CursorLocked() {
        return Cursor::lockState() == CursorLockMode::Locked && !Cursor::visible();
    }
    int Rounds() const {
        auto* weapon = character ? character->equippedWeapon.get() : nullptr;
        return weapon ? weapon->GetAmmunitionCurrent() : -1;
    }
    // The mouse moved onto the middle of an object and clicked there, a frame each.
    void Click(const char* name) {
        GameObject* go = GameObject::Find(name);
        ASSERT_TRUE(go && go->activeInHierarchy()) << name;
        EventSystem::current().UpdateLayout();
        const Vector2 at = go->GetComponent<RectTransform>()->GetScreenRect().center();
        Mouse(InputEvent::Type::MouseMove, at);
        Mouse(InputEvent::Type::MouseButtonDown, at);
        Mouse(InputEvent::Type::MouseButtonUp, at);
        step(2);
    }
    void Mouse(InputEvent::Type type, Vector2 at) {
        InputEvent e;
        e.type = type;
        e.control = "leftButton";
        e.position = at;
        world().PushInputEvent(e);
        step();
    }
    MatchPause* pause = nullptr;
    Character* character = nullptr;
};

TEST_F(CursorRelease, TheTutorialsFirstPageTakesTheMouseAndPlayLocksItAgain) {
    Load("Town", 0);
    ASSERT_TRUE(character);
    EXPECT_TRUE(CursorFree());
    EXPECT_FALSE(character->cursorLocked);
    const int rounds = Rounds();
    ASSERT_GT(rounds, 0);
    Click("Btn Tutorial 1");
    EXPECT_FALSE(GameObject::Find("TutorialPanl")) << "知道了 turned the page";
    EXPECT_EQ(Rounds(), rounds) << "the click fired the gun";
    EXPECT_TRUE(CursorLocked());
    EXPECT_TRUE(character->cursorLocked);
    EXPECT_FALSE(pause->paused());
}

// Each panel that waits for a choice, shown over play and taken away again.
struct PanelCase {
    const char* scene;
    const char* panel;
};

class ChoicePanel : public CursorRelease, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(ChoicePanel, FreesTheCursorWithoutAPauseWhileItIsShown) {
    const PanelCase& c = GetParam();
    Load(c.scene, 1);
    ASSERT_TRUE(character);
    ASSERT_TRUE(CursorLocked());
    GameObject* panel = GameObject::Find(c.panel);
    for (RectTransform* r : FindObjectsOfType<RectTransform>(true))
        if (r->gameObject().name() == c.panel) panel = &r->gameObject();
    ASSERT_TRUE(panel);
    panel->SetActive(true);
    step(2);
    EXPECT_TRUE(CursorFree());
    EXPECT_FALSE(character->cursorLocked) << "a click would fire behind the panel";
    EXPECT_FALSE(pause->paused());
    EXPECT_FALSE(GameObject::Find("PausePanl"));
    panel->SetActive(false);
    step(2);
    EXPECT_TRUE(CursorLocked());
    EXPECT_TRUE(character->cursorLocked);
    EXPECT_FALSE(pause->paused());
}

INSTANTIATE_TEST_SUITE_P(Maps, ChoicePanel,
                         ::testing::Values(PanelCase{"Town", "WeaponPanl"},
                                           PanelCase{"Town", "GameOver"},
                                           PanelCase{"Sandbox", "WeaponPanl"}),
                         [](const ::testing::TestParamInfo<PanelCase>& row) {
                             return std::string(row.param.scene) + row.param.panel;
                         });

TEST_F(CursorRelease, HoldingMLetsTheMouseSpawnInTheSandboxWithoutFiring) {
    Load("Sandbox", 1);
    ASSERT_TRUE(character);
    auto* level = FindObjectOfType<SandboxLevel>();
    ASSERT_TRUE(level);
    Click("Btn Spawn Nextbot 0");
    EXPECT_TRUE(level->NextBots.empty()) << "a locked cursor pressed the button";

    const int before = Rounds();
    PushKey("m", true);
    step(2);
    EXPECT_TRUE(CursorFree());
    EXPECT_FALSE(character->cursorLocked);
    Click("Btn Spawn Nextbot 0");
    EXPECT_EQ(level->NextBots.size(), 1u);
    EXPECT_EQ(Rounds(), before);
    PushKey("m", false);
    step(2);
    EXPECT_TRUE(CursorLocked());
    EXPECT_TRUE(character->cursorLocked);
    EXPECT_FALSE(pause->paused());
}

TEST_F(CursorRelease, APauseOpenedWhileMIsHeldStaysWhenItIsLetGo) {
    Load("Town", 1);
    PushKey("m", true);
    step(2);
    Click("Btn Pause");
    ASSERT_TRUE(pause->paused());
    PushKey("m", false);
    step(3);
    EXPECT_TRUE(pause->paused());
    EXPECT_TRUE(CursorFree());
    GameObject::Find("Btn Resume")->GetComponent<Button>()->Press();
    step(2);
    EXPECT_FALSE(pause->paused());
    EXPECT_TRUE(CursorLocked());
}

TEST_F(CursorRelease, HoldingMFreesThePortalMapsCursorForItsMenuButton) {
    Load("portal_lab", 1);
    auto* look = FindObjectOfType<CameraMove>();
    ASSERT_TRUE(look);
    EXPECT_TRUE(CursorLocked());
    PushKey("m", true);
    step(2);
    EXPECT_TRUE(CursorFree());
    const Quaternion facing = look->transform().rotation();
    InputEvent move;
    move.type = InputEvent::Type::MouseMove;
    move.position = Vector2(300.0f, 900.0f);
    move.delta = Vector2(400.0f, 0.0f);
    world().PushInputEvent(move);
    step(5);
    EXPECT_LT(Angle(facing, look->transform().rotation()), 0.5f)
        << "the freed mouse turned the view";
    Click("Btn Menu");
    step(2);
    EXPECT_EQ(world().scenes().GetActiveScene().buildIndex, 0);
}

}  // namespace
}  // namespace nba::testing
