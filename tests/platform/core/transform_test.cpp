/*
 * Checks how transforms behave in a hierarchy, working through game objects that the fixture's
 * world creates and the error log it captures. Each test builds a small tree, changes one
 * transform through its setters or SetParent, then reads the result back from the same transform
 * or from a relative. The checks cover poses and scale passed down to children, reparenting,
 * change stamps and lookup by path. Calls that must be refused are checked twice: an error is
 * logged and the earlier state remains.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "support/world_fixture.h"

namespace {

using namespace engine;

class TransformTest : public nba::testing::WorldFixture {};

// Compares axis by axis, so a failure names the component that is off. The tolerance absorbs
// rounding from rotations, and a NaN component fails because its difference is never within eps.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(TransformTest, ChildFollowsParentPoseAndScale) {
    GameObject& parent = CreateGameObject("P");
    GameObject& child = CreateGameObject("C", &parent.transform());
    child.transform().set_localPosition(Vector3(0, 0, 1));
    parent.transform().SetPositionAndRotation(Vector3(10, 0, 0), Euler(0, 90, 0));
    parent.transform().set_localScale(Vector3(2));
    // Scale comes first, then rotation, then translation: local (0, 0, 1) doubles to (0, 0, 2),
    // the 90 degree yaw turns it to (2, 0, 0), and the parent's position makes it (12, 0, 0).
    ExpectNear(child.transform().position(), Vector3(12, 0, 0));
    ExpectNear(child.transform().forward(), Vector3(1, 0, 0));
    ExpectNear(parent.transform().InverseTransformPoint(Vector3(12, 0, 0)), Vector3(0, 0, 1));
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseWhenAsked) {
    GameObject& a = CreateGameObject("A");
    a.transform().SetPositionAndRotation(Vector3(1, 2, 3), Euler(0, 45, 0));
    GameObject& b = CreateGameObject("B");
    b.transform().set_position(Vector3(5, 5, 5));
    b.transform().SetParent(&a.transform(), true);
    ExpectNear(b.transform().position(), Vector3(5, 5, 5));
    b.transform().SetParent(nullptr, false);
    EXPECT_EQ(b.transform().parent(), nullptr);
    EXPECT_EQ(a.transform().childCount(), 0);
}

TEST_F(TransformTest, ParentingUnderOwnDescendantIsRefused) {
    GameObject& a = CreateGameObject("A");
    GameObject& b = CreateGameObject("B", &a.transform());
    a.transform().SetParent(&b.transform());
    EXPECT_EQ(a.transform().parent(), nullptr);
    EXPECT_TRUE(logged(LogType::Error, "cannot become a child of its own descendant"));
}

TEST_F(TransformTest, ChangeStampRisesForDescendantsToo) {
    GameObject& a = CreateGameObject("A");
    GameObject& b = CreateGameObject("B", &a.transform());
    const uint64_t before = b.transform().changeStamp();
    // Only a is moved, yet b's own stamp must rise, because b's world pose changed with it.
    a.transform().set_position(Vector3(1, 0, 0));
    EXPECT_GT(b.transform().changeStamp(), before);
}

TEST_F(TransformTest, PosesThatAreNotNumbersAreRefused) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    GameObject& a = CreateGameObject("A");
    // The yaw makes forward (1, 0, 0), so a refused setter that reset the rotation to identity
    // would show up below.
    a.transform().SetPositionAndRotation(Vector3(1, 2, 3), Euler(0, 90, 0));
    const struct {
        const char* what;
        std::function<void(Transform&)> set;
    } cases[] = {
        {"position", [&](Transform& t) { t.set_position(Vector3(nan, 0, 0)); }},
        {"local position", [&](Transform& t) { t.set_localPosition(Vector3(0, INFINITY, 0)); }},
        {"rotation", [&](Transform& t) { t.set_rotation(Quat(nan, 0, 0, 0)); }},
        {"zero rotation", [&](Transform& t) { t.set_localRotation(Quat(0, 0, 0, 0)); }},
        {"scale", [&](Transform& t) { t.set_localScale(Vector3(1, nan, 1)); }},
        {"both",
         [&](Transform& t) { t.SetPositionAndRotation(Vector3(nan), QuaternionIdentity()); }},
        {"both local",
         [&](Transform& t) { t.SetLocalPositionAndRotation(Vector3(0), Quat(0, 0, 0, nan)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, the error logged by an earlier case would satisfy the check for this one.
        Log::ClearCapture();
        c.set(a.transform());
        EXPECT_TRUE(logged(LogType::Error, "is not a valid number"));
        ExpectNear(a.transform().position(), Vector3(1, 2, 3));
        ExpectNear(a.transform().forward(), Vector3(1, 0, 0));
        ExpectNear(a.transform().localScale(), Vector3(1));
    }
    // Under a parent scaled to nothing the world pose cannot stay: the local one does.
    GameObject& flat = CreateGameObject("Flat");
    flat.transform().set_localScale(Vector3(0));
    // The object has had no parent until now, so its local position equals its world position, (1,
    // 2, 3).
    a.transform().SetParent(&flat.transform(), true);
    ExpectNear(a.transform().localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(a.transform().parent(), &flat.transform());
}

TEST_F(TransformTest, FindWalksChildPaths) {
    GameObject& root = CreateGameObject("Root");
    GameObject& arm = CreateGameObject("Arm", &root.transform());
    GameObject& hand = CreateGameObject("Hand", &arm.transform());
    EXPECT_EQ(root.transform().Find("Arm/Hand"), &hand.transform());
    EXPECT_EQ(root.transform().Find("Arm/Foot"), nullptr);
}

}  // namespace
