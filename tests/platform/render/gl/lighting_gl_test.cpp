// Lighting by the true surface normal, the sun's shadow map, fog, mipmapped sampling and the
// resolution scale, drawn in a window.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/run_state.h"
#include "platform/render/gl/gl_fixture.h"

namespace {

using namespace engine;

class Lighting : public nba::testing::GlFixture {
protected:
    // The quality settings are the process's: each test leaves them as it found them.
    void TearDown() override {
        RunState::Reset();
        GlFixture::TearDown();
    }
    // A lit floor seen from above, with a box floating over its middle and the sun overhead.
    void SetUpScene() {
        GameObject& cam = CreateGameObject("Main Camera");
        cam.set_tag("MainCamera");
        cam.transform().set_position({0, 10, -0.01f});
        cam.transform().LookAt({0, 0, 0});
        camera = &cam.AddComponent<Camera>();
        camera->set_clearFlags(CameraClearFlags::SolidColor);
        camera->set_backgroundColor(Color(0, 0, 0, 1));
        GameObject& sunObject = CreateGameObject("Sun");
        sunObject.transform().set_rotation(Euler(90, 0, 0));
        sun = &sunObject.AddComponent<Light>();
        sun->set_shadows(LightShadows::Hard);
        GameObject& floor = CreatePrimitive(PrimitiveType::Cube, "Floor");
        floor.transform().set_position({0, -0.5f, 0});
        floor.transform().set_localScale({20, 1, 20});
        floor.GetComponent<MeshRenderer>()->set_sharedMaterial(Grey());
        GameObject& box = CreatePrimitive(PrimitiveType::Cube, "Box");
        box.transform().set_position({0, 2, 0});
        box.transform().set_localScale({2, 0.2f, 2});
        box.GetComponent<MeshRenderer>()->set_sharedMaterial(Grey());
        RenderSettings::set_ambientLight(Color(0.2f, 0.2f, 0.2f, 1));
    }
    static std::shared_ptr<Material> Grey() {
        auto m = Material::Create("Lit");
        m->set_color(Color(0.8f, 0.8f, 0.8f, 1));
        return m;
    }
    // The shadow maps drawn since frame `frame`.
    std::vector<RenderRecord> ShadowMapsSince(uint64_t frame) {
        std::vector<RenderRecord> maps;
        for (const RenderRecord& r : renderer().log())
            if (r.kind == RenderRecord::Kind::Shadow && r.frame >= frame) maps.push_back(r);
        return maps;
    }
    Camera* camera = nullptr;
    Light* sun = nullptr;
};
NBA_ON_EVERY_GL_PROFILE(Lighting);

TEST_P(Lighting, TheSunsShadowDarkensWhatLiesUnderACasterAndIsLoggedAsAShadowPass) {
    SetUpScene();
    // Seen at a slant, so the floor under the box shows.
    camera->transform().set_position({0, 6, -8});
    camera->transform().LookAt({0, 0, 0});
    const auto at = camera->WorldToScreenPoint({0, 0, 0});
    const auto beside = camera->WorldToScreenPoint({4, 0, 0});
    auto pixel = [&](const Vector3& p) { return ScreenPixel(int(p.x), int(p.y)); };

    RenderSettings::set_shadows(false);
    Draw();
    const Color32 unshadowed = pixel(at);
    EXPECT_TRUE(renderer().RendersSince(world().time().frameCount).size() == 1);
    EXPECT_FALSE(renderer().shadowSetup().enabled);

    RenderSettings::set_shadows(true);
    const uint64_t firstShadowed = world().time().frameCount + 1;
    Draw(3);  // the map of the first frame serves the still scene in the later ones
    const Color32 shadowed = pixel(at), lit = pixel(beside);
    EXPECT_TRUE(renderer().shadowSetup().enabled);
    EXPECT_LT(shadowed.r + 60, unshadowed.r) << "the floor under the box is not in shadow";
    EXPECT_TRUE(nba::testing::Near(lit, unshadowed, 6)) << "the open floor lost its sunlight";
    // Ambient light only in the shadow: 0.8 * 0.2 of full white.
    EXPECT_TRUE(nba::testing::Near(shadowed, Color32(41, 41, 41), 8));
    const std::vector<RenderRecord> maps = ShadowMapsSince(firstShadowed);
    ASSERT_EQ(maps.size(), 1u) << "a still scene's map is drawn once";
    EXPECT_EQ(maps[0].frame, firstShadowed);
    EXPECT_EQ(maps[0].camera, "Sun");
    EXPECT_EQ(maps[0].drawn, 2);

    // A renderer that does not cast leaves no shadow; one that does not receive shows none.
    GameObject::Find("Box")->GetComponent<MeshRenderer>()->set_castShadows(false);
    Draw();
    EXPECT_TRUE(nba::testing::Near(pixel(at), unshadowed, 6));
    GameObject::Find("Box")->GetComponent<MeshRenderer>()->set_castShadows(true);
    GameObject::Find("Floor")->GetComponent<MeshRenderer>()->set_receiveShadows(false);
    Draw();
    EXPECT_TRUE(nba::testing::Near(pixel(at), unshadowed, 6));
}

// While a caster moves the map is drawn every few frames; its shadow is where it was in the
// last one drawn, and never more than that many frames behind.
TEST_P(Lighting, AMovingCastersShadowFollowsItWithinTheRedrawPeriod) {
    SetUpScene();
    camera->transform().set_position({0, 6, -8});
    camera->transform().LookAt({0, 0, 0});
    auto shadowedAt = [&](float x) {
        const Vector3 p = camera->WorldToScreenPoint({x, 0, 0});
        return ScreenPixel(int(p.x), int(p.y)).r < 80;
    };
    Transform& box = GameObject::Find("Box")->transform();
    Draw();
    ASSERT_TRUE(shadowedAt(0.0f));
    int drawn = 0;
    for (int frame = 1; frame <= 2 * RenderSystem::kShadowRedrawPeriod; ++frame) {
        const float x = 0.5f * float(frame);
        box.set_position({x, 2, 0});
        const uint64_t before = world().time().frameCount;
        Draw();
        drawn += int(ShadowMapsSince(before + 1).size());
        // The box is 2 m wide: its shadow covers the point under it unless the map is older
        // than the redraw period.
        EXPECT_TRUE(shadowedAt(x)) << "frame " << frame;
    }
    EXPECT_EQ(drawn, 2) << "drawn every " << RenderSystem::kShadowRedrawPeriod << " frames";
    // Once it stops, the last position is drawn and then kept.
    Draw(RenderSystem::kShadowRedrawPeriod);
    const float last = 0.5f * float(2 * RenderSystem::kShadowRedrawPeriod);
    EXPECT_TRUE(shadowedAt(last + 0.8f));
    EXPECT_FALSE(shadowedAt(last - 1.3f));
}

TEST_P(Lighting, ShadowStrengthLetsPartOfTheSunThrough) {
    SetUpScene();
    camera->transform().set_position({0, 6, -8});
    camera->transform().LookAt({0, 0, 0});
    const auto at = camera->WorldToScreenPoint({0, 0, 0});
    sun->set_shadows(LightShadows::Soft);
    sun->set_shadowStrength(0.5f);
    Draw();
    // Half of the sun: ambient 0.2 plus 0.5, times 0.8.
    EXPECT_TRUE(nba::testing::Near(ScreenPixel(int(at.x), int(at.y)), Color32(143, 143, 143), 10));
}

// A sphere flattened to a disc (4 x 1 x 4) under an overhead sun, seen from above: its surface
// is nearly level far out from the middle, so it is lit nearly fully there. Normals taken by the
// plain model matrix lean towards the stretched axes and leave that ring dark.
TEST_P(Lighting, AnUnevenlyScaledSurfaceIsLitByItsTrueNormal) {
    SetUpScene();
    GameObject::Find("Box")->SetActive(false);
    sun->set_shadows(LightShadows::None);
    camera->transform().set_position({0, 8, -0.01f});
    camera->transform().LookAt({0, 0, 0});
    GameObject& disc = CreatePrimitive(PrimitiveType::Sphere, "Disc");
    disc.transform().set_position({0, 1, 0});
    disc.transform().set_localScale({4, 1, 4});
    disc.GetComponent<MeshRenderer>()->set_sharedMaterial(Grey());
    Draw();
    // On the ellipse x = 2 sin t, y = 0.5 cos t the normal is (sin t / 2, cos t / 0.5).
    struct Case {
        float sinT;
        const char* where;
    };
    for (const Case c : {Case{0.0f, "top"}, Case{0.5f, "halfway out"}, Case{0.7f, "far out"}}) {
        const float cosT = std::sqrt(1 - c.sinT * c.sinT);
        const Vector3 point(2 * c.sinT, 1 + 0.5f * cosT, 0);
        const float up = (cosT / 0.5f) / std::hypot(c.sinT / 2, cosT / 0.5f);
        const auto expected = uint8_t(std::lround(255 * 0.8f * (0.2f + up)));
        const auto at = camera->WorldToScreenPoint(point);
        const Color32 seen = ScreenPixel(int(at.x), int(at.y));
        EXPECT_TRUE(nba::testing::Near(seen, Color32(expected, expected, expected), 12))
            << c.where << ": seen " << int(seen.r) << ", lit by the true normal " << int(expected);
    }
}

}  // namespace

