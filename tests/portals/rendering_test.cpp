// The portal renderers, headless: where the portal camera stands, its near plane, which
// batches and levels run, what each level culls, and portals that are not placed.
#include <gtest/gtest.h>

#include "portal_fixture.h"
#include "portals/basic_portal_camera.h"
#include "portals/portal_view.h"

namespace nba::testing {
namespace {

using engine::Vector3;

struct PortalLayout {
    const char* what;
    Vector3 bluePos;
    engine::Quaternion blueRot;
    Vector3 orangePos;
    engine::Quaternion orangeRot;
};
// Blue on a wall ahead (z = 10); orange facing it down a corridor, or on the floor far away.
const PortalLayout kCorridor{
    "corridor", {0, 2, 10}, engine::QuaternionIdentity(), {0, 2, -10}, engine::Euler(0, 180, 0)};
const PortalLayout kFloor{
    "floor", {0, 2, 10}, engine::QuaternionIdentity(), {30, 0, 0}, engine::Euler(90, 0, 0)};
const PortalLayout kSideWall{
    "side wall", {0, 2, 10}, engine::QuaternionIdentity(), {-10, 2, 0}, engine::Euler(0, -90, 0)};

class PortalRenderingTest : public PortalFixture {
protected:
    content::PortalPairParts portals;
    engine::Camera* main = nullptr;
    engine::Camera* portalCamera = nullptr;
    RecursivePortalCamera* recursive = nullptr;
    BasicPortalCamera* basic = nullptr;

