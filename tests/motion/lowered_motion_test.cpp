/*
 * Checks the motion that moves the held item into its lowered pose and back. The tests write the
 * lowered flag directly on the LowerWeapon component, so no input or animation is involved. The
 * pose comes from the equipped item's lower data, and two springs carry location and rotation
 * towards it.
 */
#include <gtest/gtest.h>

#include "character/lower_weapon.h"
#include "motion/lowered_motion.h"
#include "motion_rig.h"

namespace {

using namespace Velmora::Brackfield;
using engine::Vector3;

class LoweredMotionTest : public nba::testing::MotionRig {
protected:
    LoweredMotion* lowered = nullptr;
    LowerWeapon* lower = nullptr;
    std::shared_ptr<LowerData> data = std::make_shared<LowerData>();

    void SetUp() override {
        MotionRig::SetUp();
        data->locationOffset = {0, -0.06f, -0.04f};
        data->rotationOffset = {18, -12, 0};
        Build([&](engine::World&) {
            lower = &fp.character->gameObject().AddComponent<LowerWeapon>();
            lowered = &itemObject->AddComponent<LoweredMotion>();
            lowered->lowerWeapon = lower;
            lowered->characterBehaviour = fp.character;
            lowered->inventoryBehaviour = fp.inventory;
        });
        itemData->lowerData = data;
    }
};

// Down, up and down again shows that the motion returns to zero and can be lowered a second time.
// The targets must match exactly, while the position only has to come within a millimetre after
// 1.5 s of spring travel.
TEST_F(LoweredMotionTest, FollowsTheLoweredFlag) {
    for (bool down : {true, false, true}) {
        SCOPED_TRACE(down);
        lower->lowered = down;
        advance(1.5f);
        const Vector3 location = down ? data->locationOffset : Vector3(0.0f);
        EXPECT_EQ(lowered->loweredSpringLocation.end, location);
        EXPECT_EQ(lowered->loweredSpringRotation.end, down ? data->rotationOffset : Vector3(0.0f));
        EXPECT_NEAR(itemObject->transform().localPosition().y, location.y, 1e-3f);
    }
}

TEST_F(LoweredMotionTest, WithoutLowerDataItGivesZeroAndSaysSo) {
    lower->lowered = true;
    // Half a second of lowering moves the item off zero first, so the zero position below shows
    // the output being cut.
    advance(0.5f);
    itemData->lowerData = nullptr;
    // Clears earlier messages so that the count covers just the one frame without data.
    engine::Log::ClearCapture();
    step();
    EXPECT_EQ(lowered->lowerData, nullptr);  // kept even when missing
    EXPECT_EQ(itemObject->transform().localPosition(), Vector3(0.0f));
    // Once from GetLocation and once from GetEulerAngles.
    EXPECT_EQ(engine::Log::Count(engine::LogType::Error), 2);
}

TEST_F(LoweredMotionTest, MissingReferencesAreReported) {
    lowered->lowerWeapon = nullptr;
    engine::Log::ClearCapture();
    step();
    // Looks only for the motion's name, leaving the rest of the message free to change.
    EXPECT_TRUE(logged(engine::LogType::Error, "LoweredMotion"));
}

}  // namespace
