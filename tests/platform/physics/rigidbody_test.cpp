// Rigid bodies: falling and resting, forces in their four modes, explosions, kinematic bodies,
// transforms and bodies kept in step, constraints, compounds and property checks.
#include <gmock/gmock.h>

#include <functional>

#include "physics_fixture.h"

namespace nba::testing {
namespace {

using namespace engine;

using RigidbodyTest = PhysicsFixture;

// The parameter is the interpolation mode, so the same drop is checked with the transform shown
// raw, blended behind the body and projected ahead of it.
class DroppedBoxTest : public PhysicsFixture,
                       public ::testing::WithParamInterface<RigidbodyInterpolation> {};

// A unit box dropped from 3 m has 2.5 m to fall before its underside meets the floor, which takes
// about 0.7 s. The check after 0.2 s therefore sees it in the air, and the further 4 s leave time
// to land, settle and fall asleep.
TEST_P(DroppedBoxTest, ComesToRestOnTheFloor) {
    Floor();
    GameObject& box = Box("Crate", Vector3(0.0f, 3.0f, 0.0f));
    auto& rb = Dynamic(box);
    rb.set_interpolation(GetParam());
    advance(0.2f);
    EXPECT_LT(box.transform().position().y, 3.0f);  // falling, and the transform shows it
    EXPECT_LT(rb.velocity().y, 0.0f);
    advance(4.0f);
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.02f);
    // While a body moves, an interpolated or extrapolated transform may differ from the body's own
    // pose. At rest there is no motion left to blend or project, so the two must agree in every
    // mode.
    EXPECT_NEAR(Distance(box.transform().position(), rb.position()), 0.0f, 1e-4f)
        << "at rest, shown where it is";
    EXPECT_NEAR(Magnitude(rb.velocity()), 0.0f, 0.05f);
    EXPECT_LT(Angle(box.transform().rotation(), QuaternionIdentity()), 1.0f);
    EXPECT_TRUE(rb.IsSleeping());
}

INSTANTIATE_TEST_SUITE_P(Interpolation, DroppedBoxTest,
                         ::testing::Values(RigidbodyInterpolation::None,
                                           RigidbodyInterpolation::Interpolate,
                                           RigidbodyInterpolation::Extrapolate));

// The exact fall in one second is 4.905 m. Adding up fifty steps of 0.02 s gives a slightly
// different sum: if velocity is updated before position it is 9.81 * 0.0004 * 1275 = 5.003 m. The
// tolerance of 0.2 leaves room for that.
TEST_F(RigidbodyTest, FreeFallFollowsGravity) {
    GameObject& ball = Ball("Ball", Vector3(0.0f, 100.0f, 0.0f));
    auto& rb = Dynamic(ball);
    steps(50);  // one second
    EXPECT_NEAR(rb.velocity().y, -9.81f, 0.05f);
    EXPECT_NEAR(ball.transform().position().y, 100.0f - 0.5f * 9.81f, 0.2f);
    EXPECT_EQ(Physics::gravity(), Vector3(0.0f, -9.81f, 0.0f));
}

// Gravity is changed after both bodies exist, so the new value has to reach bodies already made.
// It replaces the old vector: after one second the falling ball has 2 m/s along x and no speed
// along y, while the ball that opted out stays still.
TEST_F(RigidbodyTest, GravityCanBeSwitchedOffPerBodyAndChangedForTheWorld) {
    auto& floating = Dynamic(Ball("Floating", Vector3(0.0f, 10.0f, 0.0f)));
    floating.set_useGravity(false);
    auto& falling = Dynamic(Ball("Falling", Vector3(5.0f, 10.0f, 0.0f)));
    Physics::set_gravity(Vector3(2.0f, 0.0f, 0.0f));
    steps(50);
    EXPECT_NEAR(Magnitude(floating.velocity()), 0.0f, 1e-5f);
    EXPECT_NEAR(falling.velocity().x, 2.0f, 0.02f);
    EXPECT_NEAR(falling.velocity().y, 0.0f, 1e-5f);
}

struct ForceCase {
    ForceMode mode;
    float expectedSpeed;  // after one step of 0.02 s, force 10 on mass 2
};

class ForceModeTest : public PhysicsFixture, public ::testing::WithParamInterface<ForceCase> {};

// The second step adds no force, so an unchanged speed shows that the first push was used up. An
// impulse or velocity change must not be repeated either.
TEST_P(ForceModeTest, OneStepChangesVelocityByTheMode) {
    auto& rb = Dynamic(Ball("Ball", Vector3(0.0f)), 2.0f);
    rb.set_useGravity(false);
    rb.AddForce(Vector3(10.0f, 0.0f, 0.0f), GetParam().mode);
    steps(1);
    EXPECT_NEAR(rb.velocity().x, GetParam().expectedSpeed, 1e-4f);
    // Continuous forces last one step only.
    steps(1);
    EXPECT_NEAR(rb.velocity().x, GetParam().expectedSpeed, 1e-4f);
}

// The speeds for a push of 10 on mass 2 over 0.02 s: Force uses mass and time, 10 / 2 * 0.02 =
// 0.1; Acceleration leaves out the mass, 10 * 0.02 = 0.2; Impulse leaves out the time, 10 / 2 = 5;
// VelocityChange leaves out both and gives 10.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ForceCase{ForceMode::Force, 0.1f},
                                           ForceCase{ForceMode::Acceleration, 0.2f},
                                           ForceCase{ForceMode::Impulse, 5.0f},
                                           ForceCase{ForceMode::VelocityChange, 10.0f}));

