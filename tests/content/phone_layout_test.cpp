// The screens on a 20:9 phone held sideways (2400 x 1080): nothing a finger needs lies off the
// screen or stays squeezed into the left 16:9 of it; the on-screen controls keep their distance
// from the side they are on, and the look pad is the right half.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/scenes.h"
#include "platform/core/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/on_screen_control.h"
#include "platform/ui/on_screen_stick.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/touch_pad.h"
#include "support/game_fixture.h"

namespace nba::testing {
namespace {

using namespace engine;

constexpr int kPhoneWidth = 2400;
constexpr int kPhoneHeight = 1080;

class PhoneLayout : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        PlayerPrefs::SetInt("Tutorial", 1);
        content::RegisterScenes(world());
    }
    void TearDown() override {
        Screen::SetSize(1920, 1080);  // the headless screen, for later tests
        GameFixture::TearDown();
    }
    void Load(const char* scene, int width) {
        Screen::SetSize(width, kPhoneHeight);
        world().scenes().LoadNow(world().scenes().BuildIndexOf(scene));
        step(2);
        EventSystem::current().UpdateLayout();
    }
    static Rect ScreenRect(const char* name) {
        GameObject* go = GameObject::Find(name);
        EXPECT_TRUE(go && go->activeInHierarchy()) << name;
        return go ? go->GetComponent<RectTransform>()->GetScreenRect() : Rect{};
    }
    // Pixels from the nearer side edge of the screen.
    static float FromTheSide(const Rect& r, int width) {
        return std::min(r.xMin(), float(width) - r.xMax());
    }
};

// Every control that can be pressed now is on the screen, on each screen a phone plays by touch.
TEST_F(PhoneLayout, EveryPressableControlIsOnTheScreen) {
    for (const char* scene : {"MainMenu", "Town", "Sandbox", "portal_lab"}) {
        SCOPED_TRACE(scene);
        Load(scene, kPhoneWidth);
        std::vector<GameObject*> controls;
        for (Selectable* s : FindObjectsOfType<Selectable>()) controls.push_back(&s->gameObject());
        for (OnScreenControl* c : FindObjectsOfType<OnScreenControl>())
            controls.push_back(&c->gameObject());
        EXPECT_GT(controls.size(), 3u);
        for (GameObject* go : controls) {
            const Rect r = go->GetComponent<RectTransform>()->GetScreenRect();
            EXPECT_TRUE(r.xMin() >= -0.5f && r.xMax() <= kPhoneWidth + 0.5f && r.yMin() >= -0.5f &&
                        r.yMax() <= kPhoneHeight + 0.5f)
                << go->name() << " at " << r.xMin() << ", " << r.yMin() << " size " << r.width
                << " x " << r.height;
        }
    }
}

// No two controls share pixels, nor cover a gauge, at 16:9 and at 20:9 alike: a tap meant for
// one would land on the other, or one is drawn over the other's label. A stick counts with its
// whole base, the area the thumb rests on, when it has one.
TEST_F(PhoneLayout, NoTwoControlsOverlap) {
    struct Placed {
        std::string name;
        Rect rect;
    };
    for (const char* scene : {"MainMenu", "Town", "Sandbox", "portal_lab"}) {
        for (int width : {1920, kPhoneWidth}) {
            SCOPED_TRACE(std::string(scene) + " at " + std::to_string(width));
            Load(scene, width);
            std::vector<Placed> controls;
            auto add = [&](GameObject& go) {
                if (go.activeInHierarchy())
                    controls.push_back(
                        {go.name(), go.GetComponent<RectTransform>()->GetScreenRect()});
            };
            for (Selectable* s : FindObjectsOfType<Selectable>()) add(s->gameObject());
            for (OnScreenControl* c : FindObjectsOfType<OnScreenControl>()) {
                Transform* base = c->transform().parent();
                const bool stick = dynamic_cast<OnScreenStick*>(c) && base &&
                                   !base->gameObject().GetComponent<Canvas>();
                add(stick ? base->gameObject() : c->gameObject());
            }
            for (size_t i = 0; i < controls.size(); ++i)
                for (size_t j = i + 1; j < controls.size(); ++j)
                    EXPECT_FALSE(controls[i].rect.Overlaps(controls[j].rect))
                        << controls[i].name << " and " << controls[j].name;
            // The gauges, the clock and the weapon's picture and rounds are read while the thumbs
            // play: no button hides them.
            for (const char* readout : {"FlyImage", "Fly Energy", "RoundTimerPanl",
                                        "Weapon Picture", "Ammunition Count"}) {
                GameObject* go = GameObject::Find(readout);
                if (!go || !go->activeInHierarchy()) continue;
                const Rect r = go->GetComponent<RectTransform>()->GetScreenRect();
                for (const Placed& c : controls)
                    EXPECT_FALSE(r.Overlaps(c.rect)) << c.name << " over " << readout;
            }
        }
    }
}

