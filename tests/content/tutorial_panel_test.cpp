// The Tab controls on the weapon display: held with the mouse freed over the sandbox's screen,
// the controls show on their own dark panel, wholly inside it, in place of the prompt's panel.
#include <gtest/gtest.h>

#include <string>

#include "content/scenes.h"
#include "platform/core/engine.h"
#include "platform/core/input_event.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "support/game_fixture.h"

namespace nba::testing {
namespace {

using namespace engine;

// Turns the tutorial on and registers the scenes, but leaves loading one to the test, so the
// preference is already stored when the sandbox starts.
class TutorialPanel : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        PlayerPrefs::SetInt("Tutorial", 1);
        content::RegisterScenes(world());
    }
    // Four frames let the key event take effect. The forced layout then makes the rectangles read
    // afterwards belong to the new state.
    void Key(const char* key, bool down) {
        PushKey(key, down);
        step(4);
        EventSystem::current().UpdateLayout();
    }
    // By name, shown or hidden.
    static GameObject* Object(const char* name) {
        // The `true` includes inactive objects: the hidden panel has to be found before it can be
        // checked as hidden. The first match wins, and an object without a RectTransform is not
        // found.
        for (RectTransform* r : FindObjectsOfType<RectTransform>(true))
            if (r->gameObject().name() == name) return &r->gameObject();
        return nullptr;
    }
    static Rect ScreenRect(GameObject& go) {
        return go.GetComponent<RectTransform>()->GetScreenRect();
    }
    // Edges that touch count as inside.
    static bool Inside(const Rect& inner, const Rect& outer) {
        return inner.xMin() >= outer.xMin() && inner.xMax() <= outer.xMax() &&
               inner.yMin() >= outer.yMin() && inner.yMax() <= outer.yMax();
    }
};

TEST_F(TutorialPanel, TheHeldControlsShowOnTheirOwnPanelInPlaceOfThePrompt) {
    world().scenes().LoadNow(world().scenes().BuildIndexOf("Sandbox"));
    step(10);
    Key("escape", true);
    Key("escape", false);
    struct Case {
        const char* shown;
        const char* text;
        const char* hidden;
    };
    // The two cases mirror each other: the panel one shows is the panel the other hides.
    const Case prompt{"Tutorial Prompt Panel", "Tutorial Prompt", "Tutorial Controls Panel"};
    const Case controls{"Tutorial Controls Panel", "Tutorial Controls", "Tutorial Prompt Panel"};
    auto expect = [&](const Case& c) {
        SCOPED_TRACE(c.shown);
        GameObject *panel = Object(c.shown), *text = Object(c.text), *other = Object(c.hidden);
        // A failed ASSERT leaves only this lambda, so the later key steps still run.
        ASSERT_TRUE(panel && text && other);
        EXPECT_TRUE(panel->activeInHierarchy());
        EXPECT_TRUE(text->activeInHierarchy());
        EXPECT_FALSE(other->activeInHierarchy());
        // A dark enough backdrop under every letter.
        const Image* backdrop = panel->GetComponent<Image>();
        ASSERT_TRUE(backdrop);
        EXPECT_GE(backdrop->color().a, 0.6f);
        EXPECT_TRUE(Inside(ScreenRect(*text), ScreenRect(*panel)));
    };
    expect(prompt);
    Key("tab", true);
    expect(controls);
    // Letting go must bring the prompt back, which a toggle on the press would not do.
    Key("tab", false);
    expect(prompt);
}

}  // namespace
}  // namespace nba::testing