// Throws its body on creation, as a grenade does; its body may join the simulation later.
class Thrower : public Component {
public:
    // The body is used without a null check, so the object must already own a Rigidbody when Awake
    // runs. In the prefab below the body is added after this component, which works because Awake
    // waits until the prefab's components are in place.
    void Awake() override {
        auto* rb = GetComponent<Rigidbody>();
        // VelocityChange ignores mass and inertia, so the test can expect exactly 4 m/s and 2
        // rad/s whatever the body weighs.
        rb->AddForce(Vector3(0.0f, 0.0f, 4.0f), ForceMode::VelocityChange);
        rb->AddTorque(Vector3(0.0f, 2.0f, 0.0f), ForceMode::VelocityChange);
    }
};

TEST_F(RigidbodyTest, ForcesFromCreationHooksReachABodyThatJoinsLater) {
    const Prefab grenade("Grenade", [](GameObject& root) {
        root.AddComponent<SphereCollider>();
        root.AddComponent<Thrower>();  // its Awake runs before the body's OnEnable
        root.AddComponent<Rigidbody>().set_useGravity(false);
    });
    GameObject& g = Instantiate(grenade, Vector3(0.0f), QuaternionIdentity());
    auto& rb = *g.GetComponent<Rigidbody>();
    // The throw is already visible in the velocity before any step has run, so a script that reads
    // it straight after creation sees the thrown speed.
    EXPECT_NEAR(rb.velocity().z, 4.0f, 1e-4f);
    steps(1);
    EXPECT_NEAR(g.transform().position().z, 4.0f * 0.02f, 1e-4f);
    EXPECT_NEAR(rb.angularVelocity().y, 2.0f, 5e-3f);  // less the default angular drag
}

// The counterpart of the creation case above: pushes made before a body first joins are kept, but
// pushes on a body that was switched off are dropped. Were they stored, switching it back on would
// release fifty impulses at once, 50 m/s on a body of mass 1.
TEST_F(RigidbodyTest, ASwitchedOffBodyTakesNoForcesAndPilesNoneUp) {
    GameObject& crate = Box("Crate", Vector3(0.0f));
    auto& rb = Dynamic(crate);
    rb.set_useGravity(false);
    rb.set_enabled(false);
    for (int i = 0; i < 50; ++i) {  // a script that keeps pushing while the body is off
        rb.AddForce(Vector3(1.0f, 0.0f, 0.0f), ForceMode::Impulse);
        rb.AddTorque(Vector3(0.0f, 1.0f, 0.0f), ForceMode::VelocityChange);
        steps(1);
    }
    rb.set_enabled(true);
    steps(1);
    EXPECT_NEAR(rb.velocity().x, 0.0f, 1e-5f);
    EXPECT_NEAR(rb.angularVelocity().y, 0.0f, 1e-5f);
}

// The sign of the first spin follows from the cross product of arm and force: (0.5, 0, 0) x (0, 0,
// 1) = (0, -0.5, 0), a negative turn about y. The second half turns a box so that its local x axis
// differs from the world's; a torque wrongly taken in world space would show up in x instead of y.
TEST_F(RigidbodyTest, ForceOffCentreSpinsAndRelativeTorqueTurnsAboutTheLocalAxis) {
    auto& a = Dynamic(Box("A", Vector3(0.0f)));
    a.set_useGravity(false);
    a.AddForceAtPosition(Vector3(0.0f, 0.0f, 1.0f), Vector3(0.5f, 0.0f, 0.0f), ForceMode::Impulse);
    steps(1);
    EXPECT_GT(a.velocity().z, 0.0f);
    EXPECT_LT(a.angularVelocity().y, 0.0f);  // a push forward on the right side turns it left

    GameObject& bObj = Box("B", Vector3(10.0f, 0.0f, 0.0f));
    bObj.transform().set_rotation(Euler(0.0f, 0.0f, 90.0f));  // local x now points up
    auto& b = Dynamic(bObj);
    b.set_useGravity(false);
    b.AddRelativeTorque(Vector3(1.0f, 0.0f, 0.0f), ForceMode::VelocityChange);
    steps(1);
    EXPECT_NEAR(b.angularVelocity().y, 1.0f, 1e-3f);
    EXPECT_NEAR(b.angularVelocity().x, 0.0f, 1e-3f);
}

