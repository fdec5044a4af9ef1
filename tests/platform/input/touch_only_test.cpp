// Touch-only play: keys and the mouse reach no device of the game, and the mouse's left button
// and its drags play one finger, so a desktop mouse plays what a phone plays.
#include <gtest/gtest.h>

#include "input_test_fixture.h"
#include "platform/core/application.h"
#include "platform/input/touchscreen.h"

namespace {

using namespace engine;
using nba::testing::InputFixture;

class TouchOnly : public InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        Application::set_touchOnly(true);
    }
    void TearDown() override {
        Application::set_touchOnly(false);
        InputFixture::TearDown();
    }
    const std::vector<TouchState>& touches() { return input().touchscreen().touches(); }
    const TouchState* mouseFinger() {
        return input().touchscreen().Find(Touchscreen::kMouseFingerId);
    }
};

struct DroppedCase {
    const char* what;
    InputEvent::Type type;
    const char* control;
};

// Whatever the keyboard or the mouse sends, without the left button held, changes nothing the
// game reads; gamepads and real fingers still arrive beside them.
TEST_F(TouchOnly, KeysAndTheMouseReachNoDevice) {
    using T = InputEvent::Type;
    const DroppedCase cases[] = {
        {"a key press", T::KeyDown, "space"},
        {"a key release", T::KeyUp, "space"},
        {"typed text", T::TextInput, "a"},
        {"a mouse move without the button", T::MouseMove, ""},
        {"the right button", T::MouseButtonDown, "rightButton"},
        {"the middle button", T::MouseButtonDown, "middleButton"},
        {"the wheel", T::MouseWheel, ""},
        {"a left release with no finger down", T::MouseButtonUp, "leftButton"},
    };
    InputAction jump("Jump", InputActionType::Button, "<Keyboard>/space");
    jump.Enable();
    int jumps = 0;
    jump.performed.Add([&](const InputAction::CallbackContext&) { ++jumps; });
    uint64_t dropped = input().droppedDeviceEvents();
    for (const DroppedCase& c : cases) {
        SCOPED_TRACE(c.what);
        Push(c.type, c.control, {300.0f, 200.0f}, {5.0f, 5.0f});
        step();
        EXPECT_EQ(input().droppedDeviceEvents(), ++dropped);
        EXPECT_EQ(input().keyboard().lastUpdate(), 0u);
        EXPECT_EQ(input().mouse().lastUpdate(), 0u);
        EXPECT_TRUE(touches().empty());
    }
    EXPECT_EQ(jumps, 0);
    // The devices a phone has still play.
    PadButton("buttonSouth", true);
    TouchDown(0, {50.0f, 60.0f});
    step();
    ASSERT_NE(input().gamepad(), nullptr);
    EXPECT_TRUE(input().gamepad()->button("buttonSouth")->isPressed());
    ASSERT_EQ(touches().size(), 1u);
    EXPECT_EQ(touches()[0].fingerId, 0);
    EXPECT_EQ(input().droppedDeviceEvents(), dropped);
}

// Press, drag and release of the left button are one finger's down, moves and up, where the
// pointer is; the mouse device itself stays untouched.
TEST_F(TouchOnly, TheLeftButtonAndItsDragsAreOneFinger) {
    MouseMove({100.0f, 200.0f}, {});
    Push(Type::MouseButtonDown, "leftButton", {100.0f, 200.0f});
    step();
    ASSERT_EQ(touches().size(), 1u);
    ASSERT_NE(mouseFinger(), nullptr);
    EXPECT_EQ(mouseFinger()->phase, TouchPhase::Began);
    EXPECT_EQ(mouseFinger()->position, Vector2(100.0f, 200.0f));
    EXPECT_TRUE(input().touchscreen().press().isPressed());

    MouseMove({130.0f, 180.0f}, {30.0f, -20.0f});
    // A second press of the held button and another button change nothing.
    Push(Type::MouseButtonDown, "leftButton", {130.0f, 180.0f});
    Push(Type::MouseButtonDown, "rightButton", {130.0f, 180.0f});
    step();
    ASSERT_EQ(touches().size(), 1u);
    EXPECT_EQ(mouseFinger()->phase, TouchPhase::Moved);
    EXPECT_EQ(mouseFinger()->deltaPosition, Vector2(30.0f, -20.0f));
    EXPECT_EQ(input().touchscreen().position().ReadVector2(), Vector2(130.0f, 180.0f));

    step();
    EXPECT_EQ(mouseFinger()->phase, TouchPhase::Stationary);
    Push(Type::MouseButtonUp, "leftButton", {135.0f, 180.0f});
    step();
    ASSERT_EQ(touches().size(), 1u);
    EXPECT_EQ(mouseFinger()->phase, TouchPhase::Ended);
    EXPECT_EQ(mouseFinger()->position, Vector2(135.0f, 180.0f));
    EXPECT_FALSE(input().touchscreen().press().isPressed());
    step();
    EXPECT_TRUE(touches().empty());
    // Moves after the release are the mouse's own again, and go nowhere.
    MouseMove({160.0f, 180.0f}, {25.0f, 0.0f});
    step();
    EXPECT_TRUE(touches().empty());
    EXPECT_EQ(input().mouse().lastUpdate(), 0u);
    EXPECT_FALSE(input().mouse().leftButton().isPressed());
}

// The mouse finger plays beside real ones, and a window that loses the focus lifts it (its
// release would never come).
TEST_F(TouchOnly, TheMouseFingerPlaysBesideRealOnesAndFocusLossLiftsIt) {
    TouchDown(3, {900.0f, 500.0f});
    Push(Type::MouseButtonDown, "leftButton", {100.0f, 100.0f});
    step();
    ASSERT_EQ(touches().size(), 2u);
    EXPECT_EQ(touches()[0].fingerId, 3);
    Push(Type::FocusLost);
    step();
    ASSERT_NE(mouseFinger(), nullptr);
    EXPECT_EQ(mouseFinger()->phase, TouchPhase::Canceled);
    EXPECT_EQ(input().touchscreen().Find(3)->phase, TouchPhase::Stationary);
    step();
    ASSERT_EQ(touches().size(), 1u);
    EXPECT_EQ(touches()[0].fingerId, 3);
}

// Without touch-only mode the same events are the keyboard's and the mouse's, and no finger.
TEST_F(InputFixture, KeysAndTheMouseArePlayedWhenNotTouchOnly) {
    ASSERT_FALSE(Application::touchOnly());
    KeyDown("space");
    Push(Type::MouseButtonDown, "leftButton", {100.0f, 200.0f});
    step();
    EXPECT_TRUE(input().keyboard().key("space")->isPressed());
    EXPECT_TRUE(input().mouse().leftButton().isPressed());
    EXPECT_TRUE(input().touchscreen().touches().empty());
    EXPECT_EQ(input().droppedDeviceEvents(), 0u);
}

}  // namespace
