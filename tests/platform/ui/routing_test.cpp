// Pointer and touch routing: which widget a finger or the mouse reaches, and what it hears.
#include <gtest/gtest.h>

#include "platform/ui/slider.h"
#include "ui_test_fixture.h"

namespace nba::testing {
namespace {

using engine::Vector2;

// Builds widgets on the fixture's canvas, feeds in mouse and touch input, and checks click
// counters, widget states or recorded events. Input from TouchDown, TouchMove, MouseButton and the
// like is acted on at the next step(), so what is queued before one step() belongs to one frame;
// Tap needs no step() from the test. A child's centre is measured from its parent's corner nearest
// the origin: {200, 200} in a 400 by 400 panel centred on {500, 500} is again {500, 500}. Two
// small components, PointerProbe and DestroyOnHook, watch or disturb the routing from inside the
// pointer hooks.
TEST_F(UiFixture, TheTopmostOfOverlappingButtonsTakesTheTap) {
    int below = 0, above = 0;
    // Along x this one covers 400 to 600 and the next 450 to 650, so 560 lies on both, 420 on the
    // lower one alone and 1500 on neither.
    AddButton("Below", {500, 500}, {200, 200}, &below);
    AddButton("Above", {550, 500}, {200, 200}, &above);  // later sibling: drawn on top
    Tap({560, 500});
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
    Tap({420, 500});  // only the lower one is there
    EXPECT_EQ(below, 1);
    Tap({1500, 900});  // nothing there
    // Each counter stood at 1 before this tap, so a sum of 2 means that it reached nobody.
    EXPECT_EQ(above + below, 2);
}

TEST_F(UiFixture, AHiddenParentTakesItsButtonsAway) {
    int below = 0, hidden = 0;
    AddButton("Below", {500, 500}, {200, 200}, &below);
    engine::GameObject& panel = Element("Panel", {500, 500}, {400, 400});
    AddButton("Hidden", {200, 200}, {200, 200}, &hidden, &panel.transform());  // over "Below"
    Tap({500, 500});
    EXPECT_EQ(hidden, 1);
    panel.SetActive(false);
    // The same spot is tapped again: with the panel inactive its button no longer covers the one
    // beneath.
    Tap({500, 500});
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(below, 1);
}

// One row of the blocking table. The expected numbers are clicks after a single tap, so 0 and 0
// means that the tap was swallowed by the upper button.
struct BlockCase {
    const char* name;
    bool interactable;  // the button's own flag
    // These three go to the CanvasGroup around the upper button; the lower button is outside the
    // group and is not affected by them.
    bool groupInteractable;
    bool groupBlocks;
    float groupAlpha;
    int expectTop, expectBelow;
};

// Runs the same stack of two buttons once for each BlockCase.
class Blocking : public UiFixture, public ::testing::WithParamInterface<BlockCase> {};

// A control that cannot be used still covers what is beneath it; only a group that lets
// pointers through uncovers it.
TEST_P(Blocking, DecidesWhoGetsTheTap) {
    const BlockCase& c = GetParam();
    int top = 0, below = 0;
    // Both buttons cover the same square, 350 to 650 each way, so the flags and not the position
    // decide who is clicked.
    AddButton("Below", {500, 500}, {300, 300}, &below);
    engine::GameObject& group = Element("Group", {500, 500}, {300, 300});
    // The group's object has no graphic of its own, so the button inside it is what a tap can hit.
    auto& g = group.AddComponent<engine::CanvasGroup>();
    g.set_interactable(c.groupInteractable);
    g.set_blocksRaycasts(c.groupBlocks);
    g.set_alpha(c.groupAlpha);
    auto& button = AddButton("Top", {150, 150}, {300, 300}, &top, &group.transform());
    button.set_interactable(c.interactable);
    Tap({500, 500});
    EXPECT_EQ(top, c.expectTop) << c.name;
    EXPECT_EQ(below, c.expectBelow) << c.name;
}

// Opacity plays no part in routing: at alpha 0 the upper button is still clicked. Only the row
// with groupBlocks off lets the tap through to the lower one.
INSTANTIATE_TEST_SUITE_P(
    Table, Blocking,
    ::testing::Values(BlockCase{"usable", true, true, true, 1.0f, 1, 0},
                      BlockCase{"not interactable", false, true, true, 1.0f, 0, 0},
                      BlockCase{"group not interactable", true, false, true, 1.0f, 0, 0},
                      BlockCase{"group lets pointers through", true, true, false, 1.0f, 0, 1},
                      BlockCase{"half faded group still works", true, true, true, 0.5f, 1, 0},
                      BlockCase{"faded out group still covers", true, true, true, 0.0f, 1, 0}));

TEST_F(UiFixture, FadingGroupsMultiplyTheirChildrensOpacity) {
    engine::GameObject& outer = Element("Outer", {500, 500}, {300, 300});
    outer.AddComponent<engine::CanvasGroup>().set_alpha(0.5f);
    engine::GameObject& inner = Element("Inner", {150, 150}, {300, 300}, &outer.transform());
    inner.AddComponent<engine::CanvasGroup>().set_alpha(0.5f);
    auto& image = AddImage("Image", {150, 150}, {100, 100}, &inner.transform());
    image.set_color(engine::Color(1, 1, 1, 0.8f));
    step();
    // The two group objects draw nothing, so the image is the one element in the list.
    ASSERT_EQ(events().elements().size(), 1u);
    // This refers into the list that step() brings up to date, so the element is looked up afresh
    // after the next step.
    const auto& e = events().elements()[0];
    // Nested groups multiply: 0.5 * 0.5 = 0.25. The image's own 0.8 comes in when it is drawn: 0.8
    // * 0.25 = 0.2.
    EXPECT_FLOAT_EQ(e.groups.alpha, 0.25f);
    EXPECT_FLOAT_EQ(image.DrawColor(e.groups.alpha).a, 0.2f);
    // This cuts off the outer group's 0.5, which leaves the inner group's own 0.5.
    inner.GetComponent<engine::CanvasGroup>()->set_ignoreParentGroups(true);
    step();
    EXPECT_FLOAT_EQ(events().elements()[0].groups.alpha, 0.5f);
}

TEST_F(UiFixture, APressThatLeavesTheButtonDoesNotClick) {
    int clicks = 0;
    // The button covers 400 to 600 across and 450 to 550 up, so both {900, 500} and {500, 900} are
    // off it.
    auto& button = AddButton("Button", {500, 500}, {200, 100}, &clicks);
    TouchDown(0, {500, 500});
    step();
    EXPECT_EQ(button.currentState(), engine::Selectable::State::Pressed);
    TouchMove(0, {900, 500});
    step();
    // The pressed look ends as soon as the finger slides off, while it is still down.
    EXPECT_EQ(button.currentState(), engine::Selectable::State::Normal) << "the finger left it";
    TouchUp(0, {900, 500});
    step();
    EXPECT_EQ(clicks, 0);

    MouseButton(true, {500, 500});
    step();
    // Here the move and the release fall in the same frame, so the release must be judged at the
    // new position.
    MouseMove({500, 900});
    MouseButton(false, {500, 900});
    step();
    EXPECT_EQ(clicks, 0) << "the same for the mouse";
    MouseMove({500, 500});
    // Press and release both come before one step(), so a router that looked just at the button's
    // state at the end of the frame would miss the click.
    MouseButton(true, {500, 500});
    MouseButton(false, {500, 500});
    step();
    EXPECT_EQ(clicks, 1) << "a click within one frame";
}

TEST_F(UiFixture, TwoFingersWorkTwoButtonsAtOnce) {
    int left = 0, right = 0;
    auto& a = AddButton("Left", {300, 300}, {200, 200}, &left);
    auto& b = AddButton("Right", {1600, 300}, {200, 200}, &right);
    // Each finger has an id of its own, and its press is followed apart from the other's.
    TouchDown(1, {300, 300});
    TouchDown(2, {1600, 300});
    step();
    EXPECT_EQ(a.currentState(), engine::Selectable::State::Pressed);
    EXPECT_EQ(b.currentState(), engine::Selectable::State::Pressed);
    // The finger that came down last goes up first, so a release must be matched to its press by
    // id and not by order.
    TouchUp(2, {1600, 300});
    step();
    EXPECT_EQ(right, 1);
    EXPECT_EQ(left, 0) << "the other finger still holds its button";
    EXPECT_EQ(a.currentState(), engine::Selectable::State::Pressed);
    TouchUp(1, {300, 300});
    step();
    EXPECT_EQ(left, 1);
}

TEST_F(UiFixture, ButtonTintFollowsItsState) {
    auto& button = AddButton("Button", {500, 500}, {200, 100}, nullptr);
    engine::ColorBlock colors = button.colors();
    // With no fade the tint reaches its target within the step; otherwise the comparisons below
    // would meet a colour part of the way there.
    colors.fadeDuration = 0.0f;
    button.set_colors(colors);
    const auto* image = button.GetComponent<engine::Image>();
    MouseMove({500, 500});
    step();
    EXPECT_EQ(button.currentState(), engine::Selectable::State::Highlighted);
    EXPECT_EQ(image->tint(), button.colors().highlightedColor);
    MouseButton(true, {500, 500});
    step();
    EXPECT_EQ(image->tint(), button.colors().pressedColor);
    MouseButton(false, {500, 500});
    // The mouse still rests on the button, but being disabled comes before being highlighted.
    button.set_interactable(false);
    step();
    EXPECT_EQ(button.currentState(), engine::Selectable::State::Disabled);
    EXPECT_EQ(image->tint(), button.colors().disabledColor);
}

TEST_F(UiFixture, ThrowingClickListenerIsLoggedAndTheNextRuns) {
    int clicks = 0;
    auto& button = AddButton("Button", {500, 500}, {200, 100}, nullptr);
    button.onClick.AddListener([] { throw std::runtime_error("click broke"); });
    // Added after the throwing listener and so called after it: the count shows that the exception
    // did not end the round.
    button.onClick.AddListener([&] { ++clicks; });
    Tap({500, 500});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(logged(engine::LogType::Exception, "click broke"));
}

// Both buttons cover the same square, and the first canvas is moved last in the hierarchy, so the
// sorting order is left to decide.
TEST_F(UiFixture, AHigherCanvasIsOnTop) {
    int low = 0, high = 0;
    AddButton("Low", {500, 500}, {200, 200}, &low);
    engine::GameObject& second = world().CreateGameObject("Overlay Canvas");
    second.AddComponent<engine::Canvas>().set_sortingOrder(5);
    second.AddComponent<engine::CanvasScaler>();
    AddButton("High", {500, 500}, {200, 200}, &high, &second.transform());
    canvas->transform().SetAsLastSibling();  // hierarchy order does not matter between canvases
    Tap({500, 500});
    EXPECT_EQ(high, 1);
    EXPECT_EQ(low, 0);
}

TEST_F(UiFixture, SliderFollowsAFingerAlongIt) {
    // The slider runs from 460 to 1460, and a position turns into a value as (x - 460) / 1000 *
    // 180. So 710 gives 45 and 712 gives 45.36.
    engine::GameObject& go = Element("Slider", {960, 500}, {1000, 50});
    // The image gives the finger something to hit; the slider is moved by pointers that land on
    // it.
    go.AddComponent<engine::Image>();
    auto& slider = go.AddComponent<engine::Slider>();
    slider.set_minValue(0.0f);
    slider.set_maxValue(180.0f);
    std::vector<float> heard;
    slider.onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    TouchDown(0, {710, 500});  // a quarter of the way
    step();
    EXPECT_NEAR(slider.value(), 45.0f, 1e-3f);
    TouchMove(0, {712, 500});  // no drag threshold for sliders
    step();
    EXPECT_NEAR(slider.value(), 45.36f, 1e-3f);
    // This point is off the slider in both directions: the finger keeps hold of it, and the value
    // stops at the maximum.
    TouchMove(0, {3000, 900});  // past the end
    step();
    EXPECT_FLOAT_EQ(slider.value(), 180.0f);
    TouchUp(0, {3000, 900});
    step();
    // One call for the press and one for each move; the release changes no value and so is not
    // heard.
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_FLOAT_EQ(heard.back(), 180.0f);
}

// A game component hears presses, drags and releases with their positions, as a virtual
// joystick would.
class PointerProbe : public engine::Component,
                     public engine::IPointerDownHandler,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IPointerUpHandler {
public:
    // One line for each hook, in the order of the calls: its name, the pointer id and the
    // position.
    std::vector<std::string> heard;
    void OnPointerDown(engine::PointerEventData& e) override { Note("down", e); }
    void OnBeginDrag(engine::PointerEventData& e) override { Note("begin", e); }
    void OnDrag(engine::PointerEventData& e) override { Note("drag", e); }
    void OnPointerUp(engine::PointerEventData& e) override { Note("up", e); }

private:
    void Note(const char* what, const engine::PointerEventData& e) {
        // Whole coordinates print without a decimal part, and the expected strings rely on that.
        heard.push_back(fmt::format("{} {} {},{}", what, e.pointerId, e.position.x, e.position.y));
    }
};

// The zone covers 200 to 600 and its knob 350 to 450, so the press lands on the knob, which has no
// handlers, and is passed up to the probe on the zone.
TEST_F(UiFixture, GameComponentsHearPointerHooksFromTheirChildren) {
    engine::GameObject& zone = Element("Zone", {400, 400}, {400, 400});
    auto& probe = zone.AddComponent<PointerProbe>();
    AddImage("Knob", {200, 200}, {100, 100}, &zone.transform());  // the hit lands on the child
    TouchDown(4, {400, 400});
    step();
    TouchMove(4, {405, 400});  // under the drag threshold
    step();
    // 30 units from the press is past the threshold, so the begin and the first drag come in the
    // same step. Both carry the present position, not that of the press.
    TouchMove(4, {430, 400});
    step();
    TouchUp(4, {430, 400});
    step();
    // The move to 405 leaves no entry at all.
    EXPECT_EQ(probe.heard, (std::vector<std::string>{"down 4 400,400", "begin 4 430,400",
                                                     "drag 4 430,400", "up 4 430,400"}));
}

TEST_F(UiFixture, PointersOverWidgetsAreKnown) {
    AddImage("Panel", {500, 500}, {200, 200});
    auto& passive = AddImage("Decoration", {1500, 500}, {200, 200});
    passive.set_raycastTarget(false);
    MouseMove({500, 500});
    step();
    EXPECT_TRUE(events().IsPointerOverGameObject());
    MouseMove({1500, 500});
    step();
    EXPECT_FALSE(events().IsPointerOverGameObject()) << "not a raycast target";
    // Raycast answers for the point it is given; the mouse itself is still over the decoration.
    EXPECT_EQ(events().Raycast({500, 500})->name(), "Panel");
}

// A locked cursor is the game's, hidden: its clicks press nothing on the screen, a press under
// way when it locks ends without a click, and a finger still taps. Freed, it clicks again.
TEST_F(UiFixture, ALockedCursorPressesNothing) {
    int clicks = 0;
    AddButton("Button", {500, 500}, {200, 200}, &clicks);
    // Press and release take a step each, so that the press is seen held for a frame.
    auto click = [&] {
        MouseMove({500, 500});
        MouseButton(true, {500, 500});
        step();
        MouseButton(false, {500, 500});
        step();
    };
    // The lock state belongs to the program and not to the canvas, so the test ends with it set
    // back to None.
    engine::Cursor::set_lockState(engine::CursorLockMode::Locked);
    click();
    EXPECT_EQ(clicks, 0);
    // The mouse was moved onto the button, yet a locked cursor does not count as being over it.
    EXPECT_FALSE(events().IsPointerOverGameObject());
    Tap({500, 500});
    EXPECT_EQ(clicks, 1);

    engine::Cursor::set_lockState(engine::CursorLockMode::None);
    click();
    EXPECT_EQ(clicks, 2);
    MouseButton(true, {500, 500});
    step();
    engine::Cursor::set_lockState(engine::CursorLockMode::Locked);
    // The lock has to last through one step for the routing to notice it and drop the press.
    step();
    engine::Cursor::set_lockState(engine::CursorLockMode::None);
    // The release comes with the cursor free and over the button, so nothing but the dropped press
    // can keep it from clicking.
    MouseButton(false, {500, 500});
    step();
    EXPECT_EQ(clicks, 2) << "a press cut by the lock";
}

// Destroys an object at once from one pointer hook, the way a game closes a panel.
class DestroyOnHook : public engine::Component,
                      public engine::IPointerEnterHandler,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler,
                      public engine::IPointerClickHandler {
public:
    // Which hook fires: "enter", "down", "up" or "click", as passed to Fire.
    std::string hook;
    // Not owned; null once the hook has fired, so the object is destroyed at most once.
    engine::GameObject* victim = nullptr;
    void OnPointerEnter(engine::PointerEventData&) override { Fire("enter"); }
    void OnPointerDown(engine::PointerEventData&) override { Fire("down"); }
    void OnPointerUp(engine::PointerEventData&) override { Fire("up"); }
    void OnPointerClick(engine::PointerEventData&) override { Fire("click"); }

private:
    void Fire(const char* what) {
        if (hook != what || !victim) return;
        // The victim is this component's own object or a parent of it, so DestroyImmediate takes
        // the component away too. The pointer is copied and the member cleared beforehand, because
        // no member may be touched after that call.
        engine::GameObject* v = victim;
        victim = nullptr;
        engine::DestroyImmediate(v);
    }
};

// One row: the hook that destroys, and what it destroys.
struct DestroyCase {
    const char* hook;
    bool panel;  // destroy the button's parent panel rather than the button
};

// Runs the same two buttons and two pointers once for each DestroyCase.
class DestroyedWhileRouted : public UiFixture, public ::testing::WithParamInterface<DestroyCase> {};

// The mouse and a finger reach the button in the same frame; whatever a hook destroys is
// neither routed to nor tinted afterwards, and the rest of the canvas keeps working.
TEST_P(DestroyedWhileRouted, LeavesNothingBehind) {
    const DestroyCase& c = GetParam();
    engine::GameObject& panel = Element("Panel", {500, 500}, {400, 400});
    engine::Button& button =
        AddButton("Close", {200, 200}, {200, 200}, nullptr, &panel.transform());
    auto& hook = button.gameObject().AddComponent<DestroyOnHook>();
    hook.hook = c.hook;
    // Either choice takes the button away, and the hook component with it.
    hook.victim = c.panel ? &panel : &button.gameObject();
    // The Ref turns false once the object is destroyed, so it can still be asked when the hook
    // component, and the pointer in it, are gone.
    const engine::Ref<engine::GameObject> victim(hook.victim);
    // Kept as an address to compare with, and never followed, since the graphic goes with the
    // button.
    const engine::Graphic* graphic = button.targetGraphic().get();
    int other = 0;
    AddButton("Other", {1500, 500}, {200, 200}, &other);

    // Run after each step: once the victim is gone, no element in the list may still point at its
    // graphic.
    auto laidOut = [&] {
        if (victim) return;  // still there: nothing to check yet
        for (const auto& el : events().elements()) EXPECT_NE(el.graphic, graphic) << c.hook;
    };
    MouseMove({500, 500});
    MouseButton(true, {500, 500});
    // The finger is on the button too, so after one pointer's hook has destroyed it, the other
    // pointer still has to be dealt with in that frame.
    TouchDown(1, {510, 500});
    // The "enter" and "down" rows destroy during this step; the "up" and "click" rows wait for the
    // releases below.
    step();
    laidOut();
    MouseButton(false, {500, 500});
    TouchUp(1, {510, 500});
    step();
    laidOut();
    // Without this check a hook that never fired would pass, as laidOut checks nothing while the
    // victim lives.
    EXPECT_FALSE(victim) << c.hook;

    // This button is outside the panel, so it outlives the victim in every row and must still take
    // a click.
    Tap({1500, 500}, 2);
    EXPECT_EQ(other, 1) << c.hook;
}

INSTANTIATE_TEST_SUITE_P(Table, DestroyedWhileRouted,
                         ::testing::Values(DestroyCase{"enter", false}, DestroyCase{"enter", true},
                                           DestroyCase{"down", false}, DestroyCase{"down", true},
                                           DestroyCase{"up", false}, DestroyCase{"click", false},
                                           DestroyCase{"click", true}));

}  // namespace
}  // namespace nba::testing
