// A crowd of flat figures drawn in one call per picture looks as it does drawn one by one: the
// figures of different pictures hide each other by distance, cast the same shadows and sink
// into the same fog.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/render/gl/gl_fixture.h"

namespace {

using namespace engine;

// As the reference pictures are compared (rasteriser differences between machines), but for the
// share of pixels: where the faint rim of a filtered edge stands in front of another skin's
// figure, the rim writes depth in a batch and hides that figure instead of letting it show
// through faintly. In this dense crowd that is about 0.3 % of the pixels (the references allow
// 0.15 % for rasterising alone).
constexpr int kChannelTolerance = 24;
constexpr float kMaxDiffering = 0.005f;

class SpriteBatchDrawing : public nba::testing::GlFixture {
protected:
    int windowWidth() const override { return 640; }
    int windowHeight() const override { return 360; }

    void TearDown() override {
        renderer().batchSprites = true;
        RenderSettings::set_fog(false);
        GlFixture::TearDown();
    }

    // A round face of `skin` on a clear ground, with two dark eyes.
    static std::shared_ptr<Sprite> Face(Color32 skin) {
        constexpr int n = 32;
        std::vector<Color32> pixels(size_t(n * n), Color32(0, 0, 0, 0));
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const float u = (float(x) + 0.5f) / n * 2 - 1, v = (float(y) + 0.5f) / n * 2 - 1;
                if (u * u + v * v > 1) continue;
                const bool eye = std::hypot(std::abs(u) - 0.4f, v - 0.3f) < 0.15f;
                pixels[size_t(y * n + x)] = eye ? Color32(20, 20, 20) : skin;
            }
        return Sprite::Create(Texture2D::Create(n, n, std::move(pixels)), Rect(0, 0, n, n),
                              {0.5f, 0.0f}, float(n) / 2.0f);
    }

    // A lit floor under the sun, with fog, and 90 upright faces of three skins standing in rows
    // as far apart as the horde brings them in (partly hiding each other from the camera's point
    // of view), the skins mixed in every row.
    void SetUpCrowd() {
        GameObject& cam = CreateGameObject("Main Camera");
        cam.set_tag("MainCamera");
        cam.transform().set_position({0, 3, -12});
        cam.transform().LookAt({0, 1, 6});
        Camera& camera = cam.AddComponent<Camera>();
        camera.set_clearFlags(CameraClearFlags::SolidColor);
        camera.set_backgroundColor(Color(0.3f, 0.4f, 0.6f, 1));
        GameObject& sunObject = CreateGameObject("Sun");
        sunObject.transform().set_rotation(Euler(60, -40, 0));
        sunObject.AddComponent<Light>().set_shadows(LightShadows::Hard);
        GameObject& floor = CreatePrimitive(PrimitiveType::Cube, "Floor");
        floor.transform().set_position({0, -0.5f, 6});
        floor.transform().set_localScale({40, 1, 40});
        auto grey = Material::Create("Lit");
        grey->set_color(Color(0.8f, 0.8f, 0.8f, 1));
        floor.GetComponent<MeshRenderer>()->set_sharedMaterial(grey);
        RenderSettings::set_fog(true);
        RenderSettings::set_fogMode(FogMode::Linear);
        RenderSettings::set_fogStartDistance(8.0f);
        RenderSettings::set_fogEndDistance(40.0f);

        for (int i = 0; i < 90; ++i) {
            const int row = i / 15, column = i % 15;
            Figure(skins[(i + row) % 3], {float(column) * 1.5f - 10.5f + 0.75f * float(row % 2),
                                          0.0f, float(row) * 3.0f});
        }
    }
    SpriteRenderer& Figure(const std::shared_ptr<Sprite>& skin, const Vector3& at) {
        GameObject& go = CreateGameObject("Nextbot");
        go.transform().set_position(at);
        SpriteRenderer& sprite = go.AddComponent<SpriteRenderer>();
        sprite.set_alignment(SpriteAlignment::Upright);
        sprite.set_sprite(skin);
        return sprite;
    }
    const std::shared_ptr<Sprite> skins[3] = {
        Face(Color32(230, 190, 60)), Face(Color32(90, 200, 120)), Face(Color32(210, 90, 160))};

    std::shared_ptr<Texture2D> DrawnWith(bool batching) {
        renderer().batchSprites = batching;
        Draw(2);
        return Screenshot();
    }

    int LastSpriteDraws(RenderRecord::Kind kind) {
        const auto& log = renderer().log();
        for (auto it = log.rbegin(); it != log.rend(); ++it)
            if (it->kind == kind) return it->spriteDraws;
        return -1;
    }
};
NBA_ON_EVERY_GL_PROFILE(SpriteBatchDrawing);

TEST_P(SpriteBatchDrawing, ACrowdDrawnInOneCallPerSkinLooksAsDrawnOneByOne) {
    SetUpCrowd();
    const auto single = DrawnWith(false);
    EXPECT_EQ(LastSpriteDraws(RenderRecord::Kind::Camera), 90);
    EXPECT_EQ(LastSpriteDraws(RenderRecord::Kind::Shadow), 90);
    const auto batched = DrawnWith(true);
    EXPECT_EQ(LastSpriteDraws(RenderRecord::Kind::Camera), 3);
    EXPECT_EQ(LastSpriteDraws(RenderRecord::Kind::Shadow), 3);
    const float differing = nba::testing::DifferingFraction(*batched, *single, kChannelTolerance);
    EXPECT_LE(differing, kMaxDiffering) << "kept " << Keep(*single, "sprites-single").string()
                                        << " and " << Keep(*batched, "sprites-batched").string();

    // The comparison sees the crowd: without it the picture is plainly another.
    for (GameObject* go = GameObject::Find("Nextbot"); go; go = GameObject::Find("Nextbot"))
        DestroyImmediate(go);
    const auto empty = DrawnWith(true);
    EXPECT_GT(nba::testing::DifferingFraction(*empty, *single, kChannelTolerance), 0.05f);
}

// The batch of the skin with the farthest figure is drawn first; its near figure must still hide
// the other skin's figure standing behind it.
TEST_P(SpriteBatchDrawing, ANearFigureHidesAFartherOneOfAnotherSkinWhicheverBatchIsDrawnLast) {
    SetUpCrowd();
    for (GameObject* go = GameObject::Find("Nextbot"); go; go = GameObject::Find("Nextbot"))
        DestroyImmediate(go);
    Figure(skins[0], {0, 0, -4});
    Figure(skins[0], {12, 0, 30});
    Figure(skins[1], {0, 0, 0});
    Figure(skins[1], {-12, 0, 0});
    Camera& camera = *Camera::main();
    for (const bool batching : {false, true}) {
        SCOPED_TRACE(batching ? "batched" : "one by one");
        const auto shot = DrawnWith(batching);
        const Vector3 face = camera.WorldToScreenPoint({0, 1.2f, -4});
        EXPECT_TRUE(
            nba::testing::Near(shot->GetPixel(int(face.x), int(face.y)), Color32(230, 190, 60), 40))
            << Keep(*shot, batching ? "sprites-order-batched" : "sprites-order-single").string();
    }
    EXPECT_EQ(LastSpriteDraws(RenderRecord::Kind::Camera), 2);
}

}  // namespace
