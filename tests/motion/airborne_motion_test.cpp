/*
 * Checks the view motions for jumping, falling and landing by setting the movement flags by hand
 * and stepping frames. The jump motion sits on the camera object and the landing motion on the
 * item object, and both read the same movement, feel manager and animator. Their curves are
 * straight ramps, so an expected spring target is simply slope times elapsed time. Most checks
 * read the spring's target (end), which is exact at once, and not the object's position, which
 * trails behind it.
 */
#include <gtest/gtest.h>

#include "motion/jump_motion.h"
#include "motion/land_motion.h"
#include "motion_rig.h"
#include "platform/core/time.h"

namespace {

using namespace Velmora::Brackfield;
using engine::Vector3;
using nba::testing::RampCurves;

// The default tolerance leaves room for rounding in the float clock: an elapsed time is a
// difference of two game times, and the ramps turn its error straight into position.
void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 2e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

class AirborneTest : public nba::testing::MotionRig {
protected:
    JumpMotion* jump = nullptr;
    LandMotion* land = nullptr;

    void SetUp() override {
        MotionRig::SetUp();
        // The base setup has to run first, because the components are wired to objects that the
        // rig supplies.
        Build([&](engine::World&) {
            jump = &cameraObject->AddComponent<JumpMotion>();
            jump->feelManager = feelManager;
            jump->movementBehaviour = fp.movement;
            jump->characterAnimator = arms;
            land = &itemObject->AddComponent<LandMotion>();
            land->feelManager = feelManager;
            land->movementBehaviour = fp.movement;
            land->characterAnimator = arms;
            // Only the landing motion is given a type. The jump motion is left as constructed, and
            // the tests expect it to play the Camera feel.
            land->motionType = MotionType::Item;
        });
        // Each motion gets curves only in the feel it should read: jumping and falling for the
        // camera, landing for the item. Location and rotation slopes differ, so a mix-up of the
        // two shows.
        FeelState& camera = feel(MotionType::Camera).standing;
        // The longest jumping curve has 4 keys: the jump plays for 4 seconds.
        camera.jumpingCurves = RampCurves({0, 1, 0}, {1, 0, 0}, 0, 3, 4);
        camera.fallingCurves = RampCurves({0, -1, 0}, {-1, 0, 0}, 0, 10, 3);
        feel(MotionType::Item).standing.landingCurves = RampCurves({0, -0.1f, 0}, {2, 0, 0}, 0, 10);
    }

