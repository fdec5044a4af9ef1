/*
 * Loads the camera and item appliers with six motions each, gives every feel state and the
 * weapon's item data something to play, and checks that thirty frames of evaluation make no
 * allocation. The setup fills the shared preset first, then builds the scene, then fills the item
 * data, which exists only once the scene is built. The test warms the rig up with whole frames and
 * then drives the two appliers directly, changing the arms state from frame to frame.
 */
#include <gtest/gtest.h>

#include "motion/jump_motion.h"
#include "motion/land_motion.h"
#include "motion/leaning_motion.h"
#include "motion/offset_motion.h"
#include "motion/recoil_data.h"
#include "motion/recoil_motion.h"
#include "motion/sway_motion.h"
#include "motion_rig.h"
#include "support/allocation_counter.h"

namespace {

using namespace Velmora::Brackfield;
using nba::testing::RampCurves;
using nba::testing::Ramps;

class FullRigTest : public nba::testing::MotionRig {
protected:
    void SetUp() override {
        MotionRig::SetUp();
        for (MotionType type : {MotionType::Camera, MotionType::Item}) {
            auto sway = std::make_shared<SwayData>();
            sway->look.horizontal.locationCurves = Ramps({0.01f, 0, 0}, -1, 1, 3);
            sway->look.horizontal.rotationCurves = Ramps({0, 2, 0}, -1, 1, 3);
            // All four states get data, so no state switch in the test lands on an empty one. The
            // sway object is shared by the four states of a type, while the airborne curves are
            // separate objects.
            for (FeelState* s : {&feel(type).standing, &feel(type).aiming, &feel(type).running,
                                 &feel(type).crouching}) {
                s->swayData = sway;
                s->offset = std::make_shared<FeelStateOffset>();
                s->jumpingCurves = RampCurves({0, 0.1f, 0}, {1, 0, 0}, 0, 1);
                s->fallingCurves = RampCurves({0, -0.1f, 0}, {-1, 0, 0}, 0, 1);
                s->landingCurves = RampCurves({0, -0.1f, 0}, {2, 0, 0}, 0, 1);
            }
        }
        // The callback runs after the rig has set feelManager, arms and both appliers, so their
        // pointers can be copied into the motions here.
        Build([&](engine::World&) {
            for (MotionType type : {MotionType::Camera, MotionType::Item}) {
                engine::GameObject& on = applierObject(type);
                auto& sway = on.AddComponent<SwayMotion>();
                sway.feelManager = feelManager;
                sway.characterAnimator = arms;
                sway.inventoryBehaviour = fp.inventory;
                sway.characterBehaviour = fp.character;
                sway.motionType = type;
                auto& recoil = on.AddComponent<RecoilMotion>();
                recoil.inventoryBehaviour = fp.inventory;
                recoil.characterBehaviour = fp.character;
                recoil.motionType = type;
                auto airborne = [&](auto& m) {
                    m.feelManager = feelManager;
                    m.movementBehaviour = fp.movement;
                    m.characterAnimator = arms;
                    m.motionType = type;
                };
                airborne(on.AddComponent<JumpMotion>());
                airborne(on.AddComponent<LandMotion>());
                auto& leaning = on.AddComponent<LeaningMotion>();
                leaning.inventoryBehaviour = fp.inventory;
                leaning.characterBehaviour = fp.character;
                leaning.characterAnimator = arms;
                leaning.motionType = type;
                auto& offset = on.AddComponent<OffsetMotion>();
                offset.feelManager = feelManager;
                offset.characterAnimator = arms;
                offset.characterBehaviour = fp.character;
                offset.inventoryBehaviour = fp.inventory;
                offset.motionType = type;
            }
        });
        auto recoil = std::make_shared<RecoilData>();
        // Recoil curves are read at the shot count, so the ramp runs from 0 to 30 and not over a
        // second.
        recoil->standingState = RampCurves({0, 0, -0.01f}, {-1, 0, 0}, 0, 30);
        recoil->aimingState = recoil->standingState;
        itemData->weaponRecoilData = recoil;
        itemData->cameraRecoilData = recoil;
        itemData->itemOffsets = std::make_shared<ItemOffsets>();
        auto leaning = std::make_shared<LeaningData>();
        leaning->itemAiming = leaning->itemStanding = leaning->cameraAiming =
            leaning->cameraStanding = RampCurves({0.1f, 0, 0}, {0, 0, 10}, -1, 1);
        itemData->leaningData = leaning;
    }
};

TEST_F(FullRigTest, EveryMotionOnBothAppliersAllocatesNothing) {
    ASSERT_EQ(cameraApplier->motions.size(), 6u);
    ASSERT_EQ(itemApplier->motions.size(), 6u);
    fp.character->inputLook = {0.4f, 0.2f};
    fp.character->shotsFired = 3;
    fp.movement->grounded = false;
    fp.movement->jumping = true;
    arms->SetFloat("Leaning Input", 0.5f);
    // Whole frames run before the counter exists, so whatever the first evaluations allocate is
    // not counted.
    step(3);
    nba::testing::CountAllocations allocations;
    for (int frame = 0; frame < 30; ++frame) {
        // The arms cycle through running, aiming and neither, with crouching laid over every fifth
        // frame: frame 0 runs and crouches, frame 10 aims and crouches, frame 5 only crouches.
        SetArms(frame % 3 == 0, frame % 3 == 1, frame % 5 == 0);
        fp.movement->grounded = frame % 4 == 0;
        cameraApplier->LateUpdate();
        itemApplier->LateUpdate();
    }
    EXPECT_EQ(allocations.count(), 0u);
    // Guards against an empty pass: a rig that moved nothing would allocate nothing either.
    EXPECT_NE(itemObject->transform().localPosition(), engine::Vector3(0.0f));
}

}  // namespace
