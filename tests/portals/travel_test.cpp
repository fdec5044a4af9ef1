// Travel through portals: the mapping of points, rotations and velocities, bodies crossing at
// speed, the player's heading after a crossing, the clone at the partner and the flying camera.
#include <gtest/gtest.h>

#include "platform/input/cross_platform_input.h"
#include "portal_fixture.h"
#include "portals/portal_mapping.h"

namespace nba::testing {
namespace {

using engine::Quaternion;
using engine::Vector3;

// One rule gives the expected values: take the point in the entry portal's local space, negate x
// and z, and read the result in the partner's local space. Directions go the same way without the
// positions. A portal's forward points into its wall, so what enters along forward leaves against
// the partner's forward.
TEST_F(PortalFixture, MappingCarriesPointsRotationsAndVelocitiesWithAHalfTurn) {
    struct Case {
        const char* what;
        Vector3 inPos;
        Quaternion inRot;
        Vector3 outPos;
        Quaternion outRot;
        Vector3 point, mappedPoint;
        Vector3 velocity, mappedVelocity;
        Vector3 forward, mappedForward;  // a rotation, seen by its forward axis
    };
    const Quaternion none = engine::QuaternionIdentity();
    // The quarter-turn case in numbers: (1, 2, 0.01) becomes (-1, 2, -0.01) after the half turn.
    // With the partner yawed by 90 degrees its right is -z and its forward +x, so that reads
    // (-0.01, 2, 1), and adding (0, 0, 20) gives (-0.01, 2, 21).
    const Case cases[] = {
        {.what = "same facing: mirrored in x and z",
         .inPos = {0, 0, 0},
         .inRot = none,
         .outPos = {10, 0, 0},
         .outRot = none,
         .point = {1, 2, 0.01f},
         .mappedPoint = {9, 2, -0.01f},
         .velocity = {0, 0, 5},
         .mappedVelocity = {0, 0, -5},
         .forward = {0, 0, 1},
         .mappedForward = {0, 0, -1}},
        {.what = "partner turned a quarter",
         .inPos = {0, 0, 0},
         .inRot = none,
         .outPos = {0, 0, 20},
         .outRot = engine::Euler(0, 90, 0),
         .point = {1, 2, 0.01f},
         .mappedPoint = {-0.01f, 2, 21},
         .velocity = {0, 0, 5},
         .mappedVelocity = {-5, 0, 0},
         .forward = {0, 0, 1},
         .mappedForward = {-1, 0, 0}},
        {.what = "facing each other: straight through",
         .inPos = {0, 0, 0},
         .inRot = none,
         .outPos = {0, 0, -6},
         .outRot = engine::Euler(0, 180, 0),
         .point = {0.5f, 1, 0.2f},
         .mappedPoint = {0.5f, 1, -5.8f},
         .velocity = {1, 0, 3},
         .mappedVelocity = {1, 0, 3},
         .forward = {0, 0, 1},
         .mappedForward = {0, 0, 1}},
        {.what = "floor into wall",
         .inPos = {0, 0, 0},
         .inRot = engine::Euler(90, 0, 0),
         .outPos = {0, 5, 10},
         .outRot = none,
         .point = {0, -0.3f, 0},
         .mappedPoint = {0, 5, 9.7f},
         .velocity = {0, -4, 0},
         .mappedVelocity = {0, 0, -4},
         .forward = {0, -1, 0},
         .mappedForward = {0, 0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Build([&](engine::World& w) {
            w.CreateGameObject("In").transform().SetPositionAndRotation(c.inPos, c.inRot);
            w.CreateGameObject("Out").transform().SetPositionAndRotation(c.outPos, c.outRot);
        });
        const engine::Transform& in = engine::GameObject::Find("In")->transform();
        const engine::Transform& out = engine::GameObject::Find("Out")->transform();
        ExpectNear(portal_mapping::MapPoint(in, out, c.point), c.mappedPoint);
        ExpectNear(portal_mapping::MapDirection(in, out, c.velocity), c.mappedVelocity);
        // Only the forward axis is compared, so a wrong roll about it would go unnoticed here.
        ExpectNear(portal_mapping::MapRotation(in, out, engine::LookRotation(c.forward)) *
                       engine::Vec3::forward,
                   c.mappedForward);
    }
}

// Portal A on a wall facing -z at z = 10, portal B on a wall facing +x at x = -20: objects
// flying along +z into A come out of B flying along +x.
class TravelTest : public PortalFixture {
protected:
    // Index 0 is A, the one the objects enter, and index 1 is B. BuildPortals fills this in again
    // for each scene it loads.
    content::PortalPairParts portals;
    Portal* a() const { return portals.portals[0]; }
    Portal* b() const { return portals.portals[1]; }

    // The walls come first because each portal is given the collider of the wall it sits on.
    // `extra` runs last, when both portals exist. Gravity is zero so that paths stay straight and
    // the expected positions can be worked out by hand.
    void BuildPortals(std::function<void(engine::World&)> extra) {
        Build([this, extra](engine::World& w) {
            engine::Physics::set_gravity({0, 0, 0});
            engine::GameObject& wallA = FacingWall("Wall A", 10.0f);
            engine::GameObject& wallB = content::PortalWall(
                "Wall B", {-20.5f, 0, 30}, {1, 10, 10}, content::kPortalSurfaceLayer, {1, 1, 1, 1});
            portals = content::CreatePortalPair(
                {{0, 0, 10}, engine::QuaternionIdentity(), ColliderOf(wallA)},
                {{-20, 0, 30}, engine::Euler(0, -90, 0), ColliderOf(wallB)});
            extra(w);
        });
    }
    // The velocity is set while the scene is being built, so the box is already moving when the
    // first physics step runs.
    PortalableObject& Box(const Vector3& at, const Vector3& velocity) {
        engine::GameObject& box = content::PortalBox("Box", at, {1, 0, 0, 1});
        auto* body = box.GetComponent<engine::Rigidbody>();
        body->set_useGravity(false);
        body->set_velocity(velocity);
        return *box.GetComponent<PortalableObject>();
    }
};

TEST_F(TravelTest, ABodyCrossingAtSpeedKeepsItsSpeedOutOfThePartner) {
    // At 20 units per second the box covers 0.4 units in one physics step, so it can pass from in
    // front of the portal plane to well behind it between two steps.
    for (float speed : {5.0f, 20.0f}) {
        SCOPED_TRACE(speed);
        PortalableObject* box = nullptr;
        BuildPortals([&](engine::World&) { box = &Box({0.3f, 0.5f, 6}, {0, 0, speed}); });
        // Ten units of flight: 4 from z = 6 to A, then about 6 out of B, which ends near x = -14
        // at either speed.
        advance(10.0f / speed);  // long enough to cross and fly clear of B
        const Vector3 p = box->transform().position();
        EXPECT_GT(p.x, -20.0f);                 // out in front of B, not stuck in wall A
        EXPECT_NEAR(p.z, 30.0f - 0.3f, 0.05f);  // mirrored across B's centre line
        ExpectNear(box->rigidbody->velocity(), {speed, 0, 0}, 0.01f * speed);
        // The crossing swaps the portals' roles, so B is now the one the box counts as entered,
        // and it stays so after the box has left the volume and the count is back to 0.
        EXPECT_EQ(box->inPortal.get(), b());
        EXPECT_EQ(box->inPortalCount, 0);
    }
}

// Once warped, the box lies at the partner's plane while the physics contacts still date from
// before the crossing. Acting on those in the next frame would warp it back to A.
TEST_F(TravelTest, AWarpedObjectIsNotSentBackWhileNoPhysicsStepHasRun) {
    PortalableObject* box = nullptr;
    BuildPortals([&](engine::World&) { box = &Box({0, 0, 9.6f}, {0, 0, 2}); });
    // Short frames: several pass between physics steps after the crossing.
    for (int i = 0; i < 100; ++i) step(0.004f);
    // 100 frames of 0.004 s make 0.4 s. The box needs 0.2 s for the 0.4 units to A and spends the
    // rest leaving B, ending near x = -19.6. Had it been sent back, x would be near 0.
    EXPECT_LT(box->transform().position().x, -18.0f);
    EXPECT_GT(box->transform().position().x, -20.0f);
    EXPECT_NEAR(box->rigidbody->velocity().x, 2.0f, 0.01f);
}

TEST_F(TravelTest, TheCloneStandsInFrontOfThePartnerWhileTheObjectOverlaps) {
    PortalableObject* box = nullptr;
    BuildPortals([&](engine::World&) { box = &Box({0, 0, 9.0f}, {0, 0, 0}); });
    step(kDt);
    // The wall behind A no longer stops the box: it may stand half way into it.
    EXPECT_TRUE(engine::Physics::GetIgnoreCollision(*box->collider, *a()->wallCollider));
    // The box has no velocity, so it is put into the opening by hand. The position check below
    // then shows that the wall does not push it out again.
    box->transform().set_position({0, 0, 9.8f});
    step(kDt);
    engine::GameObject* clone = box->cloneObject.get();
    ASSERT_NE(clone, nullptr);
    EXPECT_TRUE(clone->activeSelf());
    EXPECT_EQ(box->inPortalCount, 1);
    ExpectNear(box->transform().position(), {0, 0, 9.8f}, 1e-3f);
    // The clone's centre is as far behind B as the box's is in front of A, so the part of the
    // box already through A sticks out of B.
    const float depth = 9.999f - 9.8f;
    // The portal planes lie 0.001 in front of the walls, at z = 9.999 and x = -19.999. The box
    // centre is 0.199 in front of A, so the clone's is at x = -20.198, and the point 0.3 further
    // out, at -19.898, is in front of B.
    ExpectNear(clone->transform().position(), {-19.999f - depth, 0, 30}, 1e-3f);
    EXPECT_GT(clone->transform().position().x + 0.3f, -19.999f);
    ExpectNear(clone->transform().forward(), {1, 0, 0});
    // Partner gone: the clone is parked.
    b()->RemovePortal();
    // The box has not moved and still overlaps A, so it is the loss of the partner alone that
    // sends the clone away.
    step(kDt);
    ExpectNear(clone->transform().position(), PortalableObject::kParking);
    // Out of the volume: the wall is solid again and the clone hidden.
    box->transform().set_position({0, 0, 0});
    step(kDt);
    step(kDt);
    EXPECT_EQ(box->inPortalCount, 0);
    EXPECT_FALSE(clone->activeSelf());
    EXPECT_FALSE(engine::Physics::GetIgnoreCollision(*box->collider, *a()->wallCollider));
}

// Both the body's rotation and the target that CameraMove eases towards have to be mapped at the
// crossing. With only the body turned, the view would swing back to the old heading, +z.
TEST_F(TravelTest, ThePlayerFacesOutOfThePartnerAfterCrossingAndKeepsThatHeading) {
    PlayerController* player = nullptr;
    CameraMove* move = nullptr;
    BuildPortals([&](engine::World& w) {
        engine::GameObject& go = w.CreateGameObject("Player");
        go.transform().set_position({0, 0, 8});
        auto& body = go.AddComponent<engine::Rigidbody>();
        body.set_useGravity(false);
        body.set_freezeRotation(true);
        go.AddComponent<engine::SphereCollider>().set_radius(0.5f);
        move = &go.AddComponent<CameraMove>();
        player = &go.AddComponent<PlayerController>();
    });
    engine::CrossPlatformInput::RegisterVirtualAxis("Vertical");
    engine::CrossPlatformInput::SetAxis("Vertical", 1.0f);
    advance(1.0f);
    // The half second without input gives the easing time to pull the view towards a stale target,
    // so the heading checks below would show one.
    engine::CrossPlatformInput::SetAxisZero("Vertical");
    advance(0.5f);
    EXPECT_GT(player->transform().position().x, -20.0f);
    EXPECT_NEAR(player->transform().position().z, 30.0f, 0.05f);
    ExpectNear(move->TargetRotation() * engine::Vec3::forward, {1, 0, 0}, 1e-3f);
    ExpectNear(player->transform().forward(), {1, 0, 0}, 1e-3f);
    // Virtual axes are registered globally rather than per scene, so this one is removed before
    // another test runs.
    engine::CrossPlatformInput::UnRegisterVirtualAxis("Vertical");
}

// A camera on its own, without portals. Its yaw is 30 degrees rather than 0, so a change of pitch
// that disturbs the yaw shows up.
class CameraMoveTest : public PortalFixture {
protected:
    CameraMove* move = nullptr;
    void BuildCamera(float pitch) {
        Build([&](engine::World& w) {
            engine::GameObject& go = w.CreateGameObject("Camera");
            go.transform().set_rotation(engine::Euler(pitch, 30, 0));
            auto& body = go.AddComponent<engine::Rigidbody>();
            body.set_useGravity(false);
            go.AddComponent<engine::SphereCollider>();
            move = &go.AddComponent<CameraMove>();
        });
    }
    // A test may have removed its axis already, hence the check. Clearing them here also covers a
    // test that ends early.
    void TearDown() override {
        for (const char* axis : {"Mouse Y", "Elevation"})
            if (engine::CrossPlatformInput::AxisExists(axis))
                engine::CrossPlatformInput::UnRegisterVirtualAxis(axis);
        PortalFixture::TearDown();
    }
};

TEST_F(CameraMoveTest, LookInputTurnsTheTargetWithinSeventyFiveDegreesOfLevel) {
    struct Case {
        float pitch, dy, expected;
    };
    // One unit of input turns the pitch by 3 degrees, and positive input looks up, which is
    // negative pitch. So 70 with input 10 gives 70 - 30 = 40, while -70 with 10 would give -100
    // and stops at -75.
    for (const Case& c : {Case{70, 10, 40}, Case{-70, 10, -75}, Case{-70, -10, -40},
                          Case{10, -30, 75}, Case{0, 0, 0}}) {
        SCOPED_TRACE(::testing::Message() << c.pitch << " " << c.dy);
        BuildCamera(c.pitch);
        engine::CrossPlatformInput::RegisterVirtualAxis("Mouse Y");
        engine::CrossPlatformInput::SetAxis("Mouse Y", c.dy);
        // Exactly one frame: the input stays set, so a second one would turn the target again,
        // from 40 to 10 in the first case.
        step(kDt);
        float pitch = engine::EulerAngles(move->TargetRotation()).x;
        // Euler angles come back in 0 to 360, so a pitch of -75 reads as 285 and has to be brought
        // below zero before comparing.
        if (pitch > 180.0f) pitch -= 360.0f;
        EXPECT_NEAR(pitch, c.expected, 1e-2f);
        EXPECT_NEAR(engine::EulerAngles(move->TargetRotation()).y, 30.0f, 1e-2f);
        engine::CrossPlatformInput::UnRegisterVirtualAxis("Mouse Y");
    }
}

// The share of the remaining angle covered in a frame is 15 times the frame time. It starts at 90
// degrees, from yaw 30 to 120, and 0.02 s covers 0.3 of that, leaving 63.
TEST_F(CameraMoveTest, TheViewEasesTowardsTheTargetAndALongFrameReachesIt) {
    BuildCamera(0);
    const Quaternion target = engine::Euler(0, 120, 0);
    move->set_TargetRotation(target);
    step(0.02f);  // 0.3 of the way
    EXPECT_NEAR(engine::Angle(move->transform().rotation(), target), 90.0f * 0.7f, 0.5f);
    // Without the limit, a factor of 1.5 would carry the view about 31 degrees past the target.
    step(0.1f);  // 1.5, limited to all of it
    EXPECT_NEAR(engine::Angle(move->transform().rotation(), target), 0.0f, 1e-2f);
}

// Looking up by 60 degrees separates the world's up from the camera's own. Movement along the
// camera's up would rise at only half the speed and drift sideways, and both would fail the
// comparison.
TEST_F(CameraMoveTest, ElevationRaisesTheCameraAtMoveSpeedWhereverItLooks) {
    BuildCamera(-60);
    engine::Physics::set_gravity({0, 0, 0});
    engine::CrossPlatformInput::RegisterVirtualAxis("Elevation");
    engine::CrossPlatformInput::SetAxis("Elevation", 1.0f);
    const Vector3 start = move->transform().position();
    // Over one second the distance travelled equals the speed in number. The axis stays registered
    // until TearDown removes it.
    advance(1.0f, kDt);
    ExpectNear(move->transform().position() - start, {0, CameraMove::moveSpeed, 0}, 0.2f);
}

}  // namespace
}  // namespace nba::testing