    void BuildView(const PortalLayout& layout, const Vector3& eye, const Vector3& target,
                   bool useBasic = false, int sideBoxes = 0) {
        Build([&](engine::World& w) {
            portals = content::CreatePortalPair({layout.bluePos, layout.blueRot},
                                                {layout.orangePos, layout.orangeRot});
            engine::GameObject& pc = w.CreateGameObject("Portal Camera");
            portalCamera = &pc.AddComponent<engine::Camera>();
            portalCamera->set_enabled(false);
            engine::GameObject& cam = w.CreateGameObject("Main Camera");
            cam.set_tag("MainCamera");
            cam.transform().set_position(eye);
            cam.transform().LookAt(target);
            main = &cam.AddComponent<engine::Camera>();
            if (useBasic) {
                basic = &cam.AddComponent<BasicPortalCamera>();
                basic->portals = {portals.portals[0], portals.portals[1]};
                basic->portalCamera = *portalCamera;
                basic->portalMaterial = engine::Material::Create("Portal/Composite");
            } else {
                recursive = &cam.AddComponent<RecursivePortalCamera>();
                recursive->portals = {portals.portals[0], portals.portals[1]};
                recursive->portalCamera = *portalCamera;
            }
            // Boxes beside the view, far from any portal.
            for (int i = 0; i < sideBoxes; ++i)
                engine::CreatePrimitive(engine::PrimitiveType::Cube, "Side Box")
                    .transform()
                    .set_position({-6.0f + 0.5f * float(i % 4), -1.5f + float(i / 4) * 0.2f, 6.0f});
        });
        renderer().set_recordObjects(true);
    }
    engine::RenderSystem& renderer() { return world().GetSubsystem<engine::RenderSystem>(); }
    // Renders of the portal camera in the last frame, by the texture they went into.
    int Renders(const char* texture) {
        int n = 0;
        for (const auto& r : renderer().RendersSince(world().time().frameCount, "Portal Camera"))
            if (r.target == texture) ++n;
        return n;
    }
};

TEST_F(PortalRenderingTest, EachVisiblePortalRendersOnlyTheLevelsThatShowThroughIt) {
    struct Case {
        const PortalLayout* layout;
        Vector3 eye, target;
        int blueLevels, orangeLevels;
    };
    const Case cases[] = {
        // Facing portals: blue seen in blue seen in blue ..., seven deep.
        {&kCorridor, {0, 2, 0}, {0, 2, 10}, RecursivePortalCamera::iterations, 0},
        // Through blue the view looks up out of the floor: blue is not in it.
        {&kFloor, {0, 2, 0}, {0, 2, 10}, 1, 0},
        // Only orange on screen: only its batch runs.
        {&kSideWall, {0, 2, 0}, {-10, 2, 0}, 0, 1},
        // Neither on screen.
        {&kSideWall, {0, 2, 0}, {10, 2, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout->what);
        BuildView(*c.layout, c.eye, c.target);
        step(kDt);
        step(kDt);
        EXPECT_EQ(Renders("Portal View 1"), c.blueLevels);
        EXPECT_EQ(Renders("Portal View 2"), c.orangeLevels);
    }
}

TEST_F(PortalRenderingTest, DeeperLevelsCoverLessOfTheScreenAndDrawLess) {
    BuildView(kCorridor, {0, 2, 0}, {0, 2, 10}, false, 12);
    step(kDt);
    const auto levels = recursive->LevelsThrough(*portals.portals[0], *portals.portals[1]);
    ASSERT_EQ(levels.count, RecursivePortalCamera::iterations);
    for (int i = 1; i < levels.count; ++i) {
        const engine::Rect& outer = levels.rects[size_t(i - 1)];
        const engine::Rect& inner = levels.rects[size_t(i)];
        EXPECT_LT(inner.width * inner.height, outer.width * outer.height) << "level " << i;
        EXPECT_GE(inner.xMin(), outer.xMin());
        EXPECT_LE(inner.xMax(), outer.xMax());
    }
    // The boxes beside the portal are drawn by the main camera only.
    const auto mainRenders = renderer().RendersSince(world().time().frameCount, "Main Camera");
    ASSERT_EQ(mainRenders.size(), 1u);
    const auto sideBoxes = [](const engine::RenderRecord& r) {
        return std::count(r.objects.begin(), r.objects.end(), "Side Box");
    };
    EXPECT_EQ(sideBoxes(mainRenders[0]), 12);
    for (const auto& r : renderer().RendersSince(world().time().frameCount, "Portal Camera"))
        EXPECT_EQ(sideBoxes(r), 0);
}

TEST_F(PortalRenderingTest, ThePortalCameraStandsBehindThePartnerAndClipsAtItsPlane) {
    BuildView(kSideWall, {0, 2, 7}, {0, 2, 10});
    step(kDt);
    const Portal& blue = *portals.portals[0];
    const Portal& orange = *portals.portals[1];
    engine::Transform& t = portalCamera->transform();
    t.SetPositionAndRotation(main->transform().position(), main->transform().rotation());
    portal_view::PlaceVirtualCamera(t, blue.transform(), orange.transform());
    // 3 units in front of blue on its centre line: 3 units behind orange on its, looking out.
    const float inFront = blue.transform().position().z - 7.0f;
    ExpectNear(t.position(),
               orange.transform().position() + orange.transform().forward() * inFront);
    ExpectNear(t.forward(), -orange.transform().forward());

    portal_view::SetObliqueNearPlane(*portalCamera, *main, orange.transform());
    const engine::Matrix4x4 vp =
        portalCamera->projectionMatrix() * portalCamera->worldToCameraMatrix();
    auto ndcDepth = [&](const Vector3& p) {
        const engine::Vector4 clip = vp * engine::Vector4(p, 1.0f);
        return clip.z / clip.w;
    };
    const Vector3 out = -orange.transform().forward();  // into the room in front of orange
    const Vector3 centre = orange.transform().position();
    EXPECT_LT(ndcDepth(centre - out * 0.5f), -1.0f);  // in its wall: clipped
    EXPECT_LT(ndcDepth(centre - out * 0.01f), -1.0f);
    EXPECT_GT(ndcDepth(centre + out * 0.01f), -1.0f);  // just in front: drawn
    EXPECT_LT(ndcDepth(centre + out * 5.0f), 1.0f);
    EXPECT_NEAR(ndcDepth(centre + engine::Vec3::up * 1.5f), -1.0f, 1e-3f);  // on the plane
}

TEST_F(PortalRenderingTest, NothingIsRenderedIntoPortalsWhileOneIsNotPlaced) {
    for (bool useBasic : {false, true}) {
        SCOPED_TRACE(useBasic ? "basic" : "recursive");
        BuildView(kCorridor, {0, 2, 0}, {0, 2, 10}, useBasic);
        step(kDt);
        EXPECT_GT(Renders(useBasic ? "Portal View" : "Portal View 1"), 0);
        portals.portals[1]->RemovePortal();
        step(kDt);
        EXPECT_TRUE(renderer().RendersSince(world().time().frameCount, "Portal Camera").empty());
        // The basic renderer still hands the frame on to the screen.
        bool copied = false;
        for (const auto& r : renderer().log())
            if (r.frame == world().time().frameCount &&
                r.kind == engine::RenderRecord::Kind::Blit && r.target == "screen")
                copied = true;
        EXPECT_EQ(copied, useBasic);
    }
}

TEST_F(PortalRenderingTest, TheBasicRendererDrawsOneLevelPerVisiblePortalAndComposites) {
    BuildView(kSideWall, {0, 2, 0}, {-10, 2, 10}, true);  // both in view
    step(kDt);
    EXPECT_EQ(portals.portals[0]->material->GetInt("_MaskID"), BasicPortalCamera::maskID1);
    EXPECT_EQ(portals.portals[1]->material->GetInt("_MaskID"), BasicPortalCamera::maskID2);
    EXPECT_EQ(Renders("Portal View"), 2);
    int blits = 0;
    for (const auto& r : renderer().log())
        if (r.frame == world().time().frameCount && r.kind == engine::RenderRecord::Kind::Blit)
            ++blits;
    EXPECT_EQ(blits, 3);  // each view into the frame, then the frame to the screen
}

// A still scene is drawn into the portal views twice (the nested views take the partner's
// picture of the frame before) and then kept; any change to what the views show draws them again.
TEST_F(PortalRenderingTest, StillViewsAreKeptAndDrawnAgainWhenWhatTheyShowChanges) {
    struct Case {
        const char* what;
        std::function<void(engine::GameObject& box, engine::Light& sun)> change;
    };
    const Case cases[] = {
        {"nothing", nullptr},
        {"the camera turns",
         [&](auto&, auto&) { main->transform().Rotate(engine::Vector3(0.0f, 0.5f, 0.0f)); }},
        {"a box moves",
         [](auto& box, auto&) { box.transform().set_position(Vector3(1.0f, 2.0f, -3.0f)); }},
        {"a material changes colour",
         [](auto& box, auto&) {
             box.template GetComponent<engine::MeshRenderer>()->sharedMaterial()->set_color(
                 engine::Color(1.0f, 0.0f, 0.0f, 1.0f));
         }},
        {"a box is hidden", [](auto& box, auto&) { box.SetActive(false); }},
        {"the light changes colour",
         [](auto&, auto& sun) { sun.set_color(engine::Color(0.2f, 0.3f, 1.0f, 1.0f)); }},
        {"fog comes in", [](auto&, auto&) { engine::RenderSettings::set_fog(true); }},
        {"a portal is shot elsewhere",
         [&](auto&, auto&) {
             portals.portals[1]->PlacePortal(nullptr, Vector3(0.0f, 2.0f, -12.0f),
                                             engine::Euler(0.0f, 180.0f, 0.0f));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BuildView(kCorridor, {0, 2, 0}, {0, 2, 10});
        // A box down the corridor behind orange's view, with its own material, under a sun.
        engine::GameObject& box = engine::CreatePrimitive(engine::PrimitiveType::Cube, "Box");
        box.transform().set_position(Vector3(0.5f, 2.0f, -4.0f));
        box.GetComponent<engine::MeshRenderer>()->set_sharedMaterial(
            engine::Material::Create("Lit"));
        engine::Light& sun = world().CreateGameObject("Sun").AddComponent<engine::Light>();
        step(kDt);
        step(kDt);
        EXPECT_EQ(Renders("Portal View 1"), RecursivePortalCamera::iterations);
        step(kDt);
        EXPECT_EQ(Renders("Portal View 1"), 0) << "a still view is drawn again";
        if (!c.change) continue;
        c.change(box, sun);
        step(kDt);
        EXPECT_EQ(Renders("Portal View 1"), RecursivePortalCamera::iterations);
    }
}

}  // namespace
}  // namespace nba::testing
