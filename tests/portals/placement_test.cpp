// Shooting portals: the rotation on a surface, fitting inside a surface's edges and away from
// geometry that cuts into it, refused surfaces, shots through portals and the fire buttons.
#include <gtest/gtest.h>

#include "content/scenes.h"
#include "platform/core/input_event.h"
#include "platform/ui/image.h"
#include "portal_fixture.h"

namespace nba::testing {
namespace {

using engine::Vector3;

// One table of inputs is fed straight to SurfaceRotation, while the shooting tests build a small
// scene and call FirePortal on a gun. A shot takes effect at once, so its result is read from the
// portal's transform, its wallCollider and the crosshair markers without running another frame.
// The scene has to be built and stepped once before the first shot, because the portals settle
// into their parked places in that step. Portals that a test moves by hand need a physics sync
// before the next shot can meet them.
TEST(PortalSurfaceRotation, FacesIntoTheSurfaceWithItsRightAxisSnappedToTheView) {
    struct Case {
        const char* what;
        // The first two are the input. The other three are the expected axes of the resulting
        // rotation in world space.
        Vector3 normal, viewRight, forward, right, up;
    };
    // Forward is the negated normal, right is the signed world axis closest to the view's right,
    // and up is forward cross right. For the floor with view right (0.6, 0, 0.8) the z part is
    // larger, so right becomes (0, 0, 1), and (0, -1, 0) x (0, 0, 1) gives up = (-1, 0, 0).
    const Case cases[] = {
        {"wall facing -z, looking along +z",
         {0, 0, -1},
         {1, 0, 0},
         {0, 0, 1},
         {1, 0, 0},
         {0, 1, 0}},
        {"floor, view right nearer z",
         {0, 1, 0},
         {0.6f, 0, 0.8f},
         {0, -1, 0},
         {0, 0, 1},
         {-1, 0, 0}},
        {"floor, view right nearer -x",
         {0, 1, 0},
         {-0.9f, 0, 0.3f},
         {0, -1, 0},
         {-1, 0, 0},
         {0, 0, -1}},
        {"wall facing -x, looking along +x",
         {-1, 0, 0},
         {0, 0, -1},
         {1, 0, 0},
         {0, 0, -1},
         {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const engine::Quaternion q = PortalPlacement::SurfaceRotation(c.normal, c.viewRight);
        // Forward alone would leave the roll around the normal unchecked, so right and up are
        // compared too.
        ExpectNear(q * engine::Vec3::forward, c.forward);
        ExpectNear(q * engine::Vec3::right, c.right);
        ExpectNear(q * engine::Vec3::up, c.up);
    }
}

// A wall whose front is the plane z = 10 for x and y in [-5, 5], a gun at the origin looking
// along +z, and the two portals parked far away until shot.
class PlacementTest : public PortalFixture {
protected:
    // Index 0 is the blue "in" portal and index 1 the orange "out" portal. These members point
    // into the scene built last, and BuildRange sets them again on every call.
    content::PortalPairParts portals;
    PortalPlacement* gun = nullptr;
    Crosshair* crosshair = nullptr;
    engine::GameObject* wall = nullptr;

    // extra runs last, when the wall, the pair, the gun and the crosshair exist, so a test can add
    // geometry around them. It is captured by value, and an empty function means the plain range.
    void BuildRange(std::function<void(engine::World&)> extra = {}) {
        Build([this, extra](engine::World& w) {
            wall = &FacingWall("Wall", 10.0f);
            // At x = 100 and -100 the parked portals are far outside the wall's [-5, 5], so a shot
            // along +z near the origin cannot meet them by accident.
            portals = content::CreatePortalPair({{100, 0, 0}, engine::QuaternionIdentity()},
                                                {{-100, 0, 0}, engine::QuaternionIdentity()});
            engine::GameObject& g = w.CreateGameObject("Gun");
            gun = &g.AddComponent<PortalPlacement>();
            gun->portals = portals.pair;
            gun->layerMask = content::kPortalShotMask;
            engine::GameObject& marks = w.CreateGameObject("Crosshair");
            crosshair = &marks.AddComponent<Crosshair>();
            crosshair->portalPair = portals.pair;
            crosshair->inPortalImg =
                w.CreateGameObject("In", &marks.transform()).AddComponent<engine::Image>();
            crosshair->outPortalImg =
                w.CreateGameObject("Out", &marks.transform()).AddComponent<engine::Image>();
            gun->crosshair = crosshair;
            if (extra) extra(w);
        });
        step(kDt);  // Start: the portals fit themselves where they stand
    }
    Vector3 PortalAt(int index) const {
        return portals.portals[size_t(index)]->transform().position();
    }
    // Bypasses the buttons and fires from a chosen point, by default straight at the wall with the
    // full range.
    void Fire(int index, const Vector3& from, const Vector3& dir = {0, 0, 1}) {
        gun->FirePortal(index, from, dir, PortalPlacement::kRange);
    }
};

TEST_F(PlacementTest, APortalIsFittedInsideTheSurfaceAndAwayFromWhatCutsIntoIt) {
    struct Case {
        const char* what;
        float shotX;
        bool sideWall;  // a wall across the surface 0.6 right of the shot, out towards the gun
        float expectedX;
    };
    // A fitted centre ends 1.1 from whatever limits it. Shot at -4.5, it moves to -5 + 1.1 = -3.9;
    // with a side face at 0.6 it moves to 0.6 - 1.1 = -0.5. The edge rows are not mirror images:
    // the shot at 4.5 is expected to stay there.
    const Case cases[] = {
        {"plain wall: where it was shot, just off the surface", 0.0f, false, 0.0f},
        {"0.5 from the left edge: moved right onto the edge", -4.5f, false, -3.9f},
        {"first probe backed near the right edge: left overhanging", 4.5f, false, 4.5f},
        {"a side wall 0.6 to the right: pushed 0.5 left", 0.0f, true, -0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BuildRange([&](engine::World&) {
            // The box is 1 wide and centred 1.1 to the right, so its near face is 0.6 from the
            // shot. In z it spans 5 to 10 and so touches the wall's front, yet the shot itself
            // passes beside it.
            if (c.sideWall)
                content::PortalWall("Side", {c.shotX + 1.1f, 0, 7.5f}, {1.0f, 10.0f, 5.0f},
                                    content::kPortalSurfaceLayer, {1, 1, 1, 1});
        });
        Fire(0, {c.shotX, 0, 0});
        // The portal sits 0.001 in front of the surface, on the gun's side, hence 9.999.
        ExpectNear(PortalAt(0), {c.expectedX, 0.0f, 10.0f - 0.001f});
        ExpectNear(portals.portals[0]->transform().forward(), {0, 0, 1});
        // The portal must remember the wall that was hit, not the side wall that only pushed it.
        EXPECT_EQ(portals.portals[0]->wallCollider.get(), ColliderOf(*wall));
    }
}

TEST_F(PlacementTest, TheMarkerOfAShotPortalShowsInItsColour) {
    BuildRange();
    // Fitting the parked portals at the start does not count as a shot, so both markers are still
    // hidden.
    EXPECT_FALSE(crosshair->inPortalImg->gameObject().activeSelf());
    EXPECT_FALSE(crosshair->outPortalImg->gameObject().activeSelf());
    EXPECT_EQ(crosshair->inPortalImg->color(), content::kPortalBlue);
    EXPECT_EQ(crosshair->outPortalImg->color(), content::kPortalOrange);
    Fire(1, {0, 0, 0});
    EXPECT_FALSE(crosshair->inPortalImg->gameObject().activeSelf());
    EXPECT_TRUE(crosshair->outPortalImg->gameObject().activeSelf());
}

TEST_F(PlacementTest, ARefusingSurfaceOrNothingAtAllPlacesNoPortal) {
    // The plate covers x from -1 to 1 with its front at z = 5. It blocks the shot at x = 0 but not
    // the one at x = 3.
    BuildRange([](engine::World&) { FacingWall("Metal", 5.0f, 1.0f, content::kNoPortalLayer); });
    Fire(0, {0, 0, 0});              // the metal plate in front of the wall stops the shot
    Fire(0, {0, 0, 0}, {0, 0, -1});  // nothing behind the gun
    // Still parked: the -0.001 is the offset from its own fitting in the first step, not from a
    // shot.
    ExpectNear(PortalAt(0), {100, 0, -0.001f});
    EXPECT_FALSE(crosshair->inPortalImg->gameObject().activeSelf());
    Fire(0, {3, 0, 0});  // beside the plate the wall takes it
    ExpectNear(PortalAt(0), {3, 0, 10 - 0.001f});
}

TEST_F(PlacementTest, AShotThroughAPortalComesOutOfItsPartner) {
    engine::GameObject* far = nullptr;
    BuildRange([&](engine::World&) {
        content::PortalWall("Partner Wall", {30, 0, 10.5f}, {10, 10, 1},
                            content::kPortalSurfaceLayer, {1, 1, 1, 1});
        // Its front is the plane z = -10, looking back at the partner's wall across 20 units.
        far = &content::PortalWall("Across", {30, 0, -10.5f}, {10, 10, 1},
                                   content::kPortalSurfaceLayer, {1, 1, 1, 1});
    });
    Fire(0, {0, 0, 0});
    portals.portals[1]->PlacePortal(nullptr, {30, 0, 10}, engine::QuaternionIdentity());
    // Both portals have just moved and no frame has run, so the physics scene must be told before
    // the next shot is traced against it.
    engine::Physics::SyncTransforms();
    // The second portal, shot into the first, lands on the wall facing the first's partner.
    Fire(1, {0, 0, 0});
    // The shot flies 10 units into the first portal, leaves at x = 30 with its direction turned to
    // -z, and meets the wall 20 units on. The portal being placed is the one the shot came out of,
    // so it leaves its old spot.
    ExpectNear(PortalAt(1), {30, 0, -10 + 0.001f});
    ExpectNear(portals.portals[1]->transform().forward(), {0, 0, -1});
    EXPECT_EQ(portals.portals[1]->wallCollider.get(), ColliderOf(*far));
    EXPECT_TRUE(crosshair->outPortalImg->gameObject().activeSelf());
}

TEST_F(PlacementTest, AShotRunsOutOfRangeThroughADistantPartner) {
    BuildRange([](engine::World&) {
        content::PortalWall("Far Wall", {0, 0, -300.5f}, {10, 10, 1}, content::kPortalSurfaceLayer,
                            {1, 1, 1, 1});
    });
    Fire(0, {0, 0, 0});
    // The partner, 300 units away, faces a wall 10 units off: out of reach of what is left of 250.
    portals.portals[1]->PlacePortal(nullptr, {0, 0, -290}, engine::QuaternionIdentity());
    engine::Physics::SyncTransforms();
    const Vector3 before = PortalAt(1);
    // Flown outside the portals, the path is only 10 + 10 units. The shot fails because the 300
    // between the two portals counts as well.
    Fire(1, {0, 0, 0});
    ExpectNear(PortalAt(1), before);
    // Running out of range is an ordinary miss and must not be logged as an error.
    EXPECT_EQ(engine::Log::Count(engine::LogType::Error), 0);
}

TEST_F(PlacementTest, BothFireButtonsInOneFrameFireOnlyTheFirstPortal) {
    BuildRange();
    // Both events are queued before a single step, so the gun sees them in the same frame.
    for (const char* button : {"leftButton", "rightButton"}) {
        engine::InputEvent e;
        e.type = engine::InputEvent::Type::MouseButtonDown;
        e.control = button;
        world().PushInputEvent(e);
    }
    step(kDt);
    ExpectNear(PortalAt(0), {0, 0, 10 - 0.001f});
    ExpectNear(PortalAt(1), {-100, 0, -0.001f});
}

TEST_F(PortalFixture, APairWithoutTwoPortalsIsReportedAndPlacesNothingMissing) {
    PortalPlacement* gun = nullptr;
    Portal* only = nullptr;
    Build([&](engine::World& w) {
        FacingWall("Wall", 10.0f);
        const auto parts = content::CreatePortalPair({{100, 0, 0}, engine::QuaternionIdentity()},
                                                     {{-100, 0, 0}, engine::QuaternionIdentity()});
        only = parts.portals[0];
        // Removed at once, so the second portal is gone before the new pair looks for its
        // children.
        engine::DestroyImmediate(&parts.portals[1]->gameObject());
        // A second pair object, awoken with only one portal under it.
        engine::GameObject& lone = w.CreateGameObject("Lone Pair");
        // The portal is parented before PortalPair is added, since the pair looks for its portals
        // when it awakes.
        only->transform().SetParent(&lone.transform());
        gun = &w.CreateGameObject("Gun").AddComponent<PortalPlacement>();
        gun->portals = lone.AddComponent<PortalPair>();
        gun->layerMask = content::kPortalShotMask;
    });
    EXPECT_TRUE(logged(engine::LogType::Error,
                       "PortalPair children must contain exactly two Portal components in total."));
    gun->FirePortal(1, {0, 0, 0}, {0, 0, 1}, PortalPlacement::kRange);  // no such portal
    // The portal that does exist can still be shot, even with an incomplete pair and a gun that
    // has no crosshair.
    gun->FirePortal(0, {0, 0, 0}, {0, 0, 1}, PortalPlacement::kRange);
    ExpectNear(only->transform().position(), {0, 0, 10 - 0.001f});
}

// Dark metal stops a shot and takes no portal: the lab's design stands on it. Were the shot to
// pass it (a wall left out of the shot's layers), a shot at the ledge's front would land on its
// back panel and the slit would be no puzzle, and one at the pillar would put the portal on the
// wall behind, cut into the pillar; were the portal put on it, nothing would refuse portals.
TEST_F(PortalFixture, TheLabsDarkMetalStopsAShotSoItsLedgeIsReachedOnlyThroughTheSlit) {
    LoadScene(content::BuildPortalLab, "portal_lab");
    step(kDt);
    PortalPlacement& gun = *engine::FindObjectOfType<PortalPlacement>();
    Portal& orange = *engine::GameObject::Find("Portal Orange")->GetComponent<Portal>();
    const engine::Collider* backPanel = ColliderOf(*engine::GameObject::Find("Ledge Back Panel"));
    const Vector3 before = orange.transform().position();
    struct Shot {
        const char* what;
        Vector3 from, dir;
        bool lands = false;  // on the ledge's back panel; else the portal stays where it was
    };
    const Shot shots[] = {
        {.what = "at the ledge's front wall", .from = {10.5f, 7.0f, 0}, .dir = {0, 0, -1}},
        {.what = "at the pillar", .from = {6.0f, 5.0f, 0}, .dir = {0, 0, 1}},
        {.what = "through the slit", .from = {10.5f, 8.2f, 0}, .dir = {0, 0, -1}, .lands = true},
    };
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.what);
        gun.FirePortal(1, shot.from, shot.dir, PortalPlacement::kRange);
        if (!shot.lands) {
            ExpectNear(orange.transform().position(), before);
            continue;
        }
        EXPECT_EQ(orange.wallCollider.get(), backPanel);
        EXPECT_LT(orange.transform().position().z, -14.0f);
    }
}

}  // namespace
}  // namespace nba::testing
