/*
 * Checks how an applier gathers the poses of its motions and writes them to its object's
 * transform. Motions subscribe to an applier when they wake, and each frame the applier ticks
 * them, sums their poses by weight and then replaces or adds to the local pose. The motions used
 * here return fixed values, so every expected pose is plain arithmetic.
 */
#include <gtest/gtest.h>

#include "motion/motion.h"
#include "motion/motion_applier.h"
#include "support/allocation_counter.h"
#include "support/world_fixture.h"

namespace {

using namespace Velmora::Brackfield;
using engine::Vector3;

// A motion whose springs have settled: it gives the same pose every frame and counts its ticks.
struct SettledMotion : Motion {
    Vector3 location{0.0f};
    Vector3 euler{0.0f};
    int ticks = 0;
    void Tick() override { ++ticks; }
    Vector3 GetLocation() override { return location; }
    Vector3 GetEulerAngles() override { return euler; }
};

class MotionApplierTest : public nba::testing::WorldFixture {
protected:
    engine::GameObject* rig = nullptr;
    MotionApplier* applier = nullptr;

    // Must run before AddMotion, which needs the rig. The start position lets a test tell
    // replacing a pose from adding to it.
    void Build(ApplyMode mode, Vector3 startPosition = Vector3(0.0f)) {
        LoadScene([this, mode, startPosition](engine::World& w) {
            rig = &w.CreateGameObject("Item");
            rig->transform().set_localPosition(startPosition);
            applier = &rig->AddComponent<MotionApplier>();
            applier->applyMode = mode;
        });
    }
    // The motion wakes inside AddComponent and finds the applier on its own object; the pose and
    // weight are set afterwards and take effect from the next frame.
    SettledMotion& AddMotion(Vector3 location, Vector3 euler, float alpha = 1.0f) {
        auto& m = rig->AddComponent<SettledMotion>();
        m.location = location;
        m.euler = euler;
        m.alpha = alpha;
        return m;
    }
};

// The second motion has weight 0.5, so x is 0.2 * 0.5 = 0.1 and yaw is 4 * 0.5 = 2. The start
// position of 5 disappears, and repeated frames give the same pose, so nothing builds up.
TEST_F(MotionApplierTest, OverrideWritesTheWeightedSum) {
    Build(ApplyMode::Override, {5.0f, 5.0f, 5.0f});
    AddMotion({0.0f, 0.1f, 0.0f}, {2.0f, 0.0f, 0.0f});
    AddMotion({0.2f, 0.0f, 0.0f}, {0.0f, 4.0f, 0.0f}, 0.5f);
    for (int frame = 0; frame < 3; ++frame) {
        step();
        EXPECT_NEAR(rig->transform().localPosition().x, 0.1f, 1e-6f);
        EXPECT_NEAR(rig->transform().localPosition().y, 0.1f, 1e-6f);
        EXPECT_NEAR(rig->transform().localEulerAngles().x, 2.0f, 1e-3f);
        EXPECT_NEAR(rig->transform().localEulerAngles().y, 2.0f, 1e-3f);
    }
}

TEST_F(MotionApplierTest, AddAccumulatesEveryFrame) {
    Build(ApplyMode::Add, {1.0f, 0.0f, 0.0f});
    AddMotion({0.0f, 0.1f, 0.0f}, {0.0f, 1.0f, 0.0f});
    // Five frames add 5 * 0.1 = 0.5 to y and 5 * 1 = 5 degrees of yaw, while the starting x of 1
    // is kept.
    step(5);
    EXPECT_NEAR(rig->transform().localPosition().x, 1.0f, 1e-6f);
    EXPECT_NEAR(rig->transform().localPosition().y, 0.5f, 1e-5f);
    EXPECT_NEAR(rig->transform().localEulerAngles().y, 5.0f, 1e-3f);
}

TEST_F(MotionApplierTest, AnUnknownModeLeavesThePose) {
    Build(ApplyMode(7), {1.0f, 2.0f, 3.0f});
    auto& m = AddMotion({0.0f, 0.1f, 0.0f}, {0.0f, 1.0f, 0.0f});
    step(3);
    EXPECT_EQ(rig->transform().localPosition(), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(m.ticks, 3);  // the motions still run
}

// An applier set on the motion is used even when it lives on another object. With none set, the
// motion takes the one on its own object, and with neither it is left out.
TEST_F(MotionApplierTest, MotionsSubscribeToTheirOwnOrTheAuthoredApplier) {
    SettledMotion *own = nullptr, *remote = nullptr, *orphan = nullptr;
    MotionApplier* cameraApplier = nullptr;
    engine::GameObject* camera = nullptr;
    // Fields are authored in the builder, before the motions wake.
    LoadScene([&](engine::World& w) {
        rig = &w.CreateGameObject("Item");
        applier = &rig->AddComponent<MotionApplier>();
        own = &rig->AddComponent<SettledMotion>();
        own->location = {0.1f, 0.0f, 0.0f};
        camera = &w.CreateGameObject("Camera");
        cameraApplier = &camera->AddComponent<MotionApplier>();
        auto& elsewhere = w.CreateGameObject("Motions");
        remote = &elsewhere.AddComponent<SettledMotion>();
        remote->motionApplier = engine::Ref<MotionApplier>(cameraApplier);
        remote->location = {0.0f, 0.3f, 0.0f};
        // Shares its object with the remote motion, but that object has no applier and none is set
        // here.
        orphan = &elsewhere.AddComponent<SettledMotion>();
    });
    ASSERT_EQ(applier->motions.size(), 1u);
    EXPECT_EQ(applier->motions[0].get(), own);
    ASSERT_EQ(cameraApplier->motions.size(), 1u);
    EXPECT_EQ(cameraApplier->motions[0].get(), remote);
    step();
    EXPECT_NEAR(camera->transform().localPosition().y, 0.3f, 1e-6f);
    EXPECT_NEAR(rig->transform().localPosition().x, 0.1f, 1e-6f);
    EXPECT_EQ(orphan->ticks, 0);  // no applier: never runs
}

TEST_F(MotionApplierTest, ADestroyedMotionIsPassedOver) {
    Build(ApplyMode::Override);
    auto& gone = AddMotion({1.0f, 0.0f, 0.0f}, Vector3(0.0f));
    AddMotion({0.0f, 0.2f, 0.0f}, Vector3(0.0f));
    // Destroyed after it has subscribed, so the applier must cope with an entry whose motion is
    // gone and still apply the one behind it.
    engine::DestroyImmediate(&gone);
    step();
    EXPECT_EQ(rig->transform().localPosition(), Vector3(0.0f, 0.2f, 0.0f));
}

TEST_F(MotionApplierTest, AFrameAllocatesNothing) {
    Build(ApplyMode::Add);
    for (int i = 0; i < 6; ++i) AddMotion({0.0f, 0.01f, 0.0f}, {0.0f, 0.5f, 0.0f});
    // One full frame runs before counting starts, so that any first-time setup is not counted.
    step();
    nba::testing::CountAllocations allocations;
    // Calls the applier directly, since a whole engine step could allocate for reasons of its own.
    for (int i = 0; i < 50; ++i) applier->LateUpdate();
    EXPECT_EQ(allocations.count(), 0u);
}

}  // namespace