    // The next frame's game time.
    float next() const { return engine::Time::time() + kFrame; }
    // Steps one frame `seconds` after the last take-off.
    void StepAfterJump(float seconds) {
        // The take-off is dated from the coming frame, not the current one, so that during step()
        // the time since the jump equals `seconds` exactly and not one frame more.
        fp.movement->lastJumpTime = next() - seconds;
        step();
    }
};

TEST_F(AirborneTest, JumpPlaysJumpingThenFallingCurves) {
    // The longest time since a jump below is 5 s, so a clock at 6 s keeps every take-off time
    // later than the start of the game.
    advance(6.0f);
    struct Case {
        const char* name;
        bool grounded, jumping;
        float sinceJump;
        Vector3 location;
    };
    const Case cases[] = {
        {"standing still on the ground", true, false, 2.0f, {0, 0, 0}},
        {"two seconds into a jump", false, true, 2.0f, {0, 2, 0}},
        {"just before the jump's 4 keys run out", false, true, 3.9f, {0, 3, 0}},
        {"past them the falling curves start at t - 4", false, true, 5.0f, {0, -1, 0}},
        {"walking off a ledge falls by the time since the last jump",
         false,
         false,
         1.5f,
         {0, -1.5f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fp.movement->grounded = c.grounded;
        fp.movement->jumping = c.jumping;
        StepAfterJump(c.sinceJump);
        ExpectNear(jump->springLocation.end, c.location);
        // Jumping and falling ramps use the same slope for location y and rotation x (1 and 1,
        // then -1 and -1), so one expected number serves both. At 3.9 s it is 3, since the ramp
        // ends at time 3 and holds its last value.
        EXPECT_NEAR(jump->springRotation.end.x, c.location.y, 2e-3f);
    }
}

TEST_F(AirborneTest, OnLandingThePlayedCurvesStayForTheWayBack) {
    fp.movement->grounded = false;
    fp.movement->jumping = true;
    StepAfterJump(1.0f);
    const auto played = jump->playedCurves;
    ASSERT_EQ(played, feel(MotionType::Camera).standing.jumpingCurves);
    // The jumping flag stays true, so this also shows that being grounded wins: the jumping curves
    // would still give a height of about 1 here, yet the target must be zero.
    fp.movement->grounded = true;
    step();
    EXPECT_EQ(jump->playedCurves, played);
    EXPECT_EQ(jump->springLocation.end, Vector3(0.0f));
}

TEST_F(AirborneTest, LandingCurvesRestartOnTouchDown) {
    advance(2.0f);
    // Before any landing the curves run from the start of the game.
    step();
    // The ramp falls 0.1 per second, so with a landing time of zero the target is -0.1 times the
    // whole game time.
    ExpectNear(land->springLocation.end, {0, -0.1f * engine::Time::time(), 0});

    fp.movement->grounded = true;
    // Grounded now but not before is what marks a touch-down. The flag goes back to true below so
    // that the landing counts once and its curves can run on.
    fp.movement->wasGrounded = false;
    step();
    EXPECT_FLOAT_EQ(land->landingTime, engine::Time::time());
    ExpectNear(land->springLocation.end, {0, 0, 0});
    fp.movement->wasGrounded = true;
    advance(0.5f);
    // Half a second after landing: -0.1 * 0.5 = -0.05 in location and 2 * 0.5 = 1 degree in
    // rotation.
    ExpectNear(land->springLocation.end, {0, -0.05f, 0});
    ExpectNear(land->springRotation.end, {1.0f, 0, 0});
    EXPECT_LT(itemObject->transform().localPosition().y, -0.01f);  // the dip
}

TEST_F(AirborneTest, MissingFallingCurvesStopTheJumpAndSilenceIt) {
    feel(MotionType::Camera).standing.fallingCurves = nullptr;
    fp.movement->grounded = false;
    fp.movement->jumping = true;
    StepAfterJump(1.0f);
    const Vector3 target = jump->springLocation.end;
    // At 5 s the 4 seconds of jumping are over and the missing falling curves are due. The spring
    // target keeps its old value, but the camera must sit at zero, so the motion's output is cut
    // rather than eased out.
    StepAfterJump(5.0f);
    EXPECT_EQ(jump->playedCurves, nullptr);
    EXPECT_EQ(jump->springLocation.end, target);
    EXPECT_EQ(cameraObject->transform().localPosition(), Vector3(0.0f));
}

TEST_F(AirborneTest, MissingReferencesOrFeelAreErrors) {
    struct Case {
        const char* name;
        std::function<void()> breakIt;
    };
    const Case cases[] = {
        {"no movement",
         [&] {
             jump->movementBehaviour = nullptr;
             land->movementBehaviour = nullptr;
         }},
        {"no state machine",
         [&] {
             jump->characterAnimator = nullptr;
             land->characterAnimator = nullptr;
         }},
        {"no feel for the type",
         [&] {
             preset->cameraFeel = nullptr;
             preset->itemFeel = nullptr;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Nothing is restored between cases, so the breaks add up. The count stays at one error
        // per motion per frame: 2 motions * 2 frames = 4.
        c.breakIt();
        engine::Log::ClearCapture();
        step(2);
        EXPECT_EQ(engine::Log::Count(engine::LogType::Error), 4);  // both motions, every frame
    }
}

}  // namespace