TEST_F(RigidbodyTest, SpinIsKeptWithinTheLargestAngularVelocity) {
    // A radius of 0.07 gives the balls a tiny moment of inertia, so the torque below spins the
    // unlimited one past 100 rad/s within a single step.
    auto& limited = Dynamic(Ball("Limited", Vector3(0.0f), 0.07f));
    auto& free = Dynamic(Ball("Free", Vector3(5.0f, 0.0f, 0.0f), 0.07f));
    for (Rigidbody* rb : {&limited, &free}) {
        rb->set_useGravity(false);
        rb->set_angularDrag(0.0f);
        rb->AddRelativeTorque(Vector3(1000.0f, 0.0f, 0.0f));
    }
    // The limit is set after the torque was added but before the step, so it has to act on the
    // result of the step and not at the moment the torque is given.
    limited.set_maxAngularVelocity(7.0f);
    steps(1);
    EXPECT_NEAR(Magnitude(limited.angularVelocity()), 7.0f, 1e-3f) << "in the step of the torque";
    EXPECT_GT(Magnitude(free.angularVelocity()), 100.0f) << "unlimited by default";
    // A spin written directly, not built up by torque, is cut to the limit as well, here from 50
    // to 7 after one step.
    limited.set_angularVelocity(Vector3(0.0f, 50.0f, 0.0f));
    steps(1);
    EXPECT_NEAR(limited.angularVelocity().y, 7.0f, 1e-3f);
    // A negative limit is refused with an error and the earlier 7 stays in force.
    limited.set_maxAngularVelocity(-1.0f);
    EXPECT_TRUE(logged(LogType::Error, "largest spin must be zero or more"));
    EXPECT_EQ(limited.maxAngularVelocity(), 7.0f);
}

// The push falls off linearly from the full 100 at the centre to nothing at the radius of 10. It
// is measured to the nearest point of the ball, not its middle: the ball at x = 2 has radius 0.5,
// so its distance is 1.5 and its share 1 - 0.15 = 0.85. With mass 1 the impulse equals the speed,
// 85 m/s. The balls stand in one line, and those behind are not shielded by those in front.
TEST_F(RigidbodyTest, ExplosionPushesAwayFromTheCentreAndWeakensWithDistance) {
    std::vector<Rigidbody*> bodies;
    for (float x : {2.0f, 4.0f, 7.0f, 12.0f}) {
        auto& rb = Dynamic(Ball("Ball" + std::to_string(int(x)), Vector3(x, 0.0f, 0.0f)));
        rb.set_useGravity(false);
        rb.AddExplosionForce(100.0f, Vec3::zero, 10.0f, 0.0f, ForceMode::Impulse);
        bodies.push_back(&rb);
    }
    steps(1);
    // Distance to the nearest point of each ball: 1.5, 3.5, 6.5 and 11.5 (beyond the radius).
    EXPECT_NEAR(bodies[0]->velocity().x, 100.0f * (1.0f - 0.15f), 1e-2f);
    EXPECT_NEAR(bodies[1]->velocity().x, 100.0f * (1.0f - 0.35f), 1e-2f);
    EXPECT_NEAR(bodies[2]->velocity().x, 100.0f * (1.0f - 0.65f), 1e-2f);
    // Compared exactly, because a body beyond the radius must get no push at all. An unclamped
    // falloff would give 1 - 1.15 = -0.15 and pull it inwards.
    EXPECT_EQ(bodies[3]->velocity(), Vec3::zero);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(bodies[size_t(i)]->velocity().y, 0.0f, 1e-4f);
}

// The modifier lowers the point the push comes from, here to (0, -3, 0), so the direction to the
// ball at (0, 0, 3) is (0, 3, 3). Comparing y with z tests that direction without depending on how
// strongly the distance weakens the push.
TEST_F(RigidbodyTest, ExplosionUpwardsModifierLiftsBodiesLevelWithTheBlast) {
    auto& rb = Dynamic(Ball("Ball", Vector3(0.0f, 0.0f, 3.0f)));
    rb.set_useGravity(false);
    rb.AddExplosionForce(50.0f, Vec3::zero, 10.0f, 3.0f, ForceMode::VelocityChange);
    steps(1);
    EXPECT_GT(rb.velocity().z, 0.0f);
    EXPECT_NEAR(rb.velocity().y, rb.velocity().z,
                1e-3f);  // blast point moved 3 down: 45 degrees up
}

// The wall's near face is at z = 2.5, so a ball of radius 0.5 moving at 10 m/s touches it after 2
// m, about ten steps in. Without the wall, 25 steps would carry it to z = 5.
TEST_F(RigidbodyTest, KinematicBodyIsNotPushedButPushesOthers) {
    GameObject& wall = Box("Wall", Vector3(0.0f, 0.0f, 3.0f), Vector3(4.0f, 4.0f, 1.0f));
    auto& kinematic = Dynamic(wall);
    kinematic.set_isKinematic(true);
    auto& ball = Dynamic(Ball("Ball", Vector3(0.0f)), 5.0f);
    ball.set_useGravity(false);
    ball.set_velocity(Vector3(0.0f, 0.0f, 10.0f));
    kinematic.AddForce(Vector3(0.0f, 0.0f, 1000.0f), ForceMode::Impulse);  // ignored
    steps(25);
    // Exact equality is intended: neither the huge impulse nor the hit from a 5 kg ball may shift
    // a kinematic body even slightly.
    EXPECT_EQ(wall.transform().position(), Vector3(0.0f, 0.0f, 3.0f));
    EXPECT_LT(ball.velocity().z, 0.5f);  // it bounced or stopped
    EXPECT_LT(ball.transform().position().z, 2.5f);

    // Moved by the physics step, it sweeps the ball along.
    auto& target = Dynamic(Ball("Target", Vector3(20.0f, 0.0f, 1.0f)));
    target.set_useGravity(false);
    // Writing the transform places the wall beside the target without sweeping through the space
    // between. Its front face is then at z = 0.5, where the ball, centred at z = 1, begins.
    wall.transform().set_position(Vector3(20.0f, 0.0f, 0.0f));
    for (int i = 1; i <= 25; ++i) {
        // Moves of 0.1 per step give the wall a speed of 5 m/s that contacts can pass on. After 25
        // steps it stands at z = 2.5, and the target must be ahead of that.
        kinematic.MovePosition(Vector3(20.0f, 0.0f, 0.1f * float(i)));
        steps(1);
    }
    EXPECT_NEAR(wall.transform().position().z, 2.5f, 1e-4f);
    EXPECT_GT(target.transform().position().z, 2.5f);
}

