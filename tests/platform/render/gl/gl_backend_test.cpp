// The GL backend: render textures, the oblique near plane, shaders that fail, the portal
// surface and its stencil compositing.
#include <gtest/gtest.h>

#include "platform/gl/gl_backend.h"
#include "platform/render/gl/gl_fixture.h"

namespace {

using namespace engine;
using nba::testing::Near;

const Color32 kRed(255, 0, 0), kGreen(0, 255, 0), kBlue(0, 0, 255), kGrey(40, 40, 40),
    kMagenta(255, 0, 255);

class GlDrawing : public nba::testing::GlFixture {
protected:
    void SetUp() override {
        GlFixture::SetUp();
        if (IsSkipped()) return;
        GameObject& go = CreateGameObject("Main Camera");
        go.transform().set_position({0, 0, -5});
        camera = &go.AddComponent<Camera>();
        camera->set_clearFlags(CameraClearFlags::SolidColor);
        camera->set_backgroundColor(kGrey.ToColor());
    }
    // An unlit quad facing the camera, `size` across, at depth z.
    GameObject& Panel(const std::string& name, float z, Color32 colour, float size = 4.0f) {
        GameObject& q = CreatePrimitive(PrimitiveType::Quad, name);
        q.transform().set_position({0, 0, z});
        q.transform().set_localScale(Vector3(size));
        auto m = Material::Create("Unlit");
        m->set_color(colour.ToColor());
        q.GetComponent<MeshRenderer>()->set_sharedMaterial(m);
        return q;
    }
    Color32 Centre() { return ScreenPixel(windowWidth() / 2, windowHeight() / 2); }
    Camera* camera = nullptr;
};
NBA_ON_EVERY_GL_PROFILE(GlDrawing);

TEST_P(GlDrawing, ACameraRenderingIntoATextureLeavesTheScreenUntouched) {
    Panel("Red", 0, kRed);
    Draw();
    auto before = Screenshot();
    ASSERT_TRUE(Near(before->GetPixel(160, 90), kRed));

    GameObject& feedObject = CreateGameObject("Feed Camera");
    feedObject.transform().set_position({0, 0, 20});
    feedObject.transform().set_rotation(Euler(0, 180, 0));  // looking back at the panel's far side
    auto& feed = feedObject.AddComponent<Camera>();
    feed.set_enabled(false);
    feed.set_clearFlags(CameraClearFlags::SolidColor);
    feed.set_backgroundColor(kBlue.ToColor());
    auto texture = std::make_shared<RenderTexture>(64, 32, 24);
    feed.set_targetTexture(texture);
    Panel("Green", 10, kGreen, 1.0f).transform().set_rotation(Euler(0, 180, 0));
    feed.Render();

    auto after = Screenshot();
    EXPECT_EQ(nba::testing::DifferingFraction(*before, *after, 0), 0.0f);
    auto picture = renderer().ReadTexture(*texture);
    ASSERT_TRUE(picture);
    EXPECT_TRUE(Near(picture->GetPixel(32, 16), kGreen));
    EXPECT_TRUE(Near(picture->GetPixel(1, 1), kBlue));
}

TEST_P(GlDrawing, AScissoredRenderClearsAndDrawsOnlyInsideItsRectangle) {
    auto texture = std::make_shared<RenderTexture>(64, 32, 24);
    GameObject& go = CreateGameObject("Feed Camera");
    go.transform().set_position({0, 0, -5});
    auto& feed = go.AddComponent<Camera>();
    feed.set_enabled(false);
    feed.set_targetTexture(texture);
    feed.set_clearFlags(CameraClearFlags::SolidColor);
    feed.set_backgroundColor(kRed.ToColor());
    feed.Render();  // all red
    Panel("Green", 0, kGreen, 1.0f);
    feed.set_backgroundColor(kBlue.ToColor());
    feed.set_scissorRect(Rect(0.5f, 0.0f, 0.5f, 1.0f));
    feed.Render();
    auto picture = renderer().ReadTexture(*texture);
    ASSERT_TRUE(picture);
    EXPECT_TRUE(Near(picture->GetPixel(4, 16), kRed));     // left: neither cleared
    EXPECT_TRUE(Near(picture->GetPixel(30, 16), kRed));    // nor drawn, though the panel is there
    EXPECT_TRUE(Near(picture->GetPixel(34, 16), kGreen));  // right: the panel
    EXPECT_TRUE(Near(picture->GetPixel(60, 16), kBlue));   // and the new background
}

TEST_P(GlDrawing, TheObliqueNearPlaneRemovesWhatLiesBehindItAndKeepsWhatIsInFront) {
    Panel("Near Red", 0, kRed);
    Panel("Far Green", 5, kGreen);
    Draw();
    ASSERT_TRUE(Near(Centre(), kRed));
    // The plane z = 2, kept side facing away from the camera.
    const Vector4 world(0, 0, 1, -2);
    camera->set_projectionMatrix(
        camera->CalculateObliqueMatrix(Transpose(Inverse(camera->worldToCameraMatrix())) * world));
    Draw();
    EXPECT_TRUE(Near(Centre(), kGreen));
    camera->ResetProjectionMatrix();
    Draw();
    EXPECT_TRUE(Near(Centre(), kRed));
}

TEST_P(GlDrawing, AShaderThatFailsToCompileIsLoggedAndDrawnWithTheFallback) {
    auto broken =
        Shader::Create("Broken", "void main() { gl_Position = vec4(0.0); }", "this is not glsl");
    GameObject& panel = Panel("Broken Panel", 0, kRed);
    panel.GetComponent<MeshRenderer>()->set_sharedMaterial(std::make_shared<Material>(broken));
    Draw(2);
    EXPECT_TRUE(Near(Centre(), kMagenta));
    EXPECT_TRUE(logged(LogType::Error, "Shader 'Broken' does not compile"));
    EXPECT_EQ(Log::Count(LogType::Error), 1);  // once, not every frame
}

TEST_P(GlDrawing, ThePortalSurfaceShowsItsTextureAtTheFragmentsScreenPosition) {
    // The partner view: left half red, right half green, screen sized.
    auto view = std::make_shared<RenderTexture>(windowWidth(), windowHeight(), 24);
    GameObject& partner = CreateGameObject("Partner Camera");
    auto& partnerCamera = partner.AddComponent<Camera>();
    partnerCamera.set_targetTexture(view);
    partnerCamera.set_clearFlags(CameraClearFlags::SolidColor);
    partnerCamera.set_backgroundColor(kGreen.ToColor());
    partnerCamera.set_rect(Rect(0.5f, 0, 0.5f, 1));
    partnerCamera.set_depth(-2);
    GameObject& partner2 = CreateGameObject("Partner Camera Left");
    auto& left = partner2.AddComponent<Camera>();
    left.set_targetTexture(view);
    left.set_clearFlags(CameraClearFlags::SolidColor);
    left.set_backgroundColor(kRed.ToColor());
    left.set_rect(Rect(0, 0, 0.5f, 1));
    left.set_depth(-3);

    GameObject& surface = Panel("Portal", 0, kBlue, 3.0f);
    auto m = Material::Create("Portal/Surface");
    m->SetTexture("_MainTex", view);
    surface.GetComponent<MeshRenderer>()->set_sharedMaterial(m);
    Draw();
    const int cx = windowWidth() / 2, cy = windowHeight() / 2;
    EXPECT_TRUE(Near(ScreenPixel(cx - 20, cy), kRed));    // screen left: the view's left
    EXPECT_TRUE(Near(ScreenPixel(cx + 20, cy), kGreen));  // screen right: the view's right
    EXPECT_TRUE(Near(ScreenPixel(5, 5), kGrey));          // outside the surface
}

// Composites a picture into the rendered image where the stencil holds the mask id, then
// copies the image out: the one-level portal renderer's way.
struct MaskComposite : Component {
    std::shared_ptr<RenderTexture> picture;
    std::shared_ptr<Material> composite;
    void OnRenderImage(RenderTexture& source, RenderTexture& destination) override {
        composite->SetInt("_MaskID", 1);
        Graphics::Blit(*picture, source, composite);
        Graphics::Blit(source, destination);
    }
};

TEST_P(GlDrawing, PortalSurfacesMarkTheStencilThatCompositingReads) {
    auto picture = std::make_shared<RenderTexture>(windowWidth(), windowHeight(), 0);
    GameObject& pictureCamera = CreateGameObject("Picture Camera");
    auto& pc = pictureCamera.AddComponent<Camera>();
    pc.set_targetTexture(picture);
    pc.set_clearFlags(CameraClearFlags::SolidColor);
    pc.set_backgroundColor(kGreen.ToColor());
    pc.set_depth(-1);

    GameObject& left = Panel("Portal 1", 0, kBlue, 1.5f);
    left.transform().set_position({-2, 0, 0});
    GameObject& right = Panel("Portal 2", 0, kBlue, 1.5f);
    right.transform().set_position({2, 0, 0});
    for (auto [go, id] : {std::pair{&left, 1}, std::pair{&right, 2}}) {
        auto m = Material::Create("Portal/Surface");
        m->SetInt("_MaskID", id);
        m->SetColor("_Colour", kBlue.ToColor());
        go->GetComponent<MeshRenderer>()->set_sharedMaterial(m);
    }
    auto& effect = camera->gameObject().AddComponent<MaskComposite>();
    effect.picture = picture;
    effect.composite = Material::Create("Portal/Composite");
    Draw();
    const Vector3 l = camera->WorldToScreenPoint({-2, 0, 0}),
                  r = camera->WorldToScreenPoint({2, 0, 0});
    EXPECT_TRUE(Near(ScreenPixel(int(l.x), int(l.y)), kGreen));  // mask 1: the picture
    EXPECT_TRUE(Near(ScreenPixel(int(r.x), int(r.y)), kBlue));   // mask 2: untouched
    EXPECT_TRUE(Near(ScreenPixel(5, 5), kGrey));
}

TEST_P(GlDrawing, AMaterialMaySampleTheTextureBeingDrawnInto) {
    // A camera whose view holds a surface that shows the camera's own texture (a portal seen
    // through itself): each frame shows the last one, and GL never reads what it writes.
    auto loop = std::make_shared<RenderTexture>(64, 64, 24);
    GameObject& go = CreateGameObject("Loop Camera");
    go.transform().set_position({0, 0, -5});
    auto& cam = go.AddComponent<Camera>();
    cam.set_targetTexture(loop);
    cam.set_clearFlags(CameraClearFlags::SolidColor);
    cam.set_backgroundColor(kRed.ToColor());
    cam.set_depth(-1);
    GameObject& panel = Panel("Mirror", 0, kBlue, 2.0f);
    auto m = Material::Create("Unlit");
    m->set_mainTexture(loop);
    panel.GetComponent<MeshRenderer>()->set_sharedMaterial(m);
    Draw(3);
    auto picture = renderer().ReadTexture(*loop);
    ASSERT_TRUE(picture);
    // The panel (about 22 pixels across, in the middle) shows the previous frame shrunk: near
    // its edge that is the red background, in its middle the first frame's black.
    EXPECT_TRUE(Near(picture->GetPixel(41, 32), kRed));
    EXPECT_TRUE(Near(picture->GetPixel(32, 32), Color32(0, 0, 0)));
    EXPECT_TRUE(Near(picture->GetPixel(2, 2), kRed));
    EXPECT_EQ(Log::Count(LogType::Error), 0);
}

}  // namespace
