// The ray-cast car: it stands on its wheels, accelerates, reverses, brakes and turns.
#include <gmock/gmock.h>

#include "physics_fixture.h"

namespace nba::testing {
namespace {

using namespace engine;

// Drives Vehicle components on a 200-unit floor and compares the resulting poses and speeds with
// values worked out from the setup. Car builds a box with a body and four wheels, and inputs are
// set on the returned reference. They take effect as simulated time passes, so tests advance or
// step before reading motion. Tests of motion first let the car drop from height 1 and settle,
// otherwise the fall and the suspension's bounce would mix into the result.
class VehicleTest : public PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        Floor(200.0f);
    }

    // The body is made dynamic before the Vehicle is added, because a Vehicle on an object without
    // a Rigidbody logs an error. The wheels are mounted 0.8 to either side, 1.3 ahead and behind,
    // level with the chassis origin, with radius 0.35; several expected values below derive from
    // these numbers.
    Vehicle& Car(const std::string& name, const Vector3& position) {
        GameObject& car = Box(name, position, Vector3(1.8f, 0.6f, 4.0f));
        Dynamic(car, 800.0f);
        auto& v = car.AddComponent<Vehicle>();
        v.SetStandardWheels(0.8f, 1.3f, -1.3f, 0.0f, 0.35f);
        return v;
    }
    // Lets the car settle on its suspension.
    void Settle() { advance(1.0f); }
    float Heading(const Vehicle& v) { return v.transform().eulerAngles().y; }
};

TEST_F(VehicleTest, StandsOnItsFourWheels) {
    Vehicle& car = Car("Car", Vector3(0.0f, 1.0f, 0.0f));
    Settle();
    for (int i = 0; i < car.wheelCount(); ++i) {
        EXPECT_TRUE(car.WheelGrounded(i)) << "wheel " << i;
        EXPECT_NEAR(car.WheelPosition(i).y, 0.35f, 0.03f)
            << "wheel centres a radius above the ground";
    }
    // The mounts are level with the chassis origin and a wheel hangs at most 0.3 below its mount.
    // With wheel centres at 0.35 the origin therefore lies between 0.35, fully compressed, and
    // 0.35 + 0.3 = 0.65, fully extended.
    const float y = car.transform().position().y;
    EXPECT_GT(y, 0.35f);
    EXPECT_LT(y, 0.65f);
    advance(1.0f);
    EXPECT_NEAR(car.transform().position().y, y, 0.01f) << "at rest";
    EXPECT_NEAR(car.forwardSpeed(), 0.0f, 0.05f);
}

TEST_F(VehicleTest, ThrottleDrivesForwardAndBackward) {
    Vehicle& car = Car("Car", Vector3(0.0f, 1.0f, 0.0f));
    // Ten units to the side, so the two 1.8-wide cars share a world without touching.
    Vehicle& back = Car("Back", Vector3(10.0f, 1.0f, 0.0f));
    Settle();
    car.set_throttle(1.0f);
    back.set_throttle(-1.0f);
    advance(1.0f);
    // Sampled after one second and compared again after three, so a car that merely jumps to a
    // fixed speed fails.
    const float early = car.forwardSpeed();
    advance(2.0f);
    EXPECT_GT(early, 1.0f);
    EXPECT_GT(car.forwardSpeed(), early + 1.0f) << "still speeding up";
    EXPECT_GT(car.transform().position().z, 5.0f);
    EXPECT_NEAR(car.transform().position().x, 0.0f, 0.2f);
    EXPECT_NEAR(car.speedKmh(), car.forwardSpeed() * 3.6f, 1e-3f);
    EXPECT_LT(back.forwardSpeed(), -2.0f);
    EXPECT_LT(back.transform().position().z, -2.0f);
}

