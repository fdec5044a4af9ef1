// The legacy input: named axes with smoothing, buttons, keys, the mouse, touches and virtual axes.
#include <gtest/gtest.h>

#include <cctype>

#include "input_test_fixture.h"
#include "platform/input/cross_platform_input.h"
#include "platform/input/input.h"
#include "platform/input/keyboard.h"
#include "support/allocation_counter.h"

namespace nba::testing {
namespace {

using engine::Input;
using engine::TouchPhase;

// GetAxis returns the smoothed value and GetAxisRaw the bare direction of the held keys. At 3
// units a second, one frame moves the smoothed value by 3 * kFrame, while the raw one is at 1 or 0
// straight away.
TEST_F(InputFixture, HorizontalRisesWithSensitivityAndFallsWithGravity) {
    KeyDown("d");
    step();
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 3.0f * kFrame, 1e-5f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    // Half a second is longer than the third of a second needed, so this also shows that the value
    // stops at 1.
    advance(0.5f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f) << "reaches 1 after a third of a second";
    KeyUp("d");
    step();
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 1.0f - 3.0f * kFrame, 1e-5f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    // The value is still positive here, one frame's fall below 1. Pressing the opposite key first
    // drops it to zero and then moves it, which gives -3 * kFrame; without the snap it would still
    // be well above zero.
    KeyDown("leftArrow");
    step();
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -3.0f * kFrame, 1e-5f) << "snaps through zero";
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
}

// The axes table is read every frame: once a frame has run, the next ones allocate nothing, keys
// held or not (and the table still reads them).
TEST_F(InputFixture, AFrameOfTheAxesAllocatesNothing) {
    // These uncounted frames come first so that whatever is set up once, on the first frame or on
    // the first press of a key, is not charged to the frames measured below.
    step();
    KeyDown("d");
    step();
    size_t allocations = 0;
    {
        // The count is copied out inside the block, so the checks after it, which may allocate for
        // themselves, stay outside the measured stretch.
        const CountAllocations count;
        step(10);
        allocations = count.count();
    }
    EXPECT_EQ(allocations, 0u);
    // Guards against a hollow pass: a table that had stopped reading keys would allocate nothing
    // either.
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
}

// A deflection of 0.1 reads as zero, while -0.8 comes through unchanged after a single frame. The
// stick is therefore neither smoothed like a key nor rescaled for the part lost to the dead zone.
TEST_F(InputFixture, StickFeedsTheSameAxisPastItsDeadZone) {
    PadAxis("leftStickY", 0.1f);
    step();
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.0f) << "inside the dead zone";
    PadAxis("leftStickY", -0.8f);
    step();
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), -0.8f);
}

// Motion and wheel are both scaled by 0.1: 20 becomes 2, -10 becomes -1 and one wheel step becomes
// 0.1. The pointer position is passed on unscaled, with z at 0.
TEST_F(InputFixture, MouseAxesScaleTheFramesMotion) {
    MouseMove({50, 50}, {20, -10});
    Wheel(1.0f);
    step();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 2.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.1f);
    EXPECT_EQ(Input::mousePosition(), engine::Vector3(50, 50, 0));
    // No mouse event arrives before this frame, so the axes must fall back to zero at once instead
    // of keeping the last motion.
    step();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.0f);
}

