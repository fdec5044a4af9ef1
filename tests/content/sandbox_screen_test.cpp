// The sandbox's screen as a person reads it: the weapon display's Tab prompt covers none of the
// skin spawn buttons, each button shows its skin's face untinted, every text of its screen is
// Chinese (the snapping label of the physics gun too), and the gun's panel holds all its labels.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "content/scenes.h"
#include "physics_gun/gui_controller.h"
#include "platform/core/engine.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/game_fixture.h"

namespace nba::testing {
namespace {

using namespace engine;

class SandboxScreen : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        PlayerPrefs::SetInt("Tutorial", 1);
        content::RegisterScenes(world());
    }
    void TearDown() override {
        Screen::SetSize(1920, 1080);
        GameFixture::TearDown();
    }
    void Load(int width) {
        Screen::SetSize(width, 1080);
        world().scenes().LoadNow(world().scenes().BuildIndexOf("Sandbox"));
        step(2);
        EventSystem::current().UpdateLayout();
    }
    static GameObject* Object(const std::string& name) {
        for (RectTransform* r : FindObjectsOfType<RectTransform>(true))
            if (r->gameObject().name() == name) return &r->gameObject();
        return nullptr;
    }
    static Rect At(const GameObject& go) {
        return go.GetComponent<RectTransform>()->GetScreenRect();
    }
    // A word of four or more Latin letters.
    static bool HasEnglishWord(const std::string& text) {
        int run = 0;
        for (unsigned char c : text) {
            run = std::isalpha(c) ? run + 1 : 0;
            if (run >= 4) return true;
        }
        return false;
    }
};

TEST_F(SandboxScreen, TheTabPromptLeavesEverySkinButtonClearAndEachFaceUntinted) {
    for (int width : {1920, 2400}) {
        SCOPED_TRACE(width);
        Load(width);
        GameObject* prompt = Object("Tutorial Prompt Panel");
        ASSERT_TRUE(prompt && prompt->activeInHierarchy());
        int buttons = 0;
        for (int i = 0; GameObject* button = Object("Btn Spawn Nextbot " + std::to_string(i));
             ++i) {
            ++buttons;
            EXPECT_FALSE(At(*prompt).Overlaps(At(*button))) << button->name();
            const Color tint = button->GetComponent<Image>()->color();
            EXPECT_TRUE(tint.r > 0.9f && tint.g > 0.9f && tint.b > 0.9f && tint.a > 0.9f)
                << button->name() << " is tinted";
        }
        EXPECT_GT(buttons, 8);
    }
}

TEST_F(SandboxScreen, EveryTextIsChineseAndTheGunPanelHoldsItsLabels) {
    Load(1920);
    GameObject* panel = Object("GunPanl");
    ASSERT_TRUE(panel);
    panel->SetActive(true);
    GameObject* snap = Object("Gun Snap Label");
    ASSERT_TRUE(snap);
    snap->SetActive(true);
    // Its words as they read while the gun snaps.
    auto* words = FindObjectOfType<Velmora::Brackfield::GUIController>(true);
    ASSERT_TRUE(words);
    words->UpdateText();
    EventSystem::current().UpdateLayout();
    const Rect box = At(*panel);
    for (RectTransform* r : panel->GetComponentsInChildren<RectTransform>()) {
        const Rect at = r->GetScreenRect();
        EXPECT_TRUE(at.xMin() >= box.xMin() - 0.5f && at.xMax() <= box.xMax() + 0.5f &&
                    at.yMin() >= box.yMin() - 0.5f && at.yMax() <= box.yMax() + 0.5f)
            << r->gameObject().name() << " sticks out of the gun's panel";
    }
    // The sandbox's own screen (the weapon display's key names are the keys' own).
    GameObject* screen = Object("Sandbox Canvas");
    ASSERT_TRUE(screen);
    for (Text* text : screen->GetComponentsInChildren<Text>(true))
        EXPECT_FALSE(HasEnglishWord(text->text()))
            << text->gameObject().name() << " reads \"" << text->text() << "\"";
}

}  // namespace
}  // namespace nba::testing
