// The physics gun on real physics: what it grabs, where it carries it while the player turns
// and walks, snapping, release, and bodies that vanish while held.
#include "physics_gun/physics_gun_interaction_behavior.h"

#include <gtest/gtest.h>

#include <vector>

#include "physics_gun_fixture.h"
#include "platform/core/engine.h"
#include "platform/physics/rigidbody.h"

namespace nba::testing {
namespace {

using namespace engine;
using Velmora::Brackfield::PhysicsGunInteractionBehavior;

// One crate in front of the gun: `distance` is how far its centre lies along z, and `grabs` is the
// expected outcome.
struct GrabCase {
    const char* what;
    int layer;
    bool withBody;
    float distance;
    bool grabs;
};

TEST_F(PhysicsGunTest, GrabsOnlyBodiesOnItsLayersWithinReach) {
    // The first case is the one that works, and each other case changes a single property of it,
    // so a failure points to the condition that broke.
    const GrabCase cases[] = {
        {"a body on a grab layer", kGrabLayer, true, 12.0f, true},
        {"a body on another layer", kOtherLayer, true, 12.0f, false},
        {"a collider without a body", kGrabLayer, false, 12.0f, false},
        {"a body beyond reach", kGrabLayer, true, 52.0f, false},
    };
    for (const GrabCase& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& crate = Crate(Vector3(0.0f, 0.0f, c.distance), c.layer, c.withBody);
        // Emptied for each case, because the release at the end of a successful one adds a null
        // entry.
        grabbed.clear();
        gun->OtherFire();
        EXPECT_EQ(gun->CurrentGrabbedTransform() != nullptr, c.grabs);
        // A hit reports the crate exactly once, and a miss must report nothing at all, not even
        // null.
        EXPECT_EQ(grabbed, c.grabs ? std::vector<GameObject*>{&crate} : std::vector<GameObject*>{});
        gun->OtherFireOver();
        // The step lets the removal take effect, so that the old crate is not in the way of the
        // next case's ray.
        Destroy(&crate);
        step();
    }
}

TEST_F(PhysicsGunTest, CarriesTheCaughtPointAtItsDistanceWhileThePlayerTurnsAndWalks) {
    GameObject& crate = Crate(Vector3(0.0f, 0.0f, 12.0f));
    gun->OtherFire();
    ASSERT_EQ(gun->CurrentGrabbedTransform(), &crate.transform());
    physicsSteps(5);
    // The hold distance is taken from the gun's own middle point after a few steps, then compared
    // once the player has turned and walked.
    const float caught = Distance(gun->MidPoint, camera->transform().position());

    // After a quarter turn the view runs along +x from (0, 0, 3). The near face is held 11.5 m out
    // and the centre lies half a metre behind it, so the crate should end near (12, 0, 3).
    player->transform().set_rotation(Euler(0.0f, 90.0f, 0.0f));
    player->transform().set_position(Vector3(0.0f, 0.0f, 3.0f));
    physicsSteps(100);
    EXPECT_LT(HoldError(), 0.05f) << "the caught point reached the hold point";
    EXPECT_NEAR(Distance(gun->MidPoint, camera->transform().position()), caught, 1e-3f);
    EXPECT_NEAR(crate.transform().position().x, 12.0f, 0.7f) << "it went round to the right";
    EXPECT_NEAR(crate.transform().position().z, 3.0f, 0.7f);
    EXPECT_LT(Angle(crate.transform().rotation(), Euler(0.0f, 90.0f, 0.0f)), 2.0f)
        << "it turned with the player";
    EXPECT_EQ(gun->StartPoint, gun->transform().position());
}

TEST_F(PhysicsGunTest, OneStepClosesThirtyPercentOfTheGapForUnitMassLessWhenHeavier) {
    // The crates mirror each other across the view axis, so both grabs open the same gap and the
    // two speeds can be compared directly.
    GameObject& light = Crate(Vector3(-2.0f, 0.0f, 12.0f));
    GameObject& heavy = Crate(Vector3(2.0f, 0.0f, 12.0f));
    heavy.GetComponent<Rigidbody>()->set_mass(4.0f);
    std::vector<float> speeds;
    for (GameObject* crate : {&light, &heavy}) {
        // The player stands at the origin, so the crate's position is also the direction to look
        // in.
        player->transform().set_rotation(LookRotation(crate->transform().position()));
        step();
        gun->OtherFire();
        ASSERT_EQ(gun->CurrentGrabbedTransform(), &crate->transform());
        // The tilt comes after the grab and moves the hold point away from the caught spot.
        // Without it the gap would be about zero and the speed would prove nothing.
        player->transform().set_rotation(Euler(-30.0f, 0.0f, 0.0f) *
                                         player->transform().rotation());
        // One hold step, before the simulation moves the body.
        gun->FixedUpdate();
        const float gap = Distance(gun->MidPoint, gun->EndPoint);
        const float speed = Magnitude(crate->GetComponent<Rigidbody>()->velocity());
        const float mass = crate->GetComponent<Rigidbody>()->mass();
        // Speed times step length is the distance the body would cover in one step. For a gap of 6
        // m that is 1.8 m at mass 1 and 0.45 m at mass 4.
        EXPECT_NEAR(speed * Time::fixedDeltaTime(), 0.3f * gap / mass, 1e-3f);
        speeds.push_back(speed);
        gun->OtherFireOver();
    }
    // The tolerance is a thousandth of the light crate's speed, so it scales with the gap.
    EXPECT_NEAR(speeds[1], speeds[0] / 4.0f, 1e-3f * speeds[0]);
}

// Stepped frame by frame, as the game steps it: the held body is interpolated, so its transform
// shows where it was a step ago. The gap is measured on the body's simulated pose.
TEST_F(PhysicsGunTest, EachStepClosesThirtyPercentOfTheGapPerUnitMassAndALightBodySettles) {
    struct Case {
        float mass;
        float remaining[3];  // of the first gap, after each step: |1 - 0.3 / mass| per step
    };
    // For mass 0.25 the factor is 1 - 0.3 / 0.25 = -0.2: the body overshoots and lands on the far
    // side at a fifth of the gap, then at 0.04 and 0.008. For mass 2 it is 0.85, giving 0.85,
    // 0.7225 and 0.614.
    const Case cases[] = {
        {.mass = 1.0f, .remaining = {0.70f, 0.49f, 0.343f}},
        {.mass = 0.25f, .remaining = {0.2f, 0.04f, 0.008f}},
        {.mass = 2.0f, .remaining = {0.85f, 0.7225f, 0.614f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mass " << c.mass);
        // The previous case left the player a metre aside, and the ray has to start on the axis
        // again to meet the new crate in the same spot.
        player->transform().set_position(Vector3(0.0f));
        GameObject& crate = Crate(Vector3(0.0f, 0.0f, 12.0f));
        Rigidbody& body = *crate.GetComponent<Rigidbody>();
        body.set_mass(c.mass);
        gun->OtherFire();
        ASSERT_EQ(gun->CurrentGrabbedTransform(), &crate.transform());
        // The caught spot relative to the body's centre: 11.5 - 12 gives (0, 0, -0.5). It is added
        // without rotation below, which holds because the player moves sideways and never turns.
        const Vector3 caughtOffset = Vector3(0.0f, 0.0f, 11.5f) - body.position();
        // The player steps a metre aside: the hold point moves with it.
        player->transform().set_position(Vector3(1.0f, 0.0f, 0.0f));
        // Exactly one metre from the caught spot, so the remaining fractions can be compared with
        // the gap in metres.
        const Vector3 holdPoint(1.0f, 0.0f, 11.5f);
        for (int i = 0; i < 3; ++i) {
            physicsSteps(1);
            const float gap = Distance(holdPoint, body.position() + caughtOffset);
            EXPECT_NEAR(gap, c.remaining[i], 0.01f) << "after step " << i + 1;
        }
        gun->OtherFireOver();
        Destroy(&crate);
        step();
    }
}

// The step size set on the gun, the rotation input, and the turn in degrees that should result.
struct SnapCase {
    float snapDegrees;
    float input;
    float expectedTurn;
};

TEST_F(PhysicsGunTest, SnappingTurnsByTheSlidersStepOnceTheInputPassesTheThreshold) {
    // An input of 10 must do nothing and 20 must trigger, so the threshold lies between them. The
    // last case keeps the input and halves the step, which shows that the turn follows the step
    // and not the input.
    const SnapCase cases[] = {{90.0f, 10.0f, 0.0f}, {90.0f, 20.0f, 90.0f}, {45.0f, 20.0f, 45.0f}};
    for (const SnapCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.snapDegrees << " deg step, input " << c.input);
        GameObject& crate = Crate(Vector3(0.0f, 0.0f, 6.0f));
        gun->SnapRotationDegrees = c.snapDegrees;
        gun->OtherFire();
        ASSERT_NE(gun->CurrentGrabbedTransform(), nullptr);
        physicsSteps(1);  // held as caught, before the player starts turning it
        // User rotation, snapping and the object's own axes are switched on after the grab, since
        // a release clears the first two.
        gun->set__userRotation(true);
        gun->set__snapRotation(true);
        gun->set__rotationAxis(true);
        // The y component of the input turns the crate about the x axis, as the expected rotation
        // shows.
        gun->_rotationInput = Vector3(0.0f, c.input, 0.0f);
        physicsSteps(150);
        EXPECT_LT(Angle(crate.transform().rotation(), AngleAxis(c.expectedTurn, Vector3(1, 0, 0))),
                  1.5f);
        gun->OtherFireOver();
        EXPECT_FALSE(gun->_userRotation());
        EXPECT_FALSE(gun->_snapRotation());
        EXPECT_TRUE(gun->_rotationAxis()) << "release leaves the axis mode";
        // Release keeps this mode, so it is reset by hand to start the next case from the same
        // state.
        gun->set__rotationAxis(false);
        Destroy(&crate);
        step();
    }
}

TEST_F(PhysicsGunTest, ModeEventsFireOnlyOnChange) {
    std::vector<bool> snapped;
    gun->OnRotationSnapped.AddListener([&](bool on) { snapped.push_back(on); });
    gun->set__snapRotation(true);
    gun->set__snapRotation(true);
    gun->set__snapRotation(false);
    // Three calls give two events: the repeated true is swallowed.
    EXPECT_EQ(snapped, (std::vector<bool>{true, false}));
}

TEST_F(PhysicsGunTest, ReleaseRestoresKinematicAndInterpolationAndClearsTheBeam) {
    GameObject& crate = Crate(Vector3(0.0f, 0.0f, 8.0f));
    auto& body = *crate.GetComponent<Rigidbody>();
    // Both settings differ from what the gun uses while holding, so restoring them can be told
    // apart from leaving them alone.
    body.set_isKinematic(true);
    body.set_interpolation(RigidbodyInterpolation::Extrapolate);
    step();
    gun->OtherFire();
    EXPECT_FALSE(body.isKinematic()) << "dynamic while held";
    EXPECT_EQ(body.interpolation(), RigidbodyInterpolation::Interpolate);
    player->transform().set_rotation(Euler(0.0f, 20.0f, 0.0f));
    physicsSteps(10);
    // Checked before the release, so that the zeros expected afterwards prove a reset.
    EXPECT_NE(gun->EndPoint, Vector3(0.0f));
    const Vector3 moved = crate.transform().position();
    // The hold point is about 7.5 m out, so a turn of 20 degrees moves it some 2.5 m to the side.
    // Half a metre is a loose bound that a crate left in place would still fail.
    EXPECT_GT(moved.x, 0.5f) << "it was carried while dynamic";

    gun->OtherFireOver();
    EXPECT_TRUE(body.isKinematic());
    EXPECT_EQ(body.interpolation(), RigidbodyInterpolation::Extrapolate);
    EXPECT_TRUE(body.freezeRotation()) << "the rotation freeze stays";
    EXPECT_EQ(gun->StartPoint, Vector3(0.0f));
    EXPECT_EQ(gun->MidPoint, Vector3(0.0f));
    EXPECT_EQ(gun->EndPoint, Vector3(0.0f));
    // One event for the grab and one null for the release, in that order.
    EXPECT_EQ(grabbed, (std::vector<GameObject*>{&crate, nullptr}));
    // A body that was still dynamic could drift on with the speed it was carried at, so it is
    // watched for a while.
    physicsSteps(20);
    EXPECT_LT(Distance(crate.transform().position(), moved), 0.05f) << "kinematic again";
}

TEST_F(PhysicsGunTest, ABodyDestroyedWhileHeldIsLetGoQuietlyAndAnotherCanBeGrabbed) {
    GameObject& first = Crate(Vector3(0.0f, 0.0f, 8.0f));
    gun->OtherFire();
    ASSERT_NE(gun->CurrentGrabbedTransform(), nullptr);
    Destroy(&first);
    physicsSteps(3);
    EXPECT_EQ(gun->CurrentGrabbedTransform(), nullptr);
    gun->OtherFireOver();
    // The single entry is the original grab: losing the body sends no null, and neither does the
    // release that follows.
    EXPECT_EQ(grabbed.size(), 1u) << "nothing to release, no event";

    // Placed where the first one stood, to show that the lost body does not block a new grab.
    GameObject& second = Crate(Vector3(0.0f, 0.0f, 8.0f));
    gun->OtherFire();
    EXPECT_EQ(gun->CurrentGrabbedTransform(), &second.transform());
}

TEST_F(PhysicsGunTest, WithoutACameraItReportsOnceAndIgnoresGrabs) {
    // A second gun beside the fixture's own, which does have a camera. This one gets none before
    // its first frame.
    GameObject& gunObject = world().CreateGameObject("Blind Gun");
    auto& blind = gunObject.AddComponent<PhysicsGunInteractionBehavior>();
    blind.GravityGun = true;
    step();
    EXPECT_TRUE(logged(LogType::Error, "PhysicsGunInteractionBehavior missing Camera"));
    // Well within the distance at which the other tests grab, so the missing camera is what stops
    // this one.
    Crate(Vector3(0.0f, 0.0f, 5.0f));
    blind.OtherFire();
    physicsSteps(2);
    EXPECT_EQ(blind.CurrentGrabbedTransform(), nullptr);
}

TEST_F(PhysicsGunTest, AMissingPlayerIsTheGunItself) {
    GameObject& gunObject = world().CreateGameObject("Loose Gun");
    auto& loose = gunObject.AddComponent<PhysicsGunInteractionBehavior>();
    // The camera is supplied, so the player is the one reference left for the gun to fill in.
    loose._camera = camera;
    step();
    EXPECT_EQ(loose.PlayerTransform.get(), &gunObject.transform());
    EXPECT_TRUE(logged(LogType::Message, "As PlayerTransform is null"));
}

TEST(PhysicsGunDirections, NearestDirectionPrefersTheEarlierOnATie) {
    using D = std::vector<Vector3>;
    // The wanted direction is at right angles to both candidates, so neither is nearer and the
    // order of the list decides.
    EXPECT_EQ(PhysicsGunInteractionBehavior::GetDirectionVector(
                  D{Vector3(0, 0, 1), Vector3(0, 0, -1)}, Vector3(1, 0, 0)),
              Vector3(0, 0, 1));
    // Here the second candidate is clearly nearer, so being first in the list does not win by
    // itself.
    EXPECT_EQ(PhysicsGunInteractionBehavior::GetDirectionVector(
                  D{Vector3(0, 0, 1), Vector3(0, 1, 0)}, Vector3(0, 0.9f, 0.1f)),
              Vector3(0, 1, 0));
    // An empty list gives the zero vector, which is not a usable direction, so a caller has to
    // expect it.
    EXPECT_EQ(PhysicsGunInteractionBehavior::GetDirectionVector(D{}, Vector3(1, 0, 0)),
              Vector3(0.0f));
}

}  // namespace
}  // namespace nba::testing