// E is the positive side and Q the negative one. The second half second has to carry the axis from
// 1 all the way to -1.
TEST_F(InputFixture, ElevationReadsQAndE) {
    KeyDown("e");
    advance(0.5f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Elevation"), 1.0f);
    KeyUp("e");
    KeyDown("q");
    advance(0.5f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Elevation"), -1.0f);
}

TEST_F(InputFixture, ButtonsGoDownAndUpInOneFrameEach) {
    MouseDown("leftButton");
    step();
    EXPECT_TRUE(Input::GetButtonDown("Fire1"));
    EXPECT_TRUE(Input::GetButton("Fire1"));
    EXPECT_FALSE(Input::GetButtonDown("Fire2"));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // A frame without events: the button is still held, but its down edge belonged to the previous
    // frame alone.
    step();
    EXPECT_FALSE(Input::GetButtonDown("Fire1"));
    EXPECT_TRUE(Input::GetButton("Fire1"));
    MouseUp("leftButton");
    // One frame can carry the release of one button and the press of another. Left Alt is the key
    // behind Fire2, and it answers to the spaced name as well as to the control name.
    KeyDown("leftAlt");
    step();
    EXPECT_TRUE(Input::GetButtonUp("Fire1"));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetButtonDown("Fire2"));
    EXPECT_TRUE(Input::GetKey("left alt"));
    EXPECT_TRUE(Input::GetKey("leftAlt"));
    EXPECT_TRUE(Input::GetKeyDown("left alt"));

    // The pad names its buttons by position, while the axes table uses numbers; north has to
    // arrive as number 3 for Jump to see it.
    PadButton("buttonNorth", true);
    step();
    EXPECT_TRUE(Input::GetButtonDown("Jump")) << "joystick button 3";
}

// Four reads but three errors: the second read of Throttle is silent, and Fire9 and hyper add one
// each. Unknown names give zero or false and do not stop the caller.
TEST_F(InputFixture, UnknownNamesAreLoggedOnceAndReadZero) {
    EXPECT_FLOAT_EQ(Input::GetAxis("Throttle"), 0.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Throttle"), 0.0f);
    EXPECT_FALSE(Input::GetButton("Fire9"));
    EXPECT_FALSE(Input::GetKey("hyper"));
    EXPECT_TRUE(logged(engine::LogType::Error, "Input Axis Throttle is not setup"));
    EXPECT_TRUE(logged(engine::LogType::Error, "Input Button Fire9 is not setup"));
    EXPECT_TRUE(logged(engine::LogType::Error, "hyper is unknown"));
    EXPECT_EQ(engine::Log::Count(engine::LogType::Error), 3);
}

TEST_F(InputFixture, AuthoredAxesJoinTheTable) {
    engine::InputAxisDefinition d;
    d.name = "Throttle";
    // The table is written with the short key names "up" and "down", while events carry control
    // names such as "upArrow"; both must lead to the same key.
    d.positiveButton = "up";
    d.negativeButton = "down";
    // Rates this high take the axis to its full value within one frame, so the check below need
    // not allow for smoothing.
    d.gravity = d.sensitivity = 1000.0f;
    Input::AddAxis(d);
    KeyDown("upArrow");
    step();
    EXPECT_FLOAT_EQ(Input::GetAxis("Throttle"), 1.0f);
    // The key is still held when the axis goes, so the zero that follows comes from the missing
    // entry, which is reported like any unknown name.
    Input::RemoveAxis("Throttle");
    EXPECT_FLOAT_EQ(Input::GetAxis("Throttle"), 0.0f);
    EXPECT_TRUE(logged(engine::LogType::Error, "Throttle is not setup"));
}

// GetTouch takes a position in the list, not a finger id: finger 3 is at index 0 because it came
// down first, and finger 5 moves there once finger 3 has left.
TEST_F(InputFixture, TouchesGoThroughTheirPhases) {
    TouchDown(3, {100, 200});
    step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    // The delta is measured from the last position: 110 - 100 is 10 and 195 - 200 is -5.
    TouchMove(3, {110, 195});
    TouchDown(5, {900, 500});
    step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, engine::Vector2(10, -5));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    TouchUp(3, {110, 195});
    step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    step();
    ASSERT_EQ(Input::touchCount(), 1) << "an ended finger leaves after its frame";
    EXPECT_EQ(Input::GetTouch(0).fingerId, 5);
    // Only finger 5 is left, so an id of 0 shows that a bad index yields a blank touch, along with
    // the logged error, and not somebody's finger.
    EXPECT_EQ(Input::GetTouch(7).fingerId, 0);
    EXPECT_TRUE(logged(engine::LogType::Error, "index 7 is out of bounds"));
}

// Taps at the same spot a few frames apart form a series, counted 1, 2, 3. After a further
// second's pause the next tap starts again at 1.
TEST_F(InputFixture, QuickTapsNearbyCountUp) {
    for (int tap = 1; tap <= 3; ++tap) {
        TouchDown(0, {300, 300});
        step();
        EXPECT_EQ(Input::GetTouch(0).tapCount, tap);
        TouchUp(0, {300, 300});
        step(6);
    }
    advance(1.0f);
    TouchDown(0, {300, 300});
    step();
    EXPECT_EQ(Input::GetTouch(0).tapCount, 1) << "too late for the series";
}

TEST_F(InputFixture, FirstFingerActsAsTheMouseWhenSimulating) {
    TouchDown(0, {40, 60});
    step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), engine::Vector3(40, 60, 0));
    // The switch acts on the next read, without a frame in between: the finger is still down, yet
    // the mouse button already reads as released.
    Input::set_simulateMouseWithTouches(false);
    EXPECT_FALSE(Input::GetMouseButton(0));
}

// The two sources are summed: 0.5 set by hand plus 10 of mouse motion times 0.1 gives 1.5, through
// either class. A second registration of the same name is refused and logged.
TEST_F(InputFixture, VirtualAxesAddToTheDeviceValue) {
    ASSERT_TRUE(engine::CrossPlatformInput::RegisterVirtualAxis("Mouse X"));
    EXPECT_FALSE(engine::CrossPlatformInput::RegisterVirtualAxis("Mouse X"));
    EXPECT_TRUE(logged(engine::LogType::Error, "already a virtual axis named Mouse X"));
    engine::CrossPlatformInput::SetAxis("Mouse X", 0.5f);
    MouseMove({0, 0}, {10, 0});
    step();
    EXPECT_FLOAT_EQ(engine::CrossPlatformInput::GetAxis("Mouse X"), 1.5f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 1.5f);

    // Steer has no entry in the axes table, so its value comes from the virtual axis alone and is
    // readable without a frame passing.
    ASSERT_TRUE(engine::CrossPlatformInput::RegisterVirtualAxis("Steer"));
    engine::CrossPlatformInput::SetAxisNegative("Steer");
    EXPECT_FLOAT_EQ(Input::GetAxis("Steer"), -1.0f) << "a virtual axis alone is enough";
    engine::CrossPlatformInput::UnRegisterVirtualAxis("Steer");
    EXPECT_FLOAT_EQ(Input::GetAxis("Steer"), 0.0f);
    // Writing to an axis after it was unregistered is logged and does not bring it back.
    engine::CrossPlatformInput::SetAxis("Steer", 1.0f);
    EXPECT_TRUE(logged(engine::LogType::Error, "Virtual axis Steer is not registered"));
}