TEST_F(VehicleTest, BrakingStopsSoonerThanCoasting) {
    Vehicle& braking = Car("Braking", Vector3(0.0f, 1.0f, 0.0f));
    Vehicle& coasting = Car("Coasting", Vector3(10.0f, 1.0f, 0.0f));
    Settle();
    for (Vehicle* v : {&braking, &coasting}) v->set_throttle(1.0f);
    advance(3.0f);
    const float speed = braking.forwardSpeed();
    // An assertion, because the comparison below uses one speed for both cars and means nothing
    // unless they start out equal.
    ASSERT_NEAR(coasting.forwardSpeed(), speed, 0.1f);
    for (Vehicle* v : {&braking, &coasting}) v->set_throttle(0.0f);
    braking.set_brake(1.0f);
    advance(0.5f);
    // From a speed of 10, half a second must bring the braking car below 7 while the coasting one
    // stays above 9.
    EXPECT_LT(braking.forwardSpeed(), speed * 0.7f);
    EXPECT_GT(coasting.forwardSpeed(), speed * 0.9f);
    advance(2.0f);
    EXPECT_NEAR(braking.forwardSpeed(), 0.0f, 0.1f);
}

TEST_F(VehicleTest, SteeringTurnsTheCar) {
    Vehicle& right = Car("Right", Vector3(0.0f, 1.0f, 0.0f));
    Vehicle& left = Car("Left", Vector3(30.0f, 1.0f, 0.0f));
    Settle();
    right.SetInput(0.6f, 1.0f, 0.0f);
    left.SetInput(0.6f, -1.0f, 0.0f);
    advance(2.0f);
    // Headings in [0, 360): a right turn goes clockwise seen from above.
    EXPECT_GT(Heading(right), 15.0f);
    EXPECT_LT(Heading(right), 180.0f);
    EXPECT_GT(right.transform().position().x, 0.5f);
    // A left turn counts down from 360, so 20 degrees to the left reads as 340. The upper bound
    // demands at least 15 degrees of turn, the lower one rules out a right turn.
    EXPECT_LT(Heading(left), 345.0f);
    EXPECT_GT(Heading(left), 180.0f);
    EXPECT_LT(left.transform().position().x, 29.5f);
    // Wheels spin about their axles; the front axles turn with the steering, the rear ones not.
    const auto axleAlignment = [&](int wheel) {
        // Spinning a wheel leaves its own axle direction unchanged, so this dot product is the
        // cosine of the steering angle alone. The absolute value accepts an axle pointing either
        // way.
        return std::fabs(Dot(right.WheelRotation(wheel) * Vec3::right, right.transform().right()));
    };
    // Full lock is 30 degrees, so a front axle gives about 0.866 and an unsteered rear one gives
    // 1.
    EXPECT_NEAR(axleAlignment(0), std::cos(30.0f * Mathf::Deg2Rad), 0.02f);
    EXPECT_NEAR(axleAlignment(3), 1.0f, 1e-3f);
}

