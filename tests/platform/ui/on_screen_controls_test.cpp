// On-screen controls drive device controls; the touch pad drives the look axes.
#include <gtest/gtest.h>

#include "platform/input/cross_platform_input.h"
#include "platform/input/input.h"
#include "platform/input/input_action.h"
#include "platform/ui/on_screen_button.h"
#include "platform/ui/on_screen_stick.h"
#include "platform/ui/touch_pad.h"
#include "ui_test_fixture.h"

namespace nba::testing {
namespace {

using engine::InputActionPhase;
using engine::Vector2;

// Sets up a button and a stick that each feed one gamepad control by its path. The actions in the
// tests listen to those controls and never to the widgets, so a passing test covers the whole way
// from touch to action. The game objects own both components; the pointers here only refer to
// them.
class OnScreenControls : public UiFixture {
protected:
    engine::OnScreenButton* jumpButton = nullptr;
    engine::OnScreenStick* stick = nullptr;

    void SetUp() override {
        UiFixture::SetUp();
        engine::GameObject& b = Element("Jump Button", {1700, 200}, {160, 160});
        // The Image is the graphic a touch lands on.
        b.AddComponent<engine::Image>();
        jumpButton = &b.AddComponent<engine::OnScreenButton>();
        jumpButton->set_controlPath("<Gamepad>/buttonSouth");

        engine::GameObject& s = Element("Stick", {250, 250}, {120, 120});
        s.AddComponent<engine::Image>();
        stick = &s.AddComponent<engine::OnScreenStick>();
        stick->set_controlPath("<Gamepad>/leftStick");
        // Full deflection is 50 units from rest, so 25 units read as 0.5.
        stick->movementRange = 50.0f;
        step();
    }
};

TEST_F(OnScreenControls, AButtonPressesItsControlForTheActions) {
    // The hold needs 0.3 seconds, and the 0.4 seconds waited below are enough to perform it.
    // Pressing gives Started, the wait gives Performed and the release gives Canceled.
    engine::InputAction jump("Jump", engine::InputActionType::Button, "<Gamepad>/buttonSouth",
                             "Hold(duration=0.3,pressPoint=0.4)");
    std::vector<InputActionPhase> phases;
    auto note = [&](const engine::InputAction::CallbackContext& c) { phases.push_back(c.phase()); };
    jump.started.Add(note);
    jump.performed.Add(note);
    jump.canceled.Add(note);
    jump.Enable();
    TouchDown(0, {1700, 200});
    step();
    advance(0.4f);
    TouchUp(0, {1700, 200});
    step();
    EXPECT_EQ(phases,
              (std::vector<InputActionPhase>{InputActionPhase::Started, InputActionPhase::Performed,
                                             InputActionPhase::Canceled}));
}

TEST_F(OnScreenControls, AStickAndAButtonWorkTogether) {
    engine::InputAction move("Movement", engine::InputActionType::Value, "<Gamepad>/leftStick");
    engine::InputAction jump("Jump", engine::InputActionType::Button, "<Gamepad>/buttonSouth");
    move.Enable();
    jump.Enable();
    // The finger lands exactly on the resting centre, so only the later move deflects the stick.
    TouchDown(1, {250, 250});
    step();
    TouchMove(1, {275, 250});  // half the range to the right
    TouchDown(2, {1700, 200});
    step();
    EXPECT_NEAR(move.ReadValue<Vector2>().x, 0.5f, 1e-4f);
    EXPECT_NEAR(move.ReadValue<Vector2>().y, 0.0f, 1e-4f);
    EXPECT_TRUE(jump.IsPressed());
    EXPECT_NEAR(stick->rectTransform().anchoredPosition().x, 275.0f, 1e-3f) << "the knob follows";

    // The finger is 150 units above the centre, three times the range, and the value is held at
    // length 1. Leaving the earlier sideways offset behind, x returns to 0.
    TouchMove(1, {250, 400});  // far past the range, straight up
    step();
    EXPECT_NEAR(move.ReadValue<Vector2>().y, 1.0f, 1e-4f);
    EXPECT_NEAR(move.ReadValue<Vector2>().x, 0.0f, 1e-4f);
    TouchUp(1, {250, 400});
    step();
    EXPECT_EQ(move.ReadValue<Vector2>(), Vector2(0.0f));
    // Waiting means enabled with no input; the action goes back to it by itself and needs no
    // second Enable.
    EXPECT_EQ(move.phase(), InputActionPhase::Waiting);
    EXPECT_NEAR(stick->rectTransform().anchoredPosition().x, 250.0f, 1e-3f) << "back at rest";
    EXPECT_TRUE(jump.IsPressed()) << "the other finger still holds the button";
}

TEST_F(OnScreenControls, HidingAHeldButtonReleasesIt) {
    engine::InputAction jump("Jump", engine::InputActionType::Button, "<Gamepad>/buttonSouth");
    jump.Enable();
    TouchDown(0, {1700, 200});
    step();
    ASSERT_TRUE(jump.IsPressed());
    jumpButton->gameObject().SetActive(false);
    // There is no step in between: the control has to be released while the object is being
    // switched off, because a hidden widget would not hear the finger lift later.
    EXPECT_FALSE(jump.IsPressed());
}

TEST_F(OnScreenControls, ABadControlPathIsLogged) {
    jumpButton->set_controlPath("<Gamepad>/jumpButton");
    // The error comes when the path is set, before anything is pressed.
    EXPECT_TRUE(logged(engine::LogType::Error, "unknown control 'jumpButton'"));
    TouchDown(0, {1700, 200});
    step();  // pressing it does nothing harmful
}

TEST_F(UiFixture, TouchPadTurnsDragsIntoTheLookAxes) {
    // The pad covers the right half of the screen, x from 960 to 1920.
    engine::GameObject& go = Element("Look Pad", {1440, 540}, {960, 1080});
    go.AddComponent<engine::Image>();
    go.AddComponent<engine::TouchPad>();
    step();
    TouchDown(3, {1400, 500});
    step();
    // Touching down is not a movement, wherever the finger lands.
    EXPECT_FLOAT_EQ(engine::Input::GetAxis("Mouse X"), 0.0f);
    TouchMove(3, {1440, 480});  // past the drag threshold: 40 right, 20 down
    step();
    // Ten pixels count as 1, so 40 to the right give 4 and 20 down give -2. The whole distance
    // from the press is counted, including the part that was spent crossing the drag threshold.
    EXPECT_FLOAT_EQ(engine::Input::GetAxis("Mouse X"), 4.0f);
    EXPECT_FLOAT_EQ(engine::Input::GetAxis("Mouse Y"), -2.0f);
    step();
    EXPECT_FLOAT_EQ(engine::Input::GetAxis("Mouse X"), 0.0f) << "a resting finger does not turn";
    // Only 10 pixels, yet they count at once: the threshold applies to the start of a drag, not to
    // each move in it.
    TouchMove(3, {1450, 480});
    step();
    EXPECT_FLOAT_EQ(engine::Input::GetAxis("Mouse X"), 1.0f);
    TouchUp(3, {1450, 480});
    step();
    go.SetActive(false);
    EXPECT_FALSE(engine::CrossPlatformInput::AxisExists("Mouse X"))
        << "a hidden pad gives its axes back";
}

TEST_F(UiFixture, ATouchPadRenamedWhileShownMovesItsAxis) {
    engine::GameObject& go = Element("Look Pad", {1440, 540}, {960, 1080});
    go.AddComponent<engine::Image>();
    auto& pad = go.AddComponent<engine::TouchPad>();
    step();
    // Both setters act on a pad that is already shown, so the registered axes have to change at
    // once. The checks below run without a step.
    pad.set_horizontalAxisName("Look X");
    pad.set_axesToUse(engine::TouchPad::AxisOption::OnlyHorizontal);
    EXPECT_FALSE(engine::CrossPlatformInput::AxisExists("Mouse X")) << "the old name is given back";
    EXPECT_FALSE(engine::CrossPlatformInput::AxisExists("Mouse Y")) << "an axis no longer used";
    EXPECT_TRUE(engine::CrossPlatformInput::AxisExists("Look X"));
    TouchDown(3, {1400, 500});
    step();
    TouchMove(3, {1440, 500});
    step();
    // The renamed axis must also carry values, not merely exist: 40 pixels give 4 as before.
    EXPECT_FLOAT_EQ(engine::CrossPlatformInput::GetAxis("Look X"), 4.0f);
    // Hiding has to give back the current name, not the one the pad started with.
    go.SetActive(false);
    EXPECT_FALSE(engine::CrossPlatformInput::AxisExists("Look X"));
}

}  // namespace
}  // namespace nba::testing