TEST_F(RigidbodyTest, ScriptMovedTransformTeleportsTheBody) {
    GameObject& ball = Ball("Ball", Vector3(0.0f, 10.0f, 0.0f));
    auto& rb = Dynamic(ball);
    steps(5);
    const Vector3 v = rb.velocity();
    ball.transform().set_position(Vector3(50.0f, 20.0f, 0.0f));
    // Carries the written transform over to the body without running a step, so the position can
    // be checked before gravity moves it again.
    Physics::SyncTransforms();
    EXPECT_NEAR(Distance(rb.position(), Vector3(50.0f, 20.0f, 0.0f)), 0.0f, 1e-4f);
    steps(1);
    EXPECT_NEAR(ball.transform().position().x, 50.0f, 1e-4f);
    EXPECT_LT(ball.transform().position().y, 20.0f);
    EXPECT_LT(rb.velocity().y, v.y);  // the fall goes on: velocity is kept
    // The opposite direction: a position set on the body shows in the transform at once, with
    // neither a sync nor a step.
    rb.set_position(Vector3(-5.0f, 0.0f, 0.0f));
    EXPECT_EQ(ball.transform().position(), Vector3(-5.0f, 0.0f, 0.0f));
}

TEST_F(RigidbodyTest, MoveRotationTurnsTheBodyAtTheNextStep) {
    GameObject& box = Box("Box", Vector3(0.0f));
    auto& rb = Dynamic(box);
    rb.set_useGravity(false);
    rb.MoveRotation(Euler(0.0f, 90.0f, 0.0f));
    // The turn is only a request until the step runs, unlike set_position, which takes effect
    // immediately.
    EXPECT_LT(Angle(box.transform().rotation(), QuaternionIdentity()), 1e-3f);
    steps(1);
    EXPECT_LT(Angle(box.transform().rotation(), Euler(0.0f, 90.0f, 0.0f)), 0.1f);
    EXPECT_LT(Angle(rb.rotation(), Euler(0.0f, 90.0f, 0.0f)), 0.1f);
}

// A body let go with a turn still to make (MoveRotation), then carried off by a script (a
// teleport): both happen.
TEST_F(RigidbodyTest, ATeleportAfterAMoveRotationInTheSameStepKeepsBoth) {
    GameObject& box = Box("Box", Vector3(0.0f));
    auto& rb = Dynamic(box);
    rb.set_useGravity(false);
    steps(1);
    rb.MoveRotation(Euler(0.0f, 90.0f, 0.0f));
    // The transform still holds the old rotation here. If the teleport copied the whole pose to
    // the body, that stale rotation would cancel the pending turn, so only what the script changed
    // may be carried over.
    box.transform().set_position(Vector3(3.0f, 0.0f, 12.0f));
    steps(1);
    EXPECT_LT(Distance(box.transform().position(), Vector3(3.0f, 0.0f, 12.0f)), 1e-4f);
    EXPECT_LT(Angle(box.transform().rotation(), Euler(0.0f, 90.0f, 0.0f)), 0.1f);
}

TEST_F(RigidbodyTest, MovePositionIsMadeEvenWhenNothingElseMoves) {
    // A lift alone in a still scene: the move itself is all that changed since the last step.
    auto& lift = Dynamic(Box("Lift", Vector3(0.0f)));
    lift.set_isKinematic(true);
    // These steps let the setup changes settle. A step that skips moving bodies when it sees
    // nothing changed would then leave the lift behind.
    steps(2);
    for (int i = 1; i <= 3; ++i) {
        lift.MovePosition(Vector3(0.0f, 0.5f * float(i), 0.0f));
        steps(1);
        EXPECT_NEAR(lift.transform().position().y, 0.5f * float(i), 1e-5f);
    }
}

TEST_F(RigidbodyTest, FreezeRotationKeepsTheBodyUprightWhenHitOffCentre) {
    auto& free = Dynamic(Box("Free", Vector3(0.0f)));
    auto& frozen = Dynamic(Box("Frozen", Vector3(5.0f, 0.0f, 0.0f)));
    for (Rigidbody* rb : {&free, &frozen}) {
        rb->set_useGravity(false);
        // The impulse acts at the edge of the box, half a unit right and half a unit up from the
        // centre, so a free body gets both speed and spin from it.
        rb->AddForceAtPosition(Vector3(0.0f, 0.0f, 5.0f),
                               rb->position() + Vector3(0.5f, 0.5f, 0.0f), ForceMode::Impulse);
    }
    // Set after the hit was given but before the step that applies it, so the freeze must also
    // hold back spin from forces already waiting.
    frozen.set_freezeRotation(true);
    steps(10);
    EXPECT_GT(Angle(free.rotation(), QuaternionIdentity()), 5.0f);
    EXPECT_LT(Angle(frozen.rotation(), QuaternionIdentity()), 1e-3f);
    // Freezing rotation must not swallow the push itself: an impulse of 5 on mass 1 gives about 5
    // m/s.
    EXPECT_GT(frozen.velocity().z, 4.0f);

    // Gravity stays on for this ball, so the frozen y axis is what keeps it at height 5.
    auto& rail = Dynamic(Ball("Rail", Vector3(10.0f, 5.0f, 0.0f)));
    rail.set_constraints(RigidbodyConstraints::FreezePositionY);
    steps(10);
    EXPECT_NEAR(rail.position().y, 5.0f, 1e-4f);
}