TEST_F(VehicleTest, WheelModelsFollowTheWheelsInTheChassisFrame) {
    Vehicle& car = Car("Car", Vector3(0.0f, 1.0f, 0.0f));
    // Before the first step: hanging at the rest length, unturned.
    EXPECT_LT(Distance(car.WheelLocalPosition(0), Vector3(-0.8f, -0.3f, 1.3f)), 1e-5f);
    EXPECT_LT(Angle(car.WheelLocalRotation(0), QuaternionIdentity()), 1e-3f);
    Settle();
    car.SetInput(0.5f, 1.0f, 0.0f);
    // Spin is an angle in degrees that wraps, so it can't be compared directly over many steps.
    // Adding the shortest signed difference after each step survives the wrap: from 359 to 2
    // counts as +3. This holds while a wheel turns less than 180 degrees per step.
    float spin = car.WheelSpin(2);
    float turned = 0.0f;
    for (int i = 0; i < 40; ++i) {
        step(Time::fixedDeltaTime());
        turned += Mathf::DeltaAngle(spin, car.WheelSpin(2));
        spin = car.WheelSpin(2);
        EXPECT_GT(car.WheelSpin(2), -360.0f);
        EXPECT_LT(car.WheelSpin(2), 360.0f);
    }
    EXPECT_GT(turned, 20.0f) << "a wheel rolling forward spins forward";
    // The chassis frame put back into the world gives Bullet's own wheel pose.
    const Rigidbody& body = *car.GetComponent<Rigidbody>();
    for (int i = 0; i < car.wheelCount(); ++i) {
        const Vector3 world = body.position() + body.rotation() * car.WheelLocalPosition(i);
        EXPECT_LT(Distance(world, car.WheelPosition(i)), 0.02f) << "wheel " << i;
        // (Bullet's own pose is a step behind in spin, so the axles are compared.)
        const Vector3 axle = body.rotation() * car.WheelLocalRotation(i) * Vec3::right;
        // A dot product above 0.9999 allows the axles to differ by less than one degree.
        EXPECT_GT(Dot(axle, car.WheelRotation(i) * Vec3::right), 0.9999f) << "wheel " << i;
        EXPECT_LT(car.WheelLocalPosition(i).y, -0.05f) << "below its mount";
    }
    // Full right lock turns the front axles clockwise seen from above; the rear ones stay.
    EXPECT_NEAR((car.WheelLocalRotation(0) * Vec3::right).z, -std::sin(30.0f * Mathf::Deg2Rad),
                0.01f);
    EXPECT_NEAR((car.WheelLocalRotation(3) * Vec3::right).z, 0.0f, 1e-4f);
}

TEST_F(VehicleTest, InputsAreClampedAndBadSettingsRefused) {
    Vehicle& car = Car("Car", Vector3(0.0f, 1.0f, 0.0f));
    // Throttle, steering and brake, in that order. Steering keeps its sign when clamped, so -7
    // becomes -1, while a negative brake becomes 0.
    car.SetInput(3.0f, -7.0f, -1.0f);
    EXPECT_FLOAT_EQ(car.throttle(), 1.0f);
    EXPECT_FLOAT_EQ(car.steering(), -1.0f);
    EXPECT_FLOAT_EQ(car.brake(), 0.0f);
    car.SetWheels({});
    EXPECT_TRUE(logged(LogType::Error, "at least one wheel"));
    car.SetWheels({{Vector3(0.0f), -1.0f, false, true}});
    EXPECT_TRUE(logged(LogType::Error, "wheel radius must be positive"));
    car.SetStandardWheels(NAN, 1.3f, -1.3f, 0.0f, 0.35f);
    EXPECT_TRUE(logged(LogType::Error, "mount point must be finite"));
    // Refused settings leave the earlier wheels in place: still four, with the first at -0.8 and
    // not at NaN.
    EXPECT_EQ(car.wheelCount(), 4);
    EXPECT_FLOAT_EQ(car.wheels()[0].position.x, -0.8f);

    GameObject& loose = world().CreateGameObject("Loose");
    loose.AddComponent<Vehicle>();
    EXPECT_TRUE(logged(LogType::Error, "needs a Rigidbody"));
    step();  // and nothing breaks
}

TEST_F(VehicleTest, WheelsCanBeReplacedWhileDriving) {
    Vehicle& car = Car("Car", Vector3(0.0f, 1.0f, 0.0f));
    Settle();
    // Bigger wheels lift the car.
    const float y = car.transform().position().y;
    // The radius grows from 0.35 to 0.5, which should raise the chassis by about 0.15; the check
    // asks for 0.1 to leave room for the suspension.
    car.SetStandardWheels(0.8f, 1.3f, -1.3f, 0.0f, 0.5f);
    advance(1.0f);
    EXPECT_GT(car.transform().position().y, y + 0.1f);
    EXPECT_TRUE(car.WheelGrounded(3));
}

}  // namespace
}  // namespace nba::testing