// Virtual buttons change between frames and are read at once. The down edge lasts until the next
// frame, while the button itself stays held until SetButtonUp.
TEST_F(InputFixture, VirtualButtonsReportTheirEdges) {
    ASSERT_TRUE(engine::CrossPlatformInput::RegisterVirtualButton("Jump"));
    step();
    engine::CrossPlatformInput::SetButtonDown("Jump");
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    EXPECT_TRUE(Input::GetButton("Jump"));
    step();
    EXPECT_FALSE(Input::GetButtonDown("Jump"));
    EXPECT_TRUE(Input::GetButton("Jump"));
    engine::CrossPlatformInput::SetButtonUp("Jump");
    EXPECT_TRUE(Input::GetButtonUp("Jump"));
    EXPECT_FALSE(Input::GetButton("Jump"));
}

// No key-up event is pushed here. The loss of focus itself must release the key, and the game sees
// it as an ordinary up edge.
TEST_F(InputFixture, LosingFocusReleasesHeldKeys) {
    KeyDown("w");
    step();
    EXPECT_TRUE(Input::GetKey("w"));
    Push(Type::FocusLost);
    step();
    EXPECT_FALSE(Input::GetKey("w"));
    EXPECT_TRUE(Input::GetKeyUp("w"));
}

}  // namespace

// The plain world fixture reads no input in its set-up, as a game test's world does not.
using FreshWorld = WorldFixture;

TEST_F(FreshWorld, EventsPushedBeforeAnyReadAreSeenInTheFirstFrame) {
    // The input system has to exist before anything here reads input, or the event pushed below
    // could be lost.
    ASSERT_NE(world().FindSubsystem<engine::InputSystem>(), nullptr);
    engine::InputEvent e;
    e.type = engine::InputEvent::Type::KeyDown;
    e.control = "space";
    world().PushInputEvent(e);
    step();
    EXPECT_TRUE(Input::GetKeyDown("space"));
    EXPECT_TRUE(Input::GetKey("space"));
}

}  // namespace nba::testing

namespace engine {
namespace {

// The settings and the pause screen show keys by these names, and refuse a name the keyboard
// does not have.
TEST(KeyboardNames, KeysAreWrittenAsAPersonWritesThem) {
    struct Case {
        const char* control;
        const char* written;
    };
    // A left-hand key drops its side while the right-hand one keeps it, and a name the keyboard
    // does not know comes back unchanged.
    for (const Case& c : {
             Case{.control = "f", .written = "F"},
             Case{.control = "space", .written = "Space"},
             Case{.control = "leftShift", .written = "Shift"},
             Case{.control = "rightShift", .written = "Right Shift"},
             Case{.control = "shift", .written = "Shift"},
             Case{.control = "upArrow", .written = "Up"},
             Case{.control = "pageDown", .written = "Page Down"},
             Case{.control = "f11", .written = "F11"},
             Case{.control = "numpad7", .written = "Num 7"},
             Case{.control = "9", .written = "9"},
             Case{.control = "leftBracket", .written = "["},
             Case{.control = "escape", .written = "Esc"},
             Case{.control = "nosuchkey", .written = "nosuchkey"},
         }) {
        EXPECT_EQ(Keyboard::DisplayName(c.control), c.written) << c.control;
    }
    // Sweeps the whole key list, so a key added later is held to the same rules without a new row
    // above.
    for (const std::string& key : Keyboard::KeyNames()) {
        EXPECT_TRUE(Keyboard::HasControl(key)) << key;
        const std::string written = Keyboard::DisplayName(key);
        EXPECT_FALSE(written.empty()) << key;
        // A capital as second letter is accepted only when the name also has a space; "F11" passes
        // because its second character is a digit. The cast is needed because isupper is undefined
        // for negative char values.
        EXPECT_TRUE(written.size() == 1 || !std::isupper(static_cast<unsigned char>(written[1])) ||
                    written.find(' ') != std::string::npos)
            << key << " is written as an identifier: " << written;
    }
    // Control names are case sensitive: "Space" is how the key is written for the player, not what
    // it is called.
    EXPECT_FALSE(Keyboard::HasControl("nosuchkey"));
    EXPECT_FALSE(Keyboard::HasControl("Space"));
    EXPECT_FALSE(Keyboard::HasControl(""));
}

}  // namespace
}  // namespace engine
