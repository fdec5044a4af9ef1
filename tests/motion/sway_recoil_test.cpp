/*
 * Drives the sway and recoil motions on the item's applier and compares the targets and values of
 * their springs with figures worked out from the ramp curves. The input comes from the character,
 * scope and movement doubles, and one step carries it into the spring targets. Targets are checked
 * through the springs' end, which is set in full within a frame, while the tests of kick, pause
 * and rest let time pass and read the current value or the item's position. Both fixtures attach
 * their motion while the scene is built and hand over part of the data afterwards, which works
 * because the rig and the motions share it by pointer.
 */
#include <gtest/gtest.h>

#include "motion/recoil_data.h"
#include "motion/recoil_motion.h"
#include "motion/sway_motion.h"
#include "motion_rig.h"

namespace {

using namespace Velmora::Brackfield;
using engine::Vector2;
using engine::Vector3;
using nba::testing::RampCurves;
using nba::testing::Ramps;

void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

class SwayTest : public nba::testing::MotionRig {
protected:
    SwayMotion* sway = nullptr;
    std::shared_ptr<SwayData> data = std::make_shared<SwayData>();

    void SetUp() override {
        MotionRig::SetUp();
        // Look x moves along x (times 2) and yaws; look y moves along y; sideways movement
        // moves along z and rolls.
        data->look.horizontal.locationCurves = Ramps({1, 0, 0}, -1, 1, 3);
        data->look.horizontal.locationMultiplier = 2.0f;
        data->look.horizontal.rotationCurves = Ramps({0, 5, 0}, -1, 1, 3);
        data->look.vertical.locationCurves = Ramps({0, 1, 0}, -1, 1, 3);
        data->movement.horizontal.locationCurves = Ramps({0, 0, 1}, -1, 1, 3);
        data->movement.horizontal.rotationCurves = Ramps({0, 0, -3}, -1, 1, 3);
        Build([&](engine::World&) {
            sway = &itemObject->AddComponent<SwayMotion>();
            sway->feelManager = feelManager;
            sway->characterAnimator = arms;
            sway->inventoryBehaviour = fp.inventory;
            sway->characterBehaviour = fp.character;
            sway->motionType = MotionType::Item;
        });
        // Only the standing state gets sway data here; the other states stay empty until a test
        // fills them.
        feel(MotionType::Item).standing.swayData = data;
    }
};

TEST_F(SwayTest, TargetsFollowTheClampedInput) {
    struct Case {
        const char* name;
        Vector2 look, move;
        float scope;
        Vector3 location, rotation;
    };
    // Look is clamped by length: (3, 4) has length 5 and becomes (0.6, 0.8), which gives x = 0.6 ×
    // 2 = 1.2, y = 0.8 and a yaw of 0.6 × 5 = 3. In the scope case, look x 0.3 gives 0.3 × 2 × 0.5
    // = 0.3, and movement 0.5 gives a roll of 0.5 × -3 × 0.5 = -0.75.
    const Case cases[] = {
        {"look (3, 4) is used as (0.6, 0.8)", {3, 4}, {0, 0}, 1, {1.2f, 0.8f, 0}, {0, 3, 0}},
        {"look (0.3, 0.4) is used as it is",
         {0.3f, 0.4f},
         {0, 0},
         1,
         {0.6f, 0.4f, 0},
         {0, 1.5f, 0}},
        {"sideways movement moves and rolls", {0, 0}, {-0.5f, 0}, 1, {0, 0, -0.5f}, {0, 0, 1.5f}},
        {"movement beyond 1 is clamped", {0, 0}, {2, 0}, 1, {0, 0, 1}, {0, 0, -3}},
        {"the scope's multiplier scales all",
         {0.3f, 0.4f},
         {0.5f, 0},
         0.5f,
         {0.3f, 0.2f, 0.25f},
         {0, 0.75f, -0.75f}},
        {"a scope multiplier of 0 stills the sway", {3, 4}, {1, 0}, 0, {0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fp.character->inputLook = c.look;
        fp.character->inputMovement = c.move;
        fp.scope->swayMultiplier = c.scope;
        step();
        // The end is rewritten from the input in every step, so the cases share one motion and
        // none depends on where an earlier one left the spring.
        ExpectNear(sway->springLocation.end, c.location);
        ExpectNear(sway->springRotation.end, c.rotation);
    }
}

TEST_F(SwayTest, EachStateHasItsOwnSwayAndNoneMeansNoMotion) {
    fp.character->inputLook = {0.5f, 0};
    auto aimingData = std::make_shared<SwayData>();
    // The aiming slope of 0.1 at look 0.5 gives 0.05. The standing data would give 0.5 × 2 = 1, so
    // the two states cannot be confused.
    aimingData->look.horizontal.locationCurves = Ramps({0.1f, 0, 0}, -1, 1, 3);
    feel(MotionType::Item).aiming.swayData = aimingData;
    SetArms(false, true, false);
    step();
    ExpectNear(sway->springLocation.end, {0.05f, 0, 0});

    // Crouching has no sway data: the targets stay and the springs stand still.
    advance(0.5f);
    SetArms(false, false, true);
    // Read before the steps, as the value the springs must hold while the state has no data. The
    // item itself goes to zero all the same, because a motion without data adds nothing to the
    // applier.
    const Vector3 held = sway->springLocation.currentValue;
    step(10);
    EXPECT_EQ(sway->springLocation.currentValue, held);
    EXPECT_EQ(itemObject->transform().localPosition(), Vector3(0.0f));
}

TEST_F(SwayTest, MissingReferencesAreReportedEveryFrame) {
    sway->inventoryBehaviour = nullptr;
    // Errors from loading the scene are dropped, so the count is one for each of the three frames.
    engine::Log::ClearCapture();
    step(3);
    EXPECT_EQ(engine::Log::Count(engine::LogType::Error), 3);
    EXPECT_TRUE(logged(engine::LogType::Error, "has missing references"));
}

class RecoilTest : public nba::testing::MotionRig {
protected:
    RecoilMotion* recoil = nullptr;
    std::shared_ptr<RecoilData> weaponRecoil = std::make_shared<RecoilData>();
    std::shared_ptr<RecoilData> cameraRecoil = std::make_shared<RecoilData>();

    void SetUp() override {
        MotionRig::SetUp();
        // The curves are read at the shot count, so slope × shots is the expected target for up to
        // 30 shots.
        weaponRecoil->standingState = RampCurves({0, 0, -0.01f}, {-2, 0, 0}, 0, 30);
        weaponRecoil->aimingState = RampCurves({0, 0, -0.02f}, {-1, 0, 0}, 0, 30);
        // The curves' own multipliers differ for location and rotation, and aimingStateMultiplier
        // applies on top of both.
        weaponRecoil->aimingState->locationMultiplier = 2.0f;
        weaponRecoil->aimingState->rotationMultiplier = 3.0f;
        weaponRecoil->aimingStateMultiplier = 0.5f;
        cameraRecoil->standingState = RampCurves({0, 0.01f, 0}, {-0.5f, 0, 0}, 0, 30);
        Build([&](engine::World&) {
            recoil = &itemObject->AddComponent<RecoilMotion>();
            recoil->inventoryBehaviour = fp.inventory;
            recoil->characterBehaviour = fp.character;
            recoil->motionType = MotionType::Item;
        });
        // The item data component is created by Build, so the recoil can be attached only now.
        itemData->weaponRecoilData = weaponRecoil;
        itemData->cameraRecoilData = cameraRecoil;
    }
};

TEST_F(RecoilTest, TargetWalksAlongTheCurvesByShot) {
    struct Case {
        const char* name;
        MotionType type;
        int shots;
        bool aiming;
        Vector3 location, rotation;
    };
    // Fifth shot aiming: location 5 × -0.02 × 2 × 0.5 = -0.1 and rotation 5 × -1 × 3 × 0.5 = -7.5.
    // In the camera case the motion still sits on the item object; motionType alone picks which
    // recoil is read, so 4 × 0.01 = 0.04 along y.
    const Case cases[] = {
        {"no burst: the curves at 0", MotionType::Item, 0, false, {0, 0, 0}, {0, 0, 0}},
        {"third shot standing", MotionType::Item, 3, false, {0, 0, -0.03f}, {-6, 0, 0}},
        {"fifth shot aiming: curves × 0.5 × their own",
         MotionType::Item,
         5,
         true,
         {0, 0, -0.1f},
         {-7.5f, 0, 0}},
        {"the camera reads the camera's recoil",
         MotionType::Camera,
         4,
         false,
         {0, 0.04f, 0},
         {-2, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recoil->motionType = c.type;
        fp.character->shotsFired = c.shots;
        fp.character->aiming = c.aiming;
        step();
        ExpectNear(recoil->recoilSpringLocation.end, c.location);
        ExpectNear(recoil->recoilSpringRotation.end, c.rotation);
    }
}

TEST_F(RecoilTest, KicksAndSettlesBack) {
    fp.character->shotsFired = 5;
    // The target is -0.05, so after 0.2 s the item must be well on its way there. With the burst
    // over the target is zero again, and 1.5 s is enough to settle within a thousandth.
    advance(0.2f);
    const float kicked = itemObject->transform().localPosition().z;
    EXPECT_LT(kicked, -0.02f);
    fp.character->shotsFired = 0;
    advance(1.5f);
    EXPECT_NEAR(itemObject->transform().localPosition().z, 0.0f, 1e-3f);
}

TEST_F(RecoilTest, MissingAimingCurvesPauseTheSpringsUntilStandingAgain) {
    // The item data holds this same object, so removing the curves takes effect at once. Standing
    // still has curves, which lets the spring build up a value first.
    weaponRecoil->aimingState = nullptr;
    fp.character->shotsFired = 5;
    advance(0.1f);
    const Vector3 kept = recoil->recoilSpringLocation.currentValue;
    EXPECT_LT(kept.z, 0.0f);

    fp.character->aiming = true;
    // Without curves the target is reset to zero but the spring is not advanced, so the kick is
    // frozen instead of decaying. Back in the standing state it moves on from that value towards 5
    // × -0.01 = -0.05.
    step(5);
    EXPECT_EQ(recoil->recoilSpringLocation.currentValue, kept);  // not advanced
    EXPECT_EQ(recoil->recoilSpringLocation.end, Vector3(0.0f));
    EXPECT_EQ(itemObject->transform().localPosition(), Vector3(0.0f));  // contributes nothing

    fp.character->aiming = false;
    step();
    EXPECT_NE(recoil->recoilSpringLocation.currentValue, kept);
    ExpectNear(recoil->recoilSpringLocation.end, {0, 0, -0.05f});
}

TEST_F(RecoilTest, AWeaponWithoutItemDataKeepsTheTargets) {
    fp.character->shotsFired = 2;
    step();
    const Vector3 before = recoil->recoilSpringLocation.end;
    // The component is gone before the next step, and the rig's itemData pointer must not be used
    // after this line. Nine shots would move the target to -0.09; without item data it stays where
    // two shots put it, at -0.02.
    engine::DestroyImmediate(itemData);
    fp.character->shotsFired = 9;
    engine::Log::ClearCapture();
    step();
    EXPECT_EQ(recoil->recoilSpringLocation.end, before);
    EXPECT_EQ(engine::Log::Count(engine::LogType::Error), 0);  // quietly
}

}  // namespace
