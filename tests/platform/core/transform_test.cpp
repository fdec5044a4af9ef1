#include <gtest/gtest.h>

#include "support/world_fixture.h"

namespace {

using namespace engine;

class TransformTest : public nba::testing::WorldFixture {};

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(TransformTest, ChildFollowsParentPoseAndScale) {
    GameObject& parent = CreateGameObject("P");
    GameObject& child = CreateGameObject("C", &parent.transform());
    child.transform().SetLocalPosition(Vector3(0, 0, 1));
    parent.transform().SetPositionAndRotation(Vector3(10, 0, 0), Euler(0, 90, 0));
    parent.transform().SetLocalScale(Vector3(2));
    ExpectNear(child.transform().position(), Vector3(12, 0, 0));
    ExpectNear(child.transform().forward(), Vector3(1, 0, 0));
    ExpectNear(parent.transform().InverseTransformPoint(Vector3(12, 0, 0)), Vector3(0, 0, 1));
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseWhenAsked) {
    GameObject& a = CreateGameObject("A");
    a.transform().SetPositionAndRotation(Vector3(1, 2, 3), Euler(0, 45, 0));
    GameObject& b = CreateGameObject("B");
    b.transform().SetPosition(Vector3(5, 5, 5));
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
    a.transform().SetPosition(Vector3(1, 0, 0));
    EXPECT_GT(b.transform().changeStamp(), before);
}

TEST_F(TransformTest, FindWalksChildPaths) {
    GameObject& root = CreateGameObject("Root");
    GameObject& arm = CreateGameObject("Arm", &root.transform());
    GameObject& hand = CreateGameObject("Hand", &arm.transform());
    EXPECT_EQ(root.transform().Find("Arm/Hand"), &hand.transform());
    EXPECT_EQ(root.transform().Find("Arm/Foot"), nullptr);
}

}  // namespace
