// Debug outlines: every simulated shape appears, in the colour of what it is, where it is.
#include <gmock/gmock.h>

#include "physics_fixture.h"
#include "platform/physics/physics_debug_draw.h"

namespace nba::testing {
namespace {

using namespace engine;

using DebugDrawTest = PhysicsFixture;

// Colour is the only mark of kind the test reads from a line, so two kinds that shared a colour
// would be counted together. The match is exact, with no tolerance.
std::vector<DebugLine> Coloured(const std::vector<DebugLine>& lines, const Color& c) {
    std::vector<DebugLine> out;
    for (const DebugLine& l : lines)
        if (l.color == c) out.push_back(l);
    return out;
}

TEST_F(DebugDrawTest, OutlinesEveryColliderInTheColourOfItsKind) {
    GameObject& wall = Box("Wall", Vector3(0.0f, 1.0f, 5.0f), Vector3(4.0f, 2.0f, 1.0f));
    Trigger("Zone", Vector3(10.0f, 0.0f, 0.0f), Vector3(2.0f));
    GameObject& ball = Ball("Ball", Vector3(-10.0f, 5.0f, 0.0f));
    Dynamic(ball).set_useGravity(false);
    GameObject& player = world().CreateGameObject("Player");
    player.transform().set_position(Vector3(0.0f, 0.0f, -10.0f));
    player.AddComponent<CharacterController>();
    GameObject& car = Box("Car", Vector3(20.0f, 5.0f, 0.0f), Vector3(1.8f, 0.6f, 4.0f));
    Dynamic(car, 800.0f).set_useGravity(false);
    car.AddComponent<Vehicle>();
    step();

    const PhysicsDebugColors colors;
    const std::vector<DebugLine> lines = CollectPhysicsDebugLines(physics(), colors);
    // Only the wall has neither a Rigidbody, a trigger flag nor a controller, so these lines must
    // all be its own. Another static box in the scene would break the count of twelve.
    const auto walls = Coloured(lines, colors.staticCollider);
    ASSERT_EQ(walls.size(), 12u) << "a box is its twelve edges";
    Bounds grown = wall.GetComponent<Collider>()->bounds();
    // Box edges lie right on the bounds, so a little slack keeps rounding from failing the
    // containment check.
    grown.Expand(1e-3f);
    for (const DebugLine& l : walls) EXPECT_TRUE(grown.Contains(l.from) && grown.Contains(l.to));
    EXPECT_EQ(Coloured(lines, colors.trigger).size(), 12u);
    EXPECT_FALSE(Coloured(lines, colors.dynamicBody).empty());
    EXPECT_FALSE(Coloured(lines, colors.controller).empty());
    for (const DebugLine& l : Coloured(lines, colors.dynamicBody)) {
        // Ball and car share the dynamic colour, so each line is measured from whichever centre is
        // nearer.
        const float d = std::min(Distance(l.from, ball.transform().position()),
                                 Distance(l.from, car.transform().position()));
        // The car sets this limit: half extents 0.9, 0.3 and 2 put its corners about 2.21 from the
        // centre, while the ball's radius is only 0.5.
        EXPECT_LT(d, 2.5f);
    }
    EXPECT_FALSE(Coloured(lines, colors.wheel).empty()) << "the car's wheels";
}

}  // namespace
}  // namespace nba::testing
