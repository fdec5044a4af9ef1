// Portal views drawn with OpenGL: the near plane of the portal camera lies on the partner's
// plane, the recursive view of the portal lab matches its reference picture, and view textures
// the GPU cannot make leave the portals without views.
#include <gtest/gtest.h>

#include "content/scenes.h"
#include "gl_fixture.h"
#include "matches/match_pause.h"
#include "portal_fixture.h"
#include "portals/portal_view.h"
#include "portals/recursive_portal_camera.h"

namespace {

using namespace engine;
using nba::testing::Near;

constexpr int kChannelTolerance = 24;
constexpr float kMaxDiffering = 0.002f;

class PortalViewGl : public nba::testing::GlFixture {};
NBA_ON_EVERY_GL_PROFILE(PortalViewGl);

TEST_P(PortalViewGl, NothingBehindThePartnersPlaneIsDrawnIntoTheView) {
    const Color32 kRed(220, 30, 30), kGreen(30, 200, 60), kBlack(0, 0, 0), kGrey(128, 128, 128);
    Camera* main = nullptr;
    Camera* portalCamera = nullptr;
    content::PortalPairParts portals;
    auto unlit = [](GameObject& go, Color32 c) {
        auto m = Material::Create("Unlit");
        m->set_color(c.ToColor());
        go.GetComponent<MeshRenderer>()->set_sharedMaterial(m);
        return &go;
    };
    LoadScene([&](World& w) {
        // Blue ahead of the main camera; orange on a wall facing +x at x = -10, with a red box
        // behind that wall (between the portal camera and orange) and a green one in front.
        GameObject& wall = *unlit(content::PortalWall("Orange Wall", {-10.5f, 2, 0}, {1, 6, 6},
                                                      content::kPortalSurfaceLayer, {}),
                                  kGrey);
        portals = content::CreatePortalPair(
            {{0, 2, 10}, QuaternionIdentity()},
            {{-10, 2, 0}, Euler(0, -90, 0), wall.GetComponent<Collider>()});
        unlit(CreatePrimitive(PrimitiveType::Cube, "Behind"), kRed)
            ->transform()
            .set_position({-11.8f, 2, 0});
        GameObject& front = *unlit(CreatePrimitive(PrimitiveType::Cube, "In Front"), kGreen);
        front.transform().set_position({-5, 2, 0});
        GameObject& cam = w.CreateGameObject("Main Camera");
        cam.transform().set_position({0, 2, 7});
        main = &cam.AddComponent<Camera>();
        main->set_enabled(false);
        GameObject& pc = w.CreateGameObject("Portal Camera");
        portalCamera = &pc.AddComponent<Camera>();
        portalCamera->set_enabled(false);
        portalCamera->set_clearFlags(CameraClearFlags::SolidColor);
        portalCamera->set_backgroundColor(Color(0, 0, 0, 1));
        portalCamera->set_targetTexture(
            std::make_shared<RenderTexture>(windowWidth(), windowHeight(), 24));
    });
    Draw();
    const Portal& blue = *portals.portals[0];
    const Portal& orange = *portals.portals[1];
    auto render = [&](bool oblique) {
        Transform& t = portalCamera->transform();
        t.SetPositionAndRotation(main->transform().position(), main->transform().rotation());
        portal_view::PlaceVirtualCamera(t, blue.transform(), orange.transform());
        if (oblique)
            portal_view::SetObliqueNearPlane(*portalCamera, *main, orange.transform());
        else
            portalCamera->set_projectionMatrix(main->projectionMatrix());
        portalCamera->Render();
        return renderer().ReadTexture(*portalCamera->targetTexture());
    };
    const int cx = windowWidth() / 2, cy = windowHeight() / 2;
    // Without the oblique plane the camera, 3 units inside orange's wall, sees the red box.
    auto plain = render(false);
    ASSERT_TRUE(plain);
    EXPECT_TRUE(Near(plain->GetPixel(cx, cy), kRed));
    auto clipped = render(true);
    ASSERT_TRUE(clipped);
    EXPECT_TRUE(Near(clipped->GetPixel(cx, cy), kGreen));
    // Beside the green box: the wall is gone too, only the background is left.
    EXPECT_TRUE(Near(clipped->GetPixel(cx - 100, cy), kBlack));
    EXPECT_TRUE(Near(clipped->GetPixel(4, 4), kBlack));
}

class PortalLabPicture : public nba::testing::GlFixture {
protected:
    int windowWidth() const override { return 1280; }
    int windowHeight() const override { return 720; }
};
NBA_ON_EVERY_GL_PROFILE(PortalLabPicture);

// The lab as `nextbot-arena --scene portal_lab --frames 30` draws it (scripts/render-references
// makes the reference the same way): the blue portal shows the hall through orange, and in it
// blue again, seven levels deep.
TEST_P(PortalLabPicture, TheRecursiveViewMatchesTheReferencePicture) {
    Random::InitState(12345);
    LoadScene(content::BuildPortalLab);
    // Other tests' windows on the display may take the focus, which would pause the lab and
    // show the pause screen over the view.
    for (MatchPause* pause : FindObjectsOfType<MatchPause>())
        DestroyImmediate(&pause->gameObject());
    Draw(30);
    auto shot = Screenshot();
    auto reference = Texture2D::LoadFromFile("tests/render_reference/portal_lab_030.png");
    ASSERT_TRUE(shot);
    ASSERT_TRUE(reference) << "missing reference picture portal_lab_030";
    const float differing = nba::testing::DifferingFraction(*shot, *reference, kChannelTolerance);
    EXPECT_LE(differing, kMaxDiffering)
        << "picture kept at " << Keep(*shot, "portal_lab_030").string();
    // The tolerance notices a portal that shows its tint instead of its view.
    GameObject::Find("Portal Blue")->GetComponent<Portal>()->SetTexture(nullptr);
    Draw(2);
    auto without = Screenshot();
    EXPECT_GT(nba::testing::DifferingFraction(*without, *reference, kChannelTolerance),
              kMaxDiffering);
}

int ErrorsContaining(std::string_view fragment) {
    int n = 0;
    for (const LogEntry& e : Log::Captured())
        if (e.type == LogType::Error && e.text.find(fragment) != std::string::npos) ++n;
    return n;
}

// View textures the GPU cannot make (wider than any texture it holds) leave the portals showing
// their own colour: no portal renders, the main view is drawn, and it is said once, not every
// frame.
TEST_P(PortalViewGl, ViewTexturesTheGpuCannotMakeLeaveThePortalsTintedAndAreReportedOnce) {
    Log::ClearCapture();
    content::PortalPairParts portals;
    Screen::SetSize(100000, 8);
    LoadScene([&](World& w) {
        portals = content::CreatePortalPair({{0, 2, 10}, QuaternionIdentity()},
                                            {{0, 2, -10}, Euler(0, 180, 0)});
        GameObject& pc = w.CreateGameObject("Portal Camera");
        auto& portalCamera = pc.AddComponent<Camera>();
        portalCamera.set_enabled(false);
        GameObject& cam = w.CreateGameObject("Main Camera");
        cam.transform().set_position({0, 2, 7});
        cam.AddComponent<Camera>().set_clearFlags(CameraClearFlags::SolidColor);
        auto& views = cam.AddComponent<RecursivePortalCamera>();
        views.portals = {portals.portals[0], portals.portals[1]};
        views.portalCamera = portalCamera;
    });
    Screen::SetSize(windowWidth(), windowHeight());
    const uint64_t first = world().time().frameCount + 1;
    Draw(5);
    EXPECT_EQ(ErrorsContaining("portal view textures cannot be made"), 1);
    EXPECT_LE(ErrorsContaining("framebuffer incomplete"), 2);  // once for each texture
    EXPECT_TRUE(renderer().RendersSince(first, "Portal Camera").empty());
    EXPECT_FALSE(renderer().RendersSince(first, "Main Camera").empty());
    auto shot = Screenshot();
    ASSERT_TRUE(shot);
    EXPECT_TRUE(Near(shot->GetPixel(windowWidth() / 2, windowHeight() / 2),
                     Color32::From(content::kPortalBlue), 12));
}

}  // namespace
