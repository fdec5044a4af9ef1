// Two worlds in one process: a query of one sees nothing of the other's colliders.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"

namespace {

using namespace engine;

TEST(TwoWorlds, PhysicsQueriesSeeOnlyTheirWorld) {
    World a, b;
    b.MakeCurrent();
    GameObject& wall = b.CreateGameObject("wall");
    wall.AddComponent<BoxCollider>();
    wall.transform().set_position({0, 0, 5});
    b.Frame(0.02f);
    EXPECT_TRUE(Physics::Raycast(Vec3::zero, Vec3::forward, 10.0f));
    a.MakeCurrent();
    a.Frame(0.02f);
    EXPECT_FALSE(Physics::Raycast(Vec3::zero, Vec3::forward, 10.0f));
}

}  // namespace