// Drag divides the speed by 1 + drag * step, here 1.04, in each step. After 50 steps 10 m/s has
// become about 1.41. The tolerance of 0.01 is tight enough to tell this from the smooth decay 10 *
// exp(-2), which gives 1.35.
TEST_F(RigidbodyTest, DragSlowsABodyDown) {
    auto& plain = Dynamic(Ball("Plain", Vector3(0.0f)));
    auto& dragged = Dynamic(Ball("Dragged", Vector3(0.0f, 0.0f, 10.0f)));
    for (Rigidbody* rb : {&plain, &dragged}) {
        rb->set_useGravity(false);
        rb->set_velocity(Vector3(10.0f, 0.0f, 0.0f));
    }
    dragged.set_drag(2.0f);
    steps(50);
    EXPECT_NEAR(plain.velocity().x, 10.0f, 1e-3f);
    EXPECT_NEAR(dragged.velocity().x, 10.0f * std::pow(1.0f / 1.04f, 50.0f), 1e-2f);
}

TEST_F(RigidbodyTest, ChildCollidersJoinTheParentBody) {
    Floor();
    GameObject& cart = world().CreateGameObject("Cart");
    cart.transform().set_position(Vector3(0.0f, 2.0f, 0.0f));
    // Two feet, one under each end, and a trigger that rides along without touching anything.
    for (float x : {-1.0f, 1.0f}) {
        GameObject& foot =
            Box(x < 0 ? "LeftFoot" : "RightFoot", Vector3(x, 1.75f, 0.0f), Vector3(0.5f));
        // The foot keeps its place in the world when parented: at height 1.75 under a cart at 2 it
        // ends up at local y = -0.25.
        foot.transform().SetParent(&cart.transform());
    }
    GameObject& sensor = Trigger("Sensor", Vector3(0.0f, 2.0f, 0.0f), Vector3(0.2f));
    sensor.transform().SetParent(&cart.transform());
    // The body is added last, so it has to gather the colliders already present on its children.
    auto& rb = Dynamic(cart);
    EXPECT_EQ(cart.transform()
                  .Find("LeftFoot")
                  ->gameObject()
                  .GetComponent<Collider>()
                  ->attachedRigidbody(),
              &rb);
    EXPECT_EQ(sensor.GetComponent<Collider>()->attachedRigidbody(), &rb);
    // The two equal feet put the centre of mass at their own height, -0.25. The trigger at local
    // height 0 must add no mass, or it would draw the centre upwards.
    EXPECT_NEAR(rb.centerOfMass().y, -0.25f, 1e-4f);
    // The undersides of the feet start at 1.75 - 0.25 = 1.5, which is 0.5 below the cart's origin,
    // so the cart drops 1.5 m and comes to rest with its origin at 0.5.
    steps(150);
    // Resting on the feet: the cart's origin sits a quarter above their bottoms.
    EXPECT_NEAR(cart.transform().position().y, 0.5f, 0.03f);
    EXPECT_LT(Angle(cart.transform().rotation(), QuaternionIdentity()), 1.0f);
    EXPECT_NEAR(sensor.transform().position().y, 0.5f, 0.03f);
    // The feet are a metre away on either side and the floor is out of reach of so small a sphere,
    // so a hit can only be the sensor. This shows that its shape travelled with the cart, not just
    // its transform.
    EXPECT_TRUE(Physics::CheckSphere(sensor.transform().position(), 0.05f, Physics::kAllLayers,
                                     QueryTriggerInteraction::Collide));
}

TEST_F(RigidbodyTest, ColliderAddedAfterTheBodyJoinsIt) {
    Floor();
    GameObject& crate = world().CreateGameObject("Crate");
    crate.transform().set_position(Vector3(0.0f, 2.0f, 0.0f));
    auto& rb = Dynamic(crate);
    // The body falls for 0.2 s with no shape at all, about 0.2 m, so the collider has to join a
    // body that is already moving.
    steps(10);
    auto& box = crate.AddComponent<BoxCollider>();
    box.set_size(Vector3(2.0f));
    // The link to the body exists as soon as the collider is added, before any step. The box is 2
    // high, so it later rests with its centre at 1.
    EXPECT_EQ(box.attachedRigidbody(), &rb);
    steps(150);
    EXPECT_NEAR(crate.transform().position().y, 1.0f, 0.02f);
}

struct SpeedCase {
    const char* name;
    CollisionDetectionMode mode;
    // Whether the plate is expected to hold the ball back in this mode.
    bool stopped;
};

class FastBodyTest : public PhysicsFixture, public ::testing::WithParamInterface<SpeedCase> {};