namespace {

using namespace engine;

// Below full resolution the scene is drawn smaller and stretched onto the whole window.
TEST_P(Lighting, AResolutionScaleDrawsTheSceneSmallerAndFillsTheWindow) {
    GameObject& cam = CreateGameObject("Main Camera");
    cam.transform().set_position({0, 0, -5});
    Camera& c = cam.AddComponent<Camera>();
    c.set_clearFlags(CameraClearFlags::SolidColor);
    c.set_backgroundColor(Color(0, 0, 1, 1));
    GameObject& q = CreatePrimitive(PrimitiveType::Quad, "Red");
    q.transform().set_localScale(Vector3(2.0f));
    auto m = Material::Create("Unlit");
    m->set_color(Color(1, 0, 0, 1));
    q.GetComponent<MeshRenderer>()->set_sharedMaterial(m);

    Draw();
    auto full = Screenshot();
    RenderSettings::set_resolutionScale(0.5f);
    Draw();
    auto half = Screenshot();
    ASSERT_TRUE(full && half);
    EXPECT_EQ(half->width(), windowWidth());
    EXPECT_TRUE(nba::testing::Near(half->GetPixel(windowWidth() / 2, windowHeight() / 2),
                                   Color32(255, 0, 0)));
    EXPECT_TRUE(nba::testing::Near(half->GetPixel(2, 2), Color32(0, 0, 255)));
    // Same picture but for the quad's edges, which the stretch softens.
    const float differing = nba::testing::DifferingFraction(*full, *half, 24);
    EXPECT_GT(differing, 0.0f);
    EXPECT_LT(differing, 0.05f);
    const auto renders = renderer().RendersSince(world().time().frameCount);
    ASSERT_EQ(renders.size(), 1u);
    EXPECT_EQ(renders[0].target, "screen");

    RenderSettings::set_resolutionScale(0.0f);
    EXPECT_TRUE(logged(LogType::Error, "resolutionScale"));
    EXPECT_EQ(RenderSettings::resolutionScale(), RenderSettings::kMinResolutionScale);
    RenderSettings::set_resolutionScale(1.0f);
}

}  // namespace