// Every button a thumb holds in a map says what it does (the stick and the look pad need no word).
TEST_F(PhoneLayout, EveryTouchButtonIsLabelled) {
    for (const char* scene : {"Town", "Sandbox", "portal_lab"}) {
        SCOPED_TRACE(scene);
        Load(scene, kPhoneWidth);
        int buttons = 0;
        for (UIBehaviour* b : FindObjectsOfType<UIBehaviour>()) {
            const bool held =
                dynamic_cast<IPointerDownHandler*>(b) && !dynamic_cast<Selectable*>(b);
            if (!held || dynamic_cast<TouchPad*>(b) || dynamic_cast<OnScreenStick*>(b)) continue;
            ++buttons;
            std::string words;
            for (Text* t : b->gameObject().GetComponentsInChildren<Text>()) words += t->text();
            EXPECT_FALSE(words.empty()) << b->gameObject().name();
        }
        EXPECT_GT(buttons, 2);
    }
}

// The thumbs' controls stand as far from their side at 20:9 as at 16:9; centred things stay
// centred, the look pad is the right half, and the screen's width is used, not only its left part.
TEST_F(PhoneLayout, ControlsKeepToTheirSideAndTheMatchUsesTheWholeWidth) {
    const char* const sided[] = {"Stick Move Base", "Btn Fire", "Btn Jump", "Btn Aim", "Btn Pause"};
    Load("Town", 1920);
    std::vector<float> standard;
    for (const char* name : sided) standard.push_back(FromTheSide(ScreenRect(name), 1920));
    Load("Town", kPhoneWidth);
    for (size_t i = 0; i < std::size(sided); ++i) {
        SCOPED_TRACE(sided[i]);
        EXPECT_NEAR(FromTheSide(ScreenRect(sided[i]), kPhoneWidth), standard[i], 1.0f);
    }
    // The fire button is on the right, as far in as on a 16:9 screen.
    EXPECT_GT(ScreenRect("Btn Fire").xMin(), kPhoneWidth * 0.75f);
    const Rect pad = ScreenRect("Look Pad");
    EXPECT_NEAR(pad.xMin(), kPhoneWidth * 0.5f, 1.0f);
    EXPECT_NEAR(pad.xMax(), float(kPhoneWidth), 1.0f);
    EXPECT_NEAR(pad.height, float(kPhoneHeight), 1.0f);
    // The flight gauge keeps its share of the width.
    EXPECT_NEAR(ScreenRect("FlyImage").center().x, kPhoneWidth * 760.0f / 1920.0f, 1.0f);
    // The menu's right column moves out with the screen's edge.
    Load("MainMenu", kPhoneWidth);
    EXPECT_GT(ScreenRect("Btn Settings").xMax(), kPhoneWidth * 0.85f);
}

// The coin count reads just right of its coin on the main menu, as near at 20:9 as at 16:9.
TEST_F(PhoneLayout, TheMenuCoinCountStaysBesideItsCoin) {
    float gap[2] = {};
    const int widths[] = {1920, kPhoneWidth};
    for (int i = 0; i < 2; ++i) {
        Load("MainMenu", widths[i]);
        gap[i] = ScreenRect("MoneyText").xMin() - ScreenRect("Coin").xMax();
    }
    EXPECT_GE(gap[0], 0.0f);
    EXPECT_NEAR(gap[1], gap[0], 0.5f);
}

}  // namespace
}  // namespace nba::testing