// A 10 cm ball at 200 m/s covers 4 m a step: only continuous detection finds the 5 cm plate.
TEST_P(FastBodyTest, ContinuousDetectionStopsWhatWouldTunnel) {
    Box("Plate", Vector3(0.0f, 0.0f, 10.0f), Vector3(4.0f, 4.0f, 0.05f));
    auto& rb = Dynamic(Ball("Shot", Vector3(0.0f), 0.05f), 0.1f);
    rb.set_useGravity(false);
    rb.set_collisionDetectionMode(GetParam().mode);
    rb.set_velocity(Vector3(0.0f, 0.0f, 200.0f));
    // Without a hit the ball is at z = 4, 8, 12, 16 and 20 after the five steps. It jumps from 8
    // to 12 past the plate at 10 and never overlaps it at the end of a step.
    steps(5);
    EXPECT_EQ(rb.position().z < 10.0f, GetParam().stopped) << rb.position().z;
}

INSTANTIATE_TEST_SUITE_P(
    Modes, FastBodyTest,
    ::testing::Values(SpeedCase{"Discrete", CollisionDetectionMode::Discrete, false},
                      SpeedCase{"Continuous", CollisionDetectionMode::Continuous, true},
                      SpeedCase{"Speculative", CollisionDetectionMode::ContinuousSpeculative,
                                true}),
    [](const ::testing::TestParamInfo<SpeedCase>& p) { return std::string(p.param.name); });

TEST_F(RigidbodyTest, RemovingTheBodyLeavesItsCollidersStatic) {
    Floor();
    GameObject& box = Box("Box", Vector3(0.0f, 5.0f, 0.0f));
    auto& rb = Dynamic(box);
    steps(5);
    const float y = box.transform().position().y;
    Destroy(&rb);
    // Destroy is carried out later, so this step lets the removal happen before the box is
    // watched. In the following 0.4 s a body still falling would drop more than a metre.
    step();
    steps(20);
    EXPECT_NEAR(box.transform().position().y, y, 0.2f);
    EXPECT_EQ(box.GetComponent<Collider>()->attachedRigidbody(), nullptr);
    // The ray is just long enough to reach the middle of the box and ends well above the floor, so
    // a hit proves that the collider is still there to be found.
    EXPECT_TRUE(Physics::Raycast(Vector3(0.0f, 10.0f, 0.0f), Vec3::down, 10.0f - y));
}

// What a sleeping body rests on goes away: the body wakes and falls.
struct SupportRemoval {
    const char* name;
    // Takes the support away. It gets the world too, because the two ways of destroying the shelf
    // go through it.
    std::function<void(World&, GameObject& support)> remove;
    // Made of the support before the body falls asleep on it.
    std::function<void(GameObject& support)> prepare = [](GameObject&) {};
};

// Googletest finds this overload by argument type and prints the name of a failing case instead of
// the raw bytes of the struct.
void PrintTo(const SupportRemoval& r, std::ostream* os) {
    *os << r.name;
}

class SupportGoneTest : public RigidbodyTest,
                        public ::testing::WithParamInterface<SupportRemoval> {};

// The shelf's top is at 2.1, so a ball of radius 0.5 placed at 2.6 starts in contact and soon
// sleeps. There is no floor below: in the 0.6 s after the removal it can fall about 1.8 m, well
// over the metre asked for.
TEST_P(SupportGoneTest, ASleepingBodyFallsWhenItsSupportGoes) {
    GameObject& shelf = Box("Shelf", Vector3(0.0f, 2.0f, 0.0f), Vector3(2.0f, 0.2f, 2.0f));
    GetParam().prepare(shelf);
    GameObject& ball = Ball("Ball", Vector3(0.0f, 2.6f, 0.0f));
    auto& rb = Dynamic(ball);
    steps(200);
    // An assertion that ends the test, because with a ball still awake the rest would prove
    // nothing about waking.
    ASSERT_TRUE(rb.IsSleeping());
    const float restingY = ball.transform().position().y;
    ASSERT_NEAR(restingY, 2.6f, 0.02f);
    GetParam().remove(world(), shelf);
    // Carries out a deferred Destroy and brings the other changes to the simulation before the
    // fall is timed.
    step();
    steps(30);
    EXPECT_FALSE(rb.IsSleeping());
    EXPECT_LT(ball.transform().position().y, restingY - 1.0f);
}

const auto kMoveAway = [](World&, GameObject& s) {
    s.transform().set_position(Vector3(5.0f, 2.0f, 0.0f));
};

