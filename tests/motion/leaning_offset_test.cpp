/*
 * Checks two view motions that take their targets from the equipped item's data: leaning, which
 * follows an animator input along curves, and offsets, which add up fixed poses for the
 * character's state. Each fixture builds the rig with its motion attached and hands the item its
 * data. The tests then set the animator or character, step one frame and compare the spring
 * targets. When data is missing, some cases expect the pose to drop to zero, others the last
 * target to stay.
 */
#include <gtest/gtest.h>

#include "motion/leaning_motion.h"
#include "motion/offset_motion.h"
#include "motion_rig.h"

namespace {

using namespace Velmora::Brackfield;
using engine::Vector3;
using nba::testing::RampCurves;

void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

class LeaningTest : public nba::testing::MotionRig {
protected:
    LeaningMotion* camera = nullptr;
    LeaningMotion* item = nullptr;
    std::shared_ptr<LeaningData> data = std::make_shared<LeaningData>();

    // Sets up a leaning motion the same way for both views. Only the type differs, and it decides
    // whether the camera or the item curves are used.
    LeaningMotion& Add(engine::GameObject& on, MotionType type) {
        auto& m = on.AddComponent<LeaningMotion>();
        m.inventoryBehaviour = fp.inventory;
        m.characterBehaviour = fp.character;
        m.characterAnimator = arms;
        m.motionType = type;
        return m;
    }
    void SetUp() override {
        MotionRig::SetUp();
        // The ramps run from -1 to 1, the span of lean inputs used below, and pass through zero,
        // so no lean means no offset. Camera curves move along y and item curves along x, which
        // makes a swapped view visible.
        data->itemAiming = RampCurves({0.1f, 0, 0}, {0, 0, 10}, -1, 1);
        // Only the item's aiming curves get multipliers, different ones for location and rotation,
        // so swapping or dropping them changes the result.
        data->itemAiming->locationMultiplier = 2.0f;
        data->itemAiming->rotationMultiplier = 0.5f;
        data->itemStanding = RampCurves({0.2f, 0, 0}, {0, 0, 20}, -1, 1);
        data->cameraAiming = RampCurves({0, 0.1f, 0}, {0, 0, 4}, -1, 1);
        data->cameraStanding = RampCurves({0, 0.2f, 0}, {0, 0, 8}, -1, 1);
        Build([&](engine::World&) {
            camera = &Add(*cameraObject, MotionType::Camera);
            item = &Add(*itemObject, MotionType::Item);
        });
        itemData->leaningData = data;
    }
};

// For a lean of 0.5 while aiming, the item's location is 0.1 * 0.5 * 2 = 0.1 and its rotation 10 *
// 0.5 * 0.5 = 2.5. The camera has no multipliers set and gives the plain 0.1 * 0.5 = 0.05 and 4 *
// 0.5 = 2.
TEST_F(LeaningTest, LeansByTheInputAlongTheCurvesOfItsView) {
    struct Case {
        const char* name;
        float lean;
        bool aiming;
        Vector3 itemLocation, itemRotation, cameraLocation, cameraRotation;
    };
    const Case cases[] = {
        {"0.5 aiming: the aiming curves times their multipliers",
         0.5f,
         true,
         {0.1f, 0, 0},
         {0, 0, 2.5f},
         {0, 0.05f, 0},
         {0, 0, 2}},
        {"-1 standing", -1.0f, false, {-0.2f, 0, 0}, {0, 0, -20}, {0, -0.2f, 0}, {0, 0, -8}},
        {"no lean", 0.0f, false, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        arms->SetFloat("Leaning Input", c.lean);
        // Aiming is taken from the character here, not from the animator's Aim flag, which this
        // test leaves alone.
        fp.character->aiming = c.aiming;
        step();
        ExpectNear(item->springLocation.end, c.itemLocation);
        ExpectNear(item->springRotation.end, c.itemRotation);
        ExpectNear(camera->springLocation.end, c.cameraLocation);
        ExpectNear(camera->springRotation.end, c.cameraRotation);
    }
}

TEST_F(LeaningTest, MissingCurvesGiveZeroTargetsAndNoMotion) {
    arms->SetFloat("Leaning Input", 1.0f);
    // Lets the spring travel well towards its target of 0.2 first; otherwise the zero position
    // checked at the end would prove nothing.
    advance(0.5f);
    EXPECT_GT(itemObject->transform().localPosition().x, 0.1f);
    data->itemStanding = nullptr;
    step();
    EXPECT_EQ(item->springLocation.end, Vector3(0.0f));
    // The position is zero in the very frame the curves vanish, so the motion's output is dropped
    // at once and does not spring back.
    EXPECT_EQ(itemObject->transform().localPosition(), Vector3(0.0f));
}

class OffsetTest : public nba::testing::MotionRig {
protected:
    OffsetMotion* offset = nullptr;
    std::shared_ptr<ItemOffsets> offsets = std::make_shared<ItemOffsets>();

    // Builds the offset that a feel state adds on top of the item's own offset for that state.
    static std::shared_ptr<FeelStateOffset> StateOffset(Vector3 location, Vector3 rotation) {
        auto o = std::make_shared<FeelStateOffset>();
        o->offsetLocation = location;
        o->offsetRotation = rotation;
        return o;
    }
    void SetUp() override {
        MotionRig::SetUp();
        // Each state has its own axis or size, so a wrong sum points to the state or source that
        // caused it.
        offsets->standingLocation = {0.1f, 0, 0};
        offsets->standingRotation = {1, 0, 0};
        offsets->aimingLocation = {0, 0.1f, 0};
        offsets->aimingRotation = {0, 1, 0};
        offsets->runningLocation = {0, 0, 0.1f};
        offsets->runningRotation = {0, 0, 1};
        offsets->crouchingLocation = {0.2f, 0, 0};
        offsets->crouchingRotation = {2, 0, 0};
        offsets->actionLocation = {0, -0.3f, 0};
        offsets->actionRotation = {0, 0, 30};
        Feel& f = feel(MotionType::Item);
        // The feel's offsets are small z shifts, different for every state, which shows that the
        // feel state and the item's offset are chosen together.
        f.standing.offset = StateOffset({0, 0, 0.01f}, {0, 0, 0});
        f.aiming.offset = StateOffset({0, 0, 0.02f}, {0, 0, 5});
        f.running.offset = StateOffset({0, 0, 0.03f}, {10, 0, 0});
        f.crouching.offset = StateOffset({0, 0, 0.04f}, {0, 0, 0});
        Build([&](engine::World&) {
            offset = &itemObject->AddComponent<OffsetMotion>();
            offset->feelManager = feelManager;
            offset->characterAnimator = arms;
            offset->characterBehaviour = fp.character;
            offset->inventoryBehaviour = fp.inventory;
            offset->motionType = MotionType::Item;
        });
        itemData->itemOffsets = offsets;
        fp.scope->offsetAimingLocation = {0, -0.02f, 0.05f};
        fp.scope->offsetAimingRotation = {0, 0.5f, 0};
    }
};

TEST_F(OffsetTest, TheCharacterStateChoosesTheOffsets) {
    struct Case {
        const char* name;
        bool running, aim, crouching;
        float action;
        Vector3 location, rotation;
    };
    const Case cases[] = {
        {"standing", false, false, false, 0, {0.1f, 0, 0.01f}, {1, 0, 0}},
        {"aiming adds the scope's offset", false, true, false, 0, {0, 0.08f, 0.07f}, {0, 1.5f, 5}},
        {"running while aiming runs", true, true, false, 0, {0, 0, 0.13f}, {10, 0, 1}},
        {"crouching", false, false, true, 0, {0.2f, 0, 0.04f}, {2, 0, 0}},
        {"a full action offset", false, false, false, 1, {0.1f, -0.3f, 0.01f}, {1, 0, 30}},
        {"half of it while crouching", false, false, true, 0.5f, {0.2f, -0.15f, 0.04f}, {2, 0, 15}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetArms(c.running, c.aim, c.crouching);
        arms->SetFloat("Alpha Action Offset", c.action);
        step();
        ExpectNear(offset->springLocation.end, c.location);
        ExpectNear(offset->springRotation.end, c.rotation);
    }
}

TEST_F(OffsetTest, AStateWithoutItsOffsetContributesNothing) {
    // Moves the item away from zero while standing, so that the zero position below has to come
    // from the missing offset.
    advance(0.5f);
    EXPECT_GT(itemObject->transform().localPosition().x, 0.05f);
    feel(MotionType::Item).crouching.offset = nullptr;
    SetArms(false, false, true);
    step();
    // The motion has still switched to the crouching state; it is that state's offset which is
    // null.
    EXPECT_EQ(offset->feelState.offset, nullptr);
    EXPECT_EQ(itemObject->transform().localPosition(), Vector3(0.0f));
}

// Missing data here is a normal condition: the motion keeps its last target and logs no error,
// unlike the jump and landing motions, which report missing references.
TEST_F(OffsetTest, StopsQuietlyWithoutItsData) {
    struct Case {
        const char* name;
        std::function<void()> breakIt;
    };
    const Case cases[] = {
        {"no item offsets", [&] { itemData->itemOffsets = nullptr; }},
        {"no scope", [&] { fp.attachments->scope = nullptr; }},
        {"no attachment manager", [&] { fp.weapon->attachments = nullptr; }},
        {"no weapon", [&] { fp.inventory->equipped = nullptr; }},
        {"no preset", [&] { feelManager->preset = nullptr; }},
    };
    step();
    // Taken while standing, where the target is (0.1, 0, 0.01). The switch to running would make
    // it (0, 0, 0.13), so a target that stays the same shows that the update stopped early.
    const Vector3 target = offset->springLocation.end;
    SetArms(true, false, false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The breaks are kept from case to case, working outwards from the item's own data to the
        // weapon and the preset.
        c.breakIt();
        engine::Log::ClearCapture();
        step();
        EXPECT_EQ(offset->springLocation.end, target);
        EXPECT_EQ(engine::Log::Count(engine::LogType::Error), 0);
    }
}

}  // namespace
