/*
 * Sends touches to two joysticks and checks which finger each one holds and how far it is
 * deflected. Touch calls take effect at the next `step()`, so the tests step before they read a
 * result. Deflection is the finger's offset from `fingerDownPos` divided by half the zone's size,
 * here 100 pixels, and clamped to the range -1 to 1. The dead zone is checked apart, as a plain
 * function of numbers.
 */
#include <gtest/gtest.h>

#include "controls/my_joystick.h"
#include "platform/input/input_action.h"
#include "platform/input/input_test_fixture.h"

namespace nba::testing {
namespace {

// Two joysticks side by side, each 200 x 200 pixels: the left one from x 0 to 200, the right one
// from x 300 to 500.
class JoystickTest : public InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        left_ = &Make("Left", engine::Rect(0, 0, 200, 200));
        right_ = &Make("Right", engine::Rect(300, 0, 200, 200));
        // Lets both joysticks run their Start before a test sends its first touch.
        step();
    }
    MyJoystick& Make(const char* name, engine::Rect zone) {
        MyJoystick& j = world().CreateGameObject(name).AddComponent<MyJoystick>();
        j.touchZone = zone;
        return j;
    }
    MyJoystick* left_ = nullptr;
    MyJoystick* right_ = nullptr;
};

TEST_F(JoystickTest, StartMovesItsObjectToTheOriginKeepingDepth) {
    MyJoystick& j = Make("Third", engine::Rect(0, 0, 10, 10));
    j.transform().set_position(engine::Vector3(4, 5, 6));
    // This joystick was made after the fixture's own step, so it needs one of its own to start.
    step();
    EXPECT_EQ(j.transform().position(), engine::Vector3(0, 0, 6));
}

TEST_F(JoystickTest, DeflectionIsMeasuredFromWhereTheFingerWasTaken) {
    TouchDown(1, {100, 100});
    step();
    EXPECT_TRUE(left_->IsFingerDown());
    EXPECT_EQ(left_->fingerDownPos, engine::Vector2(100, 100));
    // Offset (50, -100) over the half size of 100 gives (0.5, -1).
    TouchMove(1, {150, 0});
    step();
    EXPECT_FLOAT_EQ(left_->position.x, 0.5f);
    EXPECT_FLOAT_EQ(left_->position.y, -1.0f);
    // Past the zone's half size the value is clamped; outside the zone the finger stays held.
    TouchMove(1, {250, 150});
    step();
    EXPECT_FLOAT_EQ(left_->position.x, 1.0f);
    EXPECT_FLOAT_EQ(left_->position.y, 0.5f);
    TouchMove(1, {400, 150});
    step();
    EXPECT_EQ(right_->lastFingerId, 1) << "the finger now lies in the right zone";
    EXPECT_FALSE(left_->IsFingerDown());
    EXPECT_EQ(left_->position, engine::Vector2(0, 0));
    TouchUp(1, {400, 150});
    step();
    EXPECT_EQ(right_->position, engine::Vector2(0, 0));
    EXPECT_FALSE(right_->IsFingerDown());
}

TEST_F(JoystickTest, AFingerSlidingIntoTheZoneIsTakenWhereItEnters) {
    // x 250 lies in the gap between the zones, so neither joystick may take the finger yet.
    TouchDown(2, {250, 100});
    step();
    EXPECT_FALSE(left_->IsFingerDown());
    EXPECT_FALSE(right_->IsFingerDown());
    TouchMove(2, {180, 100});
    step();
    EXPECT_EQ(left_->lastFingerId, 2);
    EXPECT_EQ(left_->fingerDownPos, engine::Vector2(180, 100));
    EXPECT_EQ(left_->position, engine::Vector2(0, 0));
    // Measured from the entry point at x 180, not from the first touch at 250: (80 - 180) / 100 =
    // -1.
    TouchMove(2, {80, 100});
    step();
    EXPECT_FLOAT_EQ(left_->position.x, -1.0f);
}

TEST_F(JoystickTest, ASecondFingerInTheZoneTakesOver) {
    TouchDown(1, {50, 50});
    step();
    // Both events fall into the same step, so the joystick sees two fingers in its zone at once.
    TouchMove(1, {100, 50});
    TouchDown(2, {150, 150});
    step();
    // Both fingers lie inside: each takes the joystick from the other in turn, the later last.
    EXPECT_EQ(left_->lastFingerId, 2);
    EXPECT_EQ(left_->fingerDownPos, engine::Vector2(150, 150));
    // Lifting the finger that lost the joystick must not release it: the second one still steers,
    // (200 - 150) / 100 = 0.5.
    TouchUp(1, {100, 50});
    step();
    TouchMove(2, {200, 150});
    step();
    EXPECT_FLOAT_EQ(left_->position.x, 0.5f);
    TouchUp(2, {200, 150});
    step();
    EXPECT_EQ(left_->position, engine::Vector2(0, 0));
}

TEST_F(JoystickTest, WithoutTouchPadNoFingerIsTaken) {
    left_->touchPad = false;
    TouchDown(1, {100, 100});
    step();
    TouchMove(1, {150, 100});
    step();
    EXPECT_FALSE(left_->IsFingerDown());
    EXPECT_EQ(left_->position, engine::Vector2(0, 0));
}

TEST_F(JoystickTest, TwoTapsWithinTheWindowCountTwo) {
    TouchDown(1, {100, 100});
    step();
    TouchUp(1, {100, 100});
    step();
    // Another finger id than the first tap's: taps are counted for the joystick, not for one
    // finger.
    TouchDown(3, {100, 100});
    step();
    EXPECT_EQ(left_->tapCount, 2);
    TouchUp(3, {100, 100});
    // Half a second without a new tap outlasts the window, and the count returns to zero.
    advance(0.5f);
    EXPECT_EQ(left_->tapCount, 0);
}

TEST(JoystickDeadZone, ZeroesInsideAndRescalesOutside) {
    struct Case {
        float in;
        bool normalize;
        float out;
    };
    // With a dead zone of 0.2, normalizing maps 0.6 to (0.6 - 0.2) / (1 - 0.2) = 0.5 and keeps the
    // sign, so full deflection stays 1. Without it, values outside pass unchanged.
    for (const Case c :
         {Case{0.6f, true, 0.5f}, Case{0.1f, true, 0.0f}, Case{-1.0f, true, -1.0f},
          Case{-0.6f, true, -0.5f}, Case{0.6f, false, 0.6f}, Case{0.19f, false, 0.0f}}) {
        EXPECT_NEAR(MyJoystick::ApplyDeadZone(c.in, 0.2f, c.normalize), c.out, 1e-6f)
            << c.in << (c.normalize ? " normalized" : "");
    }
}

}  // namespace
}  // namespace nba::testing
