// Sprites that share a picture and a material are drawn in one call per pass: the render log
// counts the sprite draws of each camera render and of the sun's shadow map.
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/render.h"
#include "support/world_fixture.h"

namespace {

using namespace engine;

struct BatchCase {
    const char* name;
    int sprites = 0;
    int pictures = 0;
    bool batching = true;
    // Sprites with something of their own, which keeps them out of their picture's batch.
    int ownMaterial = 0;
    int noShadowsOnThem = 0;
    int expectedDraws = 0;
};

class SpriteBatching : public nba::testing::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        Screen::SetSize(640, 360);
        GameObject& cam = CreateGameObject("Main Camera");
        cam.set_tag("MainCamera");
        cam.AddComponent<Camera>();  // at the origin, looking along +z
        GameObject& sunObject = CreateGameObject("Sun");
        sunObject.transform().set_rotation(Euler(50, 30, 0));
        sun = &sunObject.AddComponent<Light>();
        sun->set_shadows(LightShadows::Soft);
    }
    void TearDown() override {
        system().batchSprites = true;
        WorldFixture::TearDown();
    }
    RenderSystem& system() { return world().GetSubsystem<RenderSystem>(); }
    Light* sun = nullptr;

    static std::shared_ptr<Sprite> Picture() {
        return Sprite::Create(
            Texture2D::Create(8, 8, std::vector<Color32>(64, Color32(200, 0, 0))));
    }

    // `sprites` upright sprites spread in front of the camera, wearing the pictures in turn.
    std::vector<SpriteRenderer*> Crowd(int sprites, int pictures) {
        std::vector<std::shared_ptr<Sprite>> skins;
        for (int i = 0; i < pictures; ++i) skins.push_back(Picture());
        std::vector<SpriteRenderer*> crowd;
        for (int i = 0; i < sprites; ++i) {
            GameObject& go = CreateGameObject("Nextbot");
            go.transform().set_position(
                {float(i % 20) - 10.0f, float(i / 20 % 3) - 1.0f, 15.0f + float(i / 60)});
            SpriteRenderer& sprite = go.AddComponent<SpriteRenderer>();
            sprite.set_alignment(SpriteAlignment::Upright);
            sprite.set_sprite(skins[size_t(i % pictures)]);
            crowd.push_back(&sprite);
        }
        return crowd;
    }

    const RenderRecord& Last(RenderRecord::Kind kind) {
        const auto& log = system().log();
        for (auto it = log.rbegin(); it != log.rend(); ++it)
            if (it->kind == kind) return *it;
        static const RenderRecord none;
        ADD_FAILURE() << "no record of that kind";
        return none;
    }
};

TEST_F(SpriteBatching, EachPictureIsOneDrawInTheCameraPassAndInTheShadowMap) {
    const BatchCase cases[] = {
        {.name = "300 nextbots of 7 skins", .sprites = 300, .pictures = 7, .expectedDraws = 7},
        {.name = "unbatched, one draw each",
         .sprites = 300,
         .pictures = 7,
         .batching = false,
         .expectedDraws = 300},
        {.name = "one sprite alone", .sprites = 1, .pictures = 1, .expectedDraws = 1},
        {.name = "a sprite with its own material draws apart",
         .sprites = 70,
         .pictures = 7,
         .ownMaterial = 1,
         .expectedDraws = 8},
        {.name = "sprites no shadow falls on are a batch of their own",
         .sprites = 70,
         .pictures = 7,
         .noShadowsOnThem = 10,
         .expectedDraws = 14},
    };
    std::vector<SpriteRenderer*> previous;
    for (const BatchCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (SpriteRenderer* s : previous) DestroyImmediate(&s->gameObject());
        std::vector<SpriteRenderer*> crowd = Crowd(c.sprites, c.pictures);
        for (int i = 0; i < c.ownMaterial; ++i)
            crowd[size_t(i)]->material()->set_color(Color::red());
        for (int i = 0; i < c.noShadowsOnThem; ++i) crowd[size_t(i)]->set_receiveShadows(false);
        system().batchSprites = c.batching;
        // A turn of the sun draws its map again (a kept map is not logged).
        sun->transform().Rotate(Vector3(0, 1, 0));
        step();
        const RenderRecord& pass = Last(RenderRecord::Kind::Camera);
        EXPECT_EQ(pass.drawn, c.sprites);
        EXPECT_EQ(pass.spriteDraws, c.expectedDraws);
        const RenderRecord& shadow = Last(RenderRecord::Kind::Shadow);
        EXPECT_EQ(shadow.drawn, c.sprites);
        EXPECT_EQ(shadow.spriteDraws, c.expectedDraws);
        previous = crowd;
    }
}

TEST_F(SpriteBatching, OnlyTheSpritesInViewCount) {
    std::vector<SpriteRenderer*> crowd = Crowd(40, 2);
    // Half of them behind the camera.
    for (size_t i = 0; i < 20; ++i) crowd[i]->transform().set_position({0, 0, -20});
    for (size_t i = 20; i < 40; i += 2) crowd[i]->set_enabled(false);
    step();
    const RenderRecord& pass = Last(RenderRecord::Kind::Camera);
    EXPECT_EQ(pass.drawn, 10);
    EXPECT_EQ(pass.spriteDraws, 1);  // the second picture's are all off or behind
}

}  // namespace