INSTANTIATE_TEST_SUITE_P(
    Ways, SupportGoneTest,
    ::testing::Values(
        SupportRemoval{.name = "Deactivated",
                       .remove = [](World&, GameObject& s) { s.SetActive(false); }},
        SupportRemoval{
            .name = "ColliderDisabled",
            .remove = [](World&,
                         GameObject& s) { s.GetComponent<Collider>()->set_enabled(false); }},
        SupportRemoval{.name = "Destroyed",
                       .remove = [](World& w, GameObject& s) { w.Destroy(&s); }},
        SupportRemoval{.name = "DestroyedAtOnce",
                       .remove = [](World& w, GameObject& s) { w.DestroyImmediate(&s); }},
        SupportRemoval{.name = "ShapeMovedAway",
                       .remove =
                           [](World&, GameObject& s) {
                               // Only the shape shifts here; the object's transform stays put, so
                               // watching transforms alone would miss this change.
                               s.GetComponent<BoxCollider>()->set_center(Vector3(5.0f, 0.0f, 0.0f));
                           }},
        SupportRemoval{
            .name = "MadeTrigger",
            .remove = [](World&,
                         GameObject& s) { s.GetComponent<Collider>()->set_isTrigger(true); }},
        SupportRemoval{.name = "MovedAwayByItsTransform", .remove = kMoveAway},
        SupportRemoval{.name = "ItsParentMovedAway",
                       .remove =
                           [](World&, GameObject& s) {
                               // Relies on the parent made in prepare. The shelf's own local
                               // position is not written, so the change must be noticed through
                               // the hierarchy.
                               s.transform().parent()->set_position(Vector3(5.0f, 0.0f, 0.0f));
                           },
                       .prepare =
                           [](GameObject& s) {
                               // Parented before the ball is put on the shelf, so that the
                               // reparenting cannot be what wakes it later.
                               GameObject& stand = s.world().CreateGameObject("Stand");
                               s.transform().SetParent(&stand.transform());
                           }},
        SupportRemoval{.name = "BodyDeactivated",
                       .remove =
                           [](World&, GameObject& s) {
                               // A kinematic platform that is switched off with its object.
                               s.AddComponent<Rigidbody>().set_isKinematic(true);
                               // Switched off before any step runs, so the collider passes from
                               // static to part of a kinematic body and then out of the simulation
                               // in one go.
                               s.SetActive(false);
                           }}),
    [](const ::testing::TestParamInfo<SupportRemoval>& p) { return std::string(p.param.name); });

// A solid comes to where a sleeping body lies: the body wakes and is pushed out of it.
class SolidArrivesTest;
struct SolidArrival {
    const char* name;
    // Brings the solid to the given place. It receives the test itself so that it can build
    // objects and run steps with the fixture's helpers.
    std::function<void(SolidArrivesTest&, const Vector3& at)> arrive;
};

void PrintTo(const SolidArrival& a, std::ostream* os) {
    *os << a.name;
}

// The using lines make the fixture's helpers public here, since the lambdas that call them stand
// outside the class.
class SolidArrivesTest : public RigidbodyTest, public ::testing::WithParamInterface<SolidArrival> {
public:
    using RigidbodyTest::Box;
    using RigidbodyTest::steps;
    using RigidbodyTest::Trigger;
};

// The unit block arrives at x = 0.8, so its near face is at 0.3 while the ball reaches 0.5: an
// overlap of 0.2. One step must be enough to wake the ball, and the next thirty push it towards
// negative x, away from the block.
TEST_P(SolidArrivesTest, ASleepingBodyWakesWhenASolidComesIntoIt) {
    Floor();
    GameObject& ball = Ball("Ball", Vector3(0.0f, 0.5f, 0.0f));
    auto& rb = Dynamic(ball);
    steps(200);
    ASSERT_TRUE(rb.IsSleeping());
    // A block whose edge cuts into the ball from the side.
    GetParam().arrive(*this, Vector3(0.8f, 0.5f, 0.0f));
    steps(1);
    EXPECT_FALSE(rb.IsSleeping());
    steps(30);
    EXPECT_LT(ball.transform().position().x, -0.05f) << "pushed out of the block";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SolidArrivesTest,
    ::testing::Values(SolidArrival{.name = "Created",
                                   .arrive = [](SolidArrivesTest& test,
                                                const Vector3& at) { test.Box("Block", at); }},
                      SolidArrival{.name = "TriggerMadeSolid",
                                   .arrive =
                                       [](SolidArrivesTest& test, const Vector3& at) {
                                           GameObject& block =
                                               test.Trigger("Block", at, Vector3(1.0f));
                                           // The step brings the block into the simulation as a
                                           // trigger first, so what is tested is the change to
                                           // solid and not the creation of a new collider.
                                           test.steps(1);
                                           block.GetComponent<Collider>()->set_isTrigger(false);
                                       }},
                      SolidArrival{.name = "MovedInByItsTransform",
                                   .arrive =
                                       [](SolidArrivesTest& test, const Vector3& at) {
                                           GameObject& block =
                                               test.Box("Block", at + Vector3(10.0f, 0.0f, 0.0f));
                                           // The block is first simulated 10 m away, so it arrives
                                           // as an existing collider that moved, unlike the
                                           // freshly created one in the first case.
                                           test.steps(1);
                                           block.transform().set_position(at);
                                       }}),
    [](const ::testing::TestParamInfo<SolidArrival>& p) { return std::string(p.param.name); });

TEST_F(RigidbodyTest, APartMovedOutFromUnderItsBodyStaysWhereItIsPut) {
    GameObject& cart = Box("Cart", Vector3(0.0f));
    auto& rb = Dynamic(cart);
    rb.set_useGravity(false);
    GameObject& wheel = Box("Wheel", Vector3(2.0f, 0.0f, 0.0f));
    wheel.transform().SetParent(&cart.transform());
    steps(1);
    ASSERT_EQ(wheel.GetComponent<Collider>()->attachedRigidbody(), &rb);
    // Unparenting and moving come together with no step between, so the next step has to both
    // release the collider from the cart and put it in its new place.
    wheel.transform().SetParent(nullptr);  // knocked off: it lies where it fell
    wheel.transform().set_position(Vector3(20.0f, 0.0f, 0.0f));
    steps(1);
    EXPECT_EQ(wheel.GetComponent<Collider>()->attachedRigidbody(), nullptr);
    // Moving the cart tells the two outcomes apart: a wheel still attached in the simulation would
    // follow it to z = 10, where the second ray looks and must find nothing.
    rb.set_position(Vector3(0.0f, 0.0f, 10.0f));
    steps(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(20.0f, 10.0f, 0.0f), Vec3::down, hit));
    EXPECT_EQ(hit.collider, wheel.GetComponent<Collider>());
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_FALSE(Physics::Raycast(Vector3(20.0f, 10.0f, 10.0f), Vec3::down, 20.0f))
        << "not dragged along";
    // The wheel was joined at 2 beside an equal box, so a mass that still counted it there would
    // put the centre at x = 1.
    EXPECT_NEAR(rb.worldCenterOfMass().x, 0.0f, 1e-4f) << "the cart no longer counts the wheel";
}

// After one full step, eight frames of 0.005 s make up 0.04 s, which is two physics steps. The
// plain transform therefore changes twice, while the interpolated one advances in all eight
// frames.
TEST_F(RigidbodyTest, InterpolationMovesTheTransformBetweenSteps) {
    auto& plain = Dynamic(Ball("Plain", Vector3(0.0f)));
    auto& smooth = Dynamic(Ball("Smooth", Vector3(5.0f, 0.0f, 0.0f)));
    for (Rigidbody* rb : {&plain, &smooth}) {
        rb->set_useGravity(false);
        rb->set_velocity(Vector3(0.0f, 0.0f, 1.0f));
    }
    smooth.set_interpolation(RigidbodyInterpolation::Interpolate);
    step(0.02f);
    int plainMoves = 0, smoothMoves = 0;
    float plainZ = plain.transform().position().z, smoothZ = smooth.transform().position().z;
    for (int i = 0; i < 8; ++i) {  // four frames per step
        step(0.005f);
        plainMoves += plain.transform().position().z != plainZ;
        smoothMoves += smooth.transform().position().z > smoothZ;
        plainZ = plain.transform().position().z;
        smoothZ = smooth.transform().position().z;
        // The shown position lies between the last two poses of the body, so at 1 m/s it may lag
        // by up to 0.02 m but must not run ahead.
        EXPECT_LE(smoothZ, smooth.position().z + 1e-5f) << "interpolation trails the body";
    }
    EXPECT_EQ(plainMoves, 2);
    EXPECT_EQ(smoothMoves, 8);
}

struct BadMass {
    float mass;
};

class BadMassTest : public PhysicsFixture, public ::testing::WithParamInterface<float> {};

TEST_P(BadMassTest, IsRefusedWithAnErrorAndTheOldMassKept) {
    auto& rb = Dynamic(Ball("Ball", Vector3(0.0f)), 3.0f);
    rb.set_mass(GetParam());
    EXPECT_FLOAT_EQ(rb.mass(), 3.0f);
    EXPECT_TRUE(logged(LogType::Error, "mass must be positive"));
    // Zero and minus one are bad masses but good coordinates, so the centre of mass is tried only
    // with the values that are not finite.
    if (!std::isfinite(GetParam())) {  // nor is such a centre of mass taken
        rb.set_centerOfMass(Vector3(GetParam()));
        EXPECT_TRUE(logged(LogType::Error, "centre of mass must be finite"));
        EXPECT_EQ(rb.centerOfMass(), Vec3::zero);
    }
    // Checks the mass the simulation uses, not just the property: an impulse of 3 gives 1 m/s only
    // if the mass is still 3.
    rb.AddForce(Vector3(3.0f, 0.0f, 0.0f), ForceMode::Impulse);
    steps(1);
    EXPECT_NEAR(rb.velocity().x, 1.0f, 1e-4f);
}

// NaN needs its own case because every ordered comparison with it is false, so a test such as mass
// <= 0 lets it through.
INSTANTIATE_TEST_SUITE_P(Masses, BadMassTest, ::testing::Values(0.0f, -1.0f, NAN, INFINITY));

// A box with no height has no volume to build a shape from. The error names the object, the body
// carries on without the shape, and queries do not find it.
TEST_F(RigidbodyTest, DegenerateColliderIsLeftOutWithAnError) {
    GameObject& flat = world().CreateGameObject("Flat");
    flat.AddComponent<BoxCollider>().set_size(Vector3(1.0f, 0.0f, 1.0f));
    EXPECT_TRUE(logged(LogType::Error, "BoxCollider.CreateShape on 'Flat':"));
    auto& rb = Dynamic(flat);
    steps(5);
    EXPECT_LT(rb.velocity().y, 0.0f);  // a body without a usable shape still falls
    EXPECT_FALSE(Physics::CheckSphere(flat.transform().position(), 2.0f));
    // A usable size brings the collider back at once: the query on the next line finds it with no
    // step between.
    flat.GetComponent<BoxCollider>()->set_size(Vector3(1.0f));
    EXPECT_TRUE(Physics::CheckSphere(flat.transform().position(), 0.1f));
}

}  // namespace
}  // namespace nba::testing
